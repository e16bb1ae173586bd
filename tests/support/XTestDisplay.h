#pragma once

#include <string>

// The X display GUI tests run on: a private Xvfb started for this process and
// stopped with it, so that tests running side by side never share a pointer
// or a keyboard focus; or the display TOVIMBRA_TEST_DISPLAY names, when set
// (to watch tests on a display of one's own). Either way the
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
