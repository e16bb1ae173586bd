#include "XTestDisplay.h"

#include <X11/Xlib.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
int ignoreXError (Display*, XErrorEvent*) { return 0; }

// Starts "Xvfb -displayfd" and reads the number it picked from the pipe.
int startPrivateServer (std::string& displayName)
{
    int fds[2];
    if (::pipe (fds) != 0)
        throw std::runtime_error ("pipe failed");

    const pid_t pid = ::fork();
    if (pid < 0)
        throw std::runtime_error ("fork failed");

    if (pid == 0)
    {
        // The server goes with the test binary, even when a sanitizer aborts it.
        ::prctl (PR_SET_PDEATHSIG, SIGTERM);
        ::close (fds[0]);
        const std::string fd = std::to_string (fds[1]);
        const char* const argv[] = { "Xvfb", "-displayfd", fd.c_str(), "-noreset", "-nolisten", "tcp",
                                     "-screen", "0", "1600x1200x24", nullptr };
        // Quiet: Xvfb chatters about missing fonts and keymaps on stderr.
        if (FILE* devNull = std::fopen ("/dev/null", "w"))
            ::dup2 (::fileno (devNull), 2);
        ::execvp ("Xvfb", const_cast<char* const*> (argv));
        std::_Exit (127);
    }

    ::close (fds[1]);
    std::string number;
    char c;
    while (::read (fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    ::close (fds[0]);

    if (number.empty())
    {
        ::kill (pid, SIGTERM);
        ::waitpid (pid, nullptr, 0);
        throw std::runtime_error ("Xvfb did not start (is the xvfb package installed?)");
    }

    displayName = ":" + number;
    return pid;
}
}

XTestDisplay::XTestDisplay()
{
    if (const char* given = std::getenv ("TOVIMBRA_TEST_DISPLAY"); given != nullptr && *given != 0)
        name = given;
    else
        serverPid = startPrivateServer (name);

    ::setenv ("DISPLAY", name.c_str(), 1);

    XSetErrorHandler (ignoreXError);
    Display* display = XOpenDisplay (name.c_str());
    if (display == nullptr)
        throw std::runtime_error ("cannot open X display " + name);

    // Interned (created when missing) on a connection kept open, so that the
    // atoms outlive every JUCE connection even without a window manager.
    char* atomNames[] = { const_cast<char*> ("WM_PROTOCOLS"), const_cast<char*> ("WM_STATE"),
                          const_cast<char*> ("WM_TAKE_FOCUS"), const_cast<char*> ("WM_DELETE_WINDOW"),
                          const_cast<char*> ("WM_CHANGE_STATE") };
    Atom atoms[5];
    XInternAtoms (display, atomNames, 5, False, atoms);
    XSync (display, False);
    keptConnection = display;
}

XTestDisplay::~XTestDisplay()
{
    if (keptConnection != nullptr)
        XCloseDisplay (static_cast<Display*> (keptConnection));

    if (serverPid > 0)
    {
        ::kill (serverPid, SIGTERM);
        ::waitpid (serverPid, nullptr, 0);
    }
}
