// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/browser/PMChooserWindow.h"

namespace juce
{
// JUCE's own dialogs stay above any always-on-top window of the plug-in; so does this one.
bool juce_areThereAnyAlwaysOnTopWindows();
}

namespace
{
// The chooser's size when it opens, before the user resizes it within the window's resize limits.
constexpr int defaultWidth = 600, defaultHeight = 500;
// Shared by Content and Question, so the window's buttons and a question's buttons are the same
// height.
constexpr int buttonHeight = 26;
} // namespace

//==============================================================================
// The window's content, laid out as JUCE's chooser lays out its own: the
// title above the browser, New Folder on the left and Cancel and the action
// button on the right below it.
class PMChooserWindow::Content : public juce::Component
{
public:
    // The action button takes its text from the browser's action verb; Return triggers it and
    // Escape triggers Cancel.
    Content (const juce::String& title, juce::FileBrowserComponent& browserToUse)
        : juce::Component (title), browser (browserToUse),
          okButton (browserToUse.getActionVerb()), cancelButton ("Cancel"), newFolderButton ("New Folder")
    {
        addAndMakeVisible (browser);
        addAndMakeVisible (okButton);
        okButton.addShortcut (juce::KeyPress (juce::KeyPress::returnKey));
        addAndMakeVisible (cancelButton);
        cancelButton.addShortcut (juce::KeyPress (juce::KeyPress::escapeKey));
        // Added hidden: selectionChanged shows it only in save mode while the browser's root is a
        // directory.
        addChildComponent (newFolderButton);
    }

    void paint (juce::Graphics& g) override
    {
        // Depends on resized having built the header layout; the strip is inset 6 pixels, matching
        // the width minus 12 the layout was made for.
        header.draw (g, getLocalBounds().reduced (6).removeFromTop ((int) header.getHeight()).toFloat());
    }

    void resized() override
    {
        auto area = getLocalBounds();
        // The header text is made from the component's name, the title passed to the constructor.
        header.createLayout (getLookAndFeel().createFileChooserHeaderText (getName(), {}), (float) getWidth() - 12.0f);
        area.removeFromTop (juce::roundToInt (header.getHeight()) + 10);

        // The browser takes all but a bottom strip of buttonHeight plus 20. For example, with 440
        // pixels left below the header, the browser gets 394 and the 46-pixel strip, less 10 at
        // top and bottom, leaves a 26-high button row.
        browser.setBounds (area.removeFromTop (area.getHeight() - buttonHeight - 20));
        auto buttonArea = area.reduced (16, 10);

        okButton.changeWidthToFitText (buttonHeight);
        // The action button is made 16 pixels wider than its text needs and sits at the row's
        // right end, with Cancel 16 pixels to its left.
        okButton.setBounds (buttonArea.removeFromRight (okButton.getWidth() + 16));
        buttonArea.removeFromRight (16);
        cancelButton.changeWidthToFitText (buttonHeight);
        cancelButton.setBounds (buttonArea.removeFromRight (cancelButton.getWidth()));
        newFolderButton.changeWidthToFitText (buttonHeight);
        // Laid out even while hidden, so it is already in place when selectionChanged shows it.
        newFolderButton.setBounds (buttonArea.removeFromLeft (newFolderButton.getWidth()));

        // The only other child is a question added by PMChooserWindow::ask; resizing the window
        // keeps it covering the whole content.
        for (auto* child : getChildren())
            if (child != &browser && ! isOneOfTheButtons (child))
                child->setBounds (getLocalBounds());   // a question covers it all
    }

    // While a question shows, nothing beneath it takes a key or a click.
    void setControlsEnabled (bool enabled)
    {
        // The browser is disabled too, so neither its list nor its name field reacts beneath a
        // question.
        for (juce::Component* c : { (juce::Component*) &browser, (juce::Component*) &okButton,
                                    (juce::Component*) &cancelButton, (juce::Component*) &newFolderButton })
            c->setEnabled (enabled);
    }

    juce::FileBrowserComponent& browser;
    juce::TextButton okButton, cancelButton, newFolderButton;

private:
    // Rebuilt on each resized for the current width, and drawn by paint.
    juce::TextLayout header;

    bool isOneOfTheButtons (const juce::Component* c) const
    {
        return c == &okButton || c == &cancelButton || c == &newFolderButton;
    }
};

//==============================================================================
// A question inside the window, over its content: a title, a message, an
// optional text field, the confirming button (Return) and Cancel (Escape),
// or only the confirming button for a plain message. It answers once.
class PMChooserWindow::Question : public juce::Component
{
public:
    // answered (confirmed, the field's text)
    Question (const juce::String& title, const juce::String& messageText, const juce::String& confirmText,
              bool withTextField, bool withCancel, std::function<void (bool, const juce::String&)> answeredToUse)
        : confirmButton (confirmText), cancelButton ("Cancel"), answered (std::move (answeredToUse))
    {
        juce::AttributedString s;
        s.setJustification (juce::Justification::centredLeft);
        const auto colour = findColour (juce::AlertWindow::textColourId);
        // The title is bold at 17 and followed by a blank line; the message is at 14, both in the
        // alert window's text colour.
        s.append (title + "\n\n", juce::Font (17.0f, juce::Font::bold), colour);
        s.append (messageText, juce::Font (14.0f), colour);
        text = s;

        addAndMakeVisible (confirmButton);
        confirmButton.addShortcut (juce::KeyPress (juce::KeyPress::returnKey));
        // Return reaches the confirming button through its shortcut, as a click does.
        confirmButton.onClick = [this] { answer (true); };
        // Without Cancel the question is a plain message: it can be answered only by confirming.
        if (withCancel)
        {
            addAndMakeVisible (cancelButton);
            cancelButton.addShortcut (juce::KeyPress (juce::KeyPress::escapeKey));
            cancelButton.onClick = [this] { answer (false); };
        }
        if (withTextField)
        {
            addAndMakeVisible (field);
            // The field answers Return and Escape itself while it has focus, so a single key press
            // may answer twice; answer keeps only the first.
            field.onReturnKey = [this] { answer (true); };
            field.onEscapeKey = [this] { answer (false); };
        }
    }

    // Only a question with a text field takes the keyboard focus here.
    void focusFirst()
    {
        if (field.isVisible())
            field.grabKeyboardFocus();
    }

    void paint (juce::Graphics& g) override
    {
        // Dims the whole content at half opacity before drawing the box over it.
        g.fillAll (juce::Colours::black.withAlpha (0.5f));
        g.setColour (findColour (juce::AlertWindow::backgroundColourId));
        g.fillRect (box);
        g.setColour (findColour (juce::AlertWindow::outlineColourId));
        g.drawRect (box);
        // A word wider than the box (a path without spaces) is cut at its edge.
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (textArea);
        // The layout is drawn at its full height from the top of the text area; the clip cuts
        // whatever runs past the area when the box had to shrink.
        layout.draw (g, textArea.withHeight ((int) std::ceil (layout.getHeight())).toFloat());
    }

    void resized() override
    {
        // As tall as the text needs, as JUCE's alert window is: a long path
        // wraps to several lines. Within the window, the text gives way.
        const int width = juce::jmin (460, getWidth() - 20);
        // The 32 is the 16-pixel inset on each side of the box. In a window 600 wide the box is
        // 460 wide and the text 428; in one 400 wide, 380 and 348.
        layout.createLayout (text, (float) width - 32.0f);
        const int fieldHeight = field.isVisible() ? 24 + 10 : 0;
        // For text 60.2 high with a field: 16 + 61 + 10 + 34 + 26 + 16 = 163 pixels.
        const int wanted = 16 + (int) std::ceil (layout.getHeight()) + 10 + fieldHeight + buttonHeight + 16;
        // Capped at the window's height less 20, so in a short window the text area is what
        // shrinks.
        box = getLocalBounds().withSizeKeepingCentre (width, juce::jmin (wanted, getHeight() - 20));

        auto area = box.reduced (16);
        auto buttons = area.removeFromBottom (buttonHeight);
        confirmButton.changeWidthToFitText (buttonHeight);
        cancelButton.changeWidthToFitText (buttonHeight);
        const int gap = 16;
        // With Cancel shown the row is both buttons and the 16-pixel gap, otherwise the confirming
        // button alone, centred in the bottom strip either way.
        const int total = confirmButton.getWidth() + (cancelButton.isVisible() ? gap + cancelButton.getWidth() : 0);
        auto row = buttons.withSizeKeepingCentre (total, buttonHeight);
        confirmButton.setBounds (row.removeFromLeft (confirmButton.getWidth()));
        row.removeFromLeft (gap);
        cancelButton.setBounds (row);
        area.removeFromBottom (10);
        if (field.isVisible())
        {
            field.setBounds (area.removeFromBottom (24));
            area.removeFromBottom (10);
        }
        // The text takes whatever is left above the field, or above the buttons when there is no
        // field.
        textArea = area;
    }

private:
    // Built once in the constructor; only the layout is remade as the width changes.
    juce::AttributedString text;
    juce::TextLayout layout;
    juce::TextEditor field;
    juce::TextButton confirmButton, cancelButton;
    juce::Rectangle<int> box, textArea;
    // Emptied by the first answer, so later answers are ignored.
    std::function<void (bool, const juce::String&)> answered;

    // A key can reach both the field and a button's shortcut: the first counts.
    void answer (bool confirmed)
    {
        // The callback is moved out and the member nulled before the call, since a moved-from
        // std::function is left in an unspecified state; a second answer then finds it empty.
        if (auto callback = std::move (answered))
        {
            answered = nullptr;
            // Without a visible field this passes the field's text as it stands, which nothing
            // types into.
            callback (confirmed, field.getText());
        }
    }
};

//==============================================================================
// Lies over the blocked component while the chooser is open: a press there
// brings the chooser to the front with a beep instead of reaching what lies
// beneath.
class PMChooserWindow::Cover : public juce::Component,
                               private juce::ComponentListener
{
public:
    Cover (juce::Component& blockedToUse, juce::Component& windowToUse)
        : blocked (&blockedToUse), window (windowToUse)
    {
        // Takes clicks on itself and not on children, of which it has none.
        setInterceptsMouseClicks (true, false);
        setBounds (blockedToUse.getLocalBounds());
        // Added last, so it lies above every child the blocked component already has.
        blockedToUse.addAndMakeVisible (this);
        // Listening keeps the cover the blocked component's size when that is resized.
        blockedToUse.addComponentListener (this);
    }

    ~Cover() override
    {
        // The SafePointer is null if the blocked component was deleted first; then there is
        // nothing to detach from.
        if (blocked != nullptr)
        {
            blocked->removeComponentListener (this);
            blocked->removeChildComponent (this);
        }
    }

    // As JUCE answers a press on a window that a modal one blocks.
    void mouseDown (const juce::MouseEvent&) override
    {
        // Brings the chooser forward and gives it keyboard focus.
        window.toFront (true);
        window.getLookAndFeel().playAlertSound();
    }
    // Empty, so the wheel neither scrolls nor passes on to the blocked component, as JUCE's
    // default handler would.
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override {}

private:
    juce::Component::SafePointer<juce::Component> blocked;
    juce::Component& window;

    // Only a resize matters: the cover always sits at the blocked component's local origin.
    void componentMovedOrResized (juce::Component& c, bool, bool wasResized) override
    {
        if (wasResized)
            setBounds (c.getLocalBounds());
    }
};

//==============================================================================
PMChooserWindow::PMChooserWindow (const juce::String& title, const juce::String& pattern, int browserFlags,
                                  juce::Component* blocked, std::function<void (const juce::File&)> doneToUse)
    : juce::ResizableWindow (title,
                             juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::AlertWindow::backgroundColourId),
                             true),
      warnAboutOverwriting ((browserFlags & juce::FileBrowserComponent::warnAboutOverwriting) != 0),
      filter ((browserFlags & juce::FileBrowserComponent::canSelectFiles) != 0 ? pattern : juce::String(),
              (browserFlags & juce::FileBrowserComponent::canSelectDirectories) != 0 ? "*" : juce::String(), {}),
      browser (browserFlags, juce::File(), &filter, nullptr),
      done (std::move (doneToUse))
{
    // Made after the browser, which Content holds by reference; the members are destroyed in
    // reverse order, so Content goes before the browser too.
    content = std::make_unique<Content> (title, browser);
    content->okButton.onClick = [this] { confirm(); };
    content->cancelButton.onClick = [this] { cancel(); };
    content->newFolderButton.onClick = [this] { askForNewFolder(); };
    // The window does not own the content: the unique_ptr does, which is why the destructor clears
    // the content component first.
    setContentNonOwned (content.get(), false);
    setResizable (true, true);
    setResizeLimits (300, 300, 1200, 1000);
    // Kept above other windows only when some always-on-top window exists, so the chooser does not
    // open behind the plug-in.
    setAlwaysOnTop (juce::juce_areThereAnyAlwaysOnTopWindows());

    browser.addListener (this);
    // Sets the action button's enabled state and the New Folder button's visibility for the
    // browser's starting state; this needs content to exist.
    selectionChanged();

    // Without a component to block, nothing is covered and the chooser only floats beside it.
    if (blocked != nullptr)
        cover = std::make_unique<Cover> (*blocked, *this);

    // Null means centring on the screen, at the default size.
    centreAroundComponent (nullptr, defaultWidth, defaultHeight);
    setVisible (true);
    toFront (true);
    grabKeyboardFocus();
}

PMChooserWindow::~PMChooserWindow()
{
    // Unhooked first so that no browser event reaches selectionChanged while the parts it uses are
    // being torn down.
    browser.removeListener (this);
    // The question is a child of the content and goes before it.
    question.reset();
    cover.reset();
    // The window lets go of the content before the members are destroyed.
    clearContentComponent();
}

bool PMChooserWindow::isAsking() const noexcept
{
    return question != nullptr;
}

void PMChooserWindow::confirm()
{
    // Ignored once the window has answered, while a question is showing, or when the browser holds
    // no valid selection.
    if (done == nullptr || question != nullptr || ! browser.currentFileIsValid())
        return;

    const auto file = browser.getSelectedFile (0);
    // A save over an existing file asks first, when the flags asked for the warning; the answer
    // then comes only from Overwrite.
    if (warnAboutOverwriting && browser.isSaveMode() && file.exists())
    {
        ask ("File already exists",
             "There's already a file called: " + file.getFullPathName() + "\n\nAre you sure you want to overwrite it?",
             "Overwrite", false, [this, file] (const juce::String&) { finish (file); });
        return;
    }
    // Every other case answers with the selected file at once.
    finish (file);
}

void PMChooserWindow::cancel()
{
    // An empty File is the answer for a cancelled choice.
    finish (juce::File());
}

void PMChooserWindow::userTriedToCloseWindow()
{
    // The window's close button acts as Cancel.
    cancel();
}

void PMChooserWindow::ask (const juce::String& title, const juce::String& message, const juce::String& confirmText,
                           bool withTextField, std::function<void (const juce::String&)> confirmed)
{
    // Only one question shows at a time: a new one replaces any other.
    closeQuestion();
    // A null confirmed callback makes a plain message with no Cancel button, as the folder failure
    // notice is.
    const bool withCancel = confirmed != nullptr;
    // The question's answer is handled later, when the window may already be deleted; the
    // SafePointer is checked first.
    juce::Component::SafePointer<PMChooserWindow> self (this);
    question = std::make_unique<Question> (title, message, confirmText, withTextField, withCancel,
                                           [self, confirmed] (bool yes, const juce::String& text)
    {
        // After the click: the question goes, and with it the button clicked.
        juce::MessageManager::callAsync ([self, confirmed, yes, text]
        {
            if (self == nullptr)
                return;
            // Closing first means a confirmed callback may open another question, as the
            // new-folder failure does.
            self->closeQuestion();
            if (yes && confirmed)
                confirmed (text);
        });
    });

    // The controls are disabled before the question is shown, so no key or click can reach them
    // while it covers them.
    content->setControlsEnabled (false);
    content->addAndMakeVisible (*question);
    // Sized to the whole content now; Content::resized keeps it so afterwards.
    question->setBounds (content->getLocalBounds());
    question->focusFirst();
}

void PMChooserWindow::closeQuestion()
{
    // Called by ask on every question, so it must do nothing when none is showing.
    if (question == nullptr)
        return;
    question.reset();
    content->setControlsEnabled (true);
    // Needed because setControlsEnabled turned the action button back on regardless of whether the
    // selection is valid.
    selectionChanged();
}

void PMChooserWindow::askForNewFolder()
{
    // The new folder is created in the folder the browser is showing.
    const auto parent = browser.getRoot();
    if (! parent.isDirectory())
        return;

    ask ("New Folder", "Please enter the name for the folder", "Create Folder", true,
         [this, parent] (const juce::String& typed)
         {
             // Characters not allowed in a file name are removed; a name left empty creates
             // nothing and says nothing.
             const auto name = juce::File::createLegalFileName (typed);
             if (name.isEmpty())
                 return;
             // On failure a plain message with only OK is shown; the browser is refreshed either
             // way.
             if (! parent.getChildFile (name).createDirectory())
                 ask ("New Folder", "Couldn't create the folder!", "OK", false, nullptr);
             browser.refresh();
         });
}

void PMChooserWindow::finish (const juce::File& result)
{
    // A second finish, say a cancel after a confirm, does nothing.
    if (done == nullptr)
        return;

    // Gone from the screen at once; the window leaves the desktop and answers
    // once this click's handling is over, unless it is deleted before.
    auto answer = std::move (done);
    // Nulled explicitly, since a moved-from std::function is in an unspecified state and done is
    // what marks the window as answered.
    done = nullptr;
    question.reset();
    // Taking the cover away gives the blocked component its presses back at once.
    cover.reset();
    setVisible (false);

    juce::Component::SafePointer<PMChooserWindow> self (this);
    // The callback travels inside the lambda, not the window, so it survives if it deletes the
    // window; it is the last step for that reason.
    juce::MessageManager::callAsync ([self, result, answer = std::move (answer)]
    {
        if (self == nullptr)
            return;
        self->removeFromDesktop();
        answer (result);
    });
}

//==============================================================================
void PMChooserWindow::selectionChanged()
{
    // The action button is usable only with no question showing and a valid file selected.
    content->okButton.setEnabled (question == nullptr && browser.currentFileIsValid());
    // New Folder shows only in save mode and only while the browser's root is a directory.
    content->newFolderButton.setVisible (browser.isSaveMode() && browser.getRoot().isDirectory());
}

void PMChooserWindow::fileDoubleClicked (const juce::File&)
{
    // As the action button: Return in the name box or a double-click on a file.
    selectionChanged();
    // Goes through the button's click, so a double-click confirms exactly as the button does,
    // including the overwrite question.
    content->okButton.triggerClick();
}

void PMChooserWindow::browserRootChanged (const juce::File&)
{
    // A new root can change whether New Folder shows and whether the selection is valid.
    selectionChanged();
}
