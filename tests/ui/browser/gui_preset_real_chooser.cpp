// SPDX-License-Identifier: GPL-3.0-or-later
// Import and export through the plug-in's real file chooser, not a stand-in:
// with no desktop chooser installed that is the plug-in's own chooser window,
// driven as a person drives it: a click into its file-name box, the name
// typed key by key at its window, Return or Cancel.
#include "BrowserRig.h"

#include "UniqueTempFolder.h"
#include "ui/browser/PMChooserWindow.h"

#include <algorithm>
#include <vector>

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

// The windows of that type on the desktop, shown or not, in its order.
template <typename WindowType>
std::vector<WindowType*> windowsOnTheDesktop()
{
    std::vector<WindowType*> windows;
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* w = dynamic_cast<WindowType*> (desktop.getComponent (i)))
            windows.push_back (w);
    return windows;
}

// The first window of that type showing on the desktop, once one shows.
template <typename WindowType>
WindowType* waitForWindow()
{
    WindowType* window = nullptr;
    gui::pumpUntil ([&]
    {
        const auto windows = windowsOnTheDesktop<WindowType>();
        const auto showing = std::find_if (windows.begin(), windows.end(), [] (auto* w) { return w->isShowing(); });
        window = showing != windows.end() ? *showing : nullptr;
        return window != nullptr;
    });
    return window;
}

bool anyChooserShowing()
{
    const auto choosers = windowsOnTheDesktop<PMChooserWindow>();
    return std::any_of (choosers.begin(), choosers.end(), [] (auto* c) { return c->isShowing(); });
}

bool anyChooserOnTheDesktop()
{
    return ! windowsOnTheDesktop<PMChooserWindow>().empty();
}

// The open chooser window, the way a person meets it.
class ChooserWindow
{
public:
    explicit ChooserWindow (PMChooserWindow& window)
        : box (window), input (window),
          browser (findInside<juce::FileBrowserComponent> (window)),
          nameBox (browser != nullptr ? findInside<juce::TextEditor> (*browser) : nullptr)
    {
    }

    juce::String title() const { return box.getName(); }
    PMChooserWindow& window() const { return box; }

    // Once it has answered, the window is deleted, not only hidden: hidden, its
    // file browser would keep a thread and a timer running and rescan the folder.
    bool isDeleted() const { return alive == nullptr; }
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

    // The button with that text that takes a click, once one shows (a
    // question's buttons show a moment after the question is asked, and
    // those beneath it take no click meanwhile).
    juce::TextButton* buttonShowing (const juce::String& text)
    {
        juce::TextButton* button = nullptr;
        gui::pumpUntil ([&]
        {
            button = findInside<juce::TextButton> (box, [&] (juce::TextButton& b)
            {
                return b.getButtonText() == text && b.isShowing() && b.isEnabled();
            });
            return button != nullptr;
        });
        return button;
    }

    // Clicks the button with that text, once one shows.
    void clickButton (const juce::String& text)
    {
        auto* button = buttonShowing (text);
        ASSERT_NE (button, nullptr) << text.toStdString();
        input.click (gui::centreOf (*button), button);
    }

private:
    PMChooserWindow& box;
    juce::Component::SafePointer<PMChooserWindow> alive { &box };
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
        auto* box = waitForWindow<PMChooserWindow>();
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

class RealFileChooser : public testing::Test
{
protected:
    void SetUp() override { GUI_SKIP_WHERE_THE_DESKTOP_HAS_A_FILE_CHOOSER(); }
};
} // namespace

TEST_F (RealFileChooser, ExportAndImportThroughIt)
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
        EXPECT_TRUE (gui::pumpUntil ([&] { return chooser->isDeleted(); }));
    }
    const auto exported = r.folder.getChildFile ("My Pad.tovimbrapreset");
    ASSERT_TRUE (gui::pumpUntil ([&] { return exported.existsAsFile(); }));
    EXPECT_FALSE (anyChooserOnTheDesktop());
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
        EXPECT_TRUE (chooser->window().isAsking());
        chooser->clickButton ("Overwrite");
        EXPECT_TRUE (gui::pumpUntil ([&] { return chooser->isDeleted(); }));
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
        EXPECT_TRUE (gui::pumpUntil ([&] { return chooser->isDeleted(); }));
    }
    ASSERT_TRUE (gui::pumpUntil ([&] { return rig.parameters() == replaced; }));
    EXPECT_FALSE (anyChooserOnTheDesktop());
    EXPECT_EQ (rig.bar().getPreset().name, "My Pad");
    EXPECT_EQ (rig.library()->currentPreset().name, "My Pad");
    EXPECT_FALSE (rig.library()->currentPreset().valid);
    EXPECT_TRUE (rig.view().getFailureText().isEmpty());
}

// The question is as tall as its text: a long name wraps to several lines,
// every one of them above the question's buttons and inside the window.
TEST_F (RealFileChooser, AReplaceQuestionShowsALongNameWhollyAboveItsButtons)
{
    RealChooserRig r;
    // The longest name whose file name (255 bytes) is legal here.
    const juce::String name = juce::String::repeatedString ("Warm Evening Pad ", 15).substring (0, 239) + "x";
    ASSERT_EQ (name.length(), 240);
    const auto existing = r.folder.getChildFile (name + ".tovimbrapreset");
    ASSERT_TRUE (existing.appendText ("old"));

    auto chooser = r.open (&BrowserRig::clickExport, "Export Preset", true);
    ASSERT_NE (chooser, nullptr);
    chooser->enter (existing.getFullPathName());
    chooser->enter ({});
    ASSERT_TRUE (gui::pumpUntil ([&] { return chooser->window().isAsking(); }));
    gui::pumpMessages (10);

    auto* overwrite = chooser->buttonShowing ("Overwrite");
    auto* cancel = chooser->buttonShowing ("Cancel");
    ASSERT_NE (overwrite, nullptr);
    ASSERT_NE (cancel, nullptr);
    auto& question = *overwrite->getParentComponent();
    ASSERT_EQ (cancel->getParentComponent(), &question);
    EXPECT_TRUE (question.getLocalBounds().contains (overwrite->getBounds().getUnion (cancel->getBounds())));

    // The text's ink: pixels near the question's text colour, outside the
    // buttons (which write their own names in it).
    const auto shot = gui::snapshot (question);
    const auto ink = question.findColour (juce::AlertWindow::textColourId);
    const auto buttons = overwrite->getBounds().getUnion (cancel->getBounds()).expanded (2);
    std::vector<int> inkRows;
    for (int y = 0; y < shot.getHeight(); ++y)
        for (int x = 0; x < shot.getWidth(); ++x)
        {
            const auto c = shot.getPixelAt (x, y);
            const int distance = std::abs ((int) c.getRed() - (int) ink.getRed()) + std::abs ((int) c.getGreen() - (int) ink.getGreen())
                               + std::abs ((int) c.getBlue() - (int) ink.getBlue());
            if (c.getAlpha() == 255 && distance < 120 && ! buttons.contains (x, y))
            {
                inkRows.push_back (y);
                break;
            }
        }
    ASSERT_GE (inkRows.size(), 2u) << "no text drawn";
    EXPECT_GT (inkRows.back() - inkRows.front(), 6 * 14) << "the name should wrap to several lines";
    EXPECT_LT (inkRows.back(), buttons.getY()) << "the text runs into the buttons";
    // The closing question follows a blank line: the text is whole, not cut
    // after the name.
    const auto lastGap = std::adjacent_find (inkRows.rbegin(), inkRows.rend(), [] (int below, int above) { return below - above > 1; });
    ASSERT_NE (lastGap, inkRows.rend());
    EXPECT_GE (*lastGap - *(lastGap + 1), 10) << "the last line is not the closing question";
    testassets::writeShot (gui::snapshot (chooser->window()), "chooser-replace-long-name.png");

    chooser->clickButton ("Cancel");
    EXPECT_TRUE (gui::pumpUntil ([&] { return ! chooser->window().isAsking(); }));
    EXPECT_EQ (existing.loadFileAsString(), "old");
}

TEST_F (RealFileChooser, NewFolderMakesAFolderWhereTheChooserIs)
{
    RealChooserRig r;
    auto chooser = r.open (&BrowserRig::clickExport, "Export Preset", true);
    ASSERT_NE (chooser, nullptr);
    chooser->enter (r.folder.getFullPathName());
    chooser->clickButton ("New Folder");
    ASSERT_TRUE (gui::pumpUntil ([&] { return chooser->window().isAsking(); }));
    gui::MouseDriver input (chooser->window());
    for (auto c : juce::String ("Pads"))
        input.key (juce::KeyPress ((int) c, {}, c));
    input.key (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_TRUE (gui::pumpUntil ([&] { return r.folder.getChildFile ("Pads").isDirectory(); }));
    EXPECT_TRUE (gui::pumpUntil ([&] { return ! chooser->window().isAsking(); }));
    EXPECT_TRUE (anyChooserShowing());   // the chooser stays for the name of the preset
    chooser->clickButton ("Cancel");
    EXPECT_TRUE (gui::pumpUntil ([] { return ! anyChooserShowing(); }));
    EXPECT_TRUE (gui::pumpUntil ([&] { return chooser->isDeleted(); }));
    EXPECT_EQ (r.filesInFolder(), 1);
}

TEST_F (RealFileChooser, CancelWritesAndChangesNothing)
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
        EXPECT_TRUE (gui::pumpUntil ([&] { return chooser->isDeleted(); })) << title;
        EXPECT_FALSE (anyChooserOnTheDesktop()) << title;
        chooser.reset();
        gui::pumpMessages (20);   // an answer, had one come, would be here by now

        EXPECT_EQ (r.filesInFolder(), 1) << title;
        EXPECT_EQ (rig.parameters(), before) << title;
        EXPECT_EQ (rig.editor->stateLoads, 0) << title;
        EXPECT_EQ (rig.bar().getPreset().name, "INIT") << title;
        EXPECT_TRUE (rig.view().getFailureText().isEmpty()) << title;
        EXPECT_TRUE (rig.view().isOpen()) << title;
    }
}

namespace
{
// The desktop's windows other than the rig's own: the chooser and anything it opened.
std::vector<juce::Component*> windowsBesides (const juce::Component& mine)
{
    auto others = windowsOnTheDesktop<juce::Component>();
    others.erase (std::remove (others.begin(), others.end(), &mine), others.end());
    return others;
}

// A showing button with that text in any of those windows.
juce::TextButton* buttonShowing (const std::vector<juce::Component*>& windows, const juce::String& text)
{
    for (auto* w : windows)
        if (auto* b = findInside<juce::TextButton> (*w, [&] (juce::TextButton& t) { return t.getButtonText() == text && t.isShowing(); }))
            return b;
    return nullptr;
}
} // namespace

// A host may close the editor while the chooser is open, or while the chooser
// asks a question. A host closing it finds no modal component (JUCE's VST 2
// wrapper then keeps the editor past the host's window), and the chooser goes
// with the editor, every window it opened with it, answering no more.
TEST_F (RealFileChooser, GoesWithTheEditorAndAnswersNoMore)
{
    enum class Question
    {
        none,
        replace,
        folderName
    };
    struct Case
    {
        const char* name;
        void (BrowserRig::*click)();
        Question question;
    };
    for (const auto& c : { Case { "export", &BrowserRig::clickExport, Question::none },
                           Case { "export asking to replace", &BrowserRig::clickExport, Question::replace },
                           Case { "export asking for a folder name", &BrowserRig::clickExport, Question::folderName },
                           Case { "import", &BrowserRig::clickLoad, Question::none } })
    {
        RealChooserRig r;
        auto& rig = r.rig;
        const auto old = r.folder.getChildFile ("Old.tovimbrapreset");
        ASSERT_TRUE (old.replaceWithData (presetfixtures::presetFile (presetfixtures::distinctValues()).getData(), 140));
        const auto before = rig.parameters();
        const auto& mine = rig.window->getTopLevel();

        (rig.*c.click)();
        ASSERT_TRUE (gui::pumpUntil ([&] { return ! windowsBesides (mine).empty() && windowsBesides (mine).front()->isShowing(); }))
            << c.name;
        auto& chooser = *windowsBesides (mine).front();
        gui::MouseDriver input (chooser);
        auto* nameBox = findInside<juce::TextEditor> (chooser);
        ASSERT_NE (nameBox, nullptr) << c.name;
        input.click (gui::centreOf (*nameBox), nameBox);
        for (auto ch : old.getFullPathName() + (c.question == Question::replace ? "\r\r" : "\r"))
            input.key (ch == '\r' ? juce::KeyPress (juce::KeyPress::returnKey) : juce::KeyPress ((int) ch, {}, ch));
        gui::pumpMessages (10);
        if (c.question == Question::replace)
        {
            ASSERT_TRUE (gui::pumpUntil ([&] { return buttonShowing (windowsBesides (mine), "Overwrite") != nullptr; })) << c.name;
        }
        if (c.question == Question::folderName)
        {
            auto* newFolder = buttonShowing (windowsBesides (mine), "New Folder");
            ASSERT_NE (newFolder, nullptr) << c.name;
            input.click (gui::centreOf (*newFolder), newFolder);
            ASSERT_TRUE (gui::pumpUntil ([&] { return buttonShowing (windowsBesides (mine), "Create Folder") != nullptr; })) << c.name;
            input.key (juce::KeyPress ('x', {}, 'x'));
        }

        EXPECT_EQ (juce::Component::getCurrentlyModalComponent(), nullptr) << c.name;
        // The editor takes no press meanwhile: one on the veil leaves the browser open.
        rig.clickVeil();
        EXPECT_TRUE (rig.view().isOpen()) << c.name;

        rig.controller.reset();   // the editor's destructor, first thing
        EXPECT_TRUE (windowsBesides (mine).empty()) << c.name;
        EXPECT_EQ (rig.editor->getNumChildComponents(), 0) << c.name << ": something of the chooser's is left on the editor";
        gui::pumpMessages (50);   // an answer, had one come, would be here by now
        EXPECT_EQ (rig.editor->stateLoads, 0) << c.name;
        EXPECT_EQ (rig.parameters(), before) << c.name;
        EXPECT_EQ (r.filesInFolder(), 1) << c.name;
        EXPECT_EQ (old.getSize(), 140) << c.name;
        EXPECT_TRUE (windowsBesides (mine).empty()) << c.name;
    }
}
