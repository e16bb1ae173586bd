#pragma once

#include <juce_core/juce_core.h>

#include <ostream>
#include <string>
#include <vector>

// Runs the built tovimbra-host as a subprocess and hands back its exit status
// and both output streams, each captured on its own.
namespace hosttest
{
enum class Format
{
    vst3,
    vst2
};

const char* formatName (Format format);

// For GoogleTest's parameter printing.
inline void PrintTo (Format format, std::ostream* os) { *os << formatName (format); }

juce::File hostExecutable();
juce::File vst3Bundle();
juce::File vst2Library();
juce::File pluginFile (Format format);

inline std::string pathOf (const juce::File& file) { return file.getFullPathName().toStdString(); }

struct HostResult
{
    int exitStatus = -1;      // valid when neither signalled nor timed out
    bool signalled = false;   // ended by a signal (a crash)
    int signal = 0;
    bool timedOut = false;
    std::string out, err;

    int errorLines() const;   // lines on standard error
    std::string describe() const;
};

// The child inherits this process's environment (TOVIMBRA_APPDATA_ROOT among
// it). A child still running after timeoutSeconds is killed.
HostResult runHost (const std::vector<std::string>& args, int timeoutSeconds = 600);
} // namespace hosttest
