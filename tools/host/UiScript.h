#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// A script of user actions for `tovimbra-host ui`, one action a line:
//   move X Y | click X Y | dclick X Y | drag X1 Y1 X2 Y2 [STEPS] | wheel X Y STEPS
//   key NAME | type TEXT | hold alt|none | wait MS | param INDEX VALUE
//   resize W H | reopen | shot FILE.png
// Coordinates are editor pixels from its top-left corner. Blank lines and
// lines starting with # are skipped. A wheel's STEPS is signed: up is positive.
// Parsing throws HostError naming the line for anything it cannot accept.
struct UiAction
{
    enum class Kind { move, click, doubleClick, drag, wheel, key, type, hold, wait, param, resize, reopen, shot };

    Kind kind = Kind::move;
    int line = 0;
    int x = 0, y = 0, x2 = 0, y2 = 0;
    int count = 0;          // drag steps, wheel steps, wait milliseconds, parameter index, resize width
    int height = 0;         // resize height
    float value = 0.0f;     // parameter value
    juce::String text;      // key name, text to type, hold's modifier, shot file
};

struct UiScript
{
    std::vector<UiAction> actions;

    static constexpr int maximumCoordinate = 16384;
    static constexpr int maximumSteps = 1000;
    static constexpr int maximumWaitMilliseconds = 60000;
    static constexpr int maximumLines = 10000;

    static UiScript parse (const juce::String& text, const juce::File& relativeTo);
    static UiScript load (const juce::File& file);
};
