#pragma once

#include "ui/browser/PMSimpleButton.h"

#include <memory>
#include <vector>

// What a row of a PMList reports to its list.
class PMListItemDelegate
{
public:
    virtual ~PMListItemDelegate() = default;
    virtual void itemClicked (int index) = 0;
    virtual void itemOptionClicked (int index) = 0;
};

// A list of 24-pixel rows, one of them highlighted, each optionally with a
// delete icon; "[EMPTY]" while it has no rows. Scrolled by a PMScrollableList.
class PMList : public juce::Component,
               public PMListItemDelegate
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void listItemClicked (int listId, int index) = 0;
        virtual void listItemOptionClicked (int listId, int index) = 0;
    };

    // One row.
    class Item : public juce::Component,
                 public PMSimpleButton::Delegate
    {
    public:
        // Sets the list font's height to 13 and keeps a copy of it.
        Item (const juce::String& name, int index, bool hasOption, bool selected, PMListItemDelegate* delegate,
              juce::Font& listFont);
        ~Item() override;

        const juce::String& getName() const noexcept { return name; }
        int getIndex() const noexcept { return index; }
        bool hasOptionButton() const noexcept { return hasOption; }
        bool isSelected() const noexcept { return selected; }
        bool isPressed() const noexcept { return pressed; }
        const juce::Font& getFont() const noexcept { return font; }
        PMSimpleButton& getOptionButton() noexcept { return optionButton; }
        void setSelected (bool shouldBeSelected);

        void mouseDown (const juce::MouseEvent& e) override;
        void mouseUp (const juce::MouseEvent& e) override;
        void paint (juce::Graphics& g) override;
        void resized() override;
        void simpleButtonClicked (PMSimpleButton* button) override;

    private:
        int listY() const;

        juce::Font font;
        int listYAtMouseDown = 0;   // the list's y in its viewport: minus the scroll position
        bool pressed = false;
        PMListItemDelegate* delegate;
        PMSimpleButton optionButton;
        juce::String name;
        int index;                  // reported on a click: the bank's or preset's index
        bool hasOption;
        bool selected;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Item)
    };

    // Every row's height; the list is as tall as its rows at least.
    static constexpr int rowHeight = 24;

    PMList (Delegate* delegate, int listId);
    ~PMList() override;

    // Appends a row; the owner lays the rows out afterwards (resized).
    void addItem (const juce::String& name, int index, bool hasOption, bool selected);
    void clear();
    // Highlights the rows reporting this index, and only those (-1: none).
    void setSelectedIndex (int index);

    int getNumItems() const noexcept { return (int) items.size(); }
    Item* getItem (int row) const noexcept;
    int getListId() const noexcept { return listId; }
    const juce::Font& getFont() const noexcept { return font; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void itemClicked (int index) override;
    void itemOptionClicked (int index) override;

private:
    juce::Font font;
    int listId;
    Delegate* delegate;
    std::vector<std::unique_ptr<Item>> items;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PMList)
};
