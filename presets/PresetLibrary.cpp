// SPDX-License-Identifier: GPL-3.0-or-later
#include "presets/PresetLibrary.h"

#include "presets/PresetFileFormat.h"

#include <algorithm>

// Every folder lookup starts from the product folder named "Tovimbra".
PresetLibrary::PresetLibrary (const juce::String& extensionToUse, int rawPresetSizeToUse,
                              const juce::String& groupIdentifierToUse,
                              const juce::String& factoryFolderNameToUse, const juce::String& userFolderNameToUse)
    : extension (extensionToUse),
      groupIdentifier (groupIdentifierToUse),
      rawPresetSize (rawPresetSizeToUse),
      folders ("Tovimbra", groupIdentifierToUse),
      factoryFolderName (factoryFolderNameToUse),
      userFolderName (userFolderNameToUse)
{
    // Scanning here means the bank list exists as soon as the library does, with the user bank
    // last.
    rescan();
}

PresetLibrary::~PresetLibrary() = default;

//==============================================================================
bool PresetLibrary::isBankIndex (int bank) const
{
    // Takes no lock: its callers hold it, or only read bankList.
    return juce::isPositiveAndBelow (bank, bankList.size());
}

int PresetLibrary::presetCount (int bank) const
{
    // A bank out of range counts 0 presets, so isValidPresetIndex is false for every preset index
    // there.
    return isBankIndex (bank) ? bankList.getReference (bank).presets.size() : 0;
}

juce::Array<PresetBank> PresetLibrary::banks() const
{
    const juce::ScopedLock sl (lock);
    return bankList;
}

juce::Array<PresetInfo> PresetLibrary::presetsOfBank (int bank) const
{
    const juce::ScopedLock sl (lock);
    return isBankIndex (bank) ? bankList.getReference (bank).presets : juce::Array<PresetInfo>();
}

PresetInfo PresetLibrary::currentPreset() const
{
    const juce::ScopedLock sl (lock);
    return current;
}

int PresetLibrary::userBankIndex() const
{
    const juce::ScopedLock sl (lock);
    // The search goes by the flag, not by position, although rescan always adds the user bank
    // last.
    for (int i = 0; i < bankList.size(); ++i)
        if (bankList.getReference (i).isUserBank)
            return i;
    return -1;
}

bool PresetLibrary::isValidPresetIndex (int bank, int preset) const
{
    const juce::ScopedLock sl (lock);
    return juce::isPositiveAndBelow (preset, presetCount (bank));
}

juce::String PresetLibrary::presetName (int bank, int preset) const
{
    const juce::ScopedLock sl (lock);
    if (! isValidPresetIndex (bank, preset))
        return {};
    return bankList.getReference (bank).presets.getReference (preset).name;
}

// Case is ignored, and the first match in list order wins. A miss returns a default record whose
// valid flag is false.
PresetInfo PresetLibrary::findPresetByName (const juce::String& name, int bank) const
{
    const juce::ScopedLock sl (lock);
    if (! isBankIndex (bank))
        return {};
    for (const auto& preset : bankList.getReference (bank).presets)
        if (preset.name.compareIgnoreCase (name) == 0)
            return preset;
    return {};
}

bool PresetLibrary::hasNextPreset() const
{
    const juce::ScopedLock sl (lock);
    if (! current.valid)
        return false;

    const int n = bankList.size();
    const int b = current.bankIndex;
    const int p = current.index;

    // True means a later preset exists. Two cases end it: current is at or past the last preset of
    // the last bank, or current is at the last preset of the next-to-last bank while the last bank
    // (the user bank after rescan) is empty. With three banks and an empty user bank, the last
    // preset of bank 1 has no next. An empty bank further back is left to presetAfterCurrent.
    if (b >= n - 1 && p >= presetCount (n - 1) - 1)
        return false;
    if (b == n - 2 && p >= presetCount (b) - 1 && presetCount (n - 1) == 0)
        return false;
    return true;
}

juce::String PresetLibrary::displayName (const juce::String& fileName, bool keepWhole)
{
    juce::String s;
    if (keepWhole)
    {
        s = fileName;
    }
    else
    {
        // The leading piece is the ordering number.
        juce::StringArray pieces;
        // Example: "02_Warm_Lead.x" splits into "02", "Warm", "Lead.x". Dropping the number and
        // joining the rest gives "Warm_Lead.x", so underscores inside the name survive.
        pieces.addTokens (fileName, "_", "");
        // A name without an underscore has no ordering number to drop.
        if (pieces.size() < 2)
            return "Unknown name";
        pieces.remove (0);
        s = pieces.joinIntoString ("_");
    }

    // Only the text after the last dot is cut, so "My.Preset.x" becomes "My.Preset".
    const int dot = s.lastIndexOfChar ('.');
    return dot >= 0 ? s.substring (0, dot) : s;
}

//==============================================================================
bool PresetLibrary::selectPreset (int bank, int preset)
{
    const juce::ScopedLock sl (lock);
    if (! isValidPresetIndex (bank, preset))
        return false;
    current = bankList.getReference (bank).presets.getReference (preset);
    return true;
}

bool PresetLibrary::selectPresetByName (const juce::String& bankName, const juce::String& presetName)
{
    const juce::ScopedLock sl (lock);
    for (const auto& bank : bankList)
    {
        // Unlike findPresetByName, both the bank name and the preset name must match exactly, case
        // included.
        if (bank.displayName != bankName)
            continue;
        for (const auto& preset : bank.presets)
        {
            if (preset.name == presetName)
            {
                current = preset;
                return true;
            }
        }
    }

    // On a miss, current keeps the requested name but is not valid, so the name can still be
    // shown.
    current.valid = false;
    current.name = presetName;
    return false;
}

bool PresetLibrary::selectPresetByHash (int bankHash, int presetHash)
{
    const juce::ScopedLock sl (lock);
    for (const auto& bank : bankList)
    {
        // Banks are matched by the hash of their display name and presets by the hash of their
        // name. If a matching bank has no matching preset, the search goes on to later banks.
        // selectPreset takes the lock again, which works because the lock is recursive.
        if (bank.displayName.hashCode() != bankHash)
            continue;
        for (const auto& preset : bank.presets)
            if (preset.name.hashCode() == presetHash)
                return selectPreset (preset.bankIndex, preset.index);
    }
    return false;
}

void PresetLibrary::setCurrentName (const juce::String& fileName)
{
    const juce::ScopedLock sl (lock);
    current.valid = false;
    // keepWhole is true, so only the extension is dropped and any leading number stays in the
    // name.
    current.name = displayName (fileName, true);
}

void PresetLibrary::markCurrentPresetInvalid()
{
    const juce::ScopedLock sl (lock);
    current.valid = false;
}

namespace
{
PresetInfo errorRecord()
{
    PresetInfo error;
    // An invalid record, so stepTo leaves the selection where it is.
    error.name = "error";
    return error;
}
} // namespace

PresetInfo PresetLibrary::presetAfterCurrent() const
{
    const juce::ScopedLock sl (lock);
    if (! hasNextPreset())
        return errorRecord();

    const int b = current.bankIndex;
    const int p = current.index;
    // The step wraps to the next bank at the end of a bank. Example: bank 0 holds 3 presets and
    // current is preset 2, so p + 1 == 3 and the result is bank 1, preset 0.
    const int bank = p + 1 == presetCount (b) ? b + 1 : b;
    const int preset = p + 1 == presetCount (b) ? 0 : p + 1;
    // An empty next bank: the step goes nowhere.
    return isValidPresetIndex (bank, preset) ? bankList.getReference (bank).presets.getReference (preset) : current;
}

PresetInfo PresetLibrary::presetBeforeCurrent() const
{
    const juce::ScopedLock sl (lock);
    const int b = current.bankIndex;
    const int p = current.index;
    if (! current.valid || (b <= 0 && p <= 0))
        return errorRecord();

    const int bank = p > 0 ? b : b - 1;
    // At the first preset of a bank, the step goes to the last preset of the bank before. If that
    // bank is empty, its count is 0, the preset index becomes -1 and current is returned.
    const int preset = p > 0 ? p - 1 : presetCount (b - 1) - 1;
    return isValidPresetIndex (bank, preset) ? bankList.getReference (bank).presets.getReference (preset) : current;
}

PresetInfo PresetLibrary::stepTo (const PresetInfo& target)
{
    // When the record returned is current itself, current is selected again and nothing changes.
    if (target.valid)
        selectPreset (target.bankIndex, target.index);
    return target;
}

PresetInfo PresetLibrary::nextPreset()
{
    const juce::ScopedLock sl (lock);
    // The lock is held across computing the target and selecting it, so no rescan can change the
    // list in between.
    return stepTo (presetAfterCurrent());
}

PresetInfo PresetLibrary::previousPreset()
{
    const juce::ScopedLock sl (lock);
    return stepTo (presetBeforeCurrent());
}

//==============================================================================
void PresetLibrary::rescan()
{
    const juce::ScopedLock sl (lock);
    bankList.clear();
    // current.valid is false for the whole scan, so scanBank never carries the old selection over,
    // and no preset is current until one is selected.
    current.valid = false;
    current.name = "missing preset";

    juce::File factoryRoot;
    if (folders.findInFactoryBase (factoryFolderName, factoryRoot))
    {
        // Factory banks come in listFolder order, sorted by path ignoring case, and bank.index
        // equals the bank's position in bankList.
        const auto bankFolders = folders.listFolder (factoryRoot, "*", PresetFolders::foldersOnly);
        for (int i = 0; i < bankFolders.size(); ++i)
        {
            PresetBank bank;
            bank.isUserBank = false;
            bank.folderName = bankFolders.getReference (i).getFileName();
            bank.displayName = displayName (bank.folderName, false);
            bank.index = i;
            bankList.add (bank);
            scanBank (i);
        }
    }

    // The user bank is added even when its folder is missing. scanBank then returns false and the
    // bank stays empty.
    PresetBank user;
    user.isUserBank = true;
    user.displayName = userFolderName;
    user.folderName = userFolderName;
    user.index = bankList.size();
    bankList.add (user);
    scanBank (user.index);
}

bool PresetLibrary::scanBank (int bankIndex)
{
    const juce::ScopedLock sl (lock);
    if (! isBankIndex (bankIndex))
        return false;

    auto& bank = bankList.getReference (bankIndex);
    juce::File folder;
    // Both roots are the product folder: the user bank sits directly below it, and a factory bank
    // sits below the factory folder.
    const bool found = bank.isUserBank ? folders.findInUserBase (bank.folderName, folder)
                                       : folders.findInFactoryBase (factoryFolderName + "/" + bank.folderName, folder);
    if (! found)
        return false;

    // The list is cleared only once the folder is found, so a missing folder keeps the old list.
    bank.presets.clear();
    for (const auto& file : folders.listFolder (folder, "*." + extension, PresetFolders::filesOnly))
    {
        // Every candidate file is read whole and checked, so a file with the right extension but
        // wrong content is never listed.
        if (! isValidPresetFile (file.getFullPathName()))
            continue;

        PresetInfo preset;
        preset.valid = true;
        preset.name = displayName (file.getFileName(), bank.isUserBank);
        // The index is taken from the list so far, so skipped files leave no gaps.
        preset.index = bank.presets.size();
        preset.bankIndex = bankIndex;
        preset.isUserBank = bank.isUserBank;
        preset.filePath = file.getFullPathName();
        bank.presets.add (preset);

        // The current preset follows its file into the new listing.
        if (bankIndex == current.bankIndex && current.valid && preset.name == current.name)
            current = preset;
    }
    return true;
}

std::unique_ptr<juce::MemoryBlock> PresetLibrary::readWhole (const juce::String& path) const
{
    return folders.readFile (path);
}

bool PresetLibrary::isValidPresetFile (const juce::String& path)
{
    const juce::ScopedLock sl (lock);
    const auto data = readWhole (path);
    return data != nullptr
        && PresetFileFormat::stateBlockOffset (data->getData(), (int64_t) data->getSize(), rawPresetSize) >= 0;
}

juce::MemoryBlock* PresetLibrary::readPresetFile (int bank, int preset)
{
    const juce::ScopedLock sl (lock);
    if (! isValidPresetIndex (bank, preset))
        return nullptr;
    // release() hands the block to the caller, who must delete it; null when the index is invalid
    // or the read fails.
    return readWhole (bankList.getReference (bank).presets.getReference (preset).filePath).release();
}

juce::MemoryBlock* PresetLibrary::loadPresetData (int bank, int preset)
{
    std::unique_ptr<juce::MemoryBlock> data (readPresetFile (bank, preset));
    // Null when the file cannot be read or fails the preset test. Otherwise only the state block
    // is left.
    if (data == nullptr || ! PresetFileFormat::removeHeader (*data, rawPresetSize))
        return nullptr;
    return data.release();
}

juce::MemoryBlock* PresetLibrary::validatePresetData (const void* data, int size)
{
    // The same size bound as for files applies. The caller's bytes are copied before the header is
    // stripped.
    if (data == nullptr || size <= 0 || size > PresetFileFormat::maximumFileSize)
        return nullptr;
    auto block = std::make_unique<juce::MemoryBlock> (data, (size_t) size);
    if (! PresetFileFormat::removeHeader (*block, rawPresetSize))
        return nullptr;
    return block.release();
}

void PresetLibrary::addHeader (juce::MemoryBlock& block)
{
    PresetFileFormat::addHeader (block, version);
}

bool PresetLibrary::isSafePresetName (const juce::String& name)
{
    // A leading "~" is refused along with empty, "." and "..".
    if (name.isEmpty() || name == "." || name == ".." || name.startsWithChar ('~'))
        return false;
    if (juce::File::isAbsolutePath (name))
        return false;
    // Control characters, DEL and both kinds of separator are refused on every platform.
    for (auto p = name.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\')
            return false;
    }
    return true;
}

bool PresetLibrary::savePreset (const juce::MemoryBlock& state, const juce::String& name, int bank)
{
    const juce::ScopedLock sl (lock);
    // Only the user bank can be written.
    if (! isBankIndex (bank) || ! bankList.getReference (bank).isUserBank)
        return false;

    // A name from the user must not reach outside "User Presets", and an empty
    // or oversized state must never replace a preset on disk.
    if (! isSafePresetName (name))
        return false;
    const auto fileName = name + "." + extension;
    const auto userFolder = folders.getUserRoot().getChildFile (userFolderName);
    // A second check: the joined file name must still have userFolder as its parent.
    if (userFolder.getChildFile (fileName).getParentDirectory() != userFolder)
        return false;
    // Header plus state must fit the bound that readers enforce, or the saved file could never be
    // read back.
    if (state.isEmpty() || (int64_t) state.getSize() + PresetFileFormat::headerSize > PresetFileFormat::maximumFileSize)
        return false;

    // Where the file system ignores letter case (Windows, macOS), "mine" would
    // land on an existing "Mine" and replace that other preset: refuse.
    // (juce::File compares paths ignoring case there, so compare the names.)
    const auto target = userFolder.getChildFile (fileName);
    if (target.exists())
    {
        // File names are compared exactly here, because juce::File would treat "mine" and "Mine"
        // as equal.
        const auto entries = userFolder.findChildFiles (juce::File::findFilesAndDirectories, false, "*");
        if (std::none_of (entries.begin(), entries.end(),
                          [&] (const juce::File& entry) { return entry.getFileName() == fileName; }))
            return false;
    }

    // The header goes onto a copy, which keeps the caller's state block as it was.
    juce::MemoryBlock file (state);
    addHeader (file);
    if (! folders.writeFileCreatingFolders (userFolderName, fileName, file))
        return false;   // the old file, if any, is still there and current is unchanged

    // The bank is scanned again so the new file gets a record with its index.
    scanBank (bank);

    // The file just written becomes current; a preset whose name differs only
    // in case ("mine" beside "Mine") must not be taken for it.
    const auto written = target.getFullPathName();
    for (const auto& preset : bankList.getReference (bank).presets)
    {
        if (preset.filePath == written)
        {
            current = preset;
            return true;
        }
    }

    // If no path matches exactly, the preset is looked up by name ignoring case. When that also
    // fails, the previous current is restored.
    const PresetInfo before = current;
    current = findPresetByName (name, bank);
    if (current.valid)
        return true;
    current = before;
    return false;
}

bool PresetLibrary::deletePreset (int bank, int preset)
{
    const juce::ScopedLock sl (lock);
    if (! isBankIndex (bank) || ! bankList.getReference (bank).isUserBank)
        return false;

    // Current is marked invalid before the index is checked or the file deleted, so it stays
    // invalid even if this call returns false.
    if (bank == current.bankIndex && preset == current.index)
        current.valid = false;

    if (! isValidPresetIndex (bank, preset))
        return false;

    const juce::File file (bankList.getReference (bank).presets.getReference (preset).filePath);
    if (! file.deleteFile())
        return false;
    // The scan numbers the presets again, so every preset after the deleted one moves down by one
    // index.
    scanBank (bank);
    return true;
}
