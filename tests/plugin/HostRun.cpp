/*
 * Helpers for tests that run the plugin host as a child process. The paths of the host and of the
 * plugin in each format come from build-time macros. runHost spawns the host with the given
 * arguments, waits up to a timeout, and returns its exit status or signal with the captured stdout
 * and stderr. Output is redirected to files in a fresh temporary folder, which is deleted after
 * reading.
 */
#include "HostRun.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace hosttest
{
const char* formatName (Format format)
{
    return format == Format::vst3 ? "VST3" : "VST";
}

juce::File hostExecutable()
{
    return juce::File (TOVIMBRA_HOST_EXECUTABLE);
}

juce::File vst3Bundle()
{
    // The module lives at <bundle>/Contents/<machine>-linux/Tovimbra.so.
    return juce::File (TOVIMBRA_VST3_MODULE).getParentDirectory().getParentDirectory().getParentDirectory();
}

juce::File vst2Library()
{
    return juce::File (TOVIMBRA_VST2_LIBRARY);
}

juce::File pluginFile (Format format)
{
    return format == Format::vst3 ? vst3Bundle() : vst2Library();
}

int HostResult::errorLines() const
{
    // Counts newlines, plus one for an unterminated last line: "a\nb" gives 2, and an empty string
    // gives 0.
    int lines = 0;
    for (char c : err)
        lines += c == '\n' ? 1 : 0;
    if (! err.empty() && err.back() != '\n')
        ++lines;
    return lines;
}

std::string HostResult::describe() const
{
    // A timeout takes precedence. runHost leaves signalled false for a child it killed at the
    // deadline.
    std::string s = timedOut ? "timed out" : signalled ? "killed by signal " + std::to_string (signal)
                                                       : "exit status " + std::to_string (exitStatus);
    // Only the first 2000 characters of stdout are kept.
    return s + "\nstderr: " + err + "\nstdout: " + out.substr (0, 2000);
}

namespace
{
std::string readAll (const juce::File& file)
{
    juce::MemoryBlock data;
    file.loadFileAsData (data);
    return data.toString().toStdString();
}
} // namespace

HostResult runHost (const std::vector<std::string>& args, int timeoutSeconds)
{
    HostResult result;

    // Output goes to files, so that a large answer cannot fill a pipe.
    // mkdtemp: test processes run side by side.
    auto pattern = juce::File::getSpecialLocation (juce::File::tempDirectory)
                       .getChildFile ("tovimbra-host-run-XXXXXX").getFullPathName().toStdString();
    // mkdtemp replaces the XXXXXX in place, so pattern then names the created folder.
    if (::mkdtemp (pattern.data()) == nullptr)
    {
        result.err = "cannot create a temporary folder";
        return result;
    }
    const juce::File folder (pattern);
    const auto outFile = folder.getChildFile ("stdout");
    const auto errFile = folder.getChildFile ("stderr");

    const std::string program = hostExecutable().getFullPathName().toStdString();
    // argv[0] is the program path, followed by args. argv points into all, which must outlive
    // posix_spawn, and is terminated by nullptr.
    std::vector<std::string> all { program };
    all.insert (all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all)
        argv.push_back (a.data());
    argv.push_back (nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    // stdin comes from /dev/null, so the host cannot block waiting for input.
    posix_spawn_file_actions_addopen (&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen (&actions, 1, outFile.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen (&actions, 2, errFile.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

    pid_t pid = 0;
    const int spawned = posix_spawn (&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy (&actions);

    if (spawned != 0)
    {
        result.err = "could not start " + program;
        folder.deleteRecursively();
        return result;
    }

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (timeoutSeconds);
    int status = 0;
    for (;;)
    {
        // Polls without blocking every 5 ms until the child exits or the deadline passes. A killed
        // child is reaped before continuing.
        const pid_t done = waitpid (pid, &status, WNOHANG);
        if (done == pid)
            break;
        if (std::chrono::steady_clock::now() > deadline)
        {
            kill (pid, SIGKILL);
            waitpid (pid, &status, 0);
            result.timedOut = true;
            break;
        }
        std::this_thread::sleep_for (std::chrono::milliseconds (5));
    }

    // status is only decoded when the child exited on its own. Otherwise exitStatus and signal
    // keep their defaults.
    if (! result.timedOut)
    {
        if (WIFEXITED (status))
            result.exitStatus = WEXITSTATUS (status);
        else if (WIFSIGNALED (status))
        {
            result.signalled = true;
            result.signal = WTERMSIG (status);
        }
    }

    // The files are read only after the child has ended, so they hold all of its output.
    result.out = readAll (outFile);
    result.err = readAll (errFile);
    folder.deleteRecursively();
    return result;
}
} // namespace hosttest
