#pragma once

#include <vector>

// Which MIDI controller drives which parameter, built once from the parameter
// table and never changed.
struct MidiControllerMap
{
    MidiControllerMap();

    std::vector<int> controllerForParameter;  // 31 entries, in index order
    std::vector<int> parameterForController;  // 128 entries; -1 where none

    // The parameter index for a controller number, or -1 (also for numbers
    // outside 0..127).
    int parameterFor (int controller) const;
};
