#pragma once

// Shared by the tests of the controls over several parameters (XY pad,
// envelope editor): a parameter model that records every call and checks the
// gesture rule per index, and a host that paints its background layer like
// the editor does.

#include "GuiTestRig.h"
#include "ui/kit/MKBackground.h"
#include "ui/kit/MKParameterComponent.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kittest
{
struct Call
{
    std::string what;   // valueChanged, hoverStarted, hoverEnded, gestureStarted, gestureEnded
    int index = 0;
    float value = 0.0f; // valueChanged only

    std::string text() const
    {
        return what == "valueChanged" ? what + " " + std::to_string (index) + " " + juce::String (value, 4).toStdString()
                                      : what + " " + std::to_string (index);
    }
};

// The parameters as the editor holds them: valueChanged writes the value
// (the next drag step reads it back), getValue answers it. Every call is
// recorded; afterCall runs after each, so a test may disable or delete the
// control from inside a call.
class ParameterModel : public MKParameterDelegate
{
public:
    std::map<int, float> values;
    std::vector<Call> calls;
    std::function<void (const Call&)> afterCall;

    void valueChanged (MKParameterComponent*, int index, float v) override
    {
        values[index] = v;
        record ({ "valueChanged", index, v });
    }
    void hoverStarted (MKParameterComponent*, int index) override { record ({ "hoverStarted", index }); }
    void hoverEnded (MKParameterComponent*, int index) override { record ({ "hoverEnded", index }); }
    void gestureStarted (MKParameterComponent*, int index) override { record ({ "gestureStarted", index }); }
    void gestureEnded (MKParameterComponent*, int index) override { record ({ "gestureEnded", index }); }
    float getValue (int index) override { return values[index]; }

    // The calls as text ("gestureStarted 9", "valueChanged 10 0.5500"), with or without hovering.
    std::vector<std::string> lines (bool withHover = false) const
    {
        std::vector<std::string> result;
        for (const auto& c : calls)
            if (withHover || c.what.rfind ("hover", 0) != 0)
                result.push_back (c.text());
        return result;
    }

    // The indices of the calls of one kind, in order.
    std::vector<int> indicesOf (const std::string& what) const
    {
        std::vector<int> result;
        for (const auto& c : calls)
            if (c.what == what)
                result.push_back (c.index);
        return result;
    }

    std::vector<float> valuesReported (int index) const
    {
        std::vector<float> result;
        for (const auto& c : calls)
            if (c.what == "valueChanged" && c.index == index)
                result.push_back (c.value);
        return result;
    }

    // Empty when every gesture begun was ended exactly once, none was begun
    // twice on an index already open, every value change lies inside an open
    // gesture of its own index and none is open now; else what went wrong.
    std::string gestureFaults() const
    {
        std::string faults;
        std::set<int> open;
        for (size_t i = 0; i < calls.size(); ++i)
        {
            const auto& c = calls[i];
            const auto at = " (call " + std::to_string (i) + ")\n";
            if (c.what == "gestureStarted" && ! open.insert (c.index).second)
                faults += "gesture " + std::to_string (c.index) + " begun while open" + at;
            if (c.what == "gestureEnded" && open.erase (c.index) == 0)
                faults += "gesture " + std::to_string (c.index) + " ended while not open" + at;
            if (c.what == "valueChanged" && open.count (c.index) == 0)
                faults += "value of " + std::to_string (c.index) + " changed outside its gesture" + at;
        }
        for (int index : open)
            faults += "gesture " + std::to_string (index) + " left open\n";
        return faults;
    }

private:
    void record (Call c)
    {
        calls.push_back (c);
        if (afterCall)
            afterCall (c);
    }
};

// A picture of one flat colour, to find where a handle was drawn.
inline juce::Image solidImage (juce::uint32 argb, int width, int height)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    image.clear (image.getBounds(), juce::Colour (argb));
    return image;
}

// The smallest rectangle holding every pixel of exactly that colour inside
// the area (the whole image when none is given); empty when there is none.
inline juce::Rectangle<int> boundsOfInk (const juce::Image& image, juce::uint32 argb, juce::Rectangle<int> area = {})
{
    if (area.isEmpty())
        area = image.getBounds();
    area = area.getIntersection (image.getBounds());
    juce::Rectangle<int> found;
    bool any = false;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y).getARGB() == argb)
            {
                const juce::Rectangle<int> pixel (x, y, 1, 1);
                found = any ? found.getUnion (pixel) : pixel;
                any = true;
            }
    return found;
}

// A root that paints its rendered background layer behind its children at
// half the layer's size, as the editor paints its content area.
struct LayerHost : juce::Component
{
    MKBackground background;

    LayerHost (int width, int height)
    {
        setSize (width, height);
        background.fillColour = 0xffd3e6f2;
    }

    void renderLayer() { background.render (*this, (float) getWidth(), (float) getHeight()); }

    void paint (juce::Graphics& g) override
    {
        if (background.getImage().isValid())
            g.drawImage (background.getImage(), getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
    }

    // The layer and everything on it at twice the size, for a person to look at.
    juce::Image shot()
    {
        renderLayer();
        return createComponentSnapshot (getLocalBounds(), true, 2.0f);
    }
};

// The gesture rule for a control over several parameters, through a real
// window, in three scenes: disabled mid-press (the drag steps while disabled
// change nothing, the release still ends every gesture the press opened),
// pressed while disabled and enabled mid-drag (nothing at all), and deleted
// while pressed (it ends every gesture as it goes).
struct GestureRuleScene
{
    // Builds the control on the model and adds it to the host.
    std::function<std::unique_ptr<juce::Component> (ParameterModel&, LayerHost&)> make;
    std::map<int, float> values;              // the parameters at the start
    juce::Point<float> press, step, further;  // host pixels: the press, a drag step, a further step
    std::vector<int> opened;                  // the indices the press opens, in order
};

inline void checkGestureRule (const GestureRuleScene& scene)
{
    enum Scene { disabledMidPress, pressedWhileDisabled, deletedWhilePressed };
    for (const auto which : { disabledMidPress, pressedWhileDisabled, deletedWhilePressed })
    {
        SCOPED_TRACE (which == disabledMidPress       ? "disabled mid-press"
                      : which == pressedWhileDisabled ? "pressed while disabled, enabled mid-drag"
                                                      : "deleted while pressed");
        ParameterModel model;
        model.values = scene.values;
        LayerHost host (400, 200);
        auto control = scene.make (model, host);
        gui::TestWindow window (host);
        gui::MouseDriver mouse (window);

        if (which == pressedWhileDisabled)
            control->setEnabled (false);
        mouse.press (scene.press, &host);
        if (which == pressedWhileDisabled)
            control->setEnabled (true);
        mouse.drag (scene.step, &host);
        const auto changesSoFar = model.indicesOf ("valueChanged");
        if (which == disabledMidPress)
            control->setEnabled (false);
        if (which == deletedWhilePressed)
        {
            control.reset();
            EXPECT_EQ (model.indicesOf ("gestureEnded"), scene.opened);
        }
        mouse.drag (scene.further, &host);
        mouse.release (scene.further, &host);

        if (which == pressedWhileDisabled)
        {
            EXPECT_EQ (model.lines(), std::vector<std::string> {});
            EXPECT_EQ (model.values, scene.values);
            continue;
        }
        EXPECT_EQ (model.indicesOf ("gestureStarted"), scene.opened);
        EXPECT_EQ (model.indicesOf ("gestureEnded"), scene.opened);
        EXPECT_FALSE (changesSoFar.empty());
        EXPECT_EQ (model.indicesOf ("valueChanged"), changesSoFar);
        EXPECT_EQ (model.gestureFaults(), "");
    }
}
}
