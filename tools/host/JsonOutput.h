#pragma once

#include <juce_core/juce_core.h>

// Standard output carries the JSON document alone, yet a plug-in in this
// process may write there too (JUCE's alert beep on Linux is a "\a" on
// standard output). While a JsonOutput lives, descriptor 1 leads to standard
// error, and the document goes to the original standard output, kept aside.
class JsonOutput
{
public:
    JsonOutput();
    ~JsonOutput();

    // The document and a newline, on the original standard output.
    void write (const juce::String& document);

private:
    int kept = -1;   // the original standard output; -1 when it could not be set aside

    JUCE_DECLARE_NON_COPYABLE (JsonOutput)
};
