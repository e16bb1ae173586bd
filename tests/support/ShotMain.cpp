// main() of the shot programs: one X display and one JUCE GUI initialiser,
// then every registered shot in the order of their names, or only those
// named on the command line.

#include "Shots.h"
#include "XTestDisplay.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>
#include <map>
#include <set>
#include <string>

namespace
{
std::map<std::string, shots::Shot>& registry()
{
    static std::map<std::string, shots::Shot> registered;
    return registered;
}
}

bool shots::add (const char* name, Shot shot)
{
    return registry().emplace (name, shot).second;
}

int main (int argc, char** argv)
{
    const std::set<std::string> wanted (argv + 1, argv + argc);
    for (const auto& name : wanted)
    {
        if (registry().count (name) == 0)
        {
            std::cerr << "no shot named " << name << "; the shots are:";
            for (const auto& entry : registry())
                std::cerr << ' ' << entry.first;
            std::cerr << '\n';
            return 2;
        }
    }

    XTestDisplay display;
    juce::ScopedJuceInitialiser_GUI juceGui;
    int failed = 0;
    for (const auto& [name, shot] : registry())
    {
        if (! wanted.empty() && wanted.count (name) == 0)
            continue;
        try
        {
            shot();
        }
        catch (const shots::Failure& failure)
        {
            std::cerr << "shot " << name << ": " << failure.what() << '\n';
            ++failed;
        }
    }
    // The scenes are built with the suites' helpers, which report a set-up
    // that went wrong through GoogleTest (printed as it happens).
    if (::testing::UnitTest::GetInstance()->ad_hoc_test_result().Failed())
        ++failed;
    return failed == 0 ? 0 : 1;
}
