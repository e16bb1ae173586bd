// Draws every picture of Tovimbra's asset archive, packs them with the three
// Overpass typefaces into "Assets.tva", and writes a contact sheet:
//
//   TovimbraAssetGen --names ui/kit/asset-names.txt --node-modules node_modules
//                    --archive <out>/Assets.tva --contact-sheet <out>/assets-contact-sheet.png
//
// or draws the preset browser's 32 pictures and writes them, with its two
// Overpass typefaces, as a C++ source compiled into the plug-in:
//
//   TovimbraAssetGen --names ui/kit/asset-names.txt --node-modules node_modules
//                    --browser-source <out>/PMCompiledData.cpp

#include "tools/assetgen/ArtPainters.h"
#include "tools/assetgen/AssetArchiveWriter.h"
#include "tools/assetgen/AssetNameTable.h"
#include "tools/assetgen/BinarySource.h"
#include "tools/assetgen/BrowserArt.h"
#include "tools/assetgen/ContactSheet.h"
#include "tools/assetgen/PngEncoder.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>
#include <map>
#include <set>

namespace
{
// Reports on stderr under the tool's name and returns exit status 1, so callers can write return
// fail (...).
int fail (const juce::String& message)
{
    std::cerr << "TovimbraAssetGen: " << message << std::endl;
    return 1;
}

// Encodes with JUCE's PNG writer. An empty vector is the failure signal that callers test.
std::vector<std::uint8_t> encodePng (const juce::Image& image)
{
    juce::MemoryOutputStream out;
    juce::PNGImageFormat png;
    if (! png.writeImageToStream (image, out))
        return {};
    const auto* bytes = static_cast<const std::uint8_t*> (out.getData());
    return { bytes, bytes + out.getDataSize() };
}

// The browser's pictures and typefaces as one C++ source.
int writeBrowserSource (const art::Context& context, const std::map<std::string, juce::MemoryBlock>& fontBytes,
                        const juce::File& target)
{
    std::vector<BinarySourceEntry> entries;
    for (const auto& picture : art::drawBrowserImages (context.typefaces))
    {
        std::string error;
        // This calls the three-argument overload, which takes the picture's PNG colour type and
        // reports an error message.
        auto png = ::encodePng (picture.image, picture.colourType, error);
        if (png.empty())
            return fail ("cannot encode " + picture.name + ": " + error);
        entries.push_back ({ picture.name, std::move (png) });
    }
    // The browser source carries only these two typefaces, under the names the plug-in looks up.
    // at() finds them, because main refuses to continue unless both were loaded under exactly
    // these archive names.
    const std::pair<const char*, const char*> fonts[] = { { "OverpassSemiBold", "fonts/overpass-semibold.ttf" },
                                                          { "OverpassRegular", "fonts/overpass-regular.ttf" } };
    for (const auto& [name, file] : fonts)
    {
        const auto& bytes = fontBytes.at (file);
        const auto* data = static_cast<const std::uint8_t*> (bytes.getData());
        entries.push_back ({ name, { data, data + bytes.getSize() } });
    }

    const auto source = makeBinarySource (entries);
    std::string error;
    // The parent directory is created first, because writeFile only opens a file beside the
    // target.
    target.getParentDirectory().createDirectory();
    if (! assetarchive::writeFile (target.getFullPathName().toStdString(), { source.begin(), source.end() }, error))
        return fail (error);
    std::cout << "TovimbraAssetGen: " << entries.size() << " browser entries -> " << target.getFullPathName() << std::endl;
    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    // JUCE stays initialised for the whole run, since typefaces, images and graphics contexts are
    // created below.
    juce::ScopedJuceInitialiser_GUI juce;

    std::map<juce::String, juce::String> args;
    // Arguments are read as option/value pairs. A final option without a value is dropped, and a
    // repeated option keeps its last value.
    for (int i = 1; i + 1 < argc; i += 2)
        args[argv[i]] = argv[i + 1];
    // Browser mode needs neither an archive nor a contact sheet, so only the first two options are
    // required in that mode.
    const bool browser = args.count ("--browser-source") != 0;
    std::vector<const char*> required = { "--names", "--node-modules" };
    if (! browser)
        required.insert (required.end(), { "--archive", "--contact-sheet" });
    for (const char* option : required)
        if (args.count (option) == 0)
            return fail (juce::String ("missing ") + option
                         + " (usage: --names FILE --node-modules DIR, then --archive FILE --contact-sheet FILE or --browser-source FILE)");

    std::string error;
    // read returns an empty table with a message on any failure, including a table with no
    // entries.
    const auto table = assetnames::read (args["--names"].toStdString(), error);
    if (table.empty())
        return fail (error);

    // The typefaces first: pictures with captions are set in them.
    const juce::File nodeModules (args["--node-modules"]);
    std::map<std::string, juce::MemoryBlock> fontBytes;
    art::Context context;
    std::vector<ContactSheetFont> sheetFonts;
    // Fonts are loaded before any picture is drawn, and are kept both as raw bytes for the outputs
    // and as typefaces for drawing.
    for (const auto& entry : table)
    {
        if (entry.kind != assetnames::Entry::Kind::font)
            continue;
        const juce::File source = nodeModules.getChildFile (entry.fontSource);
        juce::MemoryBlock bytes;
        // An empty file is treated the same as an unreadable one.
        if (! source.loadFileAsData (bytes) || bytes.isEmpty())
            return fail ("cannot read " + source.getFullPathName() + " (run `npm ci` in the source folder)");
        auto typeface = juce::Typeface::createSystemTypefaceFor (bytes.getData(), bytes.getSize());
        // The typeface must report the family and style the table gives, which catches a wrong
        // file at the named path.
        if (typeface == nullptr || typeface->getName() != juce::String (entry.family) || typeface->getStyle() != juce::String (entry.style))
            return fail (source.getFullPathName() + " is not " + entry.family + " " + entry.style);
        // Only these three archive names fill the context's slots. Any other font entry still
        // reaches the contact sheet and the archive.
        if (entry.name == "fonts/overpass-regular.ttf")
            context.typefaces.regular = typeface;
        else if (entry.name == "fonts/overpass-semibold.ttf")
            context.typefaces.semibold = typeface;
        else if (entry.name == "fonts/overpass-mono-semibold.ttf")
            context.typefaces.mono = typeface;
        sheetFonts.push_back ({ entry.name, typeface });
        fontBytes[entry.name] = std::move (bytes);
    }
    // All three typefaces are required in both modes, because both modes' painters set captions in
    // them.
    if (context.typefaces.regular == nullptr || context.typefaces.semibold == nullptr || context.typefaces.mono == nullptr)
        return fail ("the table must name the three Overpass typefaces");

    if (browser)
        return writeBrowserSource (context, fontBytes, juce::File (args["--browser-source"]));

    std::map<std::string, juce::Point<int>> sizes;
    for (const auto& entry : table)
        if (entry.kind == assetnames::Entry::Kind::image)
            sizes[entry.name] = { entry.width, entry.height };
    // The lambda holds a reference to sizes, which lives until main returns. An unknown name
    // yields (0, 0) instead of throwing.
    context.sizeOf = [&sizes] (const std::string& name) { return sizes.count (name) != 0 ? sizes.at (name) : juce::Point<int>(); };

    // The table and the painters must name the same pictures.
    const auto painters = art::makePainters (context);
    // Checking both directions means every image in the table has a painter and every painter has
    // a table entry. As a result, painters.at below cannot throw.
    for (const auto& [name, size] : sizes)
        if (painters.count (name) == 0)
            return fail ("no picture is drawn for " + name);
    for (const auto& [name, painter] : painters)
        if (sizes.count (name) == 0)
            return fail ("a picture is drawn for " + name + ", which the name table does not list");

    std::vector<assetarchive::Item> items;
    std::vector<ContactSheetImage> sheetImages;
    // Items follow table order, so the archive's directory matches the table.
    for (const auto& entry : table)
    {
        assetarchive::Item item;
        item.name = entry.name;
        if (entry.kind == assetnames::Entry::Kind::font)
        {
            const auto& bytes = fontBytes[entry.name];
            const auto* data = static_cast<const std::uint8_t*> (bytes.getData());
            item.data.assign (data, data + bytes.getSize());
        }
        else
        {
            // Each picture is drawn into a cleared ARGB software image at the table's pixel size.
            juce::Image image (juce::Image::ARGB, entry.width, entry.height, true, juce::SoftwareImageType());
            {
                // The Graphics object is destroyed at the end of this block, so drawing is
                // finished before the image is encoded.
                juce::Graphics g (image);
                painters.at (entry.name) (g, (float) entry.width, (float) entry.height);
            }
            item.data = encodePng (image);
            if (item.data.empty())
                return fail ("cannot encode " + entry.name);
            sheetImages.push_back ({ entry.name, image });
        }
        items.push_back (std::move (item));
    }

    // build throws std::invalid_argument or std::length_error; either one is reported and turned
    // into exit status 1.
    try
    {
        const auto archive = assetarchive::build (items);
        const juce::File archiveFile (args["--archive"]);
        archiveFile.getParentDirectory().createDirectory();
        if (! assetarchive::writeFile (archiveFile.getFullPathName().toStdString(), archive, error))
            return fail (error);
        std::cout << "TovimbraAssetGen: " << items.size() << " entries, " << archive.size() << " bytes -> "
                  << archiveFile.getFullPathName() << std::endl;
    }
    catch (const std::exception& e)
    {
        return fail (e.what());
    }

    // The contact sheet is written after the archive. If the sheet fails, the exit status is 1 but
    // the archive has already been written.
    const auto sheet = makeContactSheet (sheetImages, sheetFonts, context.typefaces);
    const auto sheetBytes = encodePng (sheet);
    const juce::File sheetFile (args["--contact-sheet"]);
    sheetFile.getParentDirectory().createDirectory();
    if (sheetBytes.empty() || ! assetarchive::writeFile (sheetFile.getFullPathName().toStdString(), sheetBytes, error))
        return fail ("cannot write the contact sheet " + sheetFile.getFullPathName());
    return 0;
}
