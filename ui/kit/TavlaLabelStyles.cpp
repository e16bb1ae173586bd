/*
 * Builds the two caption text styles: both share one dark grey colour and differ only in the font
 * file loaded from the archive and in the height, while the caller's offset and kind pass through
 * unchanged.
 */
#include "TavlaLabelStyles.h"

#include "MKAssetLoaders.h"

namespace
{
constexpr std::uint32_t captionColour = 0xff4a4a4a;

MKTextStyle styleFrom (MKAssetArchive& archive, const char* fontName, float height,
                       juce::Point<float> offset, int kind)
{
    MKTextStyle style (captionColour, height, loadFont (archive, fontName), kind);
    style.offset = offset;
    return style;
}
}

MKTextStyle regularLabelStyle (MKAssetArchive& archive, juce::Point<float> offset, int kind)
{
    return styleFrom (archive, "fonts/overpass-regular.ttf", 24.0f, offset, kind);
}

MKTextStyle semiboldLabelStyle (MKAssetArchive& archive, juce::Point<float> offset, int kind)
{
    return styleFrom (archive, "fonts/overpass-semibold.ttf", 30.0f, offset, kind);
}
