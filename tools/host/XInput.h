#pragma once

#include <juce_graphics/juce_graphics.h>

#include <memory>
#include <string>

// Input as a person gives it, through the X server's XTEST extension: the
// pointer moves, buttons and keys go down and up, and the server delivers the
// events to whichever window is under the pointer or has the focus, exactly
// as from real devices. Also reads back the screen's pixels.
// Coordinates are screen pixels. Throws HostError when there is no display.
class XInput
{
public:
    XInput();
    ~XInput();

    void moveTo (int x, int y);
    void button (int number, bool down);   // 1 left, 4 wheel up, 5 wheel down
    // A key by its X keysym name ("Return", "Escape", "a", "Left"), optionally
    // with modifiers joined by '+' ("ctrl+a", "shift+Tab"). False for an unknown name.
    bool key (const std::string& name);
    // Types printable text (Latin-1), shifting where the keyboard map needs it.
    bool type (const juce::String& text);
    void holdAlt (bool down);

    juce::Image grab (juce::Rectangle<int> screenArea);

private:
    struct Connection;
    std::unique_ptr<Connection> connection;
};
