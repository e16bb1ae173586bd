// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// Opens a file for reading only when it is a regular file (a link to one is
// followed), judged on the opened file itself, and without ever waiting:
// opening a named pipe would wait for a writer, and a device may never end.
// Null for a folder, a pipe, a device, a socket, a missing or unreadable
// file. The stream's read gives -1 on a read error.
std::unique_ptr<juce::InputStream> openRegularFile (const juce::File& file);
