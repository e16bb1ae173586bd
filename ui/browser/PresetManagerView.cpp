// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/browser/PresetManagerView.h"

#include "ui/browser/PMFonts.h"
#include "ui/browser/PMImages.h"

#include <memory>
#include <utility>

namespace
{
// The ids handed to each list, so that listItemClicked and listItemOptionClicked can tell which
// list called.
constexpr int bankListId = 0;
constexpr int presetListId = 1;

// The left column takes 0.4 of the width inside the frame, the right 0.6;
// products computed in double, taken to float, then truncated.
int part (double width, double share, double offset)
{
    // For example, with x = 368: part (x, 0.4, 8) = 155.2 → 155, part (x, 0.4, 36) = 183.2 → 183,
    // and part (x, 0.6, -26) = 194.8 → 194.
    return (int) (float) (width * share + offset);
}
} // namespace

//==============================================================================
PresetManagerView::Background::Background (BackgroundPlateDelegate* delegateToUse)
    : delegate (delegateToUse)
{
}

void PresetManagerView::Background::mouseDown (const juce::MouseEvent&)
{
    // The view passes itself as this delegate, so a press on the veil lands in backgroundClicked.
    delegate->backgroundClicked();
}

void PresetManagerView::Background::paint (juce::Graphics& g)
{
    // Black at 0x99 alpha, so the host shows through dimmed.
    g.fillAll (juce::Colour (0x99000000));
}

//==============================================================================
PresetManagerView::PresetManagerView (PresetLibrary* libraryToUse, juce::Component* hostToUse,
                                      Delegate* delegateToUse, const PMStyle& style)
    : dialogue (this, this),
      saveAs (this),
      delegate (delegateToUse),
      presetBar (this, style),
      background (this),
      bankList (this, bankListId),
      presetList (this, presetListId),
      panel (this),
      library (libraryToUse),
      host (hostToUse)
{
    // Read once so that the bank list highlights the row of the current preset's bank.
    const auto current = library->currentPreset();
    for (const auto& bank : library->banks())
        bankList.addItem (bank.displayName, bank.index, false, bank.index == current.bankIndex);

    // Only the scrollers are added as children; each one holds and shows its list.
    presetScroll.setList (&presetList);
    bankScroll.setList (&bankList);
    addAndMakeVisible (bankScroll);
    addAndMakeVisible (presetScroll);

    bankHeader = PMImages::get (PMImages::bankHeader);
    presetHeader = PMImages::get (PMImages::presetHeader);
    frameTop = PMImages::get (PMImages::frameTop);
    frameLeft = PMImages::get (PMImages::frameLeft);
    frameRight = PMImages::get (PMImages::frameRight);
    frameBottom = PMImages::get (PMImages::frameBottom);
    frameTopLeft = PMImages::get (PMImages::frameTopLeft);
    frameTopRight = PMImages::get (PMImages::frameTopRight);
    frameBottomLeft = PMImages::get (PMImages::frameBottomLeft);
    frameBottomRight = PMImages::get (PMImages::frameBottomRight);
    frameCentre = PMImages::get (PMImages::frameCentre);

    messageFont = PMFonts::createFont (PMFonts::overpassRegular).withHeight (12.0f);

    // Reset so that selectBank sees a change and sets the bank list's selection and size.
    currentBank = -1;
    if (current.valid)
    {
        currentBank = current.bankIndex;
        selectBank (currentBank);
    }
    // Needed even when selectBank already did it: with no valid current preset no bank is listed,
    // but the bar and panel must still be set.
    updatePreset (current);

    // Added last, so the panel sits above the scrollers.
    addAndMakeVisible (panel);
}

PresetManagerView::~PresetManagerView() = default;

//==============================================================================
void PresetManagerView::selectBank (int bank)
{
    // Kept so the preset scroller can be told whether the same bank was listed again.
    const int previous = currentBank;
    if (bank != previous)
    {
        bankList.setSelectedIndex (bank);
        currentBank = bank;
        bankScroll.updateListSize (false);
    }

    const auto presets = library->presetsOfBank (bank);
    const auto current = library->currentPreset();

    // Rebuilt from scratch each time. A row is highlighted only when the current preset lives in
    // this bank: with the current preset at bank 2, index 5, selectBank (1) highlights nothing.
    presetList.clear();
    for (const auto& preset : presets)
        presetList.addItem (preset.name, preset.index, preset.isUserBank,
                            current.valid && bank == current.bankIndex && preset.index == current.index);

    updatePreset (current);
    presetScroll.updateListSize (bank == previous);
    // Called directly because refilling the list may leave its bounds unchanged, and then juce
    // would not call resized.
    presetList.resized();
}

void PresetManagerView::updatePreset (const PresetInfo& preset)
{
    presetBar.setPreset (preset);
    panel.setPreset (preset);
}

void PresetManagerView::showCurrentPreset()
{
    updatePreset (library->currentPreset());
    // -1 clears the preset list's highlight.
    presetList.setSelectedIndex (-1);
}

int PresetManagerView::currentPresetRow() const
{
    const auto current = library->currentPreset();
    // With the current preset at bank 1, index 3: a listed bank of 1 gives 3, a listed bank of 0
    // gives -1.
    return current.valid && current.bankIndex == currentBank ? current.index : -1;
}

bool PresetManagerView::isOpen() const
{
    return host != nullptr && getParentComponent() == host;
}

//==============================================================================
void PresetManagerView::openBrowser()
{
    if (host == nullptr)
        return;
    // The veil is sized to the host and raised first, then the view goes above it. Raising in the
    // other order would hide the browser under the veil.
    background.setBounds (host->getLocalBounds());
    host->addAndMakeVisible (background);
    background.toFront (false);
    host->addAndMakeVisible (this);
    toFront (false);
}

void PresetManagerView::nextPreset()
{
    stepTo (library->presetAfterCurrent());
}

void PresetManagerView::previousPreset()
{
    stepTo (library->presetBeforeCurrent());
}

void PresetManagerView::stepTo (const PresetInfo& target)
{
    // The library's current preset moves only with a preset that loaded, so the
    // bar, the panel, the lists and the library always tell the same story.
    if (! target.valid || ! delegate->loadPreset (target.bankIndex, target.index))
        return;
    // Selected only after the load succeeded, then the bank is listed so that the row highlight
    // and the bar follow.
    library->selectPreset (target.bankIndex, target.index);
    selectBank (target.bankIndex);
}

bool PresetManagerView::hasNextPreset()
{
    return library->hasNextPreset();
}

bool PresetManagerView::hasPreviousPreset()
{
    const auto current = library->currentPreset();
    // Bank 0, index 0 has nothing before it; bank 1, index 0 does, from an earlier bank. An
    // invalid current preset gives false.
    return current.valid && (current.bankIndex > 0 || current.index > 0);
}

//==============================================================================
void PresetManagerView::backgroundClicked()
{
    // Dropped so that a later overwrite confirmation cannot run a replace that was asked for
    // before the browser closed.
    pendingReplace = nullptr;
    saveAs.discardState();
    removeChildComponent (&saveAs);
    removeChildComponent (&dialogue);
    setSaveFailure (false);
    if (host != nullptr)
    {
        // The view leaves before the veil, the reverse of openBrowser.
        host->removeChildComponent (this);
        host->removeChildComponent (&background);
    }
}

//==============================================================================
void PresetManagerView::listItemClicked (int listId, int index)
{
    setSaveFailure (false);
    if (listId == bankListId)
    {
        // selectBank resizes the bank list, which can move the view. The position is restored so
        // that the clicked row stays where it was.
        const int y = bankScroll.getViewPositionY();
        selectBank (index);
        bankScroll.setViewPosition (0, y);
        return;
    }

    // currentBank is the listed bank, which may differ from the library's current bank.
    if (delegate->loadPreset (currentBank, index))
    {
        library->selectPreset (currentBank, index);
        updatePreset (library->currentPreset());
    }
    else
    {
        // The list highlighted the row already; it goes back to the preset
        // that is still current.
        presetList.setSelectedIndex (currentPresetRow());
    }
}

void PresetManagerView::listItemOptionClicked (int listId, int index)
{
    // Only preset rows carry the delete option; options on bank rows are ignored.
    if (listId != presetListId)
        return;
    setSaveFailure (false);
    // The bank and index travel with the dialogue and come back in dialogueConfirmed, so a later
    // change of the listed bank does not change what is deleted.
    dialogue.show ("Delete preset?", library->presetName (currentBank, index), currentBank, index);
}

void PresetManagerView::dialogueConfirmed (int action, int bank, int preset)
{
    // std::exchange clears pendingReplace before the call, so the replace runs once, and a new
    // question asked from inside it keeps its own callback.
    if (action == PMModalDialogue::deleteAction)
        delegate->deletePreset (bank, preset);
    else if (action == PMModalDialogue::overwriteAction && pendingReplace != nullptr)
        std::exchange (pendingReplace, nullptr)();
}

void PresetManagerView::askToReplace (const juce::String& fileName, std::function<void()> replace)
{
    // The question must be seen to be answered.
    openBrowser();
    // Stored before the dialogue shows. Bank and preset are -1 because this question is not about
    // a listed preset.
    pendingReplace = std::move (replace);
    dialogue.show ("Replace file?", fileName, -1, -1, PMModalDialogue::overwriteAction);
}

void PresetManagerView::showExportFailure()
{
    openBrowser();
    showFailure (exportFailureText());
}

//==============================================================================
void PresetManagerView::saveAsClicked()
{
    setSaveFailure (false);
    const auto current = library->currentPreset();
    // The state block may be null; the unique_ptr takes the ownership the Delegate contract gives
    // the caller. The form targets the user bank.
    saveAs.show (library->userBankIndex(), current, std::unique_ptr<juce::MemoryBlock> (delegate->getCurrentState()));
    addAndMakeVisible (saveAs);
    saveAs.toFront (false);
}

void PresetManagerView::saveClicked()
{
    const auto current = library->currentPreset();
    const std::unique_ptr<juce::MemoryBlock> state (delegate->getCurrentState());
    // Overwrites the current preset under its own name and bank. A null state or a refused write
    // shows the failure line, and a success clears it.
    setSaveFailure (state == nullptr || ! library->savePreset (*state, current.name, current.bankIndex));
}

void PresetManagerView::loadClicked()
{
    // Clears any leftover save failure so it does not stand beside what the import does.
    setSaveFailure (false);
    delegate->importPreset();
}

void PresetManagerView::exportClicked()
{
    setSaveFailure (false);
    delegate->exportPreset();
}

//==============================================================================
bool PresetManagerView::presetNameExists (int bank, const juce::String& name)
{
    // Exact, case-sensitive comparison of names.
    for (const auto& preset : library->presetsOfBank (bank))
        if (preset.name == name)
            return true;
    return false;
}

void PresetManagerView::closeSaveAs()
{
    removeChildComponent (&saveAs);
}

bool PresetManagerView::savePreset (int bank, const juce::String& name, const juce::MemoryBlock& state)
{
    // A refused name or a failed write keeps the form open; it says so itself.
    if (! library->savePreset (state, name, bank))
        return false;
    closeSaveAs();
    // The bank saved to is listed, so the new preset appears.
    selectBank (bank);
    return true;
}

//==============================================================================
void PresetManagerView::setSaveFailure (bool failed)
{
    // An empty text clears the line.
    showFailure (failed ? PMSaveAs::saveFailureText() : juce::String());
}

void PresetManagerView::showFailure (const juce::String& text)
{
    // Unchanged text costs no repaint; for example, clearing an already empty line does nothing.
    if (text == failureText)
        return;
    failureText = text;
    repaint (failureArea());
}

// For a 400 × 300 view this is { 19, 280, 362, 14 }.
juce::Rectangle<int> PresetManagerView::failureArea() const
{
    // Below the lists, on the frame's lower edge.
    return { 19, getHeight() - 20, getWidth() - 38, 14 };
}

void PresetManagerView::paint (juce::Graphics& g)
{
    const float w = (float) getWidth();
    const float h = (float) getHeight();

    auto draw = [&g] (const juce::Image& image, float x, float y, float width, float height)
    {
        if (image.isValid())
            g.drawImage (image, { x, y, width, height }, juce::RectanglePlacement::stretchToFit);
    };

    // A nine-piece frame: 16-pixel corners at their size, with the edges and centre stretched
    // between them. At w = 400 the top edge runs from x 16 for 368 pixels.
    draw (frameTopLeft, 0, 0, 16, 16);
    draw (frameTop, 16, 0, w - 32, 16);
    draw (frameTopRight, w - 16, 0, 16, 16);
    draw (frameRight, w - 16, 16, 16, h - 32);
    draw (frameBottomRight, w - 16, h - 16, 16, 16);
    draw (frameBottom, 16, h - 16, w - 32, 16);
    draw (frameBottomLeft, 0, h - 16, 16, 16);
    draw (frameLeft, 0, 16, 16, h - 32);
    draw (frameCentre, 16, 16, w - 32, h - 32);

    // Header bar under the panel: round at the top, square at the bottom.
    g.setColour (juce::Colour (0xff141414));
    juce::Path header;
    // Narrow views cap the radius at half the width; for example, w = 26 gives 1.
    const float corner = juce::jmin (2.0f, (w - 24) / 2);
    // The panel, placed at (23, 20, w - 45, 24) in resized, lies inside this 12-to-52 bar.
    header.addRoundedRectangle (12, 12, w - 24, 40, corner, corner, true, true, false, false);
    g.fillPath (header);

    // The same inner width as x in resized, but kept in float. At w = 400 the preset plate starts
    // at 183.2, while its scroller starts at 183.
    const float x = w - 32;
    const float presetColumn = x * 0.4f + 36;
    draw (bankHeader, 19, 60, 41, 7);
    draw (presetHeader, presetColumn, 60, 30, 7);

    g.setColour (juce::Colour (0xff2b2b2b));
    // Each plate starts at y 70, one pixel above its scroller, and is 2 pixels wider than the
    // column part () gives.
    g.fillRoundedRectangle (19, 70, x * 0.4f + 8 + 2, h - 91, 2);
    g.fillRoundedRectangle (presetColumn, 70, x * 0.6f - 26 + 2, h - 91, 2);

    if (failureText.isNotEmpty())
    {
        g.setColour (PMSaveAs::saveFailureColour());
        g.setFont (messageFont);
        g.drawText (failureText, failureArea(), juce::Justification::centred, true);
    }
}

void PresetManagerView::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    const double x = w - 32;

    // The veil follows the host's size on each layout of the view.
    if (host != nullptr)
        background.setBounds (host->getLocalBounds());
    panel.setBounds (23, 20, w - 45, 24);
    // For a 400 × 300 view: bank list (19, 71, 155, 209), preset list (183, 71, 194, 209).
    bankScroll.setBounds (19, 71, part (x, 0.4, 8), h - 91);
    presetScroll.setBounds (part (x, 0.4, 36), 71, part (x, 0.6, -26), h - 91);
    // The save-as form and the dialogue share one area, inset 13 pixels, covering the panel and
    // both lists.
    saveAs.setBounds (13, 13, w - 26, h - 26);
    dialogue.setBounds (13, 13, w - 26, h - 26);
}
