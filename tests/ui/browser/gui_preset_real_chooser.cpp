// SPDX-License-Identifier: GPL-3.0-or-later
// Import and export through the platform's own file chooser, not a stand-in:
// with no desktop chooser installed that is JUCE's chooser in a window of its
// own, driven as a person drives it: a click into its file-name box, the name
// typed key by key at its window, Return or Cancel.
#include "BrowserRig.h"

#include "UniqueTempFolder.h"

using namespace browserrig;

namespace
{
template <typename ComponentType>
ComponentType* findInside (juce::Component& parent, const std::function<bool (ComponentType&)>& wanted = {})
{
    for (auto* child : parent.getChildren())
    {
        if (auto* c = dynamic_cast<ComponentType*> (child); c != nullptr && (! wanted || wanted (*c)))
            return c;
        if (auto* found = findInside<ComponentType> (*child, wanted))
            return found;
    }
    return nullptr;
}

// A window of that type showing on the desktop, once one shows.
template <typename WindowType>
WindowType* waitForWindow()
{
    WindowType* window = nullptr;
    gui::pumpUntil ([&]
    {
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents() && window == nullptr; ++i)
            if (auto* w = dynamic_cast<WindowType*> (desktop.getComponent (i)); w != nullptr && w->isShowing())
                window = w;
        return window != nullptr;
    });
    return window;
}

bool anyChooserShowing()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* c = dynamic_cast<juce::FileChooserDialogBox*> (desktop.getComponent (i)); c != nullptr && c->isShowing())
            return true;
    return false;
}

// The open chooser window, the way a person meets it.
class ChooserWindow
{
public:
    explicit ChooserWindow (juce::FileChooserDialogBox& window)
        : box (window), input (window),
          browser (findInside<juce::FileBrowserComponent> (window)),
          nameBox (browser != nullptr ? findInside<juce::TextEditor> (*browser) : nullptr)
    {
    }

    juce::String title() const { return box.getName(); }
    juce::FileBrowserComponent* getBrowser() const { return browser; }

    // Clicks into the file-name box and types text, then Return.
    void enter (const juce::String& text)
    {
        ASSERT_NE (nameBox, nullptr);
        input.click (gui::centreOf (*nameBox), nameBox);
        for (auto c : text)
            input.key (juce::KeyPress ((int) c, {}, c));
        input.key (juce::KeyPress (juce::KeyPress::returnKey));
        gui::pumpMessages (5);
    }

    void clickButton (const juce::String& text)
    {
        auto* button = findInside<juce::TextButton> (box, [&] (juce::TextButton& b) { return b.getButtonText() == text; });
        ASSERT_NE (button, nullptr) << text.toStdString();
        input.click (gui::centreOf (*button), button);
    }

private:
    juce::FileChooserDialogBox& box;
    gui::MouseDriver input;
    juce::FileBrowserComponent* browser;
    juce::TextEditor* nameBox;
};

// The rig with the platform's chooser in place of the stand-in, and a
// folder of the user's own outside the product folder.
struct RealChooserRig
{
    BrowserRig rig;
    juce::File folder = makeUniqueTempFolder ("tovimbra-chooser-");

    RealChooserRig()
    {
        rig.controller->setFileChooserLauncher ({});
        rig.clickBarName();
    }

    ~RealChooserRig() { folder.deleteRecursively(); }

    // Opens the chooser with a panel button and checks what it asks for.
    std::unique_ptr<ChooserWindow> open (void (BrowserRig::*clickButton)(), const char* title, bool saving)
    {
        (rig.*clickButton)();
        auto* box = waitForWindow<juce::FileChooserDialogBox>();
        EXPECT_NE (box, nullptr) << title;
        if (box == nullptr)
            return {};
        auto chooser = std::make_unique<ChooserWindow> (*box);
        EXPECT_EQ (chooser->title(), title);
        auto* browser = chooser->getBrowser();
        EXPECT_NE (browser, nullptr);
        if (browser != nullptr)
        {
            EXPECT_EQ (browser->isSaveMode(), saving) << title;
            // Preset files only.
            EXPECT_TRUE (browser->isFileSuitable (folder.getChildFile ("Any.tovimbrapreset"))) << title;
            EXPECT_FALSE (browser->isFileSuitable (folder.getChildFile ("Any.txt"))) << title;
            EXPECT_FALSE (browser->isFileSuitable (folder.getChildFile ("Any"))) << title;
        }
        return chooser;
    }

    int filesInFolder() const { return folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories); }
};
} // namespace

TEST (RealFileChooser, ExportAndImportThroughIt)
{
    RealChooserRig r;
    auto& rig = r.rig;
    rig.processor->getParameters()[2]->setValueNotifyingHost (0.375f);
    const auto atExport = rig.parameters();

    // Export: the folder, then the name as typed, without the extension.
    {
        auto chooser = r.open (&BrowserRig::clickExport, "Export Preset", true);
        ASSERT_NE (chooser, nullptr);
        chooser->enter (r.folder.getFullPathName());
        chooser->enter ("My Pad");
    }
    const auto exported = r.folder.getChildFile ("My Pad.tovimbrapreset");
    ASSERT_TRUE (gui::pumpUntil ([&] { return exported.existsAsFile(); }));
    EXPECT_FALSE (anyChooserShowing());
    juce::MemoryBlock written;
    exported.loadFileAsData (written);
    ASSERT_EQ (written.getSize(), 140u);
    EXPECT_EQ (juce::String::fromUTF8 ((const char*) written.getData(), 8), "kreMmy4R");
    EXPECT_EQ (presetfixtures::readValues (written, 16), atExport);
    EXPECT_EQ (r.filesInFolder(), 1);

    // The full name again: the chooser itself asks before replacing it.
    rig.processor->getParameters()[2]->setValueNotifyingHost (0.5f);
    {
        auto chooser = r.open (&BrowserRig::clickExport, "Export Preset", true);
        ASSERT_NE (chooser, nullptr);
        chooser->enter (exported.getFullPathName());   // the folder and the name at once
        chooser->enter ({});
        auto* question = waitForWindow<juce::AlertWindow>();
        ASSERT_NE (question, nullptr);
        gui::MouseDriver answer (*question);
        auto* overwrite = findInside<juce::TextButton> (*question, [] (juce::TextButton& b) { return b.getButtonText() == "Overwrite"; });
        ASSERT_NE (overwrite, nullptr);
        answer.click (gui::centreOf (*overwrite), overwrite);
    }
    const auto replaced = rig.parameters();
    ASSERT_TRUE (gui::pumpUntil ([&]
    {
        juce::MemoryBlock data;
        exported.loadFileAsData (data);
        return data.getSize() == 140 && presetfixtures::readValues (data, 16) == replaced;
    }));

    // Import: the sound and the name come back.
    rig.processor->getParameters()[2]->setValueNotifyingHost (0.875f);
    {
        auto chooser = r.open (&BrowserRig::clickLoad, "Import Preset", false);
        ASSERT_NE (chooser, nullptr);
        chooser->enter (r.folder.getFullPathName());
        chooser->enter ("My Pad.tovimbrapreset");
    }
    ASSERT_TRUE (gui::pumpUntil ([&] { return rig.parameters() == replaced; }));
    EXPECT_EQ (rig.bar().getPreset().name, "My Pad");
    EXPECT_EQ (rig.library()->currentPreset().name, "My Pad");
    EXPECT_FALSE (rig.library()->currentPreset().valid);
    EXPECT_TRUE (rig.view().getSaveFailureText().isEmpty());
}

TEST (RealFileChooser, CancelWritesAndChangesNothing)
{
    RealChooserRig r;
    auto& rig = r.rig;
    const auto before = rig.parameters();
    r.folder.getChildFile ("Old.tovimbrapreset").replaceWithData (presetfixtures::presetFile (presetfixtures::distinctValues()).getData(), 140);

    for (auto [click, title, saving] : { std::tuple { &BrowserRig::clickExport, "Export Preset", true },
                                          std::tuple { &BrowserRig::clickLoad, "Import Preset", false } })
    {
        auto chooser = r.open (click, title, saving);
        ASSERT_NE (chooser, nullptr);
        chooser->enter (r.folder.getFullPathName());
        chooser->clickButton ("Cancel");
        EXPECT_TRUE (gui::pumpUntil ([] { return ! anyChooserShowing(); })) << title;
        chooser.reset();
        gui::pumpMessages (20);   // an answer, had one come, would be here by now

        EXPECT_EQ (r.filesInFolder(), 1) << title;
        EXPECT_EQ (rig.parameters(), before) << title;
        EXPECT_EQ (rig.editor->stateLoads, 0) << title;
        EXPECT_EQ (rig.bar().getPreset().name, "INIT") << title;
        EXPECT_TRUE (rig.view().getSaveFailureText().isEmpty()) << title;
        EXPECT_TRUE (rig.view().isOpen()) << title;
    }
}
