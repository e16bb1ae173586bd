#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// Writes one JSON document. Numbers are written in their shortest form that
// reads back to the same float or double; non-finite numbers become null.
// Members of the top-level object and elements of arrays directly inside it
// go on lines of their own; anything deeper stays on one line.
class JsonWriter
{
public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();

    JsonWriter& key (const juce::String& name);
    JsonWriter& value (const juce::String& s);
    JsonWriter& value (const char* s) { return value (juce::String (s)); }
    JsonWriter& value (float number);
    JsonWriter& value (double number);
    JsonWriter& value (juce::int64 number);
    JsonWriter& value (int number) { return value ((juce::int64) number); }
    JsonWriter& value (bool flag);
    JsonWriter& null();

    // key and value in one call
    template <typename T>
    JsonWriter& member (const juce::String& name, T v) { return key (name).value (v); }

    juce::String toString() const { return text; }

    static juce::String quote (const juce::String& s);

private:
    struct Level
    {
        bool isObject;
        bool empty = true;
    };

    template <typename Number>
    JsonWriter& real (Number number);
    void beforeValue();
    void beginContainer (bool isObject, char open);
    void endContainer (char close);
    void raw (const juce::String& s);
    bool breaksLines (size_t depth) const { return depth <= 2 && depth >= 1; }

    juce::String text;
    std::vector<Level> levels;
    bool afterKey = false;
};
