/*
 * Builds one large ARGB picture in two passes. First the image thumbnails are laid out in wrapping
 * rows to learn how tall the sheet must be. Then the thumbnails, one sample line per typeface and
 * a block of previews are painted onto it. The previews look pictures up by name in a map, and
 * every drawing helper skips an invalid image, so a missing name leaves a gap rather than stopping
 * the run. The preview block reports where it ended, and the sheet is cropped to that height
 * before it is returned.
 */
#include "tools/assetgen/ContactSheet.h"

#include <map>

namespace
{
constexpr int sheetWidth = 1800;
constexpr int margin = 24;
// Wider pictures are shrunk to this width with their proportions kept: one 840 pixels wide is
// shown at half size. Narrower pictures are shown at their own size.
constexpr int maxCellImageWidth = 420;

using ImageMap = std::map<std::string, juce::Image>;

// A name not in the map yields a null, invalid image, which every drawing helper below treats as
// nothing to draw.
juce::Image find (const ImageMap& images, const std::string& name)
{
    const auto it = images.find (name);
    return it != images.end() ? it->second : juce::Image();
}

// Stretches to fill the area exactly and ignores the picture's proportions, so callers pass the
// size they want.
void drawWhole (juce::Graphics& g, const juce::Image& image, juce::Rectangle<float> area)
{
    if (image.isValid())
        g.drawImage (image, area, juce::RectanglePlacement::stretchToFit);
}

// A zero or negative size on either side is skipped. This happens for the middle bands when the
// target is narrower or shorter than its two corners together.
void drawPiece (juce::Graphics& g, const juce::Image& source, juce::Rectangle<int> piece, juce::Rectangle<float> area)
{
    if (! piece.isEmpty() && ! area.isEmpty())
        drawWhole (g, source.getClippedImage (piece), area);
}

// The panel rule: thirds, corners k x k with k = width / 3, pixels unscaled.
void drawThirds (juce::Graphics& g, const juce::Image& src, juce::Rectangle<float> r)
{
    if (! src.isValid())
        return;
    // Source corners are a third of the picture each way. The edges come from two-pixel strips
    // around the middle row or column, stretched along the side, and the centre is one flat colour
    // sampled from the middle pixel. For a 60 x 60 picture, c = d = 20: each corner is a 20 x 20
    // piece drawn 20 wide, the top edge is columns 29 and 30 stretched to W - 40, and the fill
    // colour comes from pixel (30, 30).
    const int a = src.getWidth(), b = src.getHeight(), c = a / 3, d = b / 3;
    const float k = (float) c, X = r.getX(), Y = r.getY(), W = r.getWidth(), H = r.getHeight();
    drawPiece (g, src, { 0, 0, c, d }, { X, Y, k, k });
    drawPiece (g, src, { a / 2 - 1, 0, 2, d }, { X + k, Y, W - 2 * k, k });
    drawPiece (g, src, { 2 * c, 0, c, d }, { X + W - k, Y, k, k });
    drawPiece (g, src, { 2 * c, b / 2 - 1, c, 2 }, { X + W - k, Y + k, k, H - 2 * k });
    drawPiece (g, src, { 2 * c, 2 * d, c, d }, { X + W - k, Y + H - k, k, k });
    drawPiece (g, src, { a / 2 - 1, 2 * d, 2, d }, { X + k, Y + H - k, W - 2 * k, k });
    drawPiece (g, src, { 0, 2 * d, c, d }, { X, Y + H - k, k, k });
    drawPiece (g, src, { 0, b / 2 - 2, c, 2 }, { X, Y + k, k, H - 2 * k });
    g.setColour (src.getPixelAt (a / 2, b / 2));
    g.fillRect (juce::Rectangle<float> (X + k, Y + k, W - 2 * k, H - 2 * k));
}

// The popup rule: halves, corners a x a with a = width / 2.
void drawHalves (juce::Graphics& g, const juce::Image& src, juce::Rectangle<float> r)
{
    if (! src.isValid())
        return;
    // Corners are the picture's four quadrants, so the source has no middle band, and the edges
    // are two-pixel strips across the halfway lines. For a 40 x 40 picture, a = b = 20: the
    // top-right corner is the 20 x 20 piece at (20, 0), the top edge is columns 19 and 20
    // stretched to W - 40, and the centre colour comes from pixel (20, 20).
    const int a = src.getWidth() / 2, b = src.getHeight() / 2;
    const float c = (float) a, X = r.getX(), Y = r.getY(), W = r.getWidth(), H = r.getHeight();
    drawPiece (g, src, { 0, 0, a, b }, { X, Y, c, c });
    drawPiece (g, src, { a - 1, 0, 2, b }, { X + c, Y, W - 2 * c, c });
    drawPiece (g, src, { a, 0, a, b }, { X + W - c, Y, c, c });
    drawPiece (g, src, { a, b - 1, a, 2 }, { X + W - c, Y + c, c, H - 2 * c });
    drawPiece (g, src, { a, b, a, b }, { X + W - c, Y + H - c, c, c });
    drawPiece (g, src, { a - 1, b, 2, b }, { X + c, Y + H - c, W - 2 * c, c });
    drawPiece (g, src, { 0, b, a, b }, { X, Y + H - c, c, c });
    drawPiece (g, src, { 0, b - 2, a, 2 }, { X, Y + c, c, H - 2 * c });
    g.setColour (src.getPixelAt (a, b));
    g.fillRect (juce::Rectangle<float> (X + c, Y + c, W - 2 * c, H - 2 * c));
}

void drawRotated (juce::Graphics& g, const juce::Image& image, juce::Point<float> centre, float angle)
{
    if (! image.isValid())
        return;
    const float cx = image.getWidth() * 0.5f, cy = image.getHeight() * 0.5f;
    // Rotates about the picture's own centre, then shifts so that centre lands on the given point.
    // The picture keeps its pixel size.
    g.drawImageTransformed (image, juce::AffineTransform::rotation (angle, cx, cy).translated (centre.x - cx, centre.y - cy));
}

void drawCentred (juce::Graphics& g, const juce::Image& image, juce::Point<float> centre)
{
    // The top-left corner is rounded to whole pixels, and the picture is drawn at its own size
    // with no transform beyond the context's own.
    if (image.isValid())
        g.drawImageAt (image, juce::roundToInt (centre.x - image.getWidth() * 0.5f), juce::roundToInt (centre.y - image.getHeight() * 0.5f));
}

// All previews are at the pictures' pixel size, twice the on-screen size.
int drawPreviews (juce::Graphics& g, const ImageMap& images, const art::Typefaces& tf, int top)
{
    using namespace art::colours;
    const auto caption = art::font (tf.regular, 24.0f);
    const auto title = art::font (tf.semibold, 30.0f);
    // Draws downwards from top and returns a y below everything drawn, which is the preset row's
    // top plus 150. The caller crops the sheet there.
    int x = margin;
    const int y = top;

    // Knobs S, M, L over their range scales at 0, 0.5 and 1; XS over its shadow.
    for (const std::string size : { "S", "M", "L" })
    {
        const auto scale = find (images, "knob_" + size + "_marks_range.png");
        const auto front = find (images, "knob_" + size + "_front.png");
        for (const float v : { 0.0f, 0.5f, 1.0f })
        {
            // Each knob is centred on its range scale. The scale's size sets both the centre and
            // the step to the next knob, so a missing scale (width 0) stacks its three knobs on
            // one spot.
            const juce::Point<float> c ((float) x + scale.getWidth() * 0.5f, (float) y + scale.getHeight() * 0.5f);
            drawCentred (g, scale, c);
            // The angle sweeps 0.75 pi either side of upright: v = 0 gives -0.75 pi, 0.5 gives 0
            // and 1 gives +0.75 pi, which is 270 degrees in all.
            drawRotated (g, front, c, 0.75f * juce::MathConstants<float>::pi * (2.0f * v - 1.0f));
            x += scale.getWidth() + 8;
        }
        x += 16;
    }
    // The caption row is placed under the knobs using the L scale's height.
    int bottom = y + find (images, "knob_L_marks_range.png").getHeight();
    art::drawText (g, "knobs S, M, L at 0, 0.5, 1 over marks_range", caption, ink,
                   { (float) margin, (float) bottom, 900.0f, 30.0f }, juce::Justification::centredLeft);
    bottom += 50;

    // A plate stretched from its panel picture, titled like the editor's.
    int rowY = bottom + 40;
    // The area is 528 x 284 in sheet pixels. The title box runs from 25 above the plate's top to
    // 10 below it, with the text at the box's bottom, so the title straddles the frame's top edge.
    const juce::Rectangle<float> plateArea ((float) margin, (float) rowY, 528.0f, 284.0f);
    drawThirds (g, find (images, "scale9_panel.png"), plateArea);
    art::drawText (g, "CARRIER", title, ink, { plateArea.getX() + 27.0f, plateArea.getY() - 25.0f, 300.0f, 35.0f },
                   juce::Justification::bottomLeft);

    // An XY handle and the envelope handles on it.
    drawCentred (g, find (images, "xy_default.png"), plateArea.getCentre() - juce::Point<float> (100.0f, 20.0f));
    drawCentred (g, find (images, "xy_active.png"), plateArea.getCentre() - juce::Point<float> (40.0f, 20.0f));
    drawCentred (g, find (images, "adsr_handle_default.png"), plateArea.getCentre() + juce::Point<float> (40.0f, -20.0f));
    drawCentred (g, find (images, "adsr_handle_active.png"), plateArea.getCentre() + juce::Point<float> (100.0f, -20.0f));

    // Faders: the kit's track with the handle at 38 x 18 on screen.
    for (int i = 0; i < 3; ++i)
    {
        // Three faders sit 150 apart around the plate's centre. Each handle sits 30 pixels lower
        // than the one before (20, 50 and 80 below the track's top), so three positions show at
        // once on a track 4 wide and 110 tall.
        const float fx = plateArea.getCentre().x - 150.0f + 150.0f * (float) i, fy = plateArea.getY() + 150.0f;
        g.setColour (track);
        g.fillRoundedRectangle (fx - 2.0f, fy, 4.0f, 110.0f, 3.0f);
        // The 76 x 36 size is twice 38 x 18.
        drawWhole (g, find (images, "fader_handle_vertical.png"), { fx - 38.0f, fy + 20.0f + 30.0f * (float) i, 76.0f, 36.0f });
    }

    // The note picker: closed button, open panel with arrow, buttons and captions.
    const float px = plateArea.getRight() + 60.0f, py = (float) rowY;
    // The closed button is 40 x 40; the open panel starts 46 to its right.
    drawWhole (g, find (images, "radio_notepicker_1-4d_off.png"), { px, py + 16.0f, 40.0f, 40.0f });
    const juce::Rectangle<float> panel (px + 46.0f, py, 200.0f, 236.0f);
    drawHalves (g, find (images, "scale9_notepopup_box.png"), panel);
    const auto arrow = find (images, "scale9_notepopup_arrow.png");
    // The arrow keeps its pixel size and sits on the panel's left edge, 14 below its top.
    drawWhole (g, arrow, { panel.getX(), panel.getY() + 14.0f, (float) arrow.getWidth(), (float) arrow.getHeight() });
    const char* notes[] = { "1-2", "1-4d", "1-4", "1-8d", "1-8", "1-16" };
    const char* captions[] = { "1/2", "1/4.", "1/4", "1/8.", "1/8", "1/16" };
    for (int i = 0; i < 6; ++i)
    {
        // Button 1 is drawn on, button 4 pressed and the rest off, so all three looks show
        // together.
        const char* state = i == 1 ? "_on.png" : i == 4 ? "_mousedown.png" : "_off.png";
        // There are two rows of three. i % 3 picks the column, 50 apart, and i / 3 picks the row,
        // 98 apart. For example, i = 4 lands in column 1, row 1, at 80 right and 124 down from the
        // panel's corner.
        const float bx = panel.getX() + 30.0f + 50.0f * (float) (i % 3), by = panel.getY() + 26.0f + 98.0f * (float) (i / 3);
        drawWhole (g, find (images, std::string ("radio_notepicker_") + notes[i] + state), { bx, by, 40.0f, 40.0f });
        art::drawText (g, captions[i], art::font (tf.regular, 24.0f), ink, { bx - 20.0f, by + 38.0f, 80.0f, 29.0f },
                       juce::Justification::centredTop);
    }

    // The value tooltip, painted unscaled in the editor: shown here at twice
    // that, like everything else on this sheet.
    {
        juce::Graphics::ScopedSaveState save (g);
        const float tx = panel.getRight() + 60.0f, ty = py + 10.0f, tw = 58.0f;
        // The scale is applied before the translation, so tx and ty stay in sheet pixels.
        // Everything drawn inside is in on-screen units doubled: the 58 x 36 box covers 116 x 72.
        g.addTransform (juce::AffineTransform::scale (2.0f).translated (tx, ty));
        drawThirds (g, find (images, "scale9_tooltip_box.png"), { 0.0f, 0.0f, tw, 36.0f });
        const auto tip = find (images, "scale9_tooltip_arrow.png");
        {
            juce::Graphics::ScopedSaveState clip (g);
            g.reduceClipRegion (0, 0, (int) tw, 36);
            // The arrow picture is drawn at half its pixel size, and the doubling brings it back
            // to that size. It is centred on the box's lower edge and clipped to the box, so only
            // the part inside shows.
            drawWhole (g, tip, { tw * 0.5f - tip.getWidth() * 0.25f, 36.0f - tip.getHeight() * 0.25f - 2.0f,
                                 tip.getWidth() * 0.5f, tip.getHeight() * 0.5f });
        }
        art::drawText (g, "440 Hz", art::font (tf.regular, 14.0f), ink, { 0.0f, 0.0f, tw, 36.0f }, juce::Justification::centred);
    }

    // The multiplier column and the checkboxes.
    const float mx = panel.getRight() + 60.0f, my = py + 110.0f;
    const char* ratios[] = { "05", "1", "2", "3", "4" };
    for (int i = 0; i < 5; ++i)
    {
        // Button 2 is drawn on, button 3 pressed and the rest off.
        const char* state = i == 2 ? "_on.png" : i == 3 ? "_mousedown.png" : "_off.png";
        // Five buttons, each 48 x 44, stacked 52 apart.
        drawWhole (g, find (images, std::string ("radio_value_") + ratios[i] + state), { mx, my + 52.0f * (float) i, 48.0f, 44.0f });
    }
    const char* checks[] = { "checkbox_off.png", "checkbox_on.png", "checkbox_mousedown.png" };
    for (int i = 0; i < 3; ++i)
        drawWhole (g, find (images, checks[i]), { mx + 80.0f + 50.0f * (float) i, my, 40.0f, 40.0f });

    // The preset row starts 30 below the lowest of the plate, the note panel and the multiplier
    // column; five buttons 52 apart fit within 260.
    bottom = juce::jmax ((int) plateArea.getBottom(), (int) panel.getBottom(), (int) my + 260) + 30;

    // The preset bar in the lower-right backdrop, arrows in their squares.
    const auto backdrop = find (images, "preset_bg_lower-right.png");
    const float bx = (float) margin, by = (float) bottom;
    drawWhole (g, backdrop, { bx, by, (float) backdrop.getWidth(), (float) backdrop.getHeight() });
    // The bar is inset 6 into the backdrop and is 564 x 64.
    const juce::Rectangle<float> bar (bx + 6.0f, by, 564.0f, 64.0f);
    for (const auto& [name, square] : { std::pair<const char*, juce::Rectangle<float>> { "btn_presets_left_disabled.png", bar.withWidth (64.0f) },
                                        std::pair<const char*, juce::Rectangle<float>> { "btn_presets_right_default.png", bar.withLeft (bar.getRight() - 64.0f) } })
    {
        juce::Graphics::ScopedSaveState save (g);
        // Each arrow picture is drawn 80 x 80 around the centre of its 64 x 64 square and clipped
        // to that square, so 8 pixels are cut from every side.
        g.reduceClipRegion (square.toNearestInt());
        drawWhole (g, find (images, name), square.withSizeKeepingCentre (80.0f, 80.0f));
    }
    // The name is centred across the whole bar, with the arrow squares included.
    art::drawText (g, "INIT", art::font (tf.mono, 28.0f), ink, bar, juce::Justification::centred);

    // The delay's feedback loop as the wide layout places it: the feedback
    // knob (S) at the picture's top centre, the high- and low-pass knobs (XS,
    // which the kit draws as vector squares) below, captions under each.
    {
        // The loop starts 20 past where a fourth tab would begin (tabs are 170 apart from bx +
        // 640) and 130 above the preset row.
        const float ox = bx + 640.0f + 3 * 170.0f + 20.0f, oy = by - 130.0f;
        const auto arrows = find (images, "tovimbra/feedback_arrows.png");
        drawWhole (g, arrows, { ox, oy, (float) arrows.getWidth(), (float) arrows.getHeight() });
        const juce::Point<float> feedback (ox + 80.0f, oy + 48.0f);
        drawCentred (g, find (images, "knob_S_marks_range.png"), feedback);
        // A fixed turn of 0.6 rad.
        drawRotated (g, find (images, "knob_S_front.png"), feedback, 0.6f);
        art::drawText (g, "FEEDBACK", caption, ink, { feedback.x - 80.0f, feedback.y + 58.0f, 160.0f, 29.0f }, juce::Justification::centredTop);
        for (const auto& [x, label] : { std::pair<float, const char*> { 40.0f, "HP" }, std::pair<float, const char*> { 112.0f, "LP" } })
        {
            const juce::Point<float> c (ox + x, oy + 172.0f);
            drawCentred (g, find (images, "knob_XS_shadow.png"), c);
            // The XS knob is painted by hand over its shadow: a light 56 x 56 square, a ring with
            // a gap and a square dot as pointer.
            const auto square = juce::Rectangle<float> (56.0f, 56.0f).withCentre (c);
            g.setColour (juce::Colour (0xfffafafa));
            g.fillRect (square);
            const float theta = -1.2f, rx = 26.0f;
            juce::Path ring;
            // Arc angles run clockwise from twelve o'clock, so the ring leaves a 0.6 rad gap
            // centred on theta.
            ring.addCentredArc (c.x, c.y, rx, rx, 0.0f, theta + 0.3f, theta + juce::MathConstants<float>::twoPi - 0.3f, true);
            g.setColour (juce::Colour (0xff4a4a4a));
            g.strokePath (ring, juce::PathStrokeType (2.0f));
            // The dot sits 24 from the centre in direction theta under the same clockwise-from-up
            // convention (x by sin, y by minus cos). With theta = -1.2 it lies up and to the left.
            g.fillRect (juce::Rectangle<float> (6.0f, 6.0f).withCentre ({ c.x + 24.0f * std::sin (theta), c.y - 24.0f * std::cos (theta) }));
            art::drawText (g, label, caption, ink, { c.x - 40.0f, c.y + 38.0f, 80.0f, 29.0f }, juce::Justification::centredTop);
        }
    }

    // Tabs in their three looks.
    const char* tabs[] = { "tovimbra/tabbar_carrier_active.png", "tovimbra/tabbar_mod_default.png", "tovimbra/tabbar_fx-master_mousedown.png" };
    // Three tabs, each 160 x 40, sit 170 apart, one for each state.
    for (int i = 0; i < 3; ++i)
        drawWhole (g, find (images, tabs[i]), { bx + 640.0f + 170.0f * (float) i, by + 12.0f, 160.0f, 40.0f });

    return bottom + 150;
}
} // namespace

juce::Image makeContactSheet (const std::vector<ContactSheetImage>& images,
                              const std::vector<ContactSheetFont>& fonts,
                              const art::Typefaces& typefaces)
{
    using namespace art::colours;
    const auto nameFont = art::font (typefaces.regular, 15.0f);
    const auto headFont = art::font (typefaces.semibold, 30.0f);

    // Lay the cells out first to know the sheet's height.
    struct Cell { juce::Rectangle<int> box; juce::Rectangle<float> image; const ContactSheetImage* item; };
    // Each cell points into images, which outlives every use of the pointer within this call.
    std::vector<Cell> cells;
    // The first row begins 60 below the margin, under the heading.
    int x = margin, y = margin + 60, rowHeight = 0;
    for (const auto& item : images)
    {
        const int iw = item.image.getWidth(), ih = item.image.getHeight();
        const float scale = iw > maxCellImageWidth ? (float) maxCellImageWidth / (float) iw : 1.0f;
        const int shownW = juce::roundToInt (iw * scale), shownH = juce::roundToInt (ih * scale);
        // A cell is as wide as its shown picture or its name, whichever is wider, plus 16, and it
        // is 40 taller than the picture to hold the name. For example, a 1000 x 200 picture scales
        // by 0.42 to 420 x 84, giving a 436 x 124 cell when the name is narrower.
        const int cellW = juce::jmax (shownW, (int) std::ceil (nameFont.getStringWidthFloat (item.name))) + 16;
        const int cellH = shownH + 40;
        // A cell that would cross the right margin starts a new row, 12 below the tallest cell of
        // the previous row.
        if (x + cellW > sheetWidth - margin)
        {
            x = margin;
            y += rowHeight + 12;
            rowHeight = 0;
        }
        cells.push_back ({ { x, y, cellW, cellH }, { (float) x + (cellW - shownW) * 0.5f, (float) y + 8.0f, (float) shownW, (float) shownH }, &item });
        x += cellW + 12;
        rowHeight = juce::jmax (rowHeight, cellH);
    }
    const int fontsTop = y + rowHeight + 30;
    const int previewsTop = fontsTop + 70 * (int) fonts.size() + 60;
    // Each typeface takes a 70-pixel line. A fixed 1100 pixels are set aside for the previews, and
    // the final crop keeps whichever is smaller: this allowance or where the previews ended.
    const int sheetHeight = previewsTop + 1100;

    // The sheet is cleared to transparent first, and the fill below covers it.
    juce::Image sheet (juce::Image::ARGB, sheetWidth, sheetHeight, true);
    juce::Graphics g (sheet);
    g.fillAll (ground);

    art::drawText (g, "Tovimbra asset archive: " + juce::String ((int) images.size()) + " images, "
                          + juce::String ((int) fonts.size()) + " typefaces (pixel sizes; shown at half on screen)",
                   headFont, ink, { (float) margin, (float) margin, 1600.0f, 40.0f }, juce::Justification::centredLeft);

    for (const auto& cell : cells)
    {
        g.setColour (juce::Colours::white.withAlpha (0.25f));
        g.fillRect (cell.box);
        g.setColour (line);
        g.drawRect (cell.box);
        // The shown rectangle was scaled uniformly, so the picture keeps its proportions.
        g.drawImage (cell.item->image, cell.image, juce::RectanglePlacement::stretchToFit);
        art::drawText (g, cell.item->name, nameFont, ink,
                       { (float) cell.box.getX(), (float) cell.box.getBottom() - 26.0f, (float) cell.box.getWidth(), 22.0f },
                       juce::Justification::centred);
    }

    int fy = fontsTop;
    for (const auto& f : fonts)
    {
        art::drawText (g, juce::String (f.name) + ":  TOVIMBRA 0123456789 Feedback 1/4. -12.5 dB 440 Hz",
                       art::font (f.typeface, 40.0f), ink, { (float) margin, (float) fy, 1700.0f, 60.0f },
                       juce::Justification::centredLeft);
        fy += 70;
    }

    // A later image with the same name replaces an earlier one in this map, though each still got
    // its own cell above.
    ImageMap byName;
    for (const auto& item : images)
        byName[item.name] = item.image;
    art::drawText (g, "In use (pixel size)", headFont, ink, { (float) margin, (float) previewsTop - 50.0f, 600.0f, 40.0f },
                   juce::Justification::centredLeft);
    const int end = drawPreviews (g, byName, typefaces, previewsTop);
    // getClippedImage shares the sheet's pixels; createCopy hands back an independent image.
    return sheet.getClippedImage ({ 0, 0, sheetWidth, juce::jmin (sheetHeight, end) }).createCopy();
}
