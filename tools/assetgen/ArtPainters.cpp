/*
 * Builds the map from archive name to painter by letting each of the four picture groups add its
 * own painters to one shared map.
 */
#include "tools/assetgen/ArtPainters.h"

namespace art
{
PainterMap makePainters (const Context& context)
{
    PainterMap painters;
    addEditorPainters (painters, context);
    addKnobPainters (painters, context);
    addControlPainters (painters, context);
    addFramePainters (painters, context);
    return painters;
}
} // namespace art
