#include "TavlaMeters.h"

#include "MKAssetLoaders.h"

TavlaMeters::TavlaMeters()
{
    // The gap between the bars is the pair's own area: it must not catch clicks either.
    setInterceptsMouseClicks (false, false);
}

TavlaMeters::~TavlaMeters() = default;

void TavlaMeters::setup (MKAssetArchive& archive)
{
    const auto greenImage = loadImage (archive, "led_green.png");
    const auto yellowImage = loadImage (archive, "led_yellow.png");
    const auto redImage = loadImage (archive, "led_red.png");
    const auto offImage = loadImage (archive, "led_off.png");
    for (auto* bar : { &left, &right })
    {
        bar->ledImages[MKMeters::green] = greenImage;
        bar->ledImages[MKMeters::yellow] = yellowImage;
        bar->ledImages[MKMeters::red] = redImage;
        bar->offImage = offImage;
        bar->ledCount = ledsPerBar;
        bar->horizontal = false;
        bar->ledSize = ledSide;
    }
    addAndMakeVisible (left);
    addAndMakeVisible (right);
}

void TavlaMeters::setLevels (float leftDb, float rightDb)
{
    const std::pair<MKMeters*, float> updates[] = { { &left, leftDb }, { &right, rightDb } };
    for (const auto& [bar, db] : updates)
    {
        const int litBefore = litLeds (*bar);
        float shown = bar->level - 1.0f;
        // A NaN never compares greater, so it only lets the level fall.
        if (juce::jmin (db, highestShownDb) > shown)
            shown = juce::jmin (db, highestShownDb);
        bar->level = shown;
        // Only a changed picture is painted again: an idle editor asks for
        // no meter paint at all (each costs about 0.2 ms, every 16 ms).
        if (litLeds (*bar) != litBefore)
            bar->repaint();
    }
}

int TavlaMeters::litLeds (const MKMeters& bar)
{
    int lit = 0;
    for (int led = 0; led < bar.ledCount; ++led)
        lit += bar.isLit (led) ? 1 : 0;
    return lit;
}

void TavlaMeters::resized()
{
    const float w = (float) getWidth();
    const int h = getHeight();
    left.setBounds (0, 0, (int) (w / 2 - 1), h);
    right.setBounds ((int) (w / 2 + 1), 0, (int) (w / 2 - 1), h);
}
