// The preset browser for a person to look at: the panel of four buttons in
// each state, every compiled-in picture with its name, and the browser open
// over the editor in both layouts.
#include "BrowserRig.h"
#include "BrowserTestSupport.h"
#include "Shots.h"
#include "ui/browser/PMImages.h"
#include "ui/browser/PMPanel.h"

namespace
{
TOVIMBRA_SHOT (Panel)
{
    juce::Component root;
    root.setSize (301, 40);
    root.setOpaque (true);
    struct Ground : juce::Component
    {
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff141414)); }
    } ground;
    root.addAndMakeVisible (ground);
    ground.setBounds (root.getLocalBounds());
    PMPanel panel { nullptr };
    root.addAndMakeVisible (panel);
    panel.setBounds (12, 8, 277, 24);   // the product's browser
    gui::TestWindow window (root);
    gui::MouseDriver mouse (window);

    panel.setPreset (browsertest::preset ("Pad", true, true));
    testassets::writeShot (gui::snapshot (root), "pm_panel_user_preset.png");
    panel.setPreset (browsertest::preset ("Pad", true, false));
    testassets::writeShot (gui::snapshot (root), "pm_panel_factory_preset.png");
    // Each button held, released off the button (no click).
    for (auto* button : { &panel.getSaveAsButton(), &panel.getLoadButton(), &panel.getExportButton() })
    {
        mouse.press (gui::centreOf (*button), button);
        testassets::writeShot (gui::snapshot (root), "pm_panel_pressed_" + juce::String (panel.getIndexOfChildComponent (button)) + ".png");
        mouse.release ({ -20, -20 }, button);
    }
    panel.setPreset (browsertest::preset ("Pad", true, true));
    mouse.press (gui::centreOf (panel.getSaveButton()), &panel.getSaveButton());
    testassets::writeShot (gui::snapshot (root), "pm_panel_save_pressed.png");
    mouse.release ({ -20, -20 }, &panel.getSaveButton());
}

// Every compiled-in picture at its pixel size, with its name.
TOVIMBRA_SHOT (Pictures)
{
    juce::Image sheet (juce::Image::ARGB, 560, 480, true);
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xff1e1e1e));
    int x = 8, y = 8, rowHeight = 0;
    for (int i = 0; i < PMImages::numImages; ++i)
    {
        const auto image = PMImages::get ((PMImages::Id) i);
        if (x + image.getWidth() > sheet.getWidth() - 8)
        {
            x = 8;
            y += rowHeight + 18;
            rowHeight = 0;
        }
        g.drawImageAt (image, x, y);
        g.setColour (juce::Colours::grey);
        g.setFont (10.0f);
        g.drawText (PMImages::name ((PMImages::Id) i), x, y + image.getHeight() + 1, image.getWidth() + 40, 12,
                    juce::Justification::left);
        x += juce::jmax (image.getWidth(), 90) + 10;
        rowHeight = juce::jmax (rowHeight, image.getHeight());
    }
    testassets::writeShot (sheet, "pm_images_sheet.png");
}

// The browser open on a user preset, in the wide and the compact layout, and the bar.
TOVIMBRA_SHOT (Browser)
{
    using presetfixtures::distinctValues;
    browserrig::BrowserRig rig ({ { "Mine", distinctValues (0.02f) }, { "Other", distinctValues (0.04f) } });
    rig.clickBarName();
    rig.clickBankRow (browserrig::userBank);
    rig.clickPresetRow (0);
    testassets::writeShot (gui::snapshot (*rig.editor), "browser-open.png");
    testassets::writeShot (gui::snapshot (rig.bar()), "browser-bar-valid.png");

    rig.editor->setSize (570, 177);
    rig.layOut();
    testassets::writeShot (gui::snapshot (*rig.editor), "browser-open-compact.png");
}
}
