/*
 * The constructor copies each argument into its matching member and sets useImages, so a style
 * built this way always shows the preset bar's arrows; the bar applies fontHeight to its own copy
 * of font.
 */
#include "ui/browser/PMStyle.h"

PMStyle::PMStyle (const juce::Font& f, float height, const juce::Image& background,
                  juce::Colour text, juce::Colour invalidText,
                  const juce::Image& previousNormal, const juce::Image& previousPressed, const juce::Image& previousDisabled,
                  const juce::Image& nextNormal, const juce::Image& nextPressed, const juce::Image& nextDisabled,
                  PMSize size)
    : font (f),
      fontHeight (height),
      backgroundImage (background),
      textColour (text),
      invalidTextColour (invalidText),
      previousNormalImage (previousNormal),
      previousPressedImage (previousPressed),
      previousDisabledImage (previousDisabled),
      nextNormalImage (nextNormal),
      nextPressedImage (nextPressed),
      nextDisabledImage (nextDisabled),
      buttonSize (size),
      useImages (true)
{
}
