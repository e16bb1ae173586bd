// The save-as form and the delete confirmation, laid over a stand-in browser
// in a real window; keys reach the name field through the window's peer.
#include "BrowserTestSupport.h"
#include "ui/browser/PMImages.h"
#include "ui/browser/PMModalDialogue.h"
#include "ui/browser/PMSaveAs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace browsertest;

namespace
{
// Builds a fresh 124-byte block with every byte set to fill. Tests compare what was saved or kept
// against a second call with the same fill, so equal contents mean the form passed on and kept the
// exact bytes show was given.
std::unique_ptr<juce::MemoryBlock> stateBlock (juce::uint8 fill = 0x5a)
{
    auto block = std::make_unique<juce::MemoryBlock> (124);
    block->fillWith (fill);
    return block;
}

// What the browser view does for the form, with a library that can refuse.
struct SaveAsOwner : PMSaveAs::Delegate
{
    // The component the form is added to. closeSaveAs removes form from it, so both pointers must
    // be set before any close can happen; the SaveAsRig constructor sets them.
    juce::Component* host = nullptr;
    PMSaveAs* form = nullptr;
    // Names presetNameExists reports as taken. The comparison is case-sensitive, so "mine", "MINE"
    // and "Mine " count as new names and only "Mine" shows Overwrite.
    juce::StringArray existing { "Mine", "Xyz", "Bright Pad" };
    // When false, savePreset still records the call but returns false without closing, which
    // drives the form's failure path.
    bool saveSucceeds = true;
    // Counts closeSaveAs calls, whether they come from Cancel, from Escape or from a successful
    // save.
    int closes = 0;
    struct Save
    {
        int bank;
        juce::String name;
        juce::MemoryBlock state;
    };
    // Every savePreset call in order, refused ones included, each with its own copy of the block
    // as it was passed.
    std::vector<Save> saves;

    // The bank argument is ignored, so a name counts as taken in every bank.
    bool presetNameExists (int, const juce::String& name) override { return existing.contains (name, false); }
    // Detaching the form is what isOpen checks, so a close is visible to the tests without any
    // flag of its own.
    void closeSaveAs() override
    {
        ++closes;
        host->removeChildComponent (form);
    }
    // Records the call before anything else, so refused saves are counted too. A successful save
    // closes the form itself, so one accepted save raises closes by one and detaches the form.
    bool savePreset (int bank, const juce::String& name, const juce::MemoryBlock& state) override
    {
        saves.push_back ({ bank, name, state });
        // The library writes a header into the block it is given: its own copy.
        juce::MemoryBlock written (state);
        written.insert ("Merk", 4, 0);
        // A refusal returns before closeSaveAs, leaving the form attached and still holding its
        // block.
        if (! saveSucceeds)
            return false;
        closeSaveAs();
        return true;
    }
};

// The forms cover the wide browser (322 x 325) inside its frame.
struct SaveAsRig
{
    // A plain component at the wide browser's size, which the form is added to and removed from.
    juce::Component browser;
    SaveAsOwner owner;
    // Declared after owner, so the delegate exists when the form is built and outlives it when the
    // rig is destroyed.
    PMSaveAs form { &owner };

    SaveAsRig()
    {
        // At 322 x 325, the form's bounds of 296 x 299 at (13, 13) leave a 13-pixel margin on
        // every side (322 - 296 = 26 = 2 x 13).
        browser.setSize (322, 325);
        owner.host = &browser;
        owner.form = &form;
        form.setBounds (13, 13, 296, 299);
    }

    // Each call hands the form a new block from stateBlock. Showing alone does not attach the
    // form: the rig adds it here, and only closeSaveAs removes it.
    void open (const juce::String& name, int bank = 4)
    {
        form.show (bank, preset (name, true, false, 0, 3), stateBlock());
        browser.addAndMakeVisible (form);
    }

    // "Open" means attached to the browser; visibility is not checked.
    bool isOpen() const { return form.getParentComponent() == &browser; }

    // Gives the name field the keyboard focus by a click at its right end,
    // then types; the field reports its changes asynchronously.
    void type (gui::MouseDriver& mouse, const std::vector<juce::KeyPress>& keys)
    {
        auto& field = form.getNameField();
        // The click at x = width - 4 lands after the text, so typed characters append. The "X"
        // plus 'y' giving "Xy" check depends on that.
        mouse.click ({ (float) field.getWidth() - 4.0f, 12.0f }, &field);
        // Without focus the keys would go nowhere and every later check would fail for the wrong
        // reason, so the helper stops the test here.
        ASSERT_TRUE (field.hasKeyboardFocus (false));
        for (const auto& key : keys)
            mouse.key (key);
        // Lets the field's queued change reports arrive before the caller checks the buttons.
        gui::pumpMessages (20);
    }

    juce::Image shot() { return gui::snapshot (form); }
};

// Builds a key press with the character as both its key code and its text, with no modifiers.
juce::KeyPress character (juce::juce_wchar c) { return juce::KeyPress ((int) c, juce::ModifierKeys(), c); }
const juce::KeyPress backspace (juce::KeyPress::backspaceKey);
const juce::KeyPress returnKey (juce::KeyPress::returnKey);
const juce::KeyPress escapeKey (juce::KeyPress::escapeKey);

// The three button states the form can be in.
enum class Shown { saveDisabled, saveEnabled, overwrite };

// Checks the rules that hold in every state: Cancel is visible and enabled, exactly one of Save
// and Overwrite is visible, and a visible Overwrite is enabled while Save is not. It returns the
// state it finds.
Shown buttonsShown (PMSaveAs& form)
{
    auto& save = form.getSaveButton();
    auto& overwrite = form.getOverwriteButton();
    EXPECT_TRUE (form.getCancelButton().isVisible());
    EXPECT_TRUE (form.getCancelButton().isButtonEnabled());
    // Save and Overwrite have the same bounds, so exactly one of them may be visible at a time.
    EXPECT_NE (save.isVisible(), overwrite.isVisible());
    if (overwrite.isVisible())
    {
        EXPECT_TRUE (overwrite.isButtonEnabled());
        EXPECT_FALSE (save.isButtonEnabled());
        return Shown::overwrite;
    }
    return save.isButtonEnabled() ? Shown::saveEnabled : Shown::saveDisabled;
}

TEST (PMSaveAs, LayoutOverTheWideBrowser)
{
    SaveAsRig rig;
    // The field spans x 48 to 248. Save and Overwrite end at 248 too (192 + 56), and Cancel ends
    // at 184, 8 pixels before them. The button row starts at 168, 4 pixels below the field (140 +
    // 24).
    EXPECT_EQ (rig.form.getNameField().getBounds(), juce::Rectangle<int> (48, 140, 200, 24));
    EXPECT_EQ (rig.form.getSaveButton().getBounds(), juce::Rectangle<int> (192, 168, 56, 24));
    EXPECT_EQ (rig.form.getOverwriteButton().getBounds(), juce::Rectangle<int> (192, 168, 56, 24));
    EXPECT_EQ (rig.form.getCancelButton().getBounds(), juce::Rectangle<int> (136, 168, 48, 24));

    // The field is added last, so it sits above the buttons in the z-order.
    ASSERT_EQ (rig.form.getNumChildComponents(), 4);
    EXPECT_EQ (rig.form.getChildComponent (0), &rig.form.getCancelButton());
    EXPECT_EQ (rig.form.getChildComponent (1), &rig.form.getSaveButton());
    EXPECT_EQ (rig.form.getChildComponent (2), &rig.form.getOverwriteButton());
    EXPECT_EQ (rig.form.getChildComponent (3), &rig.form.getNameField());

    const auto font = rig.form.getNameField().getFont();
    EXPECT_EQ (font.getTypefaceName(), "Overpass");
    EXPECT_EQ (font.getTypefaceStyle(), "Regular");
    EXPECT_FLOAT_EQ (font.getHeight(), 18.0f);
    EXPECT_EQ (rig.form.getNameField().findColour (juce::TextEditor::textColourId).getARGB(), 0xff3d3d3du);

    // The veil, the box and the field's light ground.
    rig.open ("Pad");
    const auto shot = rig.shot();
    // (5, 5) lies outside the box, inside the 13-pixel margin covered only by the veil.
    EXPECT_EQ (shot.getPixelAt (5, 5).getARGB(), 0xaa000000u);
    EXPECT_EQ (shot.getPixelAt (220, 128).getARGB(), 0xff333333u);
    EXPECT_EQ (shot.getPixelAt (200, 150).getARGB(), 0xffeeeeeeu);
}

TEST (PMSaveAs, ShowTakesTheBlockAndProposesTheName)
{
    // Names under two characters disable Save, and only an exact-case match of an existing name
    // shows Overwrite.
    const struct { const char* name; Shown shown; } cases[] = {
        { "", Shown::saveDisabled },
        { "X", Shown::saveDisabled },
        { "Xy", Shown::saveEnabled },
        { "Mine", Shown::overwrite },
        { "mine", Shown::saveEnabled },   // differs only in case: a new name
        { "MINE", Shown::saveEnabled },
        { "Mine ", Shown::saveEnabled },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SaveAsRig rig;
        rig.open (c.name, 7);
        EXPECT_TRUE (rig.form.holdsState());
        EXPECT_EQ (rig.form.getBank(), 7);
        EXPECT_EQ (rig.form.getNameField().getText(), c.name);
        EXPECT_EQ (buttonsShown (rig.form), c.shown);
        // Showing the form does not move the keyboard focus to the field.
        EXPECT_FALSE (rig.form.getNameField().hasKeyboardFocus (false));
    }
}

TEST (PMSaveAs, ButtonsFollowTheNameAsItIsTyped)
{
    SaveAsRig rig;
    rig.open ("X");
    gui::TestWindow window (rig.browser);
    gui::MouseDriver mouse (window);

    EXPECT_EQ (buttonsShown (rig.form), Shown::saveDisabled);
    testassets::writeShot (rig.shot(), "pm_save_as_one_character.png");
    // The face in Save's place (Save and Overwrite share it).
    const auto facesShown = [&rig] (PMImages::Id id) {
        // Compares against whichever of Save and Overwrite is visible, since they occupy the same
        // place.
        auto& button = rig.form.getOverwriteButton().isVisible() ? rig.form.getOverwriteButton() : rig.form.getSaveButton();
        // Passes only when the button's pixels match the named 56 x 24 face exactly.
        return differenceFromFace (gui::snapshot (button), button.getLocalBounds(), PMImages::get (id), { 0, 0, 56, 24 }) == 0;
    };
    EXPECT_TRUE (facesShown (PMImages::formSaveDisabled));

    rig.type (mouse, { character ('y') });
    EXPECT_EQ (rig.form.getNameField().getText(), "Xy");
    EXPECT_EQ (buttonsShown (rig.form), Shown::saveEnabled);
    EXPECT_TRUE (facesShown (PMImages::formSaveNormal));
    testassets::writeShot (rig.shot(), "pm_save_as_new_name.png");

    // Appending 'z' makes "Xyz", which presetNameExists reports as taken.
    rig.type (mouse, { character ('z') });   // "Xyz" is in the bank
    EXPECT_EQ (buttonsShown (rig.form), Shown::overwrite);
    EXPECT_TRUE (facesShown (PMImages::overwriteNormal));
    testassets::writeShot (rig.shot(), "pm_save_as_existing_name.png");

    // Each backspace removes one character: "Xy" is a new name again, then "X" is too short.
    rig.type (mouse, { backspace });
    EXPECT_EQ (buttonsShown (rig.form), Shown::saveEnabled);
    rig.type (mouse, { backspace });
    EXPECT_EQ (rig.form.getNameField().getText(), "X");
    EXPECT_EQ (buttonsShown (rig.form), Shown::saveDisabled);

    // Pressing Cancel and releasing it at (-10, -10), outside the button, is not a click, so the
    // form stays open.
    mouse.press (gui::centreOf (rig.form.getCancelButton()), &rig.form.getCancelButton());
    testassets::writeShot (rig.shot(), "pm_save_as_cancel_pressed.png");
    mouse.release ({ -10, -10 }, &rig.form.getCancelButton());
    EXPECT_TRUE (rig.isOpen());
}

TEST (PMSaveAs, ReturnSavesANewNameButNeverOverwritesNorSavesOneCharacter)
{
    // A null saved means Return must not save. In that case the form stays open and keeps its
    // block.
    const struct { const char* what; const char* shownName; std::vector<juce::KeyPress> keys; const char* saved; } cases[] = {
        { "new name", "Pad", { returnKey }, "Pad" },
        { "new name typed", "Pa", { character ('d'), returnKey }, "Pad" },
        { "existing name: Overwrite shown", "Mine", { returnKey }, nullptr },
        { "typed into an existing name", "Xy", { character ('z'), returnKey }, nullptr },
        { "one character", "P", { returnKey }, nullptr },
        { "emptied", "Pa", { backspace, backspace, returnKey }, nullptr },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        SaveAsRig rig;
        rig.open (c.shownName, 4);
        gui::TestWindow window (rig.browser);
        gui::MouseDriver mouse (window);
        rig.type (mouse, c.keys);

        if (c.saved == nullptr)
        {
            EXPECT_TRUE (rig.owner.saves.empty());
            EXPECT_TRUE (rig.isOpen());
            EXPECT_TRUE (rig.form.holdsState());
            continue;
        }
        ASSERT_EQ (rig.owner.saves.size(), 1u);
        EXPECT_EQ (rig.owner.saves[0].name, c.saved);
        EXPECT_EQ (rig.owner.saves[0].bank, 4);
        // The owner received a copy equal to a fresh stateBlock, so the bytes arrived unchanged.
        EXPECT_EQ (rig.owner.saves[0].state, *stateBlock());
        EXPECT_FALSE (rig.isOpen());
        // Once the save succeeds, the form has released its block.
        EXPECT_FALSE (rig.form.holdsState());   // freed once saved
    }
}

TEST (PMSaveAs, EscapeCancelsAndFreesTheBlock)
{
    // Escape closes the form whichever button state it was in: Save enabled, Overwrite shown, or
    // Save disabled.
    for (const char* name : { "Pad", "Mine", "X" })
    {
        SCOPED_TRACE (name);
        SaveAsRig rig;
        rig.open (name);
        gui::TestWindow window (rig.browser);
        gui::MouseDriver mouse (window);
        rig.type (mouse, { escapeKey });
        EXPECT_EQ (rig.owner.closes, 1);
        EXPECT_FALSE (rig.isOpen());
        EXPECT_FALSE (rig.form.holdsState());
        EXPECT_TRUE (rig.owner.saves.empty());
    }
}

TEST (PMSaveAs, ButtonsSaveOverwriteAndCancel)
{
    {
        SaveAsRig rig;
        rig.open ("Mine");
        gui::TestWindow window (rig.browser);
        gui::MouseDriver mouse (window);
        auto& overwrite = rig.form.getOverwriteButton();
        mouse.press (gui::centreOf (overwrite), &overwrite);
        testassets::writeShot (rig.shot(), "pm_save_as_overwrite_pressed.png");
        // Releasing on Overwrite commits the save under the existing name, which then closes the
        // form and frees its block.
        mouse.release (gui::centreOf (overwrite), &overwrite);
        ASSERT_EQ (rig.owner.saves.size(), 1u);
        EXPECT_EQ (rig.owner.saves[0].name, "Mine");
        EXPECT_FALSE (rig.form.holdsState());
    }
    {
        SaveAsRig rig;
        // Same letters as a taken name, but a different case, so the visible button is Save.
        rig.open ("mine");
        gui::TestWindow window (rig.browser);
        gui::MouseDriver mouse (window);
        mouse.click (gui::centreOf (rig.form.getSaveButton()), &rig.form.getSaveButton());
        ASSERT_EQ (rig.owner.saves.size(), 1u);
        EXPECT_EQ (rig.owner.saves[0].name, "mine");
    }
    {
        SaveAsRig rig;
        rig.open ("Pad");
        gui::TestWindow window (rig.browser);
        gui::MouseDriver mouse (window);
        mouse.click (gui::centreOf (rig.form.getCancelButton()), &rig.form.getCancelButton());
        EXPECT_EQ (rig.owner.closes, 1);
        EXPECT_TRUE (rig.owner.saves.empty());
        EXPECT_FALSE (rig.form.holdsState());
    }
    {
        // A disabled Save ignores the click.
        SaveAsRig rig;
        // With one character Save is disabled, so the click must reach neither the owner nor a
        // close.
        rig.open ("P");
        gui::TestWindow window (rig.browser);
        gui::MouseDriver mouse (window);
        mouse.click (gui::centreOf (rig.form.getSaveButton()), &rig.form.getSaveButton());
        EXPECT_TRUE (rig.owner.saves.empty());
        EXPECT_TRUE (rig.isOpen());
    }
}

TEST (PMSaveAs, AFailedSaveKeepsTheFormOpenSaysSoAndKeepsTheBlockIntact)
{
    SaveAsRig rig;
    rig.owner.saveSucceeds = false;
    rig.open ("Pad");
    gui::TestWindow window (rig.browser);
    gui::MouseDriver mouse (window);

    // A strip on the button row, x 48 to 132, ending 4 pixels before Cancel at 136. The failure
    // message is drawn here.
    const juce::Rectangle<int> messageArea (48, 168, 84, 24);
    EXPECT_EQ (countPixels (rig.shot(), messageArea, isFailureInk), 0);

    rig.type (mouse, { returnKey });
    ASSERT_EQ (rig.owner.saves.size(), 1u);
    EXPECT_TRUE (rig.isOpen());
    EXPECT_EQ (rig.owner.closes, 0);
    EXPECT_TRUE (rig.form.holdsState());
    // The owner inserted a header into its own copy, and the form's block still equals a fresh
    // one.
    EXPECT_EQ (*rig.form.getState(), *stateBlock());
    EXPECT_TRUE (rig.form.isShowingSaveFailure());
    EXPECT_GT (countPixels (rig.shot(), messageArea, isFailureInk), 20);
    testassets::writeShot (rig.shot(), "pm_save_as_failed.png");

    // The same name again: still refused, still said.
    mouse.click (gui::centreOf (rig.form.getSaveButton()), &rig.form.getSaveButton());
    // A second refusal is recorded like the first, and the message stays.
    ASSERT_EQ (rig.owner.saves.size(), 2u);
    EXPECT_TRUE (rig.form.isShowingSaveFailure());

    // Another name clears the message; this time the library takes it, with the
    // very bytes the form was given.
    rig.type (mouse, { character ('2') });
    // Typing '2' makes "Pad2", and any edit clears the failure message.
    EXPECT_FALSE (rig.form.isShowingSaveFailure());
    EXPECT_EQ (countPixels (rig.shot(), messageArea, isFailureInk), 0);
    rig.owner.saveSucceeds = true;
    rig.type (mouse, { returnKey });
    ASSERT_EQ (rig.owner.saves.size(), 3u);
    EXPECT_EQ (rig.owner.saves[2].name, "Pad2");
    EXPECT_EQ (rig.owner.saves[2].state, *stateBlock());
    EXPECT_FALSE (rig.isOpen());
    EXPECT_FALSE (rig.form.holdsState());

    // Shown again: no message left over.
    rig.open ("Other");
    // A new show starts without the earlier failure message.
    EXPECT_FALSE (rig.form.isShowingSaveFailure());
}

TEST (PMSaveAs, TheOwnerCanReportAFailureWhenShowingTheForm)
{
    SaveAsRig rig;
    rig.open ("Pad");
    // Called straight after show, before the field's change notice from show has been delivered.
    rig.form.showSaveFailure();
    gui::pumpMessages (20);   // the field's change notice from show arrives now
    // The notice that show queued does not clear a failure reported after it.
    EXPECT_TRUE (rig.form.isShowingSaveFailure());
}

TEST (PMSaveAs, TwoReturnsQueuedSaveOnce)
{
    SaveAsRig rig;
    rig.open ("Pad");
    gui::TestWindow window (rig.browser);
    gui::MouseDriver mouse (window);
    // Both Returns are queued before messages are pumped. The first save closes the form and frees
    // its block, so the second finds nothing to save.
    rig.type (mouse, { returnKey, returnKey });
    EXPECT_EQ (rig.owner.saves.size(), 1u);
    EXPECT_FALSE (rig.form.holdsState());
}

TEST (PMSaveAs, TheBlockIsFreedExactlyOnceWhicheverPathsMeet)
{
    // The browser closing beneath the form frees the block; the form's own
    // Cancel, Escape and destructor afterwards find nothing left to free.
    {
        SaveAsRig rig;
        rig.open ("Pad");
        gui::TestWindow window (rig.browser);
        gui::MouseDriver mouse (window);
        // Frees the block as the browser does when it closes beneath the form. Cancel afterwards
        // still closes the form once.
        rig.form.discardState();
        EXPECT_FALSE (rig.form.holdsState());
        mouse.click (gui::centreOf (rig.form.getCancelButton()), &rig.form.getCancelButton());
        EXPECT_EQ (rig.owner.closes, 1);
    }
    {
        SaveAsRig rig;
        rig.open ("Pad");
        gui::TestWindow window (rig.browser);
        gui::MouseDriver mouse (window);
        auto& field = rig.form.getNameField();
        // Gives the field focus so that Escape reaches the form.
        mouse.click ({ 150, 12 }, &field);
        rig.form.discardState();
        mouse.key (escapeKey);
        gui::pumpMessages (20);
        // A second discard after everything else has run is harmless.
        rig.form.discardState();
        EXPECT_FALSE (rig.form.holdsState());
    }
    {
        // Save with nothing to save does not call the owner.
        SaveAsRig rig;
        rig.open ("Pad");
        rig.form.discardState();
        gui::TestWindow window (rig.browser);
        gui::MouseDriver mouse (window);
        // With no block held, Save does not call savePreset.
        mouse.click (gui::centreOf (rig.form.getSaveButton()), &rig.form.getSaveButton());
        EXPECT_TRUE (rig.owner.saves.empty());
    }
    {
        // Shown twice: the first block goes; destroyed while holding one: it goes.
        SaveAsRig rig;
        rig.open ("Pad");
        // The second show replaces the first block and holds a new one. The rig's destructor
        // releases it.
        rig.open ("Pad");
        EXPECT_TRUE (rig.form.holdsState());
    }
}

//==============================================================================
struct DialogueOwner : PMModalDialogue::Delegate
{
    // Each confirmation recorded as { action, bank, preset }.
    std::vector<std::vector<int>> confirmations;
    void dialogueConfirmed (int action, int bank, int preset) override { confirmations.push_back ({ action, bank, preset }); }
};

struct DialogueRig
{
    struct Beneath : juce::Component
    {
        int presses = 0;
        // Counts presses that reach the browser's content, so the veil test can tell whether the
        // dialogue absorbed them.
        void mouseDown (const juce::MouseEvent&) override { ++presses; }
        // An opaque known colour beneath the dialogue lets the veil's darkening be measured.
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff1e1e1e)); }
    };

    juce::Component browser;
    Beneath beneath;
    DialogueOwner owner;
    // Given the browser, the dialogue adds itself to it on show and removes itself when either
    // button closes it.
    PMModalDialogue dialogue { &browser, &owner };

    DialogueRig()
    {
        browser.setSize (322, 325);
        browser.addAndMakeVisible (beneath);
        // Covers the whole browser, so any press the dialogue does not take lands on Beneath.
        beneath.setBounds (browser.getLocalBounds());
        dialogue.setBounds (13, 13, 296, 299);
    }

    bool isOpen() const { return dialogue.getParentComponent() == &browser; }
};

TEST (PMModalDialogue, ShowPutsItOnTopWithItsTwoLines)
{
    DialogueRig rig;
    EXPECT_FALSE (rig.isOpen());
    rig.dialogue.show ("Delete preset?", "Bright Pad", 3, 5);
    ASSERT_TRUE (rig.isOpen());
    // The last child is the topmost.
    EXPECT_EQ (rig.browser.getChildComponent (rig.browser.getNumChildComponents() - 1), &rig.dialogue);
    EXPECT_TRUE (rig.dialogue.isVisible());
    EXPECT_EQ (rig.dialogue.getTitleLabel().getText(), "Delete preset?");
    EXPECT_EQ (rig.dialogue.getNameLabel().getText(), "Bright Pad");
    EXPECT_EQ (rig.dialogue.getBank(), 3);
    EXPECT_EQ (rig.dialogue.getPreset(), 5);

    const auto title = rig.dialogue.getTitleLabel().getFont();
    EXPECT_EQ (title.getTypefaceName(), "Overpass");
    EXPECT_EQ (title.getTypefaceStyle(), "Regular");
    EXPECT_FLOAT_EQ (title.getHeight(), 22.0f);
    EXPECT_FLOAT_EQ (rig.dialogue.getNameLabel().getFont().getHeight(), 16.0f);
    EXPECT_EQ (rig.dialogue.getTitleLabel().getJustificationType(), juce::Justification::centred);

    EXPECT_EQ (rig.dialogue.getDeleteButton().getBounds(), juce::Rectangle<int> (215, 175, 48, 24));
    EXPECT_EQ (rig.dialogue.getCancelButton().getBounds(), juce::Rectangle<int> (157, 175, 48, 24));
    EXPECT_EQ (rig.dialogue.getTitleLabel().getBounds(), juce::Rectangle<int> (28, 99, 240, 20));
    EXPECT_EQ (rig.dialogue.getNameLabel().getBounds(), juce::Rectangle<int> (28, 134, 240, 15));

    const auto shot = gui::snapshot (rig.browser);
    const auto veiled = shot.getPixelAt (20, 20);
    EXPECT_EQ (veiled.getAlpha(), 255);
    // The veil at alpha 0xaa over 0x1e leaves 0x1e x (255 - 0xaa) / 255 = 30 x 85 / 255 = 10 for
    // red.
    EXPECT_NEAR (veiled.getRed(), 0x1e * (255 - 0xaa) / 255, 1);
    EXPECT_EQ (shot.getPixelAt (113, 133).getARGB(), 0xff333333u);
    testassets::writeShot (shot, "pm_dialogue.png");

    // Another child added later does not stay above a dialogue shown again.
    juce::Component later;
    // A child added after the dialogue would otherwise be above it.
    rig.browser.addAndMakeVisible (later);
    rig.dialogue.show ("Delete preset?", "Other", 3, 6);
    EXPECT_EQ (rig.browser.getChildComponent (rig.browser.getNumChildComponents() - 1), &rig.dialogue);
    rig.browser.removeChildComponent (&later);
}

TEST (PMModalDialogue, DeleteConfirmsThenBothButtonsCloseIt)
{
    {
        DialogueRig rig;
        rig.dialogue.show ("Delete preset?", "Bright Pad", 3, 5);
        gui::TestWindow window (rig.browser);
        gui::MouseDriver mouse (window);
        auto& del = rig.dialogue.getDeleteButton();
        mouse.press (gui::centreOf (del), &del);
        testassets::writeShot (gui::snapshot (rig.browser), "pm_dialogue_delete_pressed.png");
        mouse.release (gui::centreOf (del), &del);
        // Delete reports action 1 with the bank and preset given to show, then closes.
        EXPECT_EQ (rig.owner.confirmations, (std::vector<std::vector<int>> { { 1, 3, 5 } }));
        EXPECT_FALSE (rig.isOpen());
    }
    {
        DialogueRig rig;
        rig.dialogue.show ("Delete preset?", "Bright Pad", 3, 5);
        gui::TestWindow window (rig.browser);
        gui::MouseDriver mouse (window);
        mouse.click (gui::centreOf (rig.dialogue.getCancelButton()), &rig.dialogue.getCancelButton());
        EXPECT_TRUE (rig.owner.confirmations.empty());
        EXPECT_FALSE (rig.isOpen());

        // Shown again, it works again.
        rig.dialogue.show ("Delete preset?", "Other", 3, 6);
        mouse.click (gui::centreOf (rig.dialogue.getDeleteButton()), &rig.dialogue.getDeleteButton());
        EXPECT_EQ (rig.owner.confirmations, (std::vector<std::vector<int>> { { 1, 3, 6 } }));
    }
}

TEST (PMModalDialogue, ItsVeilTakesThePressesMeantForTheBrowserBeneath)
{
    DialogueRig rig;
    gui::TestWindow window (rig.browser);
    gui::MouseDriver mouse (window);
    // Before the dialogue is shown, a click reaches Beneath.
    mouse.click ({ 30, 30 }, &rig.browser);
    EXPECT_EQ (rig.beneath.presses, 1);

    rig.dialogue.show ("Delete preset?", "Bright Pad", 3, 5);
    // The veil takes this press.
    mouse.click ({ 30, 30 }, &rig.browser);
    mouse.click ({ 160, 140 }, &rig.browser);   // on the box, between the lines
    // Neither press, on the veil or on the box, got through or confirmed anything.
    EXPECT_EQ (rig.beneath.presses, 1);
    EXPECT_TRUE (rig.isOpen());
    EXPECT_TRUE (rig.owner.confirmations.empty());
}
} // namespace
