// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/browser/PresetManagerController.h"

#include "presets/PresetFolders.h"
#include "presets/PresetLibrary.h"
#include "ui/browser/PMChooserWindow.h"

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
    {
        view.showExportFailure();
        return;
    }
    library->addHeader (*presetFile);

    launch ({ "Export Preset", filePattern(), exportFlags },
            [this, presetFile] (const juce::File& chosen) { exportChosen (chosen, presetFile); });
}

juce::File PresetManagerController::withPresetExtension (const juce::File& chosen) const
{
    // Matched as the import chooser's pattern matches, so that every export shows there.
    const auto name = chosen.getFileName();
    if (name.isEmpty() || name.matchesWildcard (filePattern(), ! juce::File::areFileNamesCaseSensitive()))
        return chosen;
    return chosen.getSiblingFile (name + "." + library->fileExtension());
}

void PresetManagerController::exportChosen (const juce::File& chosen,
                                            const std::shared_ptr<const juce::MemoryBlock>& presetFile)
{
    const auto target = withPresetExtension (chosen);

    // The chooser asked about the name as typed, not about the completed one.
    if (target != chosen && target.exists() && ! target.isDirectory())
    {
        view.askToReplace (target.getFileName(), [this, target, presetFile] { writeExport (target, *presetFile); });
        return;
    }
    writeExport (target, *presetFile);
}

void PresetManagerController::writeExport (const juce::File& target, const juce::MemoryBlock& presetFile)
{
    if (! exportTo (target, presetFile))
        view.showExportFailure();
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
        if (self == nullptr)
            return;
        self->repaintHostOnceTheChooserIsGone();
        if (self->requestCount == ticket && file != juce::File())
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
    // Replacing an open chooser closes it without an answer.
    platformChooser.reset();
    chooserWindow.reset();

    // The desktop's chooser runs in a process of its own. JUCE's stand-in for
    // it would be modal, and a modal component makes JUCE's VST 2 wrapper keep
    // the editor when the host closes it, past the host's window: the chooser
    // window of our own is never modal. Plug-ins run no modal loops: either
    // chooser reports back asynchronously.
    if (juce::FileChooser::isPlatformDialogAvailable())
    {
        platformChooser = std::make_unique<juce::FileChooser> (request.title, juce::File(), request.pattern, true);
        platformChooser->launchAsync (request.flags, [done = std::move (done)] (const juce::FileChooser& chooser)
        {
            done (chooser.getResult());
        });
        return;
    }
    // Once it has answered, the window goes: hidden, it would keep its
    // browser's thread and timer running. The answer comes from the window's
    // last message, which touches the window no more; a window replaced or
    // deleted with us never answers.
    chooserWindow = std::make_unique<PMChooserWindow> (request.title, request.pattern, request.flags,
                                                       provider->getHostComponent(),
                                                       [this, done = std::move (done)] (const juce::File& file)
    {
        chooserWindow.reset();
        done (file);
    });
}

void PresetManagerController::repaintHostOnceTheChooserIsGone()
{
    // A chooser's window goes with a wait for the X server (JUCE's own chooser
    // even answers before its window goes): the exposure of the editor
    // beneath arrives during that wait and stays in Xlib's queue, which a
    // plug-in's event loop reads only when the connection has more to read.
    // The editor would show the chooser's pixels until the next X event; once
    // the chooser is gone, it paints itself whole.
    juce::Component::SafePointer<juce::Component> host (provider->getHostComponent());
    juce::MessageManager::callAsync ([host]
    {
        if (host != nullptr)
            host->repaint();
    });
}
