// main() of every GUI test suite: one X display and one JUCE GUI initialiser
// for the whole binary, made before the first test and dropped after the last.

#include "XTestDisplay.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace
{
class GuiTestEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        display = std::make_unique<XTestDisplay>();
        juceGui = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
    }

    void TearDown() override
    {
        juceGui.reset();
        display.reset();
    }

private:
    std::unique_ptr<XTestDisplay> display;
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> juceGui;
};
}

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    ::testing::AddGlobalTestEnvironment (new GuiTestEnvironment());
    return RUN_ALL_TESTS();
}
