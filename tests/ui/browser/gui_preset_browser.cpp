// SPDX-License-Identifier: GPL-3.0-or-later
// The preset browser over a library of the factory banks and a user bank, in
// a real window: opening and closing, listing, loading, stepping, saving,
// deleting, and what happens when a load or a save fails.
#include "BrowserRig.h"

#include <algorithm>

using namespace browserrig;
using presetfixtures::distinctValues;
using presetfixtures::where;

namespace
{
// "name,name*,name": the rows of a list, the highlighted one starred.
juce::String rows (PMList& list)
{
    juce::StringArray names;
    for (int i = 0; i < list.getNumItems(); ++i)
    {
        const auto& item = *list.getItem (i);
        names.add (item.getName() + (item.isSelected() ? "*" : ""));
    }
    return names.joinIntoString (",");
}

bool saveEnabled (PresetManagerView& view)
{
    return view.getPanel().getSaveButton().isButtonEnabled();
}

bool isChildOf (const juce::Component& child, const juce::Component& parent)
{
    return child.getParentComponent() == &parent && child.isVisible();
}

int indexInParent (juce::Component& child)
{
    return child.getParentComponent() != nullptr ? child.getParentComponent()->getIndexOfChildComponent (&child) : -1;
}

std::vector<UserPreset> twoUserPresets()
{
    return { { "Mine", distinctValues (0.02f) }, { "Other", distinctValues (0.04f) } };
}

using browsertest::failureInk;

// Where the save-as form tells of a failed save: under the name field, left
// of Cancel (the field's left end is at half the form's width less 100).
juce::Rectangle<int> formMessageArea (PMSaveAs& form)
{
    return { form.getWidth() / 2 - 100, form.getHeight() / 2 + 19, 84, 24 };
}
} // namespace

//==============================================================================
TEST (PresetBrowser, OpensOverTheEditorOnItsVeilAndClosesOnAPressBesideIt)
{
    BrowserRig rig;
    auto& view = rig.view();
    auto& veil = view.getBackground();
    EXPECT_FALSE (view.isOpen());
    EXPECT_EQ (veil.getParentComponent(), nullptr);

    rig.clickBarName();
    ASSERT_TRUE (view.isOpen());
    // The veil covers the whole editor; the browser lies on it, both on top.
    EXPECT_TRUE (isChildOf (veil, *rig.editor));
    EXPECT_EQ (veil.getBounds(), rig.editor->getLocalBounds());
    EXPECT_EQ (indexInParent (view), rig.editor->getNumChildComponents() - 1);
    EXPECT_EQ (indexInParent (veil), rig.editor->getNumChildComponents() - 2);
    const auto dimmed = gui::snapshot (*rig.editor, { 100, 100, 1, 1 }).getPixelAt (0, 0);
    const auto expected = juce::Colour (0xffd6d6d6).overlaidWith (juce::Colour (0x99000000));
    EXPECT_NEAR (dimmed.getRed(), expected.getRed(), 1);
    EXPECT_NEAR (dimmed.getGreen(), expected.getGreen(), 1);

    // Presses on the browser's own frame and header close nothing.
    rig.click (view, { 5.0f, 150.0f });
    rig.click (view, { 150.0f, 14.0f });
    EXPECT_TRUE (view.isOpen());

    // The bar under the veil is out of reach while the browser is open.
    rig.clickBarName();
    EXPECT_TRUE (view.isOpen());
    rig.clickVeil();
    EXPECT_FALSE (view.isOpen());
    EXPECT_EQ (veil.getParentComponent(), nullptr);

    // Opening again shows the browser as it was.
    rig.clickBarName();
    EXPECT_TRUE (view.isOpen());
}

TEST (PresetBrowser, GeometryOfTheWideBrowser)
{
    BrowserRig rig;
    auto& view = rig.view();
    ASSERT_EQ (view.getBounds(), juce::Rectangle<int> (702, 5, 322, 325));

    EXPECT_EQ (view.getPanel().getBounds(), juce::Rectangle<int> (23, 20, 277, 24));
    EXPECT_EQ (view.getBankScroll().getBounds(), juce::Rectangle<int> (19, 71, 124, 234));
    EXPECT_EQ (view.getPresetScroll().getBounds(), juce::Rectangle<int> (152, 71, 148, 234));
    EXPECT_EQ (view.getSaveAs().getBounds(), juce::Rectangle<int> (13, 13, 296, 299));
    EXPECT_EQ (view.getDialogue().getBounds(), juce::Rectangle<int> (13, 13, 296, 299));

    // Painted: the header bar (12, 12, 298, 40) and the list backgrounds
    // (19, 70, 126, 234) and (152, 70, 150, 234), each checked inside and
    // just outside its edges.
    const auto image = gui::snapshot (view);
    auto at = [&image] (int x, int y) { return image.getPixelAt (x, y).getARGB(); };
    EXPECT_EQ (at (15, 48), 0xff141414u);
    EXPECT_EQ (at (306, 48), 0xff141414u);
    EXPECT_EQ (at (12, 51), 0xff141414u);   // square bottom corners
    EXPECT_EQ (at (309, 51), 0xff141414u);
    EXPECT_NE (at (150, 53), 0xff141414u);
    EXPECT_EQ (at (60, 70), 0xff2b2b2bu);   // one pixel above the bank viewport
    EXPECT_EQ (at (144, 200), 0xff2b2b2bu); // beyond the bank viewport's right edge
    EXPECT_NE (at (146, 200), 0xff2b2b2bu);
    EXPECT_EQ (at (200, 70), 0xff2b2b2bu);
    EXPECT_NE (at (200, 69), 0xff2b2b2bu);
    EXPECT_EQ (at (301, 200), 0xff2b2b2bu);
    EXPECT_NE (at (303, 200), 0xff2b2b2bu);
    EXPECT_EQ (at (160, 302), 0xff2b2b2bu);
    EXPECT_NE (at (160, 305), 0xff2b2b2bu);

    // The compact layout: 167 high, the lists 76.
    rig.editor->setSize (570, 177);
    rig.layOut();
    EXPECT_EQ (view.getBounds(), juce::Rectangle<int> (248, 5, 322, 167));
    EXPECT_EQ (view.getBankScroll().getHeight(), 76);
    EXPECT_EQ (view.getPresetScroll().getHeight(), 76);
}

TEST (PresetBrowser, StartsOnTheCurrentPresetsBank)
{
    BrowserRig rig;
    EXPECT_EQ (where (rig.library()->currentPreset()), "0:0:INIT");
    EXPECT_EQ (rows (rig.view().getBankList()), "LEADS*,KEYS,BELLS,PADS,PLUCKS,BASS,User Presets");
    EXPECT_EQ (rows (rig.view().getPresetList()),
               "INIT*,Square Lead,Hollow Lead,Screamer,Sine Whistle,Sub Octave Lead");
    EXPECT_EQ (barNameColour (rig.bar()), "valid");
}

TEST (PresetBrowser, ABankClickListsItsPresetsWithoutLoadingAnything)
{
    BrowserRig rig;
    rig.clickBarName();
    const auto before = rig.parameters();

    rig.clickBankRow (1);
    EXPECT_EQ (rows (rig.view().getBankList()), "LEADS,KEYS*,BELLS,PADS,PLUCKS,BASS,User Presets");
    EXPECT_EQ (rows (rig.view().getPresetList()), "Electric Piano,Glass Keys,Drawbar Organ,Clav,Vibe Keys");
    EXPECT_EQ (rig.parameters(), before);
    EXPECT_EQ (rig.editor->stateLoads, 0);
    EXPECT_EQ (where (rig.library()->currentPreset()), "0:0:INIT");

    // The user bank is empty: its list says so and holds no rows.
    rig.clickBankRow (6);
    EXPECT_EQ (rig.view().getPresetList().getNumItems(), 0);
    EXPECT_EQ (rig.editor->stateLoads, 0);
}

TEST (PresetBrowser, APresetClickLoadsHighlightsAndNamesIt)
{
    BrowserRig rig (twoUserPresets());
    rig.clickBarName();
    rig.clickBankRow (1);
    rig.clickPresetRow (2);

    EXPECT_EQ (rig.parameters(), rig.presetValues (1, 2));
    EXPECT_EQ (where (rig.library()->currentPreset()), "1:2:Drawbar Organ");
    EXPECT_EQ (rows (rig.view().getPresetList()), "Electric Piano,Glass Keys,Drawbar Organ*,Clav,Vibe Keys");
    EXPECT_EQ (rig.bar().getPreset().name, "Drawbar Organ");
    EXPECT_EQ (barNameColour (rig.bar()), "valid");
    EXPECT_FALSE (saveEnabled (rig.view()));   // a factory preset

    rig.clickBankRow (userBank);
    rig.clickPresetRow (0);
    EXPECT_EQ (rig.parameters(), distinctValues (0.02f));
    EXPECT_EQ (where (rig.library()->currentPreset()), "6:0:Mine");
    EXPECT_TRUE (saveEnabled (rig.view()));    // a valid user preset
}

TEST (PresetBrowser, NextFromTheLastPresetOfABankLoadsTheFirstOfTheNext)
{
    BrowserRig rig;
    auto& view = rig.view();
    ASSERT_TRUE (rig.controller->loadPreset (0, 5));
    ASSERT_TRUE (rig.library()->selectPreset (0, 5));
    rig.controller->refresh();

    rig.clickNext();
    EXPECT_EQ (where (rig.library()->currentPreset()), "1:0:Electric Piano");
    EXPECT_EQ (rig.parameters(), rig.presetValues (1, 0));
    EXPECT_EQ (view.getCurrentBank(), 1);
    EXPECT_EQ (rows (view.getBankList()), "LEADS,KEYS*,BELLS,PADS,PLUCKS,BASS,User Presets");
    EXPECT_EQ (rows (view.getPresetList()), "Electric Piano*,Glass Keys,Drawbar Organ,Clav,Vibe Keys");
    EXPECT_EQ (rig.bar().getPreset().name, "Electric Piano");
    EXPECT_EQ (view.getPresetScroll().getViewPositionY(), 0);

    // And back again, across the bank boundary.
    rig.clickPrevious();
    EXPECT_EQ (where (rig.library()->currentPreset()), "0:5:Sub Octave Lead");
    EXPECT_EQ (rig.parameters(), rig.presetValues (0, 5));
    EXPECT_EQ (rows (view.getBankList()), "LEADS*,KEYS,BELLS,PADS,PLUCKS,BASS,User Presets");
}

TEST (PresetBrowser, TheArrowsFollowTheEndsOfTheLibrary)
{
    BrowserRig rig;   // INIT, the very first preset; the user bank is empty
    auto& bar = rig.bar();
    const auto before = rig.parameters();
    rig.clickPrevious();
    EXPECT_EQ (rig.editor->stateLoads, 0);
    EXPECT_EQ (rig.parameters(), before);
    EXPECT_FALSE (bar.getPreviousButton().isButtonEnabled());
    EXPECT_TRUE (bar.getNextButton().isButtonEnabled());

    ASSERT_TRUE (rig.library()->selectPreset (5, 3));   // the last of BASS, the last factory bank
    rig.controller->refresh();
    EXPECT_FALSE (bar.getNextButton().isButtonEnabled());
    rig.clickNext();
    EXPECT_EQ (rig.editor->stateLoads, 0);
    EXPECT_EQ (where (rig.library()->currentPreset()), "5:3:Growl Bass");
}

TEST (PresetBrowser, AFailedLoadMovesNothing)
{
    // Files that vanish after the scan: the load fails, and the library, the
    // bar, the panel and the lists stay on the preset that is still current.
    BrowserRig rig (twoUserPresets());
    ASSERT_TRUE (rig.controller->loadPreset (userBank, 0));
    ASSERT_TRUE (rig.library()->selectPreset (userBank, 0));
    rig.controller->refresh();
    rig.clickBarName();
    const auto before = rig.parameters();
    const auto listed = rows (rig.view().getPresetList());
    ASSERT_EQ (listed, "Mine*,Other");
    ASSERT_TRUE (rig.userFolder().getChildFile ("Other.tovimbrapreset").deleteFile());

    rig.clickNext();
    EXPECT_EQ (where (rig.library()->currentPreset()), "6:0:Mine");
    EXPECT_EQ (rig.bar().getPreset().name, "Mine");
    EXPECT_EQ (rows (rig.view().getPresetList()), listed);
    EXPECT_TRUE (saveEnabled (rig.view()));
    EXPECT_EQ (rig.parameters(), before);

    rig.clickPresetRow (1);
    EXPECT_EQ (where (rig.library()->currentPreset()), "6:0:Mine");
    EXPECT_EQ (rows (rig.view().getPresetList()), listed);
    EXPECT_EQ (rig.parameters(), before);

    // Previous across a bank whose last file is gone.
    ASSERT_TRUE (rig.library()->selectPreset (userBank, 0));
    const auto bass = rig.library()->presetsOfBank (5);
    ASSERT_TRUE (juce::File (bass.getLast().filePath).deleteFile());
    rig.clickPrevious();
    EXPECT_EQ (where (rig.library()->currentPreset()), "6:0:Mine");
    EXPECT_EQ (rig.view().getCurrentBank(), userBank);
    EXPECT_EQ (rows (rig.view().getBankList()), "LEADS,KEYS,BELLS,PADS,PLUCKS,BASS,User Presets*");
}

//==============================================================================
TEST (PresetBrowser, SaveIsEnabledForAValidUserPresetOnlyAndRewritesItsFile)
{
    BrowserRig rig (twoUserPresets());
    rig.clickBarName();
    EXPECT_FALSE (saveEnabled (rig.view()));   // INIT, a factory preset

    // A click on the disabled Save writes nothing.
    rig.clickSave();
    EXPECT_FALSE (rig.userFolder().getChildFile ("INIT.tovimbrapreset").exists());

    rig.clickBankRow (userBank);
    rig.clickPresetRow (1);
    ASSERT_EQ (where (rig.library()->currentPreset()), "6:1:Other");
    EXPECT_TRUE (saveEnabled (rig.view()));

    rig.processor->getParameters()[3]->setValueNotifyingHost (0.875f);
    const auto changed = rig.parameters();
    rig.clickSave();
    EXPECT_EQ (rig.presetValues (userBank, 1), changed);
    EXPECT_EQ (rig.userFolder().getChildFile ("Other.tovimbrapreset").getSize(), 140);
    EXPECT_EQ (where (rig.library()->currentPreset()), "6:1:Other");
    EXPECT_TRUE (rig.view().getFailureText().isEmpty());

    // Deleting the current preset leaves its name, shown as not valid, and
    // disables Save.
    ASSERT_TRUE (rig.library()->deletePreset (userBank, 1));
    rig.view().selectBank (userBank);
    EXPECT_FALSE (saveEnabled (rig.view()));
    EXPECT_EQ (barNameColour (rig.bar()), "invalid");
}

TEST (PresetBrowser, AFailedSaveFromThePanelSaysSoInTheBrowser)
{
    BrowserRig rig (twoUserPresets());
    rig.clickBarName();
    rig.clickBankRow (userBank);
    rig.clickPresetRow (0);
    const auto file = rig.userFolder().getChildFile ("Mine.tovimbrapreset");
    juce::MemoryBlock original;
    ASSERT_TRUE (file.loadFileAsData (original));
    EXPECT_EQ (failureInk (rig.view(), failureLine()), 0);

    // The disk fills up part-way through the new content.
    rig.processor->getParameters()[3]->setValueNotifyingHost (0.875f);
    {
        presetfixtures::FullDisk full;
        rig.clickSave();
    }

    EXPECT_EQ (rig.view().getFailureText(), juce::String (PMSaveAs::saveFailureText()));
    EXPECT_GT (failureInk (rig.view(), failureLine()), 20);   // drawn, not only set
    juce::MemoryBlock after;
    ASSERT_TRUE (file.loadFileAsData (after));
    EXPECT_EQ (after, original);
    const auto shot = gui::snapshot (rig.view());
    testassets::writeShot (shot, "browser-save-failed.png");

    // The next action clears the message; a save that works shows none.
    rig.clickSave();
    EXPECT_TRUE (rig.view().getFailureText().isEmpty());
    EXPECT_EQ (failureInk (rig.view(), failureLine()), 0);
    EXPECT_EQ (rig.parameters(), rig.presetValues (userBank, 0));
}

TEST (PresetBrowser, SaveAsFromAFactoryPresetLandsInTheUserBankHighlighted)
{
    BrowserRig rig (twoUserPresets());
    rig.clickBarName();
    rig.clickBankRow (2);
    rig.clickPresetRow (1);
    ASSERT_EQ (where (rig.library()->currentPreset()), "2:1:Music Box");
    const auto values = rig.parameters();

    rig.clickSaveAs();
    auto& form = rig.view().getSaveAs();
    ASSERT_TRUE (isChildOf (form, rig.view()));
    EXPECT_EQ (form.getNameField().getText(), "Music Box");
    testassets::writeShot (gui::snapshot (rig.view()), "browser-save-as.png");

    rig.clickFormSave();
    EXPECT_FALSE (isChildOf (form, rig.view()));
    const auto file = rig.userFolder().getChildFile ("Music Box.tovimbrapreset");
    ASSERT_TRUE (file.existsAsFile());
    EXPECT_EQ (file.getSize(), 140);
    EXPECT_EQ (where (rig.library()->currentPreset()), "6:1:Music Box");
    EXPECT_EQ (rig.view().getCurrentBank(), userBank);
    EXPECT_EQ (rows (rig.view().getBankList()), "LEADS,KEYS,BELLS,PADS,PLUCKS,BASS,User Presets*");
    EXPECT_EQ (rows (rig.view().getPresetList()), "Mine,Music Box*,Other");
    EXPECT_EQ (rig.presetValues (userBank, 1), values);
    EXPECT_EQ (barNameColour (rig.bar()), "valid");
    EXPECT_TRUE (saveEnabled (rig.view()));
}

TEST (PresetBrowser, SaveAsWithTheKeyboardAndOverwrite)
{
    BrowserRig rig (twoUserPresets());
    rig.clickBarName();
    rig.clickSaveAs();
    auto& form = rig.view().getSaveAs();
    rig.clickFormField();
    ASSERT_TRUE (form.getNameField().hasKeyboardFocus (false));

    // Select all, type a name that exists: Overwrite shows, and Return does nothing.
    rig.selectAll();
    rig.type ("Other");
    EXPECT_TRUE (form.getOverwriteButton().isVisible());
    rig.key (juce::KeyPress::returnKey);
    EXPECT_TRUE (isChildOf (form, rig.view()));

    // Overwrite replaces Other with the current sound.
    rig.clickFormSave();
    EXPECT_FALSE (isChildOf (form, rig.view()));
    EXPECT_EQ (rig.presetValues (userBank, 1), rig.parameters());
    EXPECT_EQ (where (rig.library()->currentPreset()), "6:1:Other");

    // Return saves a new name; Escape cancels.
    rig.clickSaveAs();
    rig.enterName ("Keyed");
    rig.key (juce::KeyPress::returnKey);
    EXPECT_FALSE (isChildOf (form, rig.view()));
    EXPECT_TRUE (rig.userFolder().getChildFile ("Keyed.tovimbrapreset").existsAsFile());

    rig.clickSaveAs();
    rig.clickFormField();
    rig.type ("x");
    rig.key (juce::KeyPress::escapeKey);
    EXPECT_FALSE (isChildOf (form, rig.view()));
    EXPECT_FALSE (form.holdsState());
    EXPECT_EQ (rig.library()->presetsOfBank (userBank).size(), 3);
}

TEST (PresetBrowser, ARefusedOrFailedSaveAsKeepsTheFormOpenAndSaysSo)
{
    BrowserRig rig (twoUserPresets());
    rig.clickBarName();
    const auto listedBefore = rows (rig.view().getPresetList());
    rig.clickSaveAs();
    auto& form = rig.view().getSaveAs();

    // A name the library refuses (it would leave the user folder), then a
    // write that fails (a folder in the way of the new file).
    rig.enterName ("a/b");
    rig.clickFormSave();
    EXPECT_TRUE (isChildOf (form, rig.view()));
    EXPECT_TRUE (form.isShowingSaveFailure());
    EXPECT_TRUE (form.holdsState());
    testassets::writeShot (gui::snapshot (rig.view()), "browser-save-as-failed.png");

    const auto blocked = rig.userFolder().getChildFile ("Blocked.tovimbrapreset");
    ASSERT_TRUE (blocked.getChildFile ("inside").create());
    rig.enterName ("Blocked");
    rig.clickFormSave();
    EXPECT_TRUE (isChildOf (form, rig.view()));
    EXPECT_TRUE (form.isShowingSaveFailure());
    EXPECT_TRUE (blocked.isDirectory());
    EXPECT_EQ (where (rig.library()->currentPreset()), "0:0:INIT");
    EXPECT_EQ (rows (rig.view().getPresetList()), listedBefore);

    // A good name then saves with the block the form still holds.
    rig.enterName ("Fine");
    rig.clickFormSave();
    EXPECT_FALSE (isChildOf (form, rig.view()));
    EXPECT_EQ (rig.userFolder().getChildFile ("Fine.tovimbrapreset").getSize(), 140);
    EXPECT_EQ (where (rig.library()->currentPreset()), "6:0:Fine");
}

// File names are limited to 255 bytes of UTF-8 here (the name and
// ".tovimbrapreset"): every name within it saves from the form, is listed and
// loads back under itself; a longer one keeps the form open and says so.
TEST (PresetBrowser, SaveAsTakesEveryNameWhoseFileNameIsLegalAndSaysSoOfOneThatIsNot)
{
    BrowserRig rig;
    rig.clickBarName();
    auto& form = rig.view().getSaveAs();

    struct Case { int fileNameBytes; int characterBytes; bool saved; };
    const Case cases[] = {
        { 254, 1, true }, { 255, 1, true }, { 256, 1, false },
        { 254, 2, true }, { 255, 2, true }, { 256, 2, false },
        { 254, 3, true }, { 255, 3, true }, { 256, 3, false },
    };
    struct Saved { juce::String name; Values values; };
    std::vector<Saved> saved;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.fileNameBytes << " bytes, characters of " << c.characterBytes);
        const auto name = presetfixtures::nameForFileNameBytes (c.fileNameBytes, c.characterBytes);
        ASSERT_EQ ((int) (name + ".tovimbrapreset").getNumBytesAsUTF8(), c.fileNameBytes);
        rig.processor->getParameters()[0]->setValueNotifyingHost ((float) c.fileNameBytes / 1000.0f + (float) c.characterBytes / 10.0f);
        const auto filesBefore = rig.userFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories);

        rig.clickSaveAs();
        rig.enterName (name);
        ASSERT_EQ (form.getNameField().getText(), name);
        EXPECT_EQ (failureInk (form, formMessageArea (form)), 0);
        rig.clickFormSave();

        if (c.saved)
        {
            EXPECT_FALSE (isChildOf (form, rig.view()));
            const auto current = rig.library()->currentPreset();
            EXPECT_TRUE (current.valid);
            EXPECT_EQ (current.bankIndex, userBank);
            EXPECT_EQ (current.name, name);
            auto* row = rig.view().getPresetList().getItem (current.index);
            ASSERT_NE (row, nullptr);
            EXPECT_EQ (row->getName(), name);
            EXPECT_TRUE (row->isSelected());
            saved.push_back ({ name, rig.parameters() });
        }
        else
        {
            EXPECT_TRUE (isChildOf (form, rig.view()));
            EXPECT_TRUE (form.holdsState());
            EXPECT_GT (failureInk (form, formMessageArea (form)), 20);
            rig.clickFormCancel();
            EXPECT_FALSE (isChildOf (form, rig.view()));
        }
        EXPECT_EQ (rig.userFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories),
                   filesBefore + (c.saved ? 1 : 0));
    }

    // Each loads back from its row with its own sound and name.
    ASSERT_EQ (rig.library()->presetsOfBank (userBank).size(), 6);
    for (const auto& preset : rig.library()->presetsOfBank (userBank))
    {
        const auto match = std::find_if (saved.begin(), saved.end(), [&] (const Saved& s) { return s.name == preset.name; });
        ASSERT_NE (match, saved.end());
        rig.clickBankRow (0);
        rig.clickPresetRow (0);
        rig.clickBankRow (userBank);
        rig.clickPresetRow (preset.index);
        EXPECT_EQ (rig.library()->currentPreset().name, match->name);
        EXPECT_EQ (rig.parameters(), match->values);
    }
}

TEST (PresetBrowser, ANameDifferingInCaseOnlyNeverReplacesTheOtherPreset)
{
    BrowserRig rig ({ { "Mine", distinctValues (0.02f) } });
    rig.clickBarName();
    rig.processor->getParameters()[0]->setValueNotifyingHost (0.25f);
    const auto sound = rig.parameters();

    rig.clickSaveAs();
    auto& form = rig.view().getSaveAs();
    rig.enterName ("mine");
    EXPECT_FALSE (form.getOverwriteButton().isVisible());   // a new name: Save, not Overwrite
    rig.clickFormSave();

    const auto presets = rig.library()->presetsOfBank (userBank);
    juce::StringArray names;
    for (const auto& p : presets)
        names.add (p.name);
    if (isChildOf (form, rig.view()))
    {
        // A file system that folds case refused it: nothing was replaced.
        EXPECT_EQ (names.joinIntoString (","), "Mine");
    }
    else
    {
        EXPECT_EQ (names.joinIntoString (","), "Mine,mine");
        EXPECT_EQ (where (rig.library()->currentPreset()), "6:1:mine");
        EXPECT_EQ (rig.presetValues (userBank, 1), sound);
    }
    EXPECT_EQ (rig.presetValues (userBank, 0), distinctValues (0.02f));
}

//==============================================================================
TEST (PresetBrowser, DeleteAfterConfirmingRemovesTheFileAndTheRow)
{
    BrowserRig rig (twoUserPresets());
    rig.clickBarName();
    rig.clickBankRow (userBank);
    ASSERT_EQ (rows (rig.view().getPresetList()), "Mine,Other");
    const auto other = rig.userFolder().getChildFile ("Other.tovimbrapreset");

    // Cancel leaves everything.
    rig.clickTrash (1);
    auto& dialogue = rig.view().getDialogue();
    ASSERT_TRUE (isChildOf (dialogue, rig.view()));
    testassets::writeShot (gui::snapshot (rig.view()), "browser-delete-dialogue.png");
    rig.clickDialogueCancel();
    EXPECT_FALSE (isChildOf (dialogue, rig.view()));
    EXPECT_TRUE (other.existsAsFile());

    rig.clickTrash (1);
    rig.clickDelete();
    EXPECT_FALSE (isChildOf (dialogue, rig.view()));
    EXPECT_FALSE (other.exists());
    EXPECT_EQ (rows (rig.view().getPresetList()), "Mine");

    // Factory rows carry no delete icon: a click there loads the row instead.
    rig.clickBankRow (0);
    rig.clickTrash (1);
    EXPECT_FALSE (isChildOf (dialogue, rig.view()));
}

//==============================================================================
TEST (PresetBrowser, ClosingWithTheVeilAtEveryStageLeavesNothingBehind)
{
    // Run under the address sanitizer: the state block the form holds is
    // freed exactly once whichever way the form goes.
    BrowserRig rig (twoUserPresets());
    auto& view = rig.view();
    auto& form = view.getSaveAs();
    auto& dialogue = view.getDialogue();

    for (int stage = 0; stage < 5; ++stage)
    {
        rig.clickBarName();
        ASSERT_TRUE (view.isOpen());
        switch (stage)
        {
            case 0: break;
            case 1: rig.clickSaveAs(); ASSERT_TRUE (form.holdsState()); break;
            case 2:
                rig.clickSaveAs();
                rig.enterName ("a/b");
                rig.clickFormSave();   // refused: the form keeps its block
                ASSERT_TRUE (form.holdsState());
                break;
            case 3: rig.clickBankRow (userBank); rig.clickTrash (0); ASSERT_TRUE (isChildOf (dialogue, view)); break;
            case 4: rig.clickSaveAs(); rig.clickFormCancel(); rig.clickSaveAs(); break;
            default: break;
        }
        rig.clickVeil();
        EXPECT_FALSE (view.isOpen()) << stage;
        EXPECT_FALSE (form.holdsState()) << stage;
        EXPECT_EQ (form.getParentComponent(), nullptr) << stage;
        EXPECT_EQ (dialogue.getParentComponent(), nullptr) << stage;
    }

    // Reopened, the browser shows no form.
    rig.clickBarName();
    EXPECT_EQ (form.getParentComponent(), nullptr);
    EXPECT_EQ (rig.library()->presetsOfBank (userBank).size(), 2);

    // The editor may go while the form is open and holds a block.
    rig.clickSaveAs();
    ASSERT_TRUE (form.holdsState());
}

TEST (PresetBrowser, WithoutTheStartUpPresetNothingIsListedUntilTheFirstRefresh)
{
    // No factory banks: the start-up preset LEADS / INIT is not found.
    BrowserRig rig ({ { "Mine", distinctValues (0.02f) } }, { 1024, 335 }, false, false);
    const auto current = rig.library()->currentPreset();
    ASSERT_FALSE (current.valid);
    EXPECT_EQ (current.name, "INIT");
    EXPECT_EQ (rig.view().getCurrentBank(), -1);
    EXPECT_EQ (rig.view().getPresetList().getNumItems(), 0);
    EXPECT_EQ (rows (rig.view().getBankList()), "User Presets*");
    EXPECT_EQ (barNameColour (rig.bar()), "invalid");

    rig.controller->refresh();
    EXPECT_EQ (rig.view().getCurrentBank(), 0);
    EXPECT_EQ (rows (rig.view().getPresetList()), "Mine");
    EXPECT_EQ (rig.bar().getPreset().name, "INIT");
    EXPECT_EQ (barNameColour (rig.bar()), "invalid");
}

TEST (PresetBrowser, CompactLayoutBankClicksKeepTheBankListWhereItWasAndStepsGoToItsTop)
{
    BrowserRig rig ({}, { 570, 177 });
    auto& view = rig.view();
    ASSERT_TRUE (rig.controller->loadPreset (0, 5));
    ASSERT_TRUE (rig.library()->selectPreset (0, 5));
    rig.controller->refresh();

    rig.clickBarName();
    auto& banks = view.getBankScroll();
    ASSERT_EQ (banks.getHeight(), 76);
    banks.setViewPosition (0, 92);   // the bottom of seven rows
    ASSERT_EQ (banks.getViewPositionY(), 92);
    rig.clickBankRow (5);
    EXPECT_EQ (view.getCurrentBank(), 5);
    EXPECT_EQ (banks.getViewPositionY(), 92);
    EXPECT_EQ (view.getPresetScroll().getViewPositionY(), 0);
    testassets::writeShot (gui::snapshot (*rig.editor), "browser-compact-scrolled.png");

    rig.clickVeil();
    rig.clickNext();   // LEADS' last preset to KEYS' first
    EXPECT_EQ (where (rig.library()->currentPreset()), "1:0:Electric Piano");
    EXPECT_EQ (view.getCurrentBank(), 1);
    EXPECT_EQ (banks.getViewPositionY(), 0);
}
