/*
 * Lets tests drive JUCE widgets in a real window. pumpMessages and pumpUntil run the Linux message
 * queue, snapshot and sameImage compare pixels, and TestWindow places caller-owned content in a
 * top-level desktop component. MouseDriver feeds mouse, wheel and key events to that window's
 * peer. It keeps its own clock, the held buttons, the held keyboard modifiers and the last
 * position it sent. Each event advances the clock and refreshes ModifierKeys::currentModifiers
 * before it reaches the peer. Both destructors move the process-wide pointer off-screen, so the
 * next test starts clean.
 */
#include "GuiTestRig.h"

#include <chrono>
#include <thread>

namespace gui
{
void pumpMessages (int milliseconds)
{
    // The end time is fixed once, and the do-while makes at least one full pass even for 0 ms.
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
    do
    {
        // Passing true makes the call return false on an empty queue instead of blocking, so every
        // pending message is drained before the sleep.
        while (juce::dispatchNextMessageOnSystemQueue (true))
        {
        }
        // The 1 ms sleep lets timers come due without a busy spin.
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    } while (juce::Time::getMillisecondCounter() < end);
}

bool pumpUntil (const std::function<bool()>& condition, int timeoutMilliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMilliseconds;
    while (! condition())
    {
        // On timeout the condition is checked once more, so a message delivered by the last pump
        // still counts as success.
        if (juce::Time::getMillisecondCounter() >= end)
            return condition();
        // Pumping in 2 ms slices re-checks the condition every few milliseconds.
        pumpMessages (2);
    }
    return true;
}

juce::Image snapshot (juce::Component& component)
{
    return snapshot (component, component.getLocalBounds());
}

juce::Image snapshot (juce::Component& component, juce::Rectangle<int> area)
{
    return component.createComponentSnapshot (area, true, 1.0f);
}

bool sameImage (const juce::Image& a, const juce::Image& b)
{
    // Differing bounds mean differing sizes, so the check returns false before reading any pixel.
    if (a.getBounds() != b.getBounds())
        return false;
    // Pixels are compared one by one, and the loop stops at the first difference.
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

juce::Point<float> centreOf (const juce::Component& component)
{
    // For a 100x40 component this gives (50, 20), in the component's own coordinates.
    return component.getLocalBounds().toFloat().getCentre();
}

//==============================================================================
TestWindow::TestWindow (juce::Component& contentToShow, juce::Point<int> screenPosition)
    : topLevel (std::make_unique<juce::Component> ("test window")),
      content (contentToShow)
{
    topLevel->setOpaque (true);
    topLevel->addAndMakeVisible (content);
    content.setTopLeftPosition (0, 0);
    // jmax keeps the window at least one pixel each way: content of 0x30 gives a 1x30 window.
    topLevel->setBounds (screenPosition.x, screenPosition.y,
                         juce::jmax (1, content.getWidth()), juce::jmax (1, content.getHeight()));
    // The window is added with no style flags, and the content sits at (0, 0), so the window's
    // coordinates are also the content's.
    topLevel->addToDesktop (0);
    topLevel->setVisible (true);
    // Pumping lets the new peer's messages settle before a test sends input.
    pumpMessages (5);
}

TestWindow::~TestWindow()
{
    // With no peer, no pointer event can be sent.
    if (auto* peer = topLevel->getPeer())
    {
        // Park the process-wide pointer before the window goes.
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, { -500.0f, -500.0f },
                                juce::ModifierKeys(), juce::MouseInputSource::defaultPressure,
                                juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
    }
    // The content is removed only if it is still this window's child; content moved to another
    // parent is left there.
    if (content.getParentComponent() == topLevel.get())
        topLevel->removeChildComponent (&content);
    topLevel->removeFromDesktop();
    topLevel.reset();
    // Pumping lets the teardown messages settle before the next window appears.
    pumpMessages (2);
}

juce::ComponentPeer& TestWindow::getPeer() const
{
    auto* peer = topLevel->getPeer();
    jassert (peer != nullptr);
    return *peer;
}

//==============================================================================
MouseDriver::MouseDriver (TestWindow& w) : MouseDriver (w.getTopLevel()) {}

// The clock starts at the current time, but afterwards it moves only through nextTime steps, so
// event spacing does not depend on how fast the test runs.
MouseDriver::MouseDriver (juce::Component& topLevelWindow)
    : topLevel (&topLevelWindow), time (juce::Time::currentTimeMillis())
{
}

juce::ComponentPeer* MouseDriver::peer() const
{
    // The SafePointer turns null once the window is deleted, so send, wheel and key then reach no
    // peer.
    return topLevel != nullptr ? topLevel->getPeer() : nullptr;
}

MouseDriver::~MouseDriver()
{
    if (buttons.isAnyMouseButtonDown())
        release (lastPeerPosition, nullptr);
    park();
    // Modifiers held through holdModifiers are cleared, so they do not carry into the next test.
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys();
}

juce::int64 MouseDriver::nextTime (juce::int64 step)
{
    time += step;
    return time;
}

juce::Point<float> MouseDriver::toPeer (juce::Point<float> position, const juce::Component* relativeTo) const
{
    // A null relativeTo, or the window itself, means the position is already in peer coordinates;
    // once the window is gone, the position passes through unchanged.
    if (relativeTo == nullptr || relativeTo == topLevel || topLevel == nullptr)
        return position;
    return topLevel->getLocalPoint (relativeTo, position);
}

void MouseDriver::holdModifiers (juce::ModifierKeys keyboard)
{
    // Button flags are stripped here, because buttons are tracked only in the buttons field.
    keyboardModifiers = keyboard.withoutMouseButtons();
    // The modifiers are published at once, so code that reads currentModifiers sees them before
    // the next event.
    juce::ModifierKeys::currentModifiers = keyboardModifiers.withFlags (buttons.getRawFlags());
}

void MouseDriver::send (juce::Point<float> peerPosition)
{
    // The position is recorded even when no peer remains, so later position comparisons stay
    // consistent.
    lastPeerPosition = peerPosition;
    const auto mods = keyboardModifiers.withFlags (buttons.getRawFlags());
    // This is set before dispatch, so handlers that read currentModifiers see this event's buttons
    // and keys.
    juce::ModifierKeys::currentModifiers = mods;
    if (auto* p = peer())
        p->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, peerPosition, mods,
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time);
}

void MouseDriver::move (juce::Point<float> position, const juce::Component* relativeTo)
{
    nextTime();
    send (toPeer (position, relativeTo));
}

void MouseDriver::press (juce::Point<float> position, const juce::Component* relativeTo, juce::ModifierKeys button)
{
    // 1010 ms is above JUCE's 400 ms double-click time: pressAfter advances 1000 ms, moves the
    // pointer if needed, then advances 10 ms and presses.
    pressAfter (1010, position, relativeTo, button);
}

void MouseDriver::pressAfter (int milliseconds, juce::Point<float> position, const juce::Component* relativeTo,
                              juce::ModifierKeys button)
{
    const auto peerPosition = toPeer (position, relativeTo);
    // pressAfter(50) splits into 40 ms before the move and 10 ms before the press. pressAfter(5)
    // gives 0 and 5 ms, and a negative delay gives 0 and 0, so the clock never runs backwards.
    const juce::int64 arrival = juce::jlimit (0, 10, milliseconds);
    nextTime (juce::jmax<juce::int64> (0, milliseconds - arrival));
    if (peerPosition != lastPeerPosition)
        send (peerPosition);   // the pointer arrives before the button goes down
    nextTime (arrival);
    // Only the mouse-button bits of button are added, and buttons already held stay held.
    buttons = buttons.withFlags (button.getRawFlags() & juce::ModifierKeys::allMouseButtonModifiers);
    send (peerPosition);
}

void MouseDriver::drag (juce::Point<float> position, const juce::Component* relativeTo)
{
    nextTime();
    send (toPeer (position, relativeTo));
}

void MouseDriver::release (juce::Point<float> position, const juce::Component* relativeTo)
{
    nextTime();
    const auto peerPosition = toPeer (position, relativeTo);
    // If the pointer is elsewhere, it moves there first, so the release lands where the pointer
    // is.
    if (peerPosition != lastPeerPosition)
        send (peerPosition);
    nextTime();
    // Every button is let go at once, not only the last one pressed.
    buttons = juce::ModifierKeys();
    send (peerPosition);
}

void MouseDriver::click (juce::Point<float> position, const juce::Component* relativeTo)
{
    press (position, relativeTo);
    release (position, relativeTo);
}

void MouseDriver::clickAfter (int milliseconds, juce::Point<float> position, const juce::Component* relativeTo)
{
    pressAfter (milliseconds, position, relativeTo);
    release (position, relativeTo);
}

void MouseDriver::doubleClick (juce::Point<float> position, const juce::Component* relativeTo)
{
    // The first click presses 1010 ms after the previous event, so it never joins an earlier
    // click.
    click (position, relativeTo);
    // The second press well inside the double-click time, at the same place.
    clickAfter (50, position, relativeTo);
}

void MouseDriver::dragFromTo (juce::Point<float> from, juce::Point<float> to, int steps,
                              const juce::Component* relativeTo)
{
    press (from, relativeTo);
    // Steps below one count as one, a single drag straight to `to`. From (0,0) to (40,0) in 4
    // steps, the drags land at x = 10, 20, 30 and 40.
    steps = juce::jmax (1, steps);
    for (int i = 1; i <= steps; ++i)
        drag (from + (to - from) * ((float) i / (float) steps), relativeTo);
    release (to, relativeTo);
}

void MouseDriver::wheel (juce::Point<float> position, float deltaY, const juce::Component* relativeTo, float deltaX)
{
    const auto peerPosition = toPeer (position, relativeTo);
    nextTime();
    // The pointer moves to the wheel position first, so the wheel reaches the component under it.
    if (peerPosition != lastPeerPosition)
        send (peerPosition);
    juce::MouseWheelDetails details;
    details.deltaX = deltaX;
    details.deltaY = deltaY;
    details.isReversed = false;
    details.isSmooth = false;
    details.isInertial = false;
    // The wheel event is stamped 10 ms after the move.
    nextTime();
    if (auto* p = peer())
        p->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse, peerPosition, time, details);
}

bool MouseDriver::key (const juce::KeyPress& keyPress)
{
    auto* p = peer();
    // Returns false when the window is gone or the peer does not consume the key.
    return p != nullptr && p->handleKeyPress (keyPress);
}

void MouseDriver::park()
{
    // Buttons are cleared first, so the parking event carries no button flags.
    buttons = juce::ModifierKeys();
    nextTime();
    send ({ -500.0f, -500.0f });
}
}
