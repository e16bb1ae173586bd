// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "presets/PresetFolders.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>

// One preset; also the form of the current preset. Always handed out as a copy.
struct PresetInfo
{
    bool valid = false;
    juce::String name;       // display name
    int index = 0;           // position in its bank's preset list
    int bankIndex = 0;       // its bank's position in the bank list
    bool isUserBank = false;
    juce::String filePath;   // full path of its file
};

struct PresetBank
{
    bool isUserBank = false;
    juce::String displayName;
    juce::String folderName;
    int index = 0;
    juce::Array<PresetInfo> presets;
};

// The presets on disk: factory banks (one folder each below "Factory Presets"),
// the user bank ("User Presets") and the current preset. Runs on the message
// thread, and on whatever thread a host restores its state from: every public
// operation holds the library's lock, never taken on the audio thread.
class PresetLibrary
{
public:
    PresetLibrary (const juce::String& extension, int rawPresetSize, const juce::String& groupIdentifier,
                   const juce::String& factoryFolderName, const juce::String& userFolderName);
    ~PresetLibrary();

    // Queries
    juce::Array<PresetBank> banks() const;
    juce::Array<PresetInfo> presetsOfBank (int bank) const;
    PresetInfo currentPreset() const;
    int userBankIndex() const;
    bool isValidPresetIndex (int bank, int preset) const;
    juce::String presetName (int bank, int preset) const;
    PresetInfo findPresetByName (const juce::String& name, int bank) const;
    bool hasNextPreset() const;
    static juce::String displayName (const juce::String& fileName, bool keepWhole);
    // The preset file extension, without the dot.
    const juce::String& fileExtension() const noexcept { return extension; }

    // Selection
    bool selectPreset (int bank, int preset);
    bool selectPresetByName (const juce::String& bankName, const juce::String& presetName);
    bool selectPresetByHash (int bankHash, int presetHash);
    void setCurrentName (const juce::String& fileName);
    // Clears the current preset's valid flag, keeping its other fields (host
    // state that names a preset no longer on disk).
    void markCurrentPresetInvalid();
    PresetInfo nextPreset();
    PresetInfo previousPreset();
    // What nextPreset / previousPreset would return, without moving current:
    // a caller that must load the preset first moves only once that worked.
    PresetInfo presetAfterCurrent() const;
    PresetInfo presetBeforeCurrent() const;

    // Files. MemoryBlock pointers returned here belong to the caller.
    void rescan();
    bool scanBank (int bank);
    bool isValidPresetFile (const juce::String& path);
    juce::MemoryBlock* readPresetFile (int bank, int preset);
    juce::MemoryBlock* loadPresetData (int bank, int preset);
    juce::MemoryBlock* validatePresetData (const void* data, int size);
    void addHeader (juce::MemoryBlock& block);
    // Writes the state with its header as the user preset `name` and makes it
    // current. The caller's block is never changed, so a failed save can be
    // retried with it as it is.
    bool savePreset (const juce::MemoryBlock& state, const juce::String& name, int bank);
    bool deletePreset (int bank, int preset);

    // The lock every operation holds; a caller that needs several operations to
    // see one state (the state block) holds it around them. Recursive.
    const juce::CriticalSection& getLock() const { return lock; }

    // A name the user may save under: a plain file name that stays inside the
    // user folder (no separators, "..", leading "~", control characters).
    static bool isSafePresetName (const juce::String& name);

private:
    juce::CriticalSection lock;
    const uint32_t version = 0x01000000;   // written into every preset header
    const juce::String extension;          // own copies: callers may not outlive us
    const juce::String groupIdentifier;    // kept, never used
    const int rawPresetSize;               // -1 accepts a headerless preset of any size
    PresetInfo current;
    juce::Array<PresetBank> bankList;
    PresetFolders folders;
    const juce::String factoryFolderName;
    const juce::String userFolderName;

    int presetCount (int bank) const;
    bool isBankIndex (int bank) const;
    PresetInfo stepTo (const PresetInfo& target);   // selects target when valid; returns it
    std::unique_ptr<juce::MemoryBlock> readWhole (const juce::String& path) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetLibrary)
};
