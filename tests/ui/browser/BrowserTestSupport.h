#pragma once

// Helpers of the browser widget tests: plain faces, pixel questions about
// snapshots, and presets made up for them.

#include "GuiTestRig.h"
#include "TestAssets.h"
#include "presets/PresetLibrary.h"
#include "ui/browser/PMStyle.h"
#include "ui/kit/MKAssetLoaders.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace browsertest
{
inline juce::Image solid (int w, int h, juce::Colour colour)
{
    juce::Image image (juce::Image::ARGB, w, h, false);
    image.clear (image.getBounds(), colour);
    return image;
}

inline PresetInfo preset (const juce::String& name, bool valid, bool user, int bank = 0, int index = 0)
{
    PresetInfo info;
    info.valid = valid;
    info.name = name;
    info.isUserBank = user;
    info.bankIndex = bank;
    info.index = index;
    return info;
}

// The editor's preset-bar style, from the generated archive, or without any
// artwork (a missing archive: null images and the default font).
inline PMStyle productStyle (bool withArchive = true)
{
    if (! withArchive)
        return PMStyle (juce::Font(), 14.0f, {}, juce::Colour (0xff4a4a4a), juce::Colour (0xff804a4a),
                        {}, {}, {}, {}, {}, {}, { 40.0f, 40.0f });
    auto& archive = testassets::generatedArchive();
    return PMStyle (loadFont (archive, "fonts/overpass-mono-semibold.ttf"), 14.0f, {},
                    juce::Colour (0xff4a4a4a), juce::Colour (0xff804a4a),
                    loadImage (archive, "btn_presets_left_default.png"), loadImage (archive, "btn_presets_left_mousedown.png"),
                    loadImage (archive, "btn_presets_left_disabled.png"),
                    loadImage (archive, "btn_presets_right_default.png"), loadImage (archive, "btn_presets_right_mousedown.png"),
                    loadImage (archive, "btn_presets_right_disabled.png"),
                    { 40.0f, 40.0f });
}

// Pixels of `area` in `image` for which `test` holds.
inline int countPixels (const juce::Image& image, juce::Rectangle<int> area, const std::function<bool (juce::Colour)>& test)
{
    int n = 0;
    area = area.getIntersection (image.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (test (image.getPixelAt (x, y)))
                ++n;
    return n;
}

// The failure message's light red (0xffff8a7a), its anti-aliased edges over
// the dark form or the browser's frame included; nothing else the browser
// draws comes near it (the red of a name that is not valid is 0xff804a4a).
inline bool isFailureInk (juce::Colour c)
{
    return c.getRed() > 200 && c.getGreen() < 170 && c.getBlue() < 160;
}

// Pixels of failure ink inside area, as the component paints itself.
inline int failureInk (juce::Component& component, juce::Rectangle<int> area)
{
    return countPixels (gui::snapshot (component), area, isFailureInk);
}

inline int countColour (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
{
    return countPixels (image, area, [colour] (juce::Colour c) { return c.getARGB() == colour.getARGB(); });
}

// How many pixels of `shot` inside `area` differ from `face` drawn stretched
// into `target` on a transparent ground, as the widgets draw their faces.
inline int differenceFromFace (const juce::Image& shot, juce::Rectangle<int> area, const juce::Image& face,
                               juce::Rectangle<float> target)
{
    juce::Image reference (juce::Image::ARGB, shot.getWidth(), shot.getHeight(), true);
    {
        juce::Graphics g (reference);
        g.reduceClipRegion (area);
        g.drawImage (face, target);
    }
    int different = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (shot.getPixelAt (x, y).getARGB() != reference.getPixelAt (x, y).getARGB())
                ++different;
    return different;
}
} // namespace browsertest
