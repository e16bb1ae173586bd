// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// The product folder (common application data / "Merlokind" / product) and the
// library's file work below it: finding, reading, listing, and writing a file
// while creating the folders on its way. The library uses it under its own
// lock; the browser's import and export use the static readers and writer.
class PresetFolders
{
public:
    // What listFolder looks for.
    enum Kind
    {
        foldersOnly = 1,
        filesOnly = 2
    };

    PresetFolders (const juce::String& productName, const juce::String& groupIdentifier);

    // out = root's child at relativePath (an absolute path stays as it is);
    // true when something exists there.
    bool findInUserBase (const juce::String& relativePath, juce::File& out) const;
    bool findInFactoryBase (const juce::String& relativePath, juce::File& out) const;

    // The whole file, or null when it is missing, a folder or anything else but
    // a regular file (a named pipe would block), unreadable or larger than a
    // preset file can be.
    std::unique_ptr<juce::MemoryBlock> readFile (const juce::String& path) const;

    // Entries directly inside folder matching wildcard, hidden ones included,
    // sorted by full path ignoring case; empty when folder is not a folder.
    juce::Array<juce::File> listFolder (const juce::File& folder, const juce::String& wildcard, Kind kind) const;

    // Writes data to relativeFolderPath/fileName below the user root, creating
    // the folders. The old file is replaced only after the new content is
    // complete on disk. False when a folder component is a file (with one line
    // on standard output), when fileName is not a plain file name, when data is
    // empty, or when writing fails.
    bool writeFileCreatingFolders (const juce::String& relativeFolderPath, const juce::String& fileName,
                                   const juce::MemoryBlock& data) const;

    // Writes data to a temporary file beside target and, once that is complete
    // and flushed, renames it over target, so that target is always either the
    // old file or the whole new one. False (target untouched) when target is a
    // folder, data is empty or anything fails, a target name longer than the
    // file system allows included. The temporary file has a short name of its
    // own, hidden and without the preset extension, made anew for every write,
    // so any legal target name can be written and two writers never share one;
    // left-overs of crashed writes older than a day are removed on the way.
    static bool replaceFileWith (const juce::File& target, const juce::MemoryBlock& data);

    // The whole of any file given by path: null unless it is a regular file of
    // at most the preset size bound, read whole.
    static std::unique_ptr<juce::MemoryBlock> readRegularFile (const juce::File& file);

    const juce::File& getBase() const { return base; }
    const juce::File& getUserRoot() const { return userRoot; }
    const juce::File& getFactoryRoot() const { return factoryRoot; }
    const juce::String& getGroupIdentifier() const { return groupIdentifier; }

private:
    juce::String groupIdentifier;   // kept, never used
    juce::File base;
    juce::File userRoot;
    juce::File factoryRoot;
    juce::String productName;

    static bool find (const juce::File& root, const juce::String& relativePath, juce::File& out);
};
