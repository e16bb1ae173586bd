// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/browser/PresetManagerController.h"

#include "presets/PresetFolders.h"
#include "presets/PresetLibrary.h"

PresetManagerController::PresetManagerController (PresetLibrary* libraryToUse, PresetDataProvider* providerToUse,
                                                  const PMStyle& style)
    : provider (providerToUse),
      library (libraryToUse),
      view (libraryToUse, providerToUse->getHostComponent(), this, style)
{
}

PresetManagerController::~PresetManagerController() = default;

//==============================================================================
bool PresetManagerController::loadPreset (int bank, int preset)
{
    const std::unique_ptr<juce::MemoryBlock> state (library->loadPresetData (bank, preset));
    if (state == nullptr)
        return false;
    provider->setState (state->getData(), (int) state->getSize());
    return true;
}

juce::MemoryBlock* PresetManagerController::getCurrentState()
{
    return provider->getState();
}

void PresetManagerController::deletePreset (int bank, int preset)
{
    if (library->deletePreset (bank, preset))
        view.selectBank (bank);
}

void PresetManagerController::refresh()
{
    view.selectBank (library->currentPreset().bankIndex);
}

//==============================================================================
juce::String PresetManagerController::filePattern() const
{
    return "*." + library->fileExtension();
}

void PresetManagerController::importPreset()
{
    launch ({ "Import Preset", filePattern(), importFlags }, [this] (const juce::File& file) { importFile (file); });
}

bool PresetManagerController::importFile (const juce::File& file)
{
    // Bounded and regular files only: a chosen device, pipe or huge file must
    // neither hang nor fill memory.
    auto bytes = PresetFolders::readRegularFile (file);
    if (bytes == nullptr)
        return false;

    const std::unique_ptr<juce::MemoryBlock> state (library->validatePresetData (bytes->getData(), (int) bytes->getSize()));
    bytes.reset();
    if (state == nullptr)
        return false;

    provider->setState (state->getData(), (int) state->getSize());
    library->setCurrentName (file.getFileName());
    view.showCurrentPreset();
    return true;
}

void PresetManagerController::exportPreset()
{
    // The sound as it is at the click, whatever happens while the chooser is open.
    std::shared_ptr<juce::MemoryBlock> presetFile (provider->getState());
    if (presetFile == nullptr)
        return;
    library->addHeader (*presetFile);

    launch ({ "Export Preset", filePattern(), exportFlags },
            [presetFile] (const juce::File& target) { exportTo (target, *presetFile); });
}

bool PresetManagerController::exportTo (const juce::File& target, const juce::MemoryBlock& presetFile)
{
    return target != juce::File() && PresetFolders::replaceFileWith (target, presetFile);
}

//==============================================================================
void PresetManagerController::setFileChooserLauncher (FileChooserLauncher launcherToUse)
{
    launcher = std::move (launcherToUse);
}

void PresetManagerController::launch (const FileRequest& request, std::function<void (const juce::File&)> finish)
{
    // A newer request replaces an open one; an answer may also come after we
    // are gone (a test's chooser), so it checks both before finishing.
    const int ticket = ++requestCount;
    juce::WeakReference<PresetManagerController> self (this);
    auto done = [self, ticket, finish = std::move (finish)] (const juce::File& file)
    {
        if (self != nullptr && self->requestCount == ticket && file != juce::File())
            finish (file);
    };

    if (launcher)
        launcher (request, std::move (done));
    else
        launchPlatformChooser (request, std::move (done));
}

void PresetManagerController::launchPlatformChooser (const FileRequest& request,
                                                     std::function<void (const juce::File&)> done)
{
    // Plug-ins run no modal loops: the chooser reports back asynchronously.
    // Replacing an open chooser closes it without an answer.
    platformChooser = std::make_unique<juce::FileChooser> (request.title, juce::File(), request.pattern, true);
    platformChooser->launchAsync (request.flags, [done = std::move (done)] (const juce::FileChooser& chooser)
    {
        done (chooser.getResult());
    });
}
