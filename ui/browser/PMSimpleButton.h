#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A width and a height in on-screen units.
struct PMSize
{
    float width = 0.0f;
    float height = 0.0f;
};

// Whether a mouse event lies on the component: 0 <= x < width and
// 0 <= y < height in its own whole-pixel coordinates. The browser's click rule.
inline bool isOnComponent (const juce::MouseEvent& e, const juce::Component& component)
{
    return e.x >= 0 && e.x < component.getWidth() && e.y >= 0 && e.y < component.getHeight();
}

// The image push button every browser button is made of. A click counts only
// when it starts and ends on the enabled button; the button's own enabled
// flag is used, never juce::Component's.
class PMSimpleButton : public juce::Component
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void simpleButtonClicked (PMSimpleButton* button) = 0;
    };

    PMSimpleButton();
    ~PMSimpleButton() override;

    // Faces, display size and delegate; owners call it once, right after construction.
    void setImages (const juce::Image& normal, const juce::Image& pressed, const juce::Image& disabled,
                    Delegate* delegate, float width, float height);
    void setButtonEnabled (bool enabled);

    bool isButtonEnabled() const noexcept { return enabled; }
    bool isPressed() const noexcept { return pressed; }
    const juce::String& getCaption() const noexcept { return caption; }
    void setCaption (const juce::String& text);   // the imageless fallback's text
    PMSize getDisplaySize() const noexcept { return displaySize; }

    // The face paint would draw now (null when none is set).
    const juce::Image& getCurrentFace() const noexcept;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    juce::String caption;
    juce::Image normalImage;
    juce::Image pressedImage;
    juce::Image disabledImage;
    PMSize displaySize;
    Delegate* delegate = nullptr;
    bool enabled = true;
    bool pressed = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PMSimpleButton)
};
