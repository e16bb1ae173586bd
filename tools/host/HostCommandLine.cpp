/*
 * Turns the argument list into a HostCommandLine, checking the form and range of every value and
 * the existence of every named file before any plug-in is loaded. Each rejection goes through
 * fail, which throws HostError with a one-line message, so parse either returns a complete result
 * or throws. The number parsers insist that the whole text be the number, and the file helpers
 * resolve names against the current working directory. parse dispatches on the first argument:
 * help and info return early, while ui and render each walk option and value pairs with their own
 * set of accepted options.
 */
#include "HostCommandLine.h"

#include "HostError.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace
{
// Marked noreturn, so a caller can fall through a failed check without a return statement on that
// path.
[[noreturn]] void fail (const juce::String& message)
{
    throw HostError (message.toStdString());
}

// The whole text must be the number: no blanks, no trailing characters.
double parseReal (const juce::String& text, const juce::String& what, double minimum, double maximum)
{
    const auto s = text.toStdString();
    // Without the empty check, "" would read as 0, because strtod leaves end at the start, which
    // is also the end of an empty string; strtod also skips leading blanks, so the first-character
    // test is what rejects " 5".
    if (s.empty() || std::isspace ((unsigned char) s.front()))
        fail (what + " is not a number: \"" + text + "\"");

    char* end = nullptr;
    errno = 0;
    const double value = std::strtod (s.c_str(), &end);
    // end must reach the last character, so "12x" fails; ERANGE catches text such as 1e999, and
    // isfinite rejects "inf" and "nan", which strtod accepts.
    if (end != s.c_str() + s.size() || errno == ERANGE || ! std::isfinite (value))
        fail (what + " is not a number: \"" + text + "\"");
    // Both bounds are inclusive: with 1..999, "999" passes and "999.5" fails.
    if (value < minimum || value > maximum)
        fail (what + " must be within " + juce::String (minimum) + ".." + juce::String (maximum)
              + ", not " + text);
    return value;
}

int parseInteger (const juce::String& text, const juce::String& what, int minimum, int maximum)
{
    const auto s = text.toStdString();
    // Only a digit or a sign may start the text, which rejects leading blanks that strtol would
    // skip; the empty check matters for the same reason as in parseReal.
    if (s.empty() || ! (std::isdigit ((unsigned char) s.front()) || s.front() == '-' || s.front() == '+'))
        fail (what + " is not a whole number: \"" + text + "\"");

    char* end = nullptr;
    errno = 0;
    // The value is held as a long, so text beyond int but within long, such as 3000000000, still
    // reaches the range test instead of wrapping; beyond long, strtol sets ERANGE.
    const long value = std::strtol (s.c_str(), &end, 10);
    if (end != s.c_str() + s.size() || errno == ERANGE)
        fail (what + " is not a whole number: \"" + text + "\"");
    if (value < minimum || value > maximum)
        fail (what + " must be within " + juce::String (minimum) + ".." + juce::String (maximum)
              + ", not " + text);
    // The range test above keeps value within two int bounds, so the cast cannot change it.
    return (int) value;
}

juce::File resolve (const juce::String& path)
{
    if (path.isEmpty())
        fail ("empty file name");
    // A relative name is taken from the working directory; an absolute name is used as it stands.
    return juce::File::getCurrentWorkingDirectory().getChildFile (path);
}

juce::File existingFile (const juce::String& path, const juce::String& what)
{
    auto file = resolve (path);
    // existsAsFile is false for a folder, so a folder named as a script, MIDI or state file is
    // reported as not found.
    if (! file.existsAsFile())
        fail (what + " not found: " + path);
    return file;
}

juce::File writableFile (const juce::String& path, const juce::String& what)
{
    // The file itself need not exist; only its parent folder must, and the name must not be an
    // existing folder.
    auto file = resolve (path);
    if (file.isDirectory())
        fail (what + " is a folder: " + path);
    if (! file.getParentDirectory().isDirectory())
        fail (what + " folder does not exist: " + path);
    return file;
}
} // namespace

juce::String HostCommandLine::usage()
{
    return "usage:\n"
           "  tovimbra-host info PLUGIN\n"
           "  tovimbra-host render PLUGIN --midi FILE.mid --out FILE.wav [options]\n"
           "  tovimbra-host ui PLUGIN [--width W --height H] [--script FILE] [--shot FILE.png]\n"
           "PLUGIN is a .vst3 bundle or a VST 2 .so library.\n"
           "render options:\n"
           "  --rate HZ            sample rate, 8000..384000 (48000)\n"
           "  --block N            block size, 1..8192 (512); a block also ends before each\n"
           "                       controller, pitch-bend or channel-pressure message\n"
           "  --bpm B              tempo the play head reports, 1..999 (no play head)\n"
           "  --seconds S          tail after the last MIDI event, 0..600 (2)\n"
           "  --param INDEX=VALUE  set host parameter INDEX to the normalised VALUE 0..1\n"
           "                       before rendering (after --state-in); repeatable\n"
           "  --state-in FILE      restore this state block before rendering\n"
           "  --state-out FILE     write the state block after rendering\n"
           "ui: opens the editor in a window on the X display (DISPLAY), sized W x H when\n"
           "  given, runs the script's actions as real X input, one a line:\n"
           "    move X Y | click X Y | dclick X Y | drag X1 Y1 X2 Y2 [STEPS] | wheel X Y STEPS\n"
           "    key NAME | type TEXT | hold alt|none | wait MS | param INDEX VALUE\n"
           "    resize W H | reopen | shot FILE.png\n"
           "  (editor pixels; # starts a comment) and prints the editor's size, the name\n"
           "  and value of every automatable parameter and what the host saw: value\n"
           "  changes and gestures, in order.\n"
           "  --shot writes the editor window's pixels at the end.\n"
           "Output: one JSON object on standard output (what the plug-in itself writes\n"
           "there goes to standard error). Errors: one line on standard error and exit\n"
           "status 2.\n";
}

HostCommandLine HostCommandLine::parse (const juce::StringArray& args)
{
    HostCommandLine result;

    if (args.isEmpty())
        fail ("no command given (try: tovimbra-host --help)");

    const auto& command = args[0];
    // Help is recognised only as the first argument, and anything after it is ignored.
    if (command == "--help" || command == "-h" || command == "help")
    {
        result.command = Command::help;
        return result;
    }

    if (command == "info")
        result.command = Command::info;
    else if (command == "render")
        result.command = Command::render;
    else if (command == "ui")
        result.command = Command::ui;
    else
        fail ("unknown command \"" + command + "\" (expected info, render or ui)");

    // A second argument starting with "--" is taken as a misplaced option rather than a plug-in
    // path.
    if (args.size() < 2 || args[1].startsWith ("--"))
        fail ("no plug-in given");

    result.plugin = resolve (args[1]);
    // exists, not existsAsFile, because a .vst3 bundle is a folder.
    if (! result.plugin.exists())
        fail ("plug-in not found: " + args[1]);

    if (result.command == Command::info)
    {
        // info takes no options, so sampleRate and blockSize keep their defaults of 48000 and 512.
        if (args.size() > 2)
            fail ("unexpected argument \"" + args[2] + "\"");
        return result;
    }

    // seen collects option names already given, for the duplicate check.
    juce::StringArray seen;
    std::optional<juce::File> midi, out;

    if (result.command == Command::ui)
    {
        for (int i = 2; i < args.size(); ++i)
        {
            const auto& option = args[i];
            if (! option.startsWith ("--"))
                fail ("unexpected argument \"" + option + "\"");
            // Every option takes the next argument as its value, even one starting with "--":
            // "--script --shot" names a script called "--shot".
            if (i + 1 >= args.size())
                fail (option + " needs a value");
            const auto& value = args[++i];
            // In ui, unlike --param in render, every option may appear only once.
            if (seen.contains (option))
                fail (option + " given twice");
            seen.add (option);

            if (option == "--width")
                result.editorWidth = parseInteger (value, "--width", 1, maximumEditorSide);
            else if (option == "--height")
                result.editorHeight = parseInteger (value, "--height", 1, maximumEditorSide);
            else if (option == "--script")
                result.script = existingFile (value, "script");
            else if (option == "--shot")
            {
                result.shot = writableFile (value, "shot file");
                if (! result.shot->hasFileExtension ("png"))
                    fail ("--shot needs a .png file name");
            }
            else
                fail ("unknown option " + option + " for ui");
        }
        // With both or neither given, a caller may read editorHeight whenever editorWidth is set.
        if (result.editorWidth.has_value() != result.editorHeight.has_value())
            fail ("--width and --height go together");
        return result;
    }

    for (int i = 2; i < args.size(); ++i)
    {
        const auto& option = args[i];
        if (! option.startsWith ("--"))
            fail ("unexpected argument \"" + option + "\"");
        if (i + 1 >= args.size())
            fail (option + " needs a value");
        const auto& value = args[++i];

        // Every option but --param takes one value; a repeat is a mistake.
        if (option != "--param")
        {
            if (seen.contains (option))
                fail (option + " given twice");
            seen.add (option);
        }

        if (option == "--midi")
            midi = existingFile (value, "MIDI file");
        else if (option == "--out")
            out = writableFile (value, "output file");
        else if (option == "--rate")
            result.sampleRate = parseInteger (value, "--rate", minimumRate, maximumRate);
        else if (option == "--block")
            result.blockSize = parseInteger (value, "--block", minimumBlock, maximumBlock);
        else if (option == "--bpm")
            result.bpm = parseReal (value, "--bpm", minimumBpm, maximumBpm);
        else if (option == "--seconds")
            result.tailSeconds = parseReal (value, "--seconds", 0.0, maximumTailSeconds);
        else if (option == "--param")
        {
            const int equals = value.indexOfChar ('=');
            // equals <= 0 covers both a missing '=' (-1) and an empty index such as "=0.5"; for
            // "3=0.25" equals is 1, giving index "3" and value "0.25".
            if (equals <= 0)
                fail ("--param needs INDEX=VALUE, not \"" + value + "\"");
            // The upper bound of the index is checked once the plug-in is loaded.
            const int index = parseInteger (value.substring (0, equals), "--param index", 0, 1 << 20);
            // The value is checked as a double and then narrowed, so 0.1 becomes the nearest
            // float.
            const auto normalised = (float) parseReal (value.substring (equals + 1), "--param value", 0.0, 1.0);
            // Pairs keep their command-line order, and the same index may appear more than once.
            result.parameters.emplace_back (index, normalised);
        }
        else if (option == "--state-in")
            result.stateIn = existingFile (value, "state file");
        else if (option == "--state-out")
            result.stateOut = writableFile (value, "state output file");
        else
            fail ("unknown option " + option);
    }

    // --midi and --out are required but checked only after the loop, so they may appear in any
    // order among the other options.
    if (! midi)
        fail ("render needs --midi FILE");
    if (! out)
        fail ("render needs --out FILE");

    result.midiFile = *midi;
    result.outFile = *out;
    return result;
}
