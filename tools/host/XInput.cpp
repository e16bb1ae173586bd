/*
 * Drives the X server through one Xlib connection. XTEST fakes pointer motion, button and key
 * events, and each event is followed by XSync so the server has handled it before the call
 * returns. grab reads pixels of the root window back into a JUCE image. Connection also remembers
 * whether Alt is held, so that the destructor can release it before closing the display.
 */
#include "XInput.h"

#include "HostError.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <vector>

struct XInput::Connection
{
    Display* display = nullptr;
    bool altHeld = false;
};

namespace
{
void sync (Display* d)
{
    XSync (d, False);
}

KeyCode keycodeFor (Display* d, KeySym sym, bool& needsShift)
{
    const KeyCode code = XKeysymToKeycode (d, sym);
    // Shift is needed when the keysym is not at level 0 of its keycode but is at level 1: for a
    // keycode with a at level 0 and A at level 1, asking for A sets needsShift.
    needsShift = code != 0 && XkbKeycodeToKeysym (d, code, 0, 0) != sym && XkbKeycodeToKeysym (d, code, 0, 1) == sym;
    return code;
}

void pressKey (Display* d, KeyCode code, bool down)
{
    XTestFakeKeyEvent (d, code, down ? True : False, CurrentTime);
    sync (d);
}
} // namespace

XInput::XInput() : connection (std::make_unique<Connection>())
{
    connection->display = XOpenDisplay (nullptr);
    if (connection->display == nullptr)
        throw HostError ("cannot open the X display (is DISPLAY set?)");
    int eventBase, errorBase, major, minor;
    if (! XTestQueryExtension (connection->display, &eventBase, &errorBase, &major, &minor))
        throw HostError ("the X display has no XTEST extension");

    // JUCE looks these up without creating them; with no window manager on
    // the display nobody has, and its first window would fail. Interned on
    // this connection, they last as long as the session.
    char* atomNames[] = { const_cast<char*> ("WM_PROTOCOLS"), const_cast<char*> ("WM_STATE"),
                          const_cast<char*> ("WM_TAKE_FOCUS"), const_cast<char*> ("WM_DELETE_WINDOW"),
                          const_cast<char*> ("WM_CHANGE_STATE") };
    Atom atoms[5];
    // With only_if_exists False, the server creates any of the five names it does not know yet,
    // and the XSync below waits until it has.
    XInternAtoms (connection->display, atomNames, 5, False, atoms);
    XSync (connection->display, False);
}

XInput::~XInput()
{
    if (connection->altHeld)
        holdAlt (false);
    XCloseDisplay (connection->display);
}

void XInput::moveTo (int x, int y)
{
    // Screen -1 moves the pointer on the screen it is already on.
    XTestFakeMotionEvent (connection->display, -1, x, y, CurrentTime);
    sync (connection->display);
}

void XInput::button (int number, bool down)
{
    XTestFakeButtonEvent (connection->display, (unsigned int) number, down ? True : False, CurrentTime);
    sync (connection->display);
}

bool XInput::key (const std::string& name)
{
    auto* d = connection->display;
    std::vector<KeyCode> modifiers;
    std::string rest = name;
    for (;;)
    {
        const auto plus = rest.find ('+');
        // A '+' that is the last character ends the splitting: "ctrl+shift+a" yields Control_L and
        // Shift_L with the key name "a".
        if (plus == std::string::npos || plus == rest.size() - 1)
            break;
        const auto modifier = rest.substr (0, plus);
        rest = rest.substr (plus + 1);
        const char* symName = modifier == "ctrl" ? "Control_L" : modifier == "shift" ? "Shift_L"
                            : modifier == "alt" ? "Alt_L" : nullptr;
        // An unknown modifier fails before any key goes down.
        if (symName == nullptr)
            return false;
        modifiers.push_back (XKeysymToKeycode (d, XStringToKeysym (symName)));
    }

    const KeySym sym = XStringToKeysym (rest.c_str());
    if (sym == NoSymbol)
        return false;
    bool needsShift = false;
    const KeyCode code = keycodeFor (d, sym, needsShift);
    if (code == 0)
        return false;
    if (needsShift)
        modifiers.push_back (XKeysymToKeycode (d, XStringToKeysym ("Shift_L")));

    // Modifiers go down in order and come up in reverse, around one press of the key.
    for (auto m : modifiers)
        pressKey (d, m, true);
    pressKey (d, code, true);
    pressKey (d, code, false);
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it)
        pressKey (d, *it, false);
    return true;
}

bool XInput::type (const juce::String& text)
{
    auto* d = connection->display;
    const KeyCode shift = XKeysymToKeycode (d, XStringToKeysym ("Shift_L"));
    // Typing stops at the first character it cannot send, after the earlier ones have already gone
    // out. A tab or newline, being below 0x20, is such a character.
    for (auto c : text)
    {
        // Latin-1 keysyms are their code points.
        if (c < 0x20 || c > 0xff)
            return false;
        bool needsShift = false;
        const KeyCode code = keycodeFor (d, (KeySym) c, needsShift);
        if (code == 0)
            return false;
        if (needsShift)
            pressKey (d, shift, true);
        pressKey (d, code, true);
        pressKey (d, code, false);
        if (needsShift)
            pressKey (d, shift, false);
    }
    return true;
}

void XInput::holdAlt (bool down)
{
    // A repeated request sends nothing, so the destructor releases Alt only when it is down.
    if (down == connection->altHeld)
        return;
    pressKey (connection->display, XKeysymToKeycode (connection->display, XStringToKeysym ("Alt_L")), down);
    connection->altHeld = down;
}

juce::Image XInput::grab (juce::Rectangle<int> area)
{
    auto* d = connection->display;
    const auto root = DefaultRootWindow (d);
    XWindowAttributes attributes;
    XGetWindowAttributes (d, root, &attributes);
    // The area is clipped to the root window, so x -10 with width 100 becomes x 0 with width 90.
    area = area.getIntersection ({ 0, 0, attributes.width, attributes.height });
    if (area.isEmpty())
        return {};

    XImage* ximage = XGetImage (d, root, area.getX(), area.getY(), (unsigned) area.getWidth(),
                                (unsigned) area.getHeight(), AllPlanes, ZPixmap);
    if (ximage == nullptr)
        return {};

    juce::Image image (juce::Image::RGB, area.getWidth(), area.getHeight(), false);
    for (int y = 0; y < area.getHeight(); ++y)
        for (int x = 0; x < area.getWidth(); ++x)
        {
            const unsigned long pixel = XGetPixel (ximage, x, y);
            // Each channel is masked with the image's own mask and shifted down by 16, 8 or 0 bits
            // into one byte.
            image.setPixelAt (x, y, juce::Colour ((juce::uint8) ((pixel & ximage->red_mask) >> 16),
                                                  (juce::uint8) ((pixel & ximage->green_mask) >> 8),
                                                  (juce::uint8) (pixel & ximage->blue_mask)));
        }
    XDestroyImage (ximage);
    return image;
}
