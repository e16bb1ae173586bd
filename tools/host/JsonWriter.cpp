/*
 * Builds the text incrementally, with levels as a stack of open containers and afterKey marking
 * that the next value belongs to a key just written. Every value or container start calls
 * beforeValue first, which supplies the separator: nothing right after a key, a comma once the
 * container has a member, then a newline indented two spaces per level at depths 1 and 2, or a
 * single space deeper. endContainer puts the closing bracket on its own line only when the
 * container had members and its depth breaks lines. Callers must balance begin and end calls and
 * give each object member a key.
 */
#include "JsonWriter.h"

#include <charconv>
#include <cmath>

namespace
{
template <typename Number>
juce::String shortest (Number number)
{
    char buffer[64];
    // With no format argument, to_chars writes the shortest text that reads back to the same
    // value, and 64 characters hold any such float or double.
    const auto result = std::to_chars (buffer, buffer + sizeof (buffer), number);
    return juce::String (buffer, (size_t) (result.ptr - buffer));
}
} // namespace

juce::String JsonWriter::quote (const juce::String& s)
{
    juce::String out ("\"");
    for (auto p = s.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        switch (c)
        {
            case '"':  out << "\\\""; break;
            case '\\': out << "\\\\"; break;
            case '\n': out << "\\n"; break;
            case '\r': out << "\\r"; break;
            case '\t': out << "\\t"; break;
            default:
                if (c < 0x20)
                    out << "\\u" << juce::String::toHexString ((int) c).paddedLeft ('0', 4);
                else
                    out << juce::String::charToString (c);
        }
    }
    return out + "\"";
}

void JsonWriter::raw (const juce::String& s)
{
    text << s;
}

void JsonWriter::beforeValue()
{
    if (afterKey)
    {
        afterKey = false;
        return;
    }
    if (levels.empty())
        return;

    auto& level = levels.back();
    if (! level.empty)
        raw (",");
    level.empty = false;

    // Members of the top-level object get two spaces of indent and elements of an array inside it
    // four; deeper, a single space follows each comma, but none directly after an opening bracket,
    // giving [1, 2].
    if (breaksLines (levels.size()))
        raw ("\n" + juce::String::repeatedString ("  ", (int) levels.size()));
    else if (text.isNotEmpty() && ! text.endsWithChar ('[') && ! text.endsWithChar ('{'))
        raw (" ");
}

void JsonWriter::beginContainer (bool isObject, char open)
{
    beforeValue();
    raw (juce::String::charToString (open));
    levels.push_back ({ isObject });
}

void JsonWriter::endContainer (char close)
{
    // Read before the pop: the closing bracket of an empty container stays on the opening line,
    // giving {} or [].
    const bool wasEmpty = levels.back().empty;
    levels.pop_back();
    if (! wasEmpty && breaksLines (levels.size() + 1))
        raw ("\n" + juce::String::repeatedString ("  ", (int) levels.size()));
    raw (juce::String::charToString (close));
}

JsonWriter& JsonWriter::beginObject() { beginContainer (true, '{'); return *this; }
JsonWriter& JsonWriter::endObject()   { endContainer ('}'); return *this; }
JsonWriter& JsonWriter::beginArray()  { beginContainer (false, '['); return *this; }
JsonWriter& JsonWriter::endArray()    { endContainer (']'); return *this; }

JsonWriter& JsonWriter::key (const juce::String& name)
{
    beforeValue();
    raw (quote (name) + ": ");
    afterKey = true;
    return *this;
}

JsonWriter& JsonWriter::value (const juce::String& s)
{
    beforeValue();
    raw (quote (s));
    return *this;
}

template <typename Number>
JsonWriter& JsonWriter::real (Number number)
{
    // JSON has no literal for NaN or infinity, so those go through null.
    if (! std::isfinite (number))
        return null();
    beforeValue();
    raw (shortest (number));
    return *this;
}

JsonWriter& JsonWriter::value (float number)  { return real (number); }
JsonWriter& JsonWriter::value (double number) { return real (number); }

JsonWriter& JsonWriter::value (juce::int64 number)
{
    beforeValue();
    raw (juce::String (number));
    return *this;
}

JsonWriter& JsonWriter::value (bool flag)
{
    beforeValue();
    raw (flag ? "true" : "false");
    return *this;
}

JsonWriter& JsonWriter::null()
{
    beforeValue();
    raw ("null");
    return *this;
}
