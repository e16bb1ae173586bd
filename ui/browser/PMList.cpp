/*
 * Builds, lays out and paints a stack of clickable rows. Each Item reports a click on itself or on
 * its delete icon to the list through PMListItemDelegate; the list highlights the clicked row and
 * passes both events on, tagged with its listId, to its own Delegate. A click counts only when
 * released on the row, on a row not yet selected, and when the list has not moved 2 pixels or more
 * since the press. The rows are owned by the list's vector and stacked by resized in rowHeight
 * steps.
 */
#include "ui/browser/PMList.h"

#include "ui/browser/PMFonts.h"
#include "ui/browser/PMImages.h"

#include <cstdlib>

PMList::Item::Item (const juce::String& itemName, int itemIndex, bool withOption, bool isSelectedRow,
                    PMListItemDelegate* newDelegate, juce::Font& listFont)
    : delegate (newDelegate), name (itemName), index (itemIndex), hasOption (withOption), selected (isSelectedRow)
{
    listFont.setHeight (13.0f);
    font = listFont;
    if (hasOption)
    {
        optionButton.setImages (PMImages::get (PMImages::trashNormal), PMImages::get (PMImages::trashPressed),
                                PMImages::get (PMImages::trashNormal), this, 18.0f, 18.0f);
        addAndMakeVisible (optionButton);
    }
}

PMList::Item::~Item() = default;

void PMList::Item::setSelected (bool shouldBeSelected)
{
    if (selected == shouldBeSelected)
        return;
    selected = shouldBeSelected;
    repaint();
}

int PMList::Item::listY() const
{
    auto* list = getParentComponent();
    return list != nullptr ? list->getY() : 0;
}

void PMList::Item::mouseDown (const juce::MouseEvent&)
{
    // Kept to compare at release: a drag that scrolls the list moves the list, not the row under
    // the mouse.
    listYAtMouseDown = listY();
    pressed = true;
    repaint();
}

void PMList::Item::mouseUp (const juce::MouseEvent& e)
{
    if (! pressed)
        return;
    pressed = false;

    // A press that scrolled the list is a scroll, not a choice.
    const bool inside = isOnComponent (e, *this);
    // For example, a list at y -40 at the press and -45 at the release differs by 5, so the press
    // is taken as a scroll and nothing is reported.
    const bool scrolled = std::abs (listY() - listYAtMouseDown) >= 2;
    if (inside && ! selected && ! scrolled && delegate != nullptr)
    {
        // The click may re-list, deleting this row.
        juce::Component::SafePointer<Item> self (this);
        // The delegate may clear the list, destroying this row; the SafePointer tells whether any
        // member may still be touched.
        delegate->itemClicked (index);
        if (self == nullptr)
            return;
    }
    repaint();
}

void PMList::Item::paint (juce::Graphics& g)
{
    if (selected)
        g.fillAll (juce::Colour (0xff555555));
    g.setColour (juce::Colour (0xffffffff));
    g.setFont (font);
    g.drawText (name, juce::Rectangle<int> (5, 0, getWidth() - 5, getHeight()), juce::Justification::centredLeft, true);
}

void PMList::Item::resized()
{
    if (hasOption)
        optionButton.setBounds (getWidth() - 20, 0, 20, getHeight());
}

void PMList::Item::simpleButtonClicked (PMSimpleButton*)
{
    if (delegate != nullptr)
        delegate->itemOptionClicked (index);
}

//==============================================================================
PMList::PMList (Delegate* newDelegate, int id)
    : font (PMFonts::createFont (PMFonts::overpassSemiBold)), listId (id), delegate (newDelegate)
{
}

PMList::~PMList()
{
    clear();
}

void PMList::addItem (const juce::String& name, int index, bool hasOption, bool selected)
{
    // Each row keeps this list as its delegate and copies the list's font.
    items.push_back (std::make_unique<Item> (name, index, hasOption, selected, this, font));
    addAndMakeVisible (*items.back());
}

void PMList::clear()
{
    // Rows are taken off the component first so none is left as a child when the vector destroys
    // it.
    for (auto& item : items)
        removeChildComponent (item.get());
    items.clear();
    repaint();
}

void PMList::setSelectedIndex (int index)
{
    for (auto& item : items)
        item->setSelected (item->getIndex() == index);
}

PMList::Item* PMList::getItem (int row) const noexcept
{
    // A row outside 0 to getNumItems() - 1 gives null.
    return row >= 0 && row < (int) items.size() ? items[(size_t) row].get() : nullptr;
}

void PMList::paint (juce::Graphics& g)
{
    // The rows paint themselves; the list draws only its placeholder when it has none.
    if (! items.empty())
        return;
    g.setColour (juce::Colour (0xff202020));
    g.setFont (font);
    g.drawText ("[EMPTY]", getLocalBounds(), juce::Justification::centred, true);
}

void PMList::resized()
{
    for (size_t i = 0; i < items.size(); ++i)
        items[i]->setBounds (0, (int) ((double) i * rowHeight), getWidth(), rowHeight);
    repaint();
}

void PMList::itemClicked (int index)
{
    // The highlight moves before the delegate hears of it, since the delegate may re-list and
    // destroy the clicked row.
    setSelectedIndex (index);
    if (delegate != nullptr)
        delegate->listItemClicked (listId, index);
}

void PMList::itemOptionClicked (int index)
{
    if (delegate != nullptr)
        delegate->listItemOptionClicked (listId, index);
}
