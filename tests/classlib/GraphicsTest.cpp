/*
 * Checks bitmaps, canvas raster operations, transparent drawing and font metrics entirely in
 * memory on the headless backend, reading pixels back instead of showing a window. Bitmaps go
 * through a BMP byte round trip in 24-bit and monochrome form. A monochrome mask is blitted onto a
 * colour bitmap under different text and background colours. A font's point size and pixel height
 * are converted both ways, and text metrics come from the backend's fixed character widths.
 */
#include <gtest/gtest.h>

#include "platform/ui/Backend.h"
#include "platform/core/CodePage.h"
#include "platform/ui/Graphics.h"

namespace kw {
namespace {

// SaveToBytes followed by LoadFromBytes must keep the size, the pixel format and every pixel; the
// three different channel values at (4, 2) would change if the channels were reordered.
TEST(Graphics, BitmapsSurviveTheBmpFormat) {
    TBitmap color;
    color.SetPixelFormat(pf24bit);
    color.SetSize(5, 3);
    color.Fill(clWhite);
    color.SetPixel(0, 0, clRed);
    color.SetPixel(4, 2, RGB(1, 2, 3));
    TBitmap copy;
    copy.LoadFromBytes(color.SaveToBytes());
    EXPECT_TRUE(copy.SameAs(color));
    EXPECT_EQ(copy.PixelFormat(), pf24bit);
    EXPECT_EQ(copy.Pixel(4, 2), RGB(1, 2, 3));

    TBitmap mono;
    // Assign copies the colour bitmap first, so SetMonochrome has existing colours to reduce to
    // black and white.
    mono.Assign(&color);
    mono.SetMonochrome(true);  // black stays black, every other colour becomes white
    mono.SetPixel(2, 1, clBlack);
    EXPECT_EQ(mono.Pixel(0, 0), clWhite);
    EXPECT_EQ(mono.Pixel(2, 1), clBlack);
    TBitmap monoCopy;
    monoCopy.LoadFromBytes(mono.SaveToBytes());
    EXPECT_TRUE(monoCopy.Monochrome());
    EXPECT_TRUE(monoCopy.SameAs(mono));
    // The data starts with the BMP signature but is not a valid bitmap, so loading must throw
    // EInvalidGraphic instead of producing an image.
    EXPECT_THROW(monoCopy.LoadFromBytes("BMnot a bitmap"), EInvalidGraphic);
}

// For ROP_DSPDxax, where the converted source is white the brush is painted, and where it is black
// the destination is kept. Converting the monochrome mask to colour maps its black pixels to the
// text colour and its white pixels to the background colour, so swapping those two colours swaps
// which pixels take the brush.
TEST(Graphics, RasterOperationPaintsTheBrushWhereTheSourceIsBlack) {
    TBitmap mask;
    mask.SetMonochrome(true);
    mask.SetSize(2, 1);
    mask.SetPixel(0, 0, clBlack);
    mask.SetPixel(1, 0, clWhite);
    TBitmap target;
    target.SetPixelFormat(pf24bit);
    target.SetSize(2, 1);
    target.Fill(clBtnFace);
    TCanvas& canvas = *target.Canvas();
    canvas.Brush()->SetColor(clBtnShadow);
    canvas.BitBlt(0, 0, 2, 1, *mask.Canvas(), 0, 0, ROP_DSPDxax);  // white becomes BkColor (white): brush there
    EXPECT_EQ(target.Pixel(0, 0), ColorToRGB(clBtnFace));
    EXPECT_EQ(target.Pixel(1, 0), ColorToRGB(clBtnShadow));
    target.Fill(clBtnFace);
    canvas.SetTextColor(clWhite);
    canvas.SetBkColor(clBlack);
    canvas.BitBlt(0, 0, 2, 1, *mask.Canvas(), 0, 0, ROP_DSPDxax);  // now the brush goes where the mask is black
    EXPECT_EQ(target.Pixel(0, 0), ColorToRGB(clBtnShadow));
    EXPECT_EQ(target.Pixel(1, 0), ColorToRGB(clBtnFace));
    // The colours are put back to black text on a white background so that a plain source copy
    // reproduces the mask exactly.
    canvas.SetTextColor(clBlack);
    canvas.SetBkColor(clWhite);
    target.Canvas()->BitBlt(0, 0, 2, 1, *mask.Canvas(), 0, 0, cmSrcCopy);
    EXPECT_EQ(target.Pixel(0, 0), clBlack);
    EXPECT_EQ(target.Pixel(1, 0), clWhite);
}

// With no colour set, the transparent colour is taken from the bottom-left pixel (0, 1), which is
// fuchsia here, while the navy pixel is at the top right.
TEST(Graphics, TransparentBitmapsLeaveTheirTransparentColourOut) {
    TBitmap glyph;
    glyph.SetPixelFormat(pf24bit);
    glyph.SetSize(2, 2);
    glyph.Fill(clFuchsia);
    glyph.SetPixel(1, 0, clNavy);
    EXPECT_EQ(glyph.TransparentColor(), clFuchsia);  // the bottom-left pixel
    glyph.SetTransparent(true);
    TBitmap target;
    target.SetPixelFormat(pf24bit);
    target.SetSize(2, 2);
    target.Fill(clWhite);
    target.Canvas()->Draw(0, 0, glyph);
    EXPECT_EQ(target.Pixel(0, 0), clWhite);
    EXPECT_EQ(target.Pixel(1, 0), clNavy);
    // Setting an explicit colour switches the mode to tmFixed, so the bottom-left pixel no longer
    // decides the transparent colour.
    glyph.SetTransparentColor(clNavy);
    EXPECT_EQ(glyph.TransparentMode(), tmFixed);
    EXPECT_EQ(glyph.TransparentColor(), clNavy);
}

TEST(Graphics, FontSizeAndHeightAndHeadlessMetrics) {
    TFont font;
    int changes = 0;
    font.OnChange = [&](TObject*) { ++changes; };
    // The numbers match a conversion of 4/3 pixels per point: 9 points give a height of -12, and
    // -13 gives 13 * 3 / 4 = 9.75, rounded to 10.
    font.SetSize(9);
    EXPECT_EQ(font.Height(), -12);
    font.SetHeight(-13);
    EXPECT_EQ(font.Size(), 10);
    // Each setter raises OnChange exactly once.
    EXPECT_EQ(changes, 2);
    font.SetCharset(GB2312_CHARSET);
    EXPECT_EQ(font.CodePage(), CP_GBK);
    // The headless backend measures text at the font's pixel height, with 13 pixels for each of
    // the two double-byte characters and 7 for each ASCII letter.
    TSize size = Backend().TextExtent(font, DesignText("条件") + "ab");
    EXPECT_EQ(size.cy, 13);
    EXPECT_EQ(size.cx, 13 * 2 + 7 * 2);
    font.SetCharset(ANSI_CHARSET);
    EXPECT_EQ(font.CodePage(), SystemCodePage());
    EXPECT_EQ(ColorToRGB(clBtnFace), 0xC8D0D4);
    // clRed keeps red in the low byte, so the stored value runs blue, green, red from the high
    // byte down.
    EXPECT_EQ(ColorToRGB(clRed), 0x0000FF);
}

}  // namespace
}  // namespace kw
