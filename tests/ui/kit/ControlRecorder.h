#pragma once

// A parameter model for control tests: records every call a control makes,
// answers defaults and values per index, and checks the gesture rule (every
// gesture begun is ended exactly once, never nested, on the index it began).

#include "ui/kit/MKParameterComponent.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace controltest
{
struct Call
{
    std::string what;   // valueChanged, hoverStarted, hoverEnded, gestureStarted, gestureEnded
    int index = 0;
    float value = 0.0f; // valueChanged only
};

class ControlRecorder : public MKParameterDelegate
{
public:
    std::vector<Call> calls;
    std::map<int, float> defaults;
    std::map<int, float> values;
    int valueReads = 0;
    // Runs after each recorded call: a test may disable or delete the control there.
    std::function<void (const Call&)> afterCall;

    void valueChanged (MKParameterComponent*, int index, float v) override { record ({ "valueChanged", index, v }); }
    void hoverStarted (MKParameterComponent*, int index) override { record ({ "hoverStarted", index }); }
    void hoverEnded (MKParameterComponent*, int index) override { record ({ "hoverEnded", index }); }
    void gestureStarted (MKParameterComponent*, int index) override { record ({ "gestureStarted", index }); }
    void gestureEnded (MKParameterComponent*, int index) override { record ({ "gestureEnded", index }); }
    float getDefaultValue (int index) override { return defaults[index]; }
    float getValue (int index) override
    {
        ++valueReads;
        return values[index];
    }

    // The calls' names in order, without the hover calls.
    std::vector<std::string> names (bool withHover = false) const
    {
        std::vector<std::string> result;
        for (const auto& c : calls)
            if (withHover || c.what.rfind ("hover", 0) != 0)
                result.push_back (c.what);
        return result;
    }

    std::vector<float> reportedValues() const
    {
        std::vector<float> result;
        for (const auto& c : calls)
            if (c.what == "valueChanged")
                result.push_back (c.value);
        return result;
    }

    int count (const std::string& what) const
    {
        int n = 0;
        for (const auto& c : calls)
            n += c.what == what ? 1 : 0;
        return n;
    }

    // Empty when every gesture begun was ended exactly once, none nested,
    // each on the index it began with, and none is open now; otherwise what
    // went wrong. With changesOnlyInGestures, a valueChanged outside a
    // gesture of its index is a fault too (drags; the wheel reports outside).
    std::string gestureFaults (bool changesOnlyInGestures) const
    {
        std::string faults;
        bool open = false;
        int openIndex = 0;
        for (size_t i = 0; i < calls.size(); ++i)
        {
            const auto& c = calls[i];
            const auto at = " at call " + std::to_string (i) + ";";
            if (c.what == "gestureStarted")
            {
                if (open)
                    faults += " gesture begun inside another" + at;
                open = true;
                openIndex = c.index;
            }
            else if (c.what == "gestureEnded")
            {
                if (! open)
                    faults += " gesture ended that was not open" + at;
                else if (c.index != openIndex)
                    faults += " gesture ended on another index" + at;
                open = false;
            }
            else if (c.what == "valueChanged" && changesOnlyInGestures && (! open || c.index != openIndex))
            {
                faults += " value changed outside a gesture of its index" + at;
            }
        }
        if (open)
            faults += " a gesture is still open;";
        return faults;
    }

    void clear() { calls.clear(); }

private:
    void record (Call call)
    {
        calls.push_back (call);
        if (afterCall)
            afterCall (calls.back());
    }
};
}
