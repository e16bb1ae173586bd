#pragma once

#include "MKAssetArchive.h"
#include "MKBackground.h"
#include "MKParameterComponent.h"
#include "MKTooltip.h"
#include "TavlaMeters.h"
#include "TavlaTabs.h"
#include "ui/browser/PMStyle.h"
#include "ui/browser/PresetManagerController.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>

class TavlaAudioProcessor;

// The fixed-size area that holds the pages, the tab bar, the preset bar and
// the meters; value tooltips attach to it. Draws nothing by default, so the
// editor's background shows through.
class ContentComponent : public juce::Component, public MKTooltipParent
{
public:
    void paint (juce::Graphics& g) override;

    juce::Colour fillColour { 0x00000000 };
};

// The framework's editor base. A product editor builds its pages and controls
// in its constructor, fills in the layout and text hooks and calls setUp last.
// The base is the delegate of every control, owns the archive, the background
// layer, the meters, the tab bar, the tooltip and the preset browser, follows
// the parameters every 16 ms and lays the content out wide (1024 x 335) above
// 1000 pixels of width and compact (570 x 177) at 1000 and below.
class TavlaEditor : public juce::AudioProcessorEditor,
                    public juce::ChangeListener,
                    public PresetManagerController::PresetDataProvider,
                    public juce::Timer,
                    public MKParameterDelegate,
                    public MKBackground::Delegate
{
public:
    static constexpr float wideWidth = 1024.0f, wideHeight = 335.0f;
    static constexpr float compactWidth = 570.0f, compactHeight = 177.0f;
    static constexpr int widestCompactEditor = 1000;   // pixels; wider is the wide layout
    static constexpr int timerMilliseconds = 16;
    static constexpr int largestEditorSide = 4096;     // pixels, the host's resize limit

    TavlaEditor (TavlaAudioProcessor& processor, const juce::String& relativeAssetPath);
    ~TavlaEditor() override;

    // Hooks for the product.
    virtual void tick();
    virtual juce::String getValueText (int index, float normalisedValue);
    virtual juce::String getTooltipSampleText (int index) = 0;
    virtual float getTooltipOffset (juce::Component& control);   // pixels between control and tooltip
    virtual void showValueTooltip (juce::Component& control, int index);
    virtual MKTooltip* createTooltip();                           // the caller owns it
    virtual PMStyle getPresetBarStyle();
    virtual juce::Colour getBackgroundColour();
    virtual bool wantsValueTooltip (int index);
    virtual void layoutLarge() = 0;
    virtual void layoutSmall() = 0;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void timerCallback() override;

    // MKParameterDelegate: the processor's parameters by index.
    void valueChanged (MKParameterComponent* source, int index, float normalisedValue) override;
    void hoverStarted (MKParameterComponent* source, int index) override;
    void hoverEnded (MKParameterComponent* source, int index) override;
    void gestureStarted (MKParameterComponent* source, int index) override;
    void gestureEnded (MKParameterComponent* source, int index) override;
    juce::String getValueText (int index) override;
    float getDefaultValue (int index) override;
    float getValue (int index) override;

    // PresetManagerController::PresetDataProvider
    juce::MemoryBlock* getState() override;
    void setState (const void* data, int size) override;
    juce::Component* getHostComponent() override;

    // MKBackground::Delegate: title, preset-bar backdrop and version text, in
    // content coordinates.
    void paintBackground (juce::Graphics& g, float width, float height) override;

    // For the product editor.
    void setUp (float width, float height);
    void addTab (juce::Component& page, const juce::String& imageBase);
    juce::Image getImage (const juce::String& name);
    void setPresetBarAtTop (bool top);
    juce::String formatNumber (float value, int decimals);
    // Closes every popup open in the content area.
    void closePopups();

    // For tests and tools.
    ContentComponent& getContent() noexcept               { return content; }
    PresetManagerController* getPresetController() noexcept { return presetController.get(); }
    MKTooltip* getTooltip() noexcept                      { return tooltip.get(); }
    TavlaMeters& getMeters() noexcept                     { return meters; }
    TavlaTabs& getTabBar() noexcept                       { return tabBar; }
    const MKBackground& getBackground() const noexcept    { return background; }
    MKAssetArchive& getArchive() noexcept                 { return archive; }
    bool isWide() const noexcept                          { return getWidth() > widestCompactEditor; }
    // Gestures begun through this editor and not yet ended, per parameter index.
    int getOpenGestures (int index) const;

    // A peak level as the meters show it: -100 dB at 0.00001 and below.
    static float peakToDecibels (float peak);

protected:
    MKBackground background;
    MKAssetArchive archive;
    std::unique_ptr<MKTooltip> tooltip;
    TavlaMeters meters;
    TavlaTabs tabBar;
    juce::Font editorFont;
    std::unique_ptr<PresetManagerController> presetController;
    ContentComponent content;
    float contentWidth = wideWidth, contentHeight = wideHeight;   // pixels
    juce::Image titleImage;
    int titlePlacement = 4;   // 4 top-left, 5 top-right, 6 bottom-left, 7 bottom-right
    bool titleVisible = true;
    TavlaAudioProcessor& processor;
    juce::Image presetBarBackdrop;
    bool presetBarAtTop = false;
    bool presetBarPlaced = false;

private:
    juce::AudioProcessorParameter* parameterAt (int index) const;
    void endOpenGestures();

    // Begun and not yet ended gestures per parameter index, so that whatever
    // happens to a control mid-drag, the host sees every gesture end.
    std::array<int, 64> openGestures {};

    // What the last layout showed: every page (wide), or the compact page of
    // that tab. A popup belongs to what was shown when it opened.
    static constexpr int allPages = -1, nothingShown = -2;
    int shownPages = nothingShown;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TavlaEditor)
};

// Enables or disables a component and shows it at full or 0.6 opacity; nothing
// when it is already in that state.
void setEnabledWithAlpha (juce::Component& component, bool enabled);
