#pragma once

#include <juce_graphics/juce_graphics.h>

// Where one control goes in one layout, and what of its look that layout
// sets: one cell of the editor's layout table. Coordinates are whole pixels
// of the content area; caption offsets are background pixels (twice the
// on-screen size).
struct LayoutPlace
{
    enum How
    {
        bounds,       // setBounds (x, y, w, h): the caller gives the size
        at,           // placeAt (x, y): a knob at its own size, a checkbox as the box (x - 8, y - 8, 32, 32)
        noteButton    // the note picker's button at (x, y), at half its first picture's size, then the panel beside it
    };

    How how = bounds;
    int x = 0, y = 0, w = 0, h = 0;

    // The caption or title (the control's text style): a kind of -1 keeps the
    // kind; the offset is set only when hasOffset. Set before placing, unless
    // afterPlacing.
    int labelKind = -1;
    bool hasOffset = false;
    juce::Point<float> labelOffset;
    bool afterPlacing = false;

    int panel = -1;      // a plate's panel: -1 kept, 0 hidden, 1 shown
    int knobSize = -1;   // a resizeable knob's size class, -1 kept

    // A radio group's grid (the multiplier's, or the note picker's panel).
    bool hasGrid = false;
    bool vertical = false;
    float horizontalGap = 0.0f, verticalGap = 0.0f;   // pixels
    int gridCount = 1;

    static LayoutPlace box (int x, int y, int w, int h) { return made (bounds, x, y, w, h); }
    static LayoutPlace placeAt (int x, int y) { return made (at, x, y, 0, 0); }
    static LayoutPlace noteButtonAt (int x, int y) { return made (noteButton, x, y, 0, 0); }

    static LayoutPlace made (How how, int x, int y, int w, int h)
    {
        LayoutPlace p;
        p.how = how;
        p.x = x;
        p.y = y;
        p.w = w;
        p.h = h;
        return p;
    }

    LayoutPlace label (int kind, juce::Point<float> offset) const
    {
        auto p = *this;
        p.labelKind = kind;
        p.hasOffset = true;
        p.labelOffset = offset;
        return p;
    }
    LayoutPlace labelOffsetOnly (juce::Point<float> offset) const { return label (labelKind, offset); }
    LayoutPlace labelAfterPlacing (int kind, juce::Point<float> offset) const
    {
        auto p = label (kind, offset);
        p.afterPlacing = true;
        return p;
    }
    LayoutPlace showPanel (bool shown) const
    {
        auto p = *this;
        p.panel = shown ? 1 : 0;
        return p;
    }
    LayoutPlace size (int sizeClass) const
    {
        auto p = *this;
        p.knobSize = sizeClass;
        return p;
    }
    LayoutPlace grid (bool isVertical, float hGap, float vGap, int count) const
    {
        auto p = *this;
        p.hasGrid = true;
        p.vertical = isVertical;
        p.horizontalGap = hGap;
        p.verticalGap = vGap;
        p.gridCount = count;
        return p;
    }
};
