/*
 * Parses a line-based UI script into a list of actions. Each line that is neither empty nor a #
 * comment is a verb followed by space- or tab-separated words, which are checked for count and
 * range and stored in a UiAction tagged with its line number. The integer and real helpers accept
 * only a whole word within bounds. fail turns every problem into a HostError prefixed with the
 * line number, so parsing stops at the first bad line. load reads the file under a size cap and
 * parses it against the current working directory.
 */
#include "UiScript.h"

#include "HostError.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace
{
[[noreturn]] void fail (int line, const juce::String& message)
{
    throw HostError (("script line " + juce::String (line) + ": " + message).toStdString());
}

int integer (const juce::String& text, int line, const char* what, int minimum, int maximum)
{
    const auto s = text.toStdString();
    char* end = nullptr;
    errno = 0;
    // strtol runs only on a non-empty string, because end would otherwise stay null. The whole
    // word must be consumed, so "12x" leaves end at x and fails, and ERANGE catches values beyond
    // long.
    const long value = s.empty() ? 0 : std::strtol (s.c_str(), &end, 10);
    if (s.empty() || end != s.c_str() + s.size() || errno == ERANGE)
        fail (line, juce::String (what) + " is not a whole number: \"" + text + "\"");
    if (value < minimum || value > maximum)
        fail (line, juce::String (what) + " must be within " + juce::String (minimum) + ".." + juce::String (maximum));
    return (int) value;
}

float real (const juce::String& text, int line, const char* what, double minimum, double maximum)
{
    const auto s = text.toStdString();
    char* end = nullptr;
    errno = 0;
    const double value = s.empty() ? 0.0 : std::strtod (s.c_str(), &end);
    // The isfinite check also rejects words that strtod reads as infinity or NaN.
    if (s.empty() || end != s.c_str() + s.size() || errno == ERANGE || ! std::isfinite (value))
        fail (line, juce::String (what) + " is not a number: \"" + text + "\"");
    if (value < minimum || value > maximum)
        fail (line, juce::String (what) + " must be within " + juce::String (minimum) + ".." + juce::String (maximum));
    // Range-checked in double, then narrowed to float.
    return (float) value;
}
} // namespace

UiScript UiScript::parse (const juce::String& text, const juce::File& relativeTo)
{
    UiScript script;
    juce::StringArray lines;
    lines.addLines (text);
    // The cap counts blank and comment lines too and applies before any line is parsed.
    if (lines.size() > maximumLines)
        throw HostError ("script has more than " + std::to_string (maximumLines) + " lines");

    for (int i = 0; i < lines.size(); ++i)
    {
        // One-based, so error messages match the line numbers an editor shows.
        const int n = i + 1;
        const auto trimmed = lines[i].trim();
        if (trimmed.isEmpty() || trimmed.startsWithChar ('#'))
            continue;

        // The verb ends at the first space only; the words after it may be separated by spaces or
        // tabs.
        const auto verb = trimmed.upToFirstOccurrenceOf (" ", false, false);
        const auto rest = trimmed.fromFirstOccurrenceOf (" ", false, false).trim();
        juce::StringArray words;
        words.addTokens (rest, " \t", "");
        words.removeEmptyStrings();

        UiAction action;
        action.line = n;
        // Rejects a word count outside the range and shows the expected form in the message.
        const auto expect = [&] (int minimum, int maximum, const char* form) {
            if (words.size() < minimum || words.size() > maximum)
                fail (n, "expected \"" + juce::String (form) + "\"");
        };
        const auto coordinate = [&] (int index, const char* what) {
            // The range is symmetric around zero, so negative positions are accepted.
            return integer (words[index], n, what, -maximumCoordinate, maximumCoordinate);
        };

        if (verb == "move" || verb == "click" || verb == "dclick")
        {
            expect (2, 2, (verb + " X Y").toRawUTF8());
            action.kind = verb == "move" ? UiAction::Kind::move
                        : verb == "click" ? UiAction::Kind::click : UiAction::Kind::doubleClick;
            action.x = coordinate (0, "X");
            action.y = coordinate (1, "Y");
        }
        else if (verb == "drag")
        {
            expect (4, 5, "drag X1 Y1 X2 Y2 [STEPS]");
            action.kind = UiAction::Kind::drag;
            action.x = coordinate (0, "X1");
            action.y = coordinate (1, "Y1");
            action.x2 = coordinate (2, "X2");
            action.y2 = coordinate (3, "Y2");
            // STEPS defaults to 10 when omitted.
            action.count = words.size() == 5 ? integer (words[4], n, "STEPS", 1, maximumSteps) : 10;
        }
        else if (verb == "wheel")
        {
            expect (3, 3, "wheel X Y STEPS");
            action.kind = UiAction::Kind::wheel;
            action.x = coordinate (0, "X");
            action.y = coordinate (1, "Y");
            // May be negative, unlike a drag's step count.
            action.count = integer (words[2], n, "STEPS", -maximumSteps, maximumSteps);
        }
        else if (verb == "key")
        {
            expect (1, 1, "key NAME");
            action.kind = UiAction::Kind::key;
            action.text = words[0];
        }
        else if (verb == "type")
        {
            if (rest.isEmpty())
                fail (n, "expected \"type TEXT\"");
            action.kind = UiAction::Kind::type;
            // Taken from the raw line instead of from words, so inner runs of spaces and tabs and
            // any trailing whitespace stay as written; rest only serves to reject an empty text.
            action.text = lines[i].trimStart().fromFirstOccurrenceOf ("type ", false, false);
        }
        else if (verb == "hold")
        {
            expect (1, 1, "hold alt|none");
            if (words[0] != "alt" && words[0] != "none")
                fail (n, "hold takes alt or none, not \"" + words[0] + "\"");
            action.kind = UiAction::Kind::hold;
            action.text = words[0];
        }
        else if (verb == "wait")
        {
            expect (1, 1, "wait MS");
            action.kind = UiAction::Kind::wait;
            action.count = integer (words[0], n, "MS", 0, maximumWaitMilliseconds);
        }
        else if (verb == "param")
        {
            expect (2, 2, "param INDEX VALUE");
            action.kind = UiAction::Kind::param;
            action.count = integer (words[0], n, "INDEX", 0, 1 << 20);   // checked against the plug-in later
            action.value = real (words[1], n, "VALUE", 0.0, 1.0);
        }
        else if (verb == "resize")
        {
            expect (2, 2, "resize W H");
            action.kind = UiAction::Kind::resize;
            // count carries the width here and height the height.
            action.count = integer (words[0], n, "W", 1, maximumCoordinate);
            action.height = integer (words[1], n, "H", 1, maximumCoordinate);
        }
        else if (verb == "reopen")
        {
            expect (0, 0, "reopen");
            action.kind = UiAction::Kind::reopen;
        }
        else if (verb == "shot")
        {
            expect (1, 1, "shot FILE.png");
            action.kind = UiAction::Kind::shot;
            // Resolved against relativeTo, which load sets to the current working directory, not
            // the script's folder. The folder must already exist because nothing here creates it.
            const auto file = relativeTo.getChildFile (words[0]);
            if (! file.hasFileExtension ("png"))
                fail (n, "shot needs a .png file name");
            if (! file.getParentDirectory().isDirectory())
                fail (n, "shot folder does not exist: " + words[0]);
            action.text = file.getFullPathName();
        }
        else
        {
            fail (n, "unknown action \"" + verb + "\"");
        }

        script.actions.push_back (action);
    }
    return script;
}

UiScript UiScript::load (const juce::File& file)
{
    // Checked before reading; a missing file reports size 0 here and is caught by the existence
    // check below.
    if (file.getSize() > 1024 * 1024)
        throw HostError ("script file too large: " + file.getFullPathName().toStdString());
    juce::MemoryBlock bytes;
    if (! file.existsAsFile() || ! file.loadFileAsData (bytes))
        throw HostError ("cannot read the script: " + file.getFullPathName().toStdString());
    return parse (bytes.toString(), juce::File::getCurrentWorkingDirectory());
}
