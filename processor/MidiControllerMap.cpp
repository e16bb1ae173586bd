/*
 * Fills both lookup directions between parameter indices and MIDI controller numbers from the
 * parameter table's controller column, then answers controller queries against the 128-entry
 * reverse table.
 */
#include "processor/MidiControllerMap.h"

#include "processor/ParameterTable.h"

#include <cstddef>

MidiControllerMap::MidiControllerMap()
    : controllerForParameter (tovimbra::parameterCount),
      parameterForController (128, -1)
{
    for (int j = 0; j < tovimbra::parameterCount; ++j)
        controllerForParameter[(std::size_t) j] = tovimbra::parameterTable[j].midiController;

    // A later index would win over an earlier one with the same controller.
    for (int c = 0; c < 128; ++c)
        for (int j = 0; j < tovimbra::parameterCount; ++j)
            if (controllerForParameter[(std::size_t) j] == c)
                parameterForController[(std::size_t) c] = j;
}

int MidiControllerMap::parameterFor (int controller) const
{
    if (controller < 0 || controller >= (int) parameterForController.size())
        return -1;
    // From the table, controller 7 gives 0 (Main Volume), while 0..6 and 8..18 give -1.
    return parameterForController[(std::size_t) controller];
}
