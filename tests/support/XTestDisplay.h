#pragma once

#include <string>

// The X display GUI tests run on. When TOVIMBRA_TEST_DISPLAY names one (make
// test starts one Xvfb for the whole run), that one is used; otherwise a
// private Xvfb is started for this process and stopped with it. Either way the
// window-manager atoms JUCE looks up are interned on a connection kept open,
// and X errors are ignored (JUCE installs no handler outside an application,
// and a late BadWindow from another test's closing window would end the run).
class XTestDisplay
{
public:
    XTestDisplay();
    ~XTestDisplay();

    XTestDisplay (const XTestDisplay&) = delete;
    XTestDisplay& operator= (const XTestDisplay&) = delete;

    const std::string& getName() const noexcept { return name; }

private:
    std::string name;
    int serverPid = -1;         // our own Xvfb, or -1 when the display was given
    void* keptConnection = nullptr;
};
