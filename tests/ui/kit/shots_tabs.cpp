// The page tabs for a person to look at: every state, with the archive and
// without it.
#include "Shots.h"
#include "TestAssets.h"
#include "WidgetSheet.h"
#include "ui/kit/MKAssetLoaders.h"
#include "ui/kit/TavlaTabs.h"

namespace
{
// The editor's three tabs, one selected, one under the pointer, one pressed.
void shootTabs (MKAssetArchive& archive, const juce::String& fileName)
{
    juce::Component pageHost;
    juce::Component pages[3];
    TavlaTabs tabBar;
    tabBar.pageHost = &pageHost;
    const char* bases[] = { "tovimbra/tabbar_carrier", "tovimbra/tabbar_mod", "tovimbra/tabbar_fx-master" };
    for (int i = 0; i < 3; ++i)
        tabBar.addTab (loadImage (archive, juce::String (bases[i]) + "_active.png"),
                       loadImage (archive, juce::String (bases[i]) + "_default.png"),
                       loadImage (archive, juce::String (bases[i]) + "_mousedown.png"), pages[i]);
    tabBar.select (1);
    tabBar.tabs[0].button->hover = true;
    tabBar.tabs[2].button->pressed = true;

    WidgetSheet sheet;
    sheet.setSize (340, 32);
    sheet.addAndMakeVisible (tabBar);
    tabBar.layout (10, 6);
    sheet.renderBackground();
    sheet.shoot (fileName);
    sheet.removeChildComponent (&tabBar);
}

TOVIMBRA_SHOT (Tabs)
{
    shootWithAndWithoutTheArchive (shootTabs, "tabs.png", "tabs-fallback.png");
}
}
