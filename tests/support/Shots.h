#pragma once

// Programs that draw pictures for a person to look at (build/shots), built
// beside the GUI suites from the same rig: each shot is a function registered
// under a name, and the program's main (ShotMain.cpp) runs them all, or those
// named on its command line, on an X display of its own. They are tools, not
// tests: ctest never runs them, and what their pictures show is asserted by
// the suites.

#include <stdexcept>

namespace shots
{
using Shot = void (*)();

// Registers a shot under its name; TOVIMBRA_SHOT calls it before main.
bool add (const char* name, Shot shot);

// A scene that is not what its shot needs ends that shot with this message.
struct Failure : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

inline void require (bool condition, const char* what)
{
    if (! condition)
        throw Failure (what);
}
}

// TOVIMBRA_SHOT (Name) { ... }: a shot run as "Name".
#define TOVIMBRA_SHOT(name)                                                         \
    void name##Shot();                                                              \
    [[maybe_unused]] const bool name##Registered = shots::add (#name, &name##Shot); \
    void name##Shot()
