// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/browser/PresetManagerView.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class PMChooserWindow;
class PresetLibrary;

// Joins the preset browser to the instrument: loads presets into the
// processor, hands out its state, imports and exports single preset files
// through the file chooser and deletes user presets. Owns the browser view.
// Message thread only.
class PresetManagerController : public PresetManagerView::Delegate
{
public:
    // The processor's state, reached through the editor.
    class PresetDataProvider
    {
    public:
        virtual ~PresetDataProvider() = default;
        // A new block holding the state in preset form; the caller deletes it.
        virtual juce::MemoryBlock* getState() = 0;
        // Sets the instrument from a preset's state block.
        virtual void setState (const void* data, int size) = 0;
        // The component the browser opens over.
        virtual juce::Component* getHostComponent() = 0;
    };

    // What a file chooser is asked for: its title, the file pattern and the
    // juce::FileBrowserComponent flags.
    struct FileRequest
    {
        juce::String title;
        juce::String pattern;
        int flags = 0;
    };

    // Shows a chooser for the request and later calls done once: with the
    // chosen file, or with juce::File() when the user cancelled. The plug-in
    // uses the desktop's chooser, or its own chooser window where the desktop
    // has none; tests put their own in its place.
    using FileChooserLauncher = std::function<void (const FileRequest&, std::function<void (const juce::File&)> done)>;

    static constexpr int importFlags = juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles;
    static constexpr int exportFlags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                                     | juce::FileBrowserComponent::warnAboutOverwriting;

    PresetManagerController (PresetLibrary* library, PresetDataProvider* provider, const PMStyle& style);
    ~PresetManagerController() override;

    // PresetManagerView::Delegate
    bool loadPreset (int bank, int preset) override;
    juce::MemoryBlock* getCurrentState() override;
    void importPreset() override;
    void exportPreset() override;
    void deletePreset (int bank, int preset) override;

    // Lists the bank of the library's current preset; the editor calls it after
    // its set-up and after every change broadcast of the processor.
    void refresh();

    PresetManagerView& getView() noexcept { return view; }

    // An empty launcher brings back the platform's chooser.
    void setFileChooserLauncher (FileChooserLauncher launcher);

    // The last steps of import and export once a file was chosen. A file is
    // imported only when it is a regular file within the preset size bound
    // holding a valid preset; an export replaces the target only with the
    // complete new file. True when the file was imported or written.
    bool importFile (const juce::File& file);
    static bool exportTo (const juce::File& target, const juce::MemoryBlock& presetFile);

private:
    PresetDataProvider* provider;
    PresetLibrary* library;
    PresetManagerView view;

    FileChooserLauncher launcher;
    // The chooser open: the desktop's is kept until the next or our end, our
    // own window until it answers; its windows go with it.
    std::unique_ptr<juce::FileChooser> platformChooser;
    std::unique_ptr<PMChooserWindow> chooserWindow;
    int requestCount = 0;                                 // only the latest request's answer counts

    void launch (const FileRequest& request, std::function<void (const juce::File&)> finish);
    void launchPlatformChooser (const FileRequest& request, std::function<void (const juce::File&)> done);
    void repaintHostOnceTheChooserIsGone();
    juce::String filePattern() const;
    // The chosen file, with the preset extension added when its name would
    // not show in the import chooser.
    juce::File withPresetExtension (const juce::File& chosen) const;
    void exportChosen (const juce::File& chosen, const std::shared_ptr<const juce::MemoryBlock>& presetFile);
    void writeExport (const juce::File& target, const juce::MemoryBlock& presetFile);

    JUCE_DECLARE_WEAK_REFERENCEABLE (PresetManagerController)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetManagerController)
};
