/*
 * Implements the framework editor base. The constructor opens the asset archive and subscribes to
 * the processor. setUp assembles the content, preset bar, meters and tooltip and starts the timer,
 * and resized centres the content and picks the wide or compact layout. Control values and
 * gestures go from controls through the delegate methods to the processor's parameters by index. A
 * per-index count of open gestures lets each counted begin end exactly once, including at
 * destruction. The timer and the processor's change broadcasts both refresh all parameter
 * components, and the timer also drains the peak levels into the meters.
 */
#include "TavlaEditor.h"

#include "MKAssetLoaders.h"
#include "MKPopupView.h"
#include "MKValueText.h"
#include "TavlaTooltip.h"
#include "presets/PresetLibrary.h"
#include "processor/TavlaAudioProcessor.h"

#include <cmath>

void ContentComponent::paint (juce::Graphics& g)
{
    g.fillAll (fillColour);
}

TavlaEditor::TavlaEditor (TavlaAudioProcessor& p, const juce::String& relativeAssetPath)
    : juce::AudioProcessorEditor (p),
      processor (p)
{
    background.delegate = this;
    background.fillColour = 0x7fffffff;
    archive.open (resolveAppDataPath ("Tovimbra", relativeAssetPath));
    tabBar.pageHost = &content;
    // Paired with removeChangeListener in the destructor.
    processor.addChangeListener (this);
    editorFont = loadFont (archive, "fonts/overpass-regular.ttf").withHeight (12.0f);
}

TavlaEditor::~TavlaEditor()
{
    processor.removeChangeListener (this);
    stopTimer();
    // A host may close the editor in the middle of a drag: the product's
    // controls are gone by now, and whatever they left open ends here.
    endOpenGestures();
    presetController.reset();
    tooltip.reset();
}

//==============================================================================
void TavlaEditor::tick() {}

// The default text is the normalised value as a percentage; a product overrides it for other
// units.
juce::String TavlaEditor::getValueText (int, float normalisedValue) { return formatPercent (normalisedValue); }

float TavlaEditor::getTooltipOffset (juce::Component&) { return 2.0f; }

MKTooltip* TavlaEditor::createTooltip() { return new TavlaTooltip (archive); }

juce::Colour TavlaEditor::getBackgroundColour() { return juce::Colour (0xff202020); }

bool TavlaEditor::wantsValueTooltip (int) { return true; }

PMStyle TavlaEditor::getPresetBarStyle()
{
    return PMStyle (loadFont (archive, "fonts/overpass-mono-semibold.ttf"), 14.0f, juce::Image(),
                    juce::Colour (0xff4a4a4a), juce::Colour (0xff804a4a),
                    getImage ("btn_presets_left_default.png"), getImage ("btn_presets_left_mousedown.png"),
                    getImage ("btn_presets_left_disabled.png"),
                    getImage ("btn_presets_right_default.png"), getImage ("btn_presets_right_mousedown.png"),
                    getImage ("btn_presets_right_disabled.png"),
                    PMSize { 40.0f, 40.0f });
}

void TavlaEditor::showValueTooltip (juce::Component& control, int index)
{
    if (tooltip == nullptr)
        return;
    const auto sample = getTooltipSampleText (index);
    // The width comes from the product's sample text for the index, not the current value, so it
    // does not change while the value moves; 6 pixels are added as padding.
    const int width = (int) std::ceil (tooltip->font.getStringWidthFloat (sample)) + 6;
    tooltip->showFor (&control, width, 15, MKTooltip::above, getTooltipOffset (control), {},
                      juce::Justification::centred);
}

//==============================================================================
void TavlaEditor::setUp (float width, float height)
{
    // Selecting the first tab before any layout gives the compact layout a page to show.
    if (tabBar.numTabs > 0)
    {
        tabBar.select (0);
        content.addAndMakeVisible (tabBar);
    }
    addAndMakeVisible (content);
    contentWidth = width;
    contentHeight = height;

    // presetController stays null until here, which is why resized and changeListenerCallback
    // check it before use.
    presetController = std::make_unique<PresetManagerController> (processor.getPresetLibrary(), this,
                                                                  getPresetBarStyle());
    content.addAndMakeVisible (presetController->getView().presetBar);

    meters.setup (archive);
    content.addAndMakeVisible (meters);

    // The editor takes ownership of the tooltip createTooltip returns.
    tooltip.reset (createTooltip());

    startTimer (timerMilliseconds);
    // Controls read their values once now rather than waiting for the first timer tick.
    MKParameterComponent::refreshAll (*this);
    presetController->refresh();

    setSize ((int) width, (int) height);
    // Hosts may resize the editor between the compact and the wide layout
    // (the limits come after the size, so the first layout is the wide one).
    setResizable (true, false);
    setResizeLimits ((int) compactWidth, (int) compactHeight, largestEditorSide, largestEditorSide);
}

void TavlaEditor::resized()
{
    const float w = (float) getWidth(), h = (float) getHeight();
    const bool wide = isWide();

    // A popup opened on one page or layout would float over another one, its
    // button gone: a change of layout or page closes it.
    const int shown = wide ? allPages : tabBar.selectedTab;
    if (shown != shownPages)
        closePopups();
    shownPages = shown;

    if (tabBar.numTabs > 0)
        tabBar.setExpanded (wide);

    contentWidth = wide ? wideWidth : compactWidth;
    contentHeight = wide ? wideHeight : compactHeight;
    // For an editor of 1100 x 401 pixels the wide content sits at (38, 33), 1024 by 335.
    const float x = w / 2 - contentWidth / 2;
    const float y = h / 2 - contentHeight / 2;
    const int left = juce::roundToInt (x), top = juce::roundToInt (y);
    // Width and height are differences of rounded edges, so the far edges land where x +
    // contentWidth and y + contentHeight round, without adding a second rounding error.
    content.setBounds (left, top, juce::roundToInt (x + contentWidth) - left, juce::roundToInt (y + contentHeight) - top);

    if (wide)
        layoutLarge();
    else
        layoutSmall();

    if (tabBar.numTabs > 0)
        tabBar.layout (16, 6);

    if (presetController != nullptr)
    {
        auto& view = presetController->getView();
        // The preset bar is in content coordinates: 282 wide, ending 3 pixels from the content's
        // right edge, and 32 high at the top or bottom. In the wide layout it starts at x = 739.
        view.presetBar.setBounds ((int) (contentWidth - 285), presetBarAtTop ? 0 : (int) (contentHeight - 32), 282, 32);
        // The browser view adds the content's offset (x, y). It is 322 wide at the content's right
        // edge and leaves 5 pixels at the top and bottom.
        view.setBounds ((int) (x + contentWidth - 322), (int) (y + 5), 322, (int) (contentHeight - 10));
    }

    // The background is re-rendered on each resize because its size follows the layout and the
    // title depends on isWide.
    background.render (content, contentWidth, contentHeight);
    repaint();
}

void TavlaEditor::paint (juce::Graphics& g)
{
    g.fillAll (getBackgroundColour());
    const auto& image = background.getImage();
    // Until the background has rendered there is no image, and only the fill colour shows.
    if (image.isValid())
        g.drawImage (image, { (float) getWidth() / 2 - contentWidth / 2, (float) getHeight() / 2 - contentHeight / 2,
                              contentWidth, contentHeight },
                     juce::RectanglePlacement::stretchToFit);
}

void TavlaEditor::paintBackground (juce::Graphics& g, float width, float height)
{
    if (titleImage.isValid() && titleVisible && isWide())
    {
        // Pictures are drawn at half their pixel size.
        const float iw = (float) titleImage.getWidth() / 2, ih = (float) titleImage.getHeight() / 2;
        juce::Point<float> at;
        // Any placement other than 4 to 7 leaves the title at (0, 0), like 4.
        switch (titlePlacement)
        {
            case 4: at = { 0, 0 }; break;
            case 5: at = { width - iw, 0 }; break;
            case 6: at = { 0, height - ih }; break;
            case 7: at = { width - iw, height - ih }; break;
            default: break;
        }
        g.drawImage (titleImage, { at.x, at.y, iw, ih }, juce::RectanglePlacement::stretchToFit);
    }

    if (presetBarPlaced && presetBarBackdrop.isValid())
    {
        const float iw = (float) presetBarBackdrop.getWidth() / 2, ih = (float) presetBarBackdrop.getHeight() / 2;
        g.drawImage (presetBarBackdrop, { width - iw, presetBarAtTop ? 0.0f : height - ih, iw, ih },
                     juce::RectanglePlacement::stretchToFit);
    }

    g.setFont (editorFont);
    g.setColour (juce::Colour (0xff4a4a4a));
    // The text box starts 16 pixels in and is clipped to the editor's width less 8.
    g.drawText (juce::String ("v") + JucePlugin_VersionString,
                juce::Rectangle<float> (16.0f, height - 14.0f, (float) getWidth() - 8.0f, 14.0f),
                juce::Justification::centredLeft, true);
}

//==============================================================================
float TavlaEditor::peakToDecibels (float peak)
{
    // Example: 0.5 gives about -6.02 dB. Zero and anything up to 0.00001 (which is exactly -100
    // dB) give -100, which also keeps log10 away from zero and negatives.
    return peak <= 0.00001f ? -100.0f : 20.0f * std::log10 (peak);
}

void TavlaEditor::timerCallback()
{
    MKParameterComponent::refreshAll (*this);

    // One exchange each: a peak raised after it counts for the next tick.
    const float left = processor.peakLeft.exchange (0.0f);
    const float right = processor.peakRight.exchange (0.0f);
    meters.setLevels (peakToDecibels (left), peakToDecibels (right));

    // The product's tick runs after controls and meters are current.
    tick();
}

void TavlaEditor::changeListenerCallback (juce::ChangeBroadcaster*)
{
    MKParameterComponent::refreshAll (*this);
    if (presetController != nullptr)
        presetController->refresh();
}

//==============================================================================
juce::AudioProcessorParameter* TavlaEditor::parameterAt (int index) const
{
    const auto& parameters = processor.getParameters();
    // Negative or too-large indexes give null, and every delegate method then falls back to doing
    // nothing or to 0.
    return index >= 0 && index < parameters.size() ? parameters[index] : nullptr;
}

void TavlaEditor::valueChanged (MKParameterComponent*, int index, float normalisedValue)
{
    if (auto* parameter = parameterAt (index))
    {
        // setValue alone does not notify the parameter's listeners, so the change message is sent
        // separately.
        parameter->setValue (normalisedValue);
        parameter->sendValueChangedMessageToListeners (normalisedValue);
    }
    if (tooltip != nullptr)
        tooltip->setText (getValueText (index));
}

void TavlaEditor::hoverStarted (MKParameterComponent*, int) {}
void TavlaEditor::hoverEnded (MKParameterComponent*, int) {}

void TavlaEditor::gestureStarted (MKParameterComponent* source, int index)
{
    auto* parameter = parameterAt (index);
    if (parameter == nullptr)
        return;
    parameter->beginChangeGesture();
    // Indexes 64 and above still begin at the host, but they are not counted. Their ends are not
    // checked, and the destructor does not end them.
    if ((size_t) index < openGestures.size())
        ++openGestures[(size_t) index];
    if (source != nullptr && wantsValueTooltip (index))
        showValueTooltip (*source, index);
}

void TavlaEditor::gestureEnded (MKParameterComponent*, int index)
{
    auto* parameter = parameterAt (index);
    if (parameter == nullptr)
        return;
    // An end without its begin would tell the host of a gesture it never saw.
    if ((size_t) index < openGestures.size())
    {
        // Example: after two begins and three ends for one index, the third end returns here
        // without reaching the host.
        if (openGestures[(size_t) index] == 0)
            return;
        --openGestures[(size_t) index];
    }
    parameter->endChangeGesture();
    if (tooltip != nullptr)
        tooltip->hide();
}

int TavlaEditor::getOpenGestures (int index) const
{
    return index >= 0 && (size_t) index < openGestures.size() ? openGestures[(size_t) index] : 0;
}

void TavlaEditor::endOpenGestures()
{
    // Each counted begin gets one end at the host: a count of 2 gives two endChangeGesture calls
    // and leaves 0.
    for (size_t index = 0; index < openGestures.size(); ++index)
        while (openGestures[index] > 0)
        {
            --openGestures[index];
            if (auto* parameter = parameterAt ((int) index))
                parameter->endChangeGesture();
        }
}

juce::String TavlaEditor::getValueText (int index)
{
    auto* parameter = parameterAt (index);
    return getValueText (index, parameter != nullptr ? parameter->getValue() : 0.0f);
}

float TavlaEditor::getDefaultValue (int index)
{
    auto* parameter = parameterAt (index);
    return parameter != nullptr ? parameter->getDefaultValue() : 0.0f;
}

float TavlaEditor::getValue (int index)
{
    auto* parameter = parameterAt (index);
    return parameter != nullptr ? parameter->getValue() : 0.0f;
}

//==============================================================================
juce::MemoryBlock* TavlaEditor::getState()
{
    // The caller takes ownership of the returned block.
    auto* block = new juce::MemoryBlock();
    processor.getState (*block, true);
    return block;
}

void TavlaEditor::setState (const void* data, int size) { processor.setState (data, size, true); }

juce::Component* TavlaEditor::getHostComponent() { return this; }

//==============================================================================
void TavlaEditor::addTab (juce::Component& page, const juce::String& imageBase)
{
    tabBar.addTab (getImage (imageBase + "_active.png"), getImage (imageBase + "_default.png"),
                   getImage (imageBase + "_mousedown.png"), page);
}

juce::Image TavlaEditor::getImage (const juce::String& name) { return loadImage (archive, name); }

void TavlaEditor::setPresetBarAtTop (bool top)
{
    // Repeating the same side does not reload the backdrop. The first call always loads it,
    // because presetBarPlaced is still false.
    if (presetBarPlaced && top == presetBarAtTop)
        return;
    presetBarPlaced = true;
    presetBarAtTop = top;
    presetBarBackdrop = getImage (top ? "preset_bg_upper-right.png" : "preset_bg_lower-right.png");
}

juce::String TavlaEditor::formatNumber (float value, int decimals) { return formatDecimals (value, decimals); }

void TavlaEditor::closePopups()
{
    // The loop runs over a copy of the child list, so it does not depend on closing a popup
    // leaving the content's children unchanged.
    for (auto* child : juce::Array<juce::Component*> (content.getChildren()))
        if (auto* popup = dynamic_cast<MKPopupView*> (child))
            popup->close();
}

void setEnabledWithAlpha (juce::Component& component, bool enabled)
{
    // Nothing is done for an unchanged state, so the alpha of a component that is already enabled
    // or disabled is left as it is.
    if (enabled == component.isEnabled())
        return;
    component.setEnabled (enabled);
    component.setAlpha (enabled ? 1.0f : 0.6f);
}
