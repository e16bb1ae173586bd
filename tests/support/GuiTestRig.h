#pragma once

// Shared rig for tests that meet widgets as a person does: the widget sits in a
// real top-level window on an X display, and mouse, wheel and key events enter
// at the window's peer, so JUCE's own dispatch (hit-testing, enablement checks,
// mouse capture during drags, child order) runs as in a host.
//
// A GUI suite links tovimbra_gui_test_support, whose main() sets up one display
// and one JUCE GUI initialiser for the whole binary (see XTestDisplay.h).

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace juce
{
// JUCE's Linux message loop step; declared here as JUCE's plug-in client does.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace gui
{
// Delivers pending messages (repaints, timers, callAsync) for about that long.
void pumpMessages (int milliseconds);

// Pumps until the condition holds or the time runs out; returns the condition.
bool pumpUntil (const std::function<bool()>& condition, int timeoutMilliseconds = 2000);

// The component's pixels at scale 1, painted without a peer.
juce::Image snapshot (juce::Component& component);
juce::Image snapshot (juce::Component& component, juce::Rectangle<int> area);

// The same size and every pixel the same.
bool sameImage (const juce::Image& a, const juce::Image& b);

// A real top-level window showing `content` at (0, 0) of the window; the
// window takes the content's size unless a size is given. The content stays
// owned by the caller and is removed from the window when the window goes.
class TestWindow
{
public:
    explicit TestWindow (juce::Component& content, juce::Point<int> screenPosition = { 40, 40 });
    ~TestWindow();

    TestWindow (const TestWindow&) = delete;
    TestWindow& operator= (const TestWindow&) = delete;

    juce::Component& getTopLevel() noexcept { return *topLevel; }
    juce::ComponentPeer& getPeer() const;

private:
    std::unique_ptr<juce::Component> topLevel;
    juce::Component& content;
};

// Mouse, wheel and keys at a window's peer. Positions are in the coordinates of
// the component passed with them (or of the window's content when none is),
// converted to the peer's coordinates as a real pointer would land.
//
// press, click and dragFromTo press a full second after the previous event,
// so separate clicks never read as a double-click. pressAfter and clickAfter
// press sooner, as a person does: JUCE counts clicks per mouse, so a press
// within its double-click time (400 ms) and 8 pixels of the previous one
// arrives as a double-click whatever component took the first.
class MouseDriver
{
public:
    explicit MouseDriver (TestWindow& window);
    // Input at another window on the desktop, such as a dialog that the code
    // under test opened; nothing is sent once that window is gone.
    explicit MouseDriver (juce::Component& topLevelWindow);
    ~MouseDriver();   // releases a button still held and parks the pointer

    // Keyboard modifiers held from now on (alt, shift, command...), as a person
    // holding the key: events carry them and ModifierKeys::currentModifiers shows them.
    void holdModifiers (juce::ModifierKeys keyboardModifiers);

    void move (juce::Point<float> position, const juce::Component* relativeTo = nullptr);
    void press (juce::Point<float> position, const juce::Component* relativeTo = nullptr,
                juce::ModifierKeys button = juce::ModifierKeys::leftButtonModifier);
    void drag (juce::Point<float> position, const juce::Component* relativeTo = nullptr);
    void release (juce::Point<float> position, const juce::Component* relativeTo = nullptr);

    void click (juce::Point<float> position, const juce::Component* relativeTo = nullptr);

    // As press and click, with the button going down `milliseconds` after the
    // previous event (the pointer arriving up to 10 ms before, if it moved).
    void pressAfter (int milliseconds, juce::Point<float> position, const juce::Component* relativeTo = nullptr,
                     juce::ModifierKeys button = juce::ModifierKeys::leftButtonModifier);
    void clickAfter (int milliseconds, juce::Point<float> position, const juce::Component* relativeTo = nullptr);

    void doubleClick (juce::Point<float> position, const juce::Component* relativeTo = nullptr);
    // Press at `from`, drag through `steps` evenly spaced points to `to`, release there.
    void dragFromTo (juce::Point<float> from, juce::Point<float> to, int steps,
                     const juce::Component* relativeTo = nullptr);

    // One wheel event; deltaY > 0 is the wheel turned up (away from the user).
    void wheel (juce::Point<float> position, float deltaY, const juce::Component* relativeTo = nullptr,
                float deltaX = 0.0f);

    // A key as the peer receives it from the keyboard (to the focused component).
    bool key (const juce::KeyPress& keyPress);

    // Moves the pointer far outside every window: the mouse source is
    // process-wide, and a later test must not start from this one's position.
    void park();

    // Peer coordinates of a point given in a component's coordinates.
    juce::Point<float> toPeer (juce::Point<float> position, const juce::Component* relativeTo) const;

private:
    void send (juce::Point<float> peerPosition);
    juce::int64 nextTime (juce::int64 step = 10);
    juce::ComponentPeer* peer() const;

    juce::Component::SafePointer<juce::Component> topLevel;
    juce::ModifierKeys keyboardModifiers;
    juce::ModifierKeys buttons;
    juce::Point<float> lastPeerPosition;
    juce::int64 time;
};

// Pointer helpers for readability: the centre of a component, in its own coordinates.
juce::Point<float> centreOf (const juce::Component& component);
}

// Where the desktop has a file chooser (zenity or kdialog), the plug-in opens
// it instead of its own chooser window, in this process or in a host on this
// machine: a test that drives that window skips there (in a test body or SetUp).
#define GUI_SKIP_WHERE_THE_DESKTOP_HAS_A_FILE_CHOOSER()                 \
    if (! juce::FileChooser::isPlatformDialogAvailable()) {} else       \
        GTEST_SKIP() << "a desktop file chooser (zenity or kdialog) is " \
                        "installed: the plug-in opens it, not the chooser window this test drives"
