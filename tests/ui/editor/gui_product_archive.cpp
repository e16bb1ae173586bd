// What the product editor makes of what it finds at its archive's place: only
// a regular file (or a link to one) gives the artwork; anything else leaves
// the plain drawing, and opening the editor never waits for it.

#include "GuiTestRig.h"
#include "NamedPipes.h"
#include "ProductEditorFixture.h"

#include <functional>
#include <unistd.h>

using namespace producttest;

namespace
{
constexpr juce::uint32 plainFill = 0xffd3e6f2;   // the product's background fill

#if ! JUCE_WINDOWS
TEST_F (ProductEditor, OnlyARegularFileAtTheArchivesPlaceGivesTheArtworkAndOpeningNeverWaits)
{
    const auto place = appData.productFolder().getChildFile ("appdata/Assets.tva");
    const auto archiveCopy = appData.getRoot().getChildFile ("elsewhere/Assets.tva");
    archiveCopy.getParentDirectory().createDirectory();
    ASSERT_TRUE (place.copyFileTo (archiveCopy));

    // The plain drawing: what the editor shows with no archive at all.
    ASSERT_TRUE (place.deleteFile());
    juce::Image plain;
    {
        TovimbraAudioProcessorEditor editor (*processor);
        plain = gui::snapshot (editor);
    }
    // Where the carrier pad's plate and the title lie, only the fill shows.
    ASSERT_EQ (plain.getPixelAt (140, 60).getARGB(), plainFill);
    ASSERT_EQ (plain.getPixelAt (930, 16).getARGB(), plainFill);

    struct Case
    {
        const char* what;
        std::function<bool()> makePlace;
        bool artwork;
    };
    const Case cases[] = {
        { "a named pipe", [&] { return makeFifo (place); }, false },
        { "a folder", [&] { return place.createDirectory().wasOk(); }, false },
        { "a link to the archive", [&] {
              return ::symlink (archiveCopy.getFullPathName().toRawUTF8(), place.getFullPathName().toRawUTF8()) == 0; },
          true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ASSERT_TRUE (place.deleteRecursively());
        ASSERT_TRUE (c.makePlace());

        std::unique_ptr<TovimbraAudioProcessorEditor> editor;
        EXPECT_TRUE (finishesWithoutAWriter (place, [&] { editor = std::make_unique<TovimbraAudioProcessorEditor> (*processor); }));
        ASSERT_NE (editor, nullptr);
        EXPECT_EQ (editor->getArchive().isOpen(), c.artwork);
        const auto image = gui::snapshot (*editor);
        EXPECT_EQ (gui::sameImage (image, plain), ! c.artwork);
        EXPECT_EQ (image.getPixelAt (140, 60).getARGB() != plainFill, c.artwork);
    }
}
#endif
}
