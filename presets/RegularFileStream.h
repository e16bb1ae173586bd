// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// A stream on a file opened by openRegularFile. read gives the number of
// bytes it read, 0 at the end, never less: JUCE's stream helpers count on it.
// A read error ends the stream (it is exhausted from then on) and is kept.
class RegularFileStream : public juce::InputStream
{
public:
    // True once a read failed: the bytes read cannot be the whole file.
    virtual bool hasFailed() const noexcept = 0;
};

// Opens a file for reading only when it is a regular file (a link to one is
// followed), judged on the opened file itself, and without ever waiting:
// opening a named pipe would wait for a writer, and a device may never end.
// Null for a folder, a pipe, a device, a socket, a missing or unreadable
// file.
std::unique_ptr<RegularFileStream> openRegularFile (const juce::File& file);
