#pragma once

#include "tools/assetgen/ArtStyle.h"

#include <functional>
#include <map>
#include <string>

namespace art
{
// What a picture may need besides its own size: the typefaces, and the pixel
// size of another picture of the archive (a knob's scale fits its front).
struct Context
{
    Typefaces typefaces;
    std::function<juce::Point<int> (const std::string& name)> sizeOf;
};

// Draws one picture into a cleared image of width x height pixels.
using Painter = std::function<void (juce::Graphics& g, float width, float height)>;
using PainterMap = std::map<std::string, Painter>;

// Every picture of the archive, by archive name.
PainterMap makePainters (const Context& context);

void addEditorPainters (PainterMap& painters, const Context& context);    // base artwork, preset bar, tabs
void addKnobPainters (PainterMap& painters, const Context& context);      // fronts, scales, shadows
void addControlPainters (PainterMap& painters, const Context& context);   // faders, checkboxes, radios, handles, LEDs
void addFramePainters (PainterMap& painters, const Context& context);     // nine-slice panels, popup, tooltip
} // namespace art
