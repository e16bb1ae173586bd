#pragma once

// A parameter model for widget tests: holds a value per index as the editor's
// parameters would (valueChanged writes it), and records every call a control
// makes, in order.

#include "ui/kit/MKParameterComponent.h"

#include <map>
#include <ostream>
#include <string>
#include <vector>

struct ModelCall
{
    std::string what;   // "start", "value", "end", "hoverStarted", "hoverEnded"
    int index = 0;
    float value = 0.0f; // for "value"

    bool operator== (const ModelCall& other) const
    {
        return what == other.what && index == other.index && value == other.value;
    }
    friend std::ostream& operator<< (std::ostream& out, const ModelCall& c)
    {
        out << c.what << " " << c.index;
        if (c.what == "value")
            out << " " << c.value;
        return out;
    }
};

// One complete gesture writing one value, as a click should make it.
inline std::vector<ModelCall> oneGesture (int index, float value)
{
    return { { "start", index }, { "value", index, value }, { "end", index } };
}

struct RecordingParameterModel : MKParameterDelegate
{
    std::map<int, float> values;
    std::vector<ModelCall> calls;

    float getValue (int index) override { return values[index]; }
    void valueChanged (MKParameterComponent*, int index, float v) override
    {
        values[index] = v;
        calls.push_back ({ "value", index, v });
    }
    void gestureStarted (MKParameterComponent*, int index) override { calls.push_back ({ "start", index }); }
    void gestureEnded (MKParameterComponent*, int index) override { calls.push_back ({ "end", index }); }
    void hoverStarted (MKParameterComponent*, int index) override { calls.push_back ({ "hoverStarted", index }); }
    void hoverEnded (MKParameterComponent*, int index) override { calls.push_back ({ "hoverEnded", index }); }

    // The calls without the hover reports.
    std::vector<ModelCall> edits() const
    {
        std::vector<ModelCall> result;
        for (const auto& c : calls)
            if (c.what != "hoverStarted" && c.what != "hoverEnded")
                result.push_back (c);
        return result;
    }

    // Every gesture begun was ended exactly once, and every value was written
    // inside a gesture of its own index.
    bool gesturesBalanced() const
    {
        std::map<int, int> open;
        for (const auto& c : calls)
        {
            if (c.what == "start" && open[c.index]++ != 0)
                return false;
            if (c.what == "end" && --open[c.index] != 0)
                return false;
            if (c.what == "value" && open[c.index] != 1)
                return false;
        }
        for (const auto& [index, count] : open)
            if (count != 0)
                return false;
        return true;
    }
};
