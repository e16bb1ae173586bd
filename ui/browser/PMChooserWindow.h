// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// The file chooser the plug-in opens where the desktop has no chooser of its
// own: JUCE's file browser in a window of its own, laid out as JUCE's chooser
// is, with its questions (replace a file, name a new folder) inside the same
// window. Deleting the window closes everything it opened, and it answers no
// more.
//
// The window and its questions are not modal in JUCE's sense: a host closing
// the editor must find no modal component, or JUCE's VST 2 wrapper keeps the
// editor past the host's window. Instead a transparent cover over the blocked
// component takes its presses and brings the chooser to the front, as JUCE
// does for a modal window. The popup menus of the browser's path box and name
// field are modal, but they never hold up a close: the wrapper dismisses every
// popup menu before it looks for a modal component, and on the message thread
// that ends the menu's modal state at once.
class PMChooserWindow : public juce::ResizableWindow,
                        private juce::FileBrowserListener
{
public:
    // flags: juce::FileBrowserComponent's. done is called once, after the
    // window has gone from the screen: with the chosen file, or with
    // juce::File() when the user cancelled.
    PMChooserWindow (const juce::String& title, const juce::String& pattern, int browserFlags,
                     juce::Component* blocked, std::function<void (const juce::File&)> done);
    ~PMChooserWindow() override;

    juce::FileBrowserComponent& getBrowser() noexcept { return browser; }

    // The confirming button (the browser's action verb) and Cancel; the
    // question's buttons while a question shows.
    void confirm();
    void cancel();

    bool isAsking() const noexcept;

    void userTriedToCloseWindow() override;

private:
    class Content;
    class Question;
    class Cover;

    const bool warnAboutOverwriting;
    juce::WildcardFileFilter filter;
    juce::FileBrowserComponent browser;
    std::unique_ptr<Content> content;
    std::unique_ptr<Question> question;
    std::unique_ptr<Cover> cover;
    std::function<void (const juce::File&)> done;

    void ask (const juce::String& title, const juce::String& message, const juce::String& confirmText,
              bool withTextField, std::function<void (const juce::String&)> confirmed);
    void closeQuestion();
    void askForNewFolder();
    void finish (const juce::File& result);

    // FileBrowserListener
    void selectionChanged() override;
    void fileClicked (const juce::File&, const juce::MouseEvent&) override {}
    void fileDoubleClicked (const juce::File&) override;
    void browserRootChanged (const juce::File&) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PMChooserWindow)
};
