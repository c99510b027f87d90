/*
 * Implements the colour and character-set identifier tables, the font, brush and pen property
 * objects, a software canvas that draws into a bitmap's pixel vector, and bitmap storage with BMP
 * loading and saving. A TBitmap creates and owns a TCanvas that targets it, and the canvas owns
 * its own font, brush and pen. Canvas drawing turns system colours into RGB through ColorToRGB and
 * writes through TBitmap::SetPixel, which drops out-of-range coordinates and normalises the stored
 * value. Text is not rasterised: the canvas measures it through the backend and records it in a
 * list. TFont raises OnChange from its setters and Assign, and TBitmap raises it on resize, format
 * change, Assign and load.
 */
#include "platform/ui/Graphics.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/ui/Backend.h"
#include "platform/ui/BmpFormat.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/core/CodePage.h"
#include "platform/classes/Resources.h"

namespace kw {

// ---------------------------------------------------------------- colours

namespace {
// Built on first call as a function-local static and shared by the TColor type info and both
// identifier conversions, so a colour missing here streams as a plain number and has no
// identifier.
const TIdentMap& ColorMap() {
    static const TIdentMap map{{clBlack, "clBlack"},
                               {clMaroon, "clMaroon"},
                               {clGreen, "clGreen"},
                               {clOlive, "clOlive"},
                               {clNavy, "clNavy"},
                               {clPurple, "clPurple"},
                               {clTeal, "clTeal"},
                               {clGray, "clGray"},
                               {clSilver, "clSilver"},
                               {clRed, "clRed"},
                               {clLime, "clLime"},
                               {clYellow, "clYellow"},
                               {clBlue, "clBlue"},
                               {clFuchsia, "clFuchsia"},
                               {clAqua, "clAqua"},
                               {clWhite, "clWhite"},
                               {clMoneyGreen, "clMoneyGreen"},
                               {clSkyBlue, "clSkyBlue"},
                               {clCream, "clCream"},
                               {clMedGray, "clMedGray"},
                               {clNone, "clNone"},
                               {clDefault, "clDefault"},
                               {clScrollBar, "clScrollBar"},
                               {clBackground, "clBackground"},
                               {clActiveCaption, "clActiveCaption"},
                               {clInactiveCaption, "clInactiveCaption"},
                               {clMenu, "clMenu"},
                               {clWindow, "clWindow"},
                               {clWindowFrame, "clWindowFrame"},
                               {clMenuText, "clMenuText"},
                               {clWindowText, "clWindowText"},
                               {clCaptionText, "clCaptionText"},
                               {clActiveBorder, "clActiveBorder"},
                               {clInactiveBorder, "clInactiveBorder"},
                               {clAppWorkSpace, "clAppWorkSpace"},
                               {clHighlight, "clHighlight"},
                               {clHighlightText, "clHighlightText"},
                               {clBtnFace, "clBtnFace"},
                               {clBtnShadow, "clBtnShadow"},
                               {clGrayText, "clGrayText"},
                               {clBtnText, "clBtnText"},
                               {clInactiveCaptionText, "clInactiveCaptionText"},
                               {clBtnHighlight, "clBtnHighlight"},
                               {cl3DDkShadow, "cl3DDkShadow"},
                               {cl3DLight, "cl3DLight"},
                               {clInfoText, "clInfoText"},
                               {clInfoBk, "clInfoBk"}};
    return map;
}

// Pairs each numeric character set with its identifier for the TFontCharset type; values not
// listed have no name.
const TIdentMap& CharsetMap() {
    static const TIdentMap map{{0, "ANSI_CHARSET"},      {1, "DEFAULT_CHARSET"},    {2, "SYMBOL_CHARSET"},
                               {77, "MAC_CHARSET"},      {128, "SHIFTJIS_CHARSET"}, {129, "HANGEUL_CHARSET"},
                               {130, "JOHAB_CHARSET"},   {134, "GB2312_CHARSET"},   {136, "CHINESEBIG5_CHARSET"},
                               {161, "GREEK_CHARSET"},   {162, "TURKISH_CHARSET"},  {163, "VIETNAMESE_CHARSET"},
                               {177, "HEBREW_CHARSET"},  {178, "ARABIC_CHARSET"},   {186, "BALTIC_CHARSET"},
                               {204, "RUSSIAN_CHARSET"}, {222, "THAI_CHARSET"},     {238, "EASTEUROPE_CHARSET"},
                               {255, "OEM_CHARSET"}};
    return map;
}
}  // namespace

const TTypeInfo* TypeColor() {
    // Created once and then reused; the identifier map lets streamed colour properties be written
    // and read by name when a value has one.
    static auto t = MakeIntegerType("TColor", &ColorMap());
    return t;
}

const TTypeInfo* TypeFontCharset() {
    static auto t = MakeIntegerType("TFontCharset", &CharsetMap());
    return t;
}

TColor ColorToRGB(TColor color) {
    // System colours carry the high bit, so they are negative as int32_t, and their low byte is
    // the index passed to the backend. For example, clBtnFace (SysColor(15)) is negative and
    // resolves through SystemColor(15). clNone and clDefault are positive and come back unchanged.
    if (color < 0) return Backend().SystemColor(color & 0xFF);
    return color;
}

bool ColorToIdent(TColor color, std::string& ident) { return ColorMap().IntToIdent(color, ident); }

// On an unknown identifier this returns false and leaves color untouched; v is only read after a
// successful lookup.
bool IdentToColor(const std::string& ident, TColor& color) {
    int64_t v;
    if (!ColorMap().IdentToInt(ident, v)) return false;
    color = static_cast<TColor>(v);
    return true;
}

// ---------------------------------------------------------------- fonts

KW_DEFINE_ENUM(TFontStyle, "fsBold", "fsItalic", "fsUnderline", "fsStrikeOut")
KW_DEFINE_ENUM(TFontPitch, "fpDefault", "fpVariable", "fpFixed")
KW_DEFINE_ENUM(TBrushStyle, "bsSolid", "bsClear", "bsHorizontal", "bsVertical", "bsFDiagonal", "bsBDiagonal", "bsCross",
               "bsDiagCross")
KW_DEFINE_ENUM(TPenStyle, "psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear", "psInsideFrame")
KW_DEFINE_ENUM(TPenMode, "pmBlack", "pmWhite", "pmNop", "pmNot", "pmCopy", "pmNotCopy", "pmMergePenNot", "pmMaskPenNot",
               "pmMergeNotPen", "pmMaskNotPen", "pmMerge", "pmNotMerge", "pmMask", "pmNotMask", "pmXor", "pmNotXor")
KW_DEFINE_ENUM(TPixelFormat, "pfDevice", "pf1bit", "pf4bit", "pf8bit", "pf15bit", "pf16bit", "pf24bit", "pf32bit",
               "pfCustom")
KW_DEFINE_ENUM(TTransparentMode, "tmAuto", "tmFixed")

const TTypeInfo* TypeFontStyles() {
    // A set type over TFontStyle, matching the TFontStyles layout where each style is bit 1 <<
    // style.
    static auto t = MakeSetType("TFontStyles", TypeInfoOf(static_cast<TFontStyle*>(nullptr)));
    return t;
}

namespace {
const TTypeInfo* TypeFontName() {
    static auto t = MakeStringType("TFontName");
    return t;
}
}  // namespace

// Registers the published properties for streaming. The properties given an explicit type
// (Charset, Color, Name, Style) read and write through their identifier or set types; the others
// take their type from the getter.
KW_BEGIN_CLASS(TFont, TPersistent)
b.Prop("Charset", TypeFontCharset(), &TFont::Charset, &TFont::SetCharset);
b.Prop("Color", TypeColor(), &TFont::Color, &TFont::SetColor);
b.Prop("Height", &TFont::Height, &TFont::SetHeight);
b.Prop("Name", TypeFontName(), &TFont::Name, &TFont::SetName);
b.Prop("Pitch", &TFont::Pitch, &TFont::SetPitch);
b.Prop("Size", &TFont::Size, &TFont::SetSize);
b.Prop("Style", TypeFontStyles(), &TFont::Style, &TFont::SetStyle);
KW_END_CLASS(TFont)

namespace {
// Stores value in field; true when that changed it.
template <class T>
bool StoreChange(T& field, const T& value) {
    // Only SetColor uses this. The other setters notify even when the value does not change.
    if (field == value) return false;
    field = value;
    return true;
}

// Rounds halves away from zero, as the platform's MulDiv does.
int RoundAsMulDiv(double v) { return static_cast<int>(v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5)); }
}  // namespace

TFont::TFont() = default;

void TFont::Changed() { OnChange(this); }

// Writing the name, character set, height, style or pitch replaces the
// font's resource and tells the owner even when the value stays, as the
// platform does: a control whose font is written keeps that font as its own
// (ParentFont becomes false) instead of following its parent's later.
void TFont::SetName(const std::string& name) {
    // An empty name is ignored outright: the name is not stored and no notification is sent.
    if (name.empty()) return;
    name_ = name;
    Changed();
}
void TFont::SetCharset(TFontCharset charset) {
    charset_ = charset;
    Changed();
}
void TFont::SetHeight(int height) {
    height_ = height;
    Changed();
}
// Height is negative for a character height, so Size is positive. With the defaults, Height -11 at
// 96 pixels per inch gives 11 * 72 / 96 = 8.25, which rounds to 8.
int TFont::Size() const {
    // Size = -Height * 72 / PixelsPerInch.
    return RoundAsMulDiv(-static_cast<double>(height_) * 72.0 / pixelsPerInch_);
}
// This is the inverse of Size. For example, 8 at 96 ppi gives 8 * 96 / 72 = 10.67, which rounds to
// 11, so Height becomes -11 and the default round-trips.
void TFont::SetSize(int size) { SetHeight(-RoundAsMulDiv(static_cast<double>(size) * pixelsPerInch_ / 72.0)); }
void TFont::SetStyle(TFontStyles style) {
    style_ = style;
    Changed();
}
void TFont::SetColor(TColor color) {
    // Unlike the other setters, colour notifies the owner only when the stored value actually
    // differs.
    if (StoreChange(color_, color)) Changed();
}
void TFont::SetPitch(TFontPitch pitch) {
    pitch_ = pitch;
    Changed();
}

int TFont::CodePage() const { return CodePageOfCharset(charset_); }

// A source equal field for field returns without notifying. Otherwise all six fields are copied
// and a single Changed follows. pixelsPerInch_ is neither copied nor compared. A source that is
// not a font goes to the base class.
void TFont::Assign(const TPersistent* source) {
    if (auto f = dynamic_cast<const TFont*>(source)) {
        if (SameAs(*f)) return;
        name_ = f->name_;
        charset_ = f->charset_;
        height_ = f->height_;
        style_ = f->style_;
        color_ = f->color_;
        pitch_ = f->pitch_;
        Changed();
        return;
    }
    TPersistent::Assign(source);
}

// Compares every field that Assign copies; pixelsPerInch_ takes no part.
bool TFont::SameAs(const TFont& f) const {
    return name_ == f.name_ && charset_ == f.charset_ && height_ == f.height_ && style_ == f.style_ &&
           color_ == f.color_ && pitch_ == f.pitch_;
}

KW_BEGIN_CLASS(TBrush, TPersistent)
b.Prop("Color", TypeColor(), &TBrush::Color, &TBrush::SetColor);
b.Prop("Style", &TBrush::Style, &TBrush::SetStyle);
KW_END_CLASS(TBrush)

void TBrush::Assign(const TPersistent* source) {
    // Both fields are copied straight into storage. TBrush has no change event, so nothing is
    // notified.
    if (auto b = dynamic_cast<const TBrush*>(source)) {
        color_ = b->color_;
        style_ = b->style_;
        return;
    }
    TPersistent::Assign(source);
}

KW_BEGIN_CLASS(TPen, TPersistent)
b.Prop("Color", TypeColor(), &TPen::Color, &TPen::SetColor);
b.Prop("Mode", &TPen::Mode, &TPen::SetMode);
b.Prop("Style", &TPen::Style, &TPen::SetStyle);
b.Prop("Width", &TPen::Width, &TPen::SetWidth);
KW_END_CLASS(TPen)

void TPen::Assign(const TPersistent* source) {
    // Copies the fields directly, bypassing SetWidth, so the width is taken as the source holds
    // it. Nothing is notified.
    if (auto p = dynamic_cast<const TPen*>(source)) {
        color_ = p->color_;
        width_ = p->width_;
        style_ = p->style_;
        mode_ = p->mode_;
        return;
    }
    TPersistent::Assign(source);
}

// ---------------------------------------------------------------- canvas

KW_BEGIN_CLASS(TCanvas, TPersistent)
KW_END_CLASS(TCanvas)

namespace {
// A one-pixel frame just inside r.
void DrawFrame(TBitmap& target, const TRect& r, TColor c) {
    // There is no clipping here: pixels outside the bitmap fall to TBitmap::SetPixel, which
    // ignores them. r is half-open, so the last row and column drawn are Bottom - 1 and Right - 1.
    for (int x = r.Left; x < r.Right; ++x) {
        target.SetPixel(x, r.Top, c);
        target.SetPixel(x, r.Bottom - 1, c);
    }
    for (int y = r.Top; y < r.Bottom; ++y) {
        target.SetPixel(r.Left, y, c);
        target.SetPixel(r.Right - 1, y, c);
    }
}

TCanvasText TextInFont(int x, int y, const std::string& text, const TFont& font) {
    // Only colour and boldness are recorded from the font. Clip stays empty, which means the text
    // is not cut.
    return {x, y, text, font.Color(), (font.Style() & (1u << fsBold)) != 0, {}};
}
}  // namespace

// The canvas owns the font, brush and pen it creates, but not the target bitmap. The target may be
// null, and every drawing method then does nothing.
TCanvas::TCanvas(TBitmap* target) : target_(target), font_(new TFont), brush_(new TBrush), pen_(new TPen) {}

TCanvas::~TCanvas() {
    delete font_;
    delete brush_;
    delete pen_;
}

// Returns -1 without a target, the same value TBitmap::Pixel gives outside its bounds.
TColor TCanvas::Pixel(int x, int y) const { return target_ ? target_->Pixel(x, y) : -1; }

void TCanvas::SetPixel(int x, int y, TColor color) {
    if (target_) target_->SetPixel(x, y, ColorToRGB(color));
}

void TCanvas::FillRect(const TRect& r) {
    // Any brush style other than bsClear fills with solid brush colour.
    if (!target_ || brush_->Style() == bsClear) return;
    TColor c = ColorToRGB(brush_->Color());
    // The rectangle is clamped to the bitmap, so negative or oversized coordinates only shrink the
    // area filled. An empty or inverted rectangle fills nothing.
    for (int y = std::max(r.Top, 0); y < std::min(r.Bottom, target_->Height()); ++y)
        for (int x = std::max(r.Left, 0); x < std::min(r.Right, target_->Width()); ++x) target_->SetPixel(x, y, c);
}

void TCanvas::FrameRect(const TRect& r) {
    // FrameRect uses the brush colour, not the pen.
    if (target_) DrawFrame(*target_, r, ColorToRGB(brush_->Color()));
}

void TCanvas::Rectangle(const TRect& r) {
    // The fill is inset by one pixel so that the pen frame drawn afterwards owns the border. For
    // Rect(0,0,4,4), pixels 1..2 are filled and rows and columns 0 and 3 are framed. With a
    // bsClear brush or psClear pen, that part is skipped.
    FillRect(Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1));
    if (pen_->Style() == psClear || !target_) return;
    DrawFrame(*target_, r, ColorToRGB(pen_->Color()));
}

void TCanvas::LineTo(int x, int y) {
    if (target_ && pen_->Style() != psClear) {
        TColor c = ColorToRGB(pen_->Color());
        int x0 = penPos_.X, y0 = penPos_.Y;
        int dx = std::abs(x - x0), dy = -std::abs(y - y0);
        // This is Bresenham's line with the error term err = dx + dy, where dy is kept negative.
        int sx = x0 < x ? 1 : -1, sy = y0 < y ? 1 : -1, err = dx + dy;
        // The end point itself is not drawn, as the platform's lines do.
        while (!(x0 == x && y0 == y)) {
            target_->SetPixel(x0, y0, c);
            int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x0 += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y0 += sy;
            }
        }
    }
    // The pen position moves to the end point even when nothing was drawn (no target, or psClear).
    penPos_ = {x, y};
}

void TCanvas::DrawFocusRect(const TRect& r) {
    if (!target_) return;
    // XOR with white inverts all three channels, so drawing the same focus rectangle twice
    // restores the pixels. The bounds test is needed because Pixel returns -1 off the bitmap.
    auto flip = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < target_->Width() && y < target_->Height())
            target_->SetPixel(x, y, target_->Pixel(x, y) ^ 0xFFFFFF);
    };
    // Every second pixel along the top and bottom edges is flipped, starting at Left.
    for (int x = r.Left; x < r.Right; x += 2) {
        flip(x, r.Top);
        flip(x, r.Bottom - 1);
    }
    // The sides start at Top + 2 and stop before Bottom - 1, skipping the corner rows the loop
    // above already flipped.
    for (int y = r.Top + 2; y < r.Bottom - 1; y += 2) {
        flip(r.Left, y);
        flip(r.Right - 1, y);
    }
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
    // With a non-clear brush, the text's measured extent is filled first as its background.
    if (brush_->Style() != bsClear) {
        TSize s = TextExtent(text);
        FillRect(Bounds(x, y, s.cx, s.cy));
    }
    texts_.push_back(TextInFont(x, y, text, *font_));
    // Moves the pen to just past the text, so a following TextOut continues on the same line.
    penPos_ = {x + TextWidth(text), y};
}

void TCanvas::TextRect(const TRect& r, int x, int y, const std::string& text) {
    // FillRect still honours bsClear, so a clear brush leaves r untouched.
    FillRect(r);
    TCanvasText shown = TextInFont(x, y, text, *font_);
    shown.Clip = r;
    texts_.push_back(shown);
}

void TCanvas::DrawText(const TRect& r, const std::string& text, uint32_t flags) {
    TSize s = TextExtent(text);
    int x = r.Left, y = r.Top;
    // For example, with r 100 wide and text 40 wide, tfCenter puts x at Left + 30.
    if (flags & tfCenter) x = r.Left + (r.Width() - s.cx) / 2;
    // Checked after tfCenter, so tfRight wins when both flags are set. tfSingleLine is not
    // examined, and nothing is filled.
    if (flags & tfRight) x = r.Right - s.cx;
    if (flags & tfVerticalCenter) y = r.Top + (r.Height() - s.cy) / 2;
    texts_.push_back(TextInFont(x, y, text, *font_));
}

// Measurement depends on the backend and the canvas's current font.
TSize TCanvas::TextExtent(const std::string& text) const { return Backend().TextExtent(*font_, text); }

void TCanvas::Draw(int x, int y, const TBitmap& graphic) {
    if (!target_) return;
    // The key is read once before the loop. For an automatic key, that is the graphic's
    // bottom-left pixel.
    bool transparent = graphic.Transparent();
    TColor key = graphic.TransparentColor();
    for (int j = 0; j < graphic.Height(); ++j)
        for (int i = 0; i < graphic.Width(); ++i) {
            TColor c = graphic.Pixel(i, j);
            if (transparent && c == key) continue;
            // The copy applies no raster operation. Pixels landing outside the target are dropped
            // by SetPixel.
            target_->SetPixel(x + i, y + j, c);
        }
}

void TCanvas::CopyRect(const TRect& dest, const TCanvas& source, const TRect& src) {
    // Same-size copies only; the system never stretches.
    BitBlt(dest.Left, dest.Top, std::min(dest.Width(), src.Width()), std::min(dest.Height(), src.Height()), source,
           src.Left, src.Top, copyMode_);
}

void TCanvas::BitBlt(int x, int y, int w, int h, const TCanvas& source, int sx, int sy, TCopyMode rop) {
    if (!target_) return;
    // Bits 16..23 of the code are the ternary operation's truth table. For cmSrcCopy (0x00CC0020),
    // op is 0xCC = 11001100, whose set bits 2, 3, 6 and 7 are exactly the indexes where the source
    // bit is 1. The result is therefore the source.
    const uint32_t op = (static_cast<uint32_t>(rop) >> 16) & 0xFF;
    // The pattern is always the brush colour as a solid fill; hatch styles are not applied.
    const uint32_t pattern = static_cast<uint32_t>(ColorToRGB(brush_->Color())) & 0xFFFFFF;
    // Copy the source first so that a canvas can be copied onto itself.
    std::vector<uint32_t> src(static_cast<size_t>(std::max(w, 0)) * std::max(h, 0));
    const bool mono = source.target_ && source.target_->Monochrome() && !(target_->Monochrome());
    const uint32_t foreground = static_cast<uint32_t>(ColorToRGB(textColor_)) & 0xFFFFFF;
    const uint32_t background = static_cast<uint32_t>(ColorToRGB(bkColor_)) & 0xFFFFFF;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            TColor c = source.Pixel(sx + i, sy + j);
            // Source pixels outside the source bitmap (or with no source target) read as -1 and
            // become black here.
            uint32_t v = c < 0 ? 0 : static_cast<uint32_t>(c);
            // Only a monochrome source onto a non-monochrome target is recoloured: black takes the
            // text colour and every other pixel the background colour.
            if (mono) v = v == clBlack ? foreground : background;
            src[static_cast<size_t>(j) * w + i] = v;
        }
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            int dx = x + i, dy = y + j;
            if (dx < 0 || dy < 0 || dx >= target_->Width() || dy >= target_->Height()) continue;
            uint32_t s = src[static_cast<size_t>(j) * w + i], d = static_cast<uint32_t>(target_->Pixel(dx, dy));
            uint32_t result = 0;
            for (int bit = 0; bit < 24; ++bit) {
                // The truth-table index is pattern bit << 2 | source bit << 1 | destination bit.
                // Only the low 24 bits are computed, so the result is always a plain RGB value.
                uint32_t index = (((pattern >> bit) & 1) << 2) | (((s >> bit) & 1) << 1) | ((d >> bit) & 1);
                result |= ((op >> index) & 1) << bit;
            }
            target_->SetPixel(dx, dy, static_cast<TColor>(result));
        }
}

// ---------------------------------------------------------------- bitmaps

KW_BEGIN_CLASS(TBitmap, TPersistent)
b.Prop("Height", &TBitmap::Height, &TBitmap::SetHeight);
b.Prop("Width", &TBitmap::Width, &TBitmap::SetWidth);
b.Prop("PixelFormat", &TBitmap::PixelFormat, &TBitmap::SetPixelFormat);
b.Prop("Transparent", &TBitmap::Transparent, &TBitmap::SetTransparent);
b.Prop("TransparentColor", TypeColor(), &TBitmap::TransparentColor, &TBitmap::SetTransparentColor);
b.Prop("TransparentMode", &TBitmap::TransparentMode, &TBitmap::SetTransparentMode);
KW_END_CLASS(TBitmap)

TBitmap::TBitmap() : canvas_(new TCanvas(this)) {}

// Deletes the canvas the constructor created with this bitmap as its target. A pointer obtained
// from Canvas() must not be used after the bitmap is destroyed.
TBitmap::~TBitmap() { delete canvas_; }

void TBitmap::SetSize(int w, int h) {
    // Negative sizes clamp to zero. A size that is already current returns early without OnChange.
    w = std::max(w, 0);
    h = std::max(h, 0);
    if (w == width_ && h == height_) return;
    std::vector<TColor> next(static_cast<size_t>(w) * h, clWhite);
    // The overlap keeps its coordinates, and new area is white. For example, resizing 2x2 to 3x1
    // keeps (0,0) and (1,0) and adds a white (2,0). Pixel reads with the old width_, which is why
    // width_ and height_ are only updated after the copy.
    for (int y = 0; y < std::min(h, height_); ++y)
        for (int x = 0; x < std::min(w, width_); ++x) next[static_cast<size_t>(y) * w + x] = Pixel(x, y);
    pixels_ = std::move(next);
    width_ = w;
    height_ = h;
    OnChange(this);
}

TColor TBitmap::Stored(TColor c) const {
    // Masks to 24 bits, so system colours must already be resolved by ColorToRGB. In monochrome,
    // only exact black stays black: 0x010101 becomes white.
    c &= 0xFFFFFF;
    if (pixelFormat_ == pf1bit) return c == clBlack ? clBlack : clWhite;
    return c;
}

void TBitmap::SetPixelFormat(TPixelFormat format) {
    if (format == pixelFormat_) return;
    pixelFormat_ = format;
    // Switching to pf1bit thresholds the existing pixels. Switching away does not restore the
    // colours lost.
    if (format == pf1bit)
        for (TColor& c : pixels_) c = Stored(c);
    OnChange(this);
}

TColor TBitmap::TransparentColor() const {
    // A fixed mode whose colour is still clDefault falls back to automatic. Automatic uses the
    // pixel at column 0 of the last row, and an empty bitmap yields clDefault.
    if (transparentMode_ == tmFixed && transparentColor_ != clDefault) return transparentColor_;
    if (Empty()) return clDefault;
    return Pixel(0, height_ - 1);
}

void TBitmap::SetTransparentColor(TColor color) {
    transparentColor_ = color;
    // Setting a colour also selects the mode: clDefault means automatic, and anything else means
    // fixed.
    transparentMode_ = color == clDefault ? tmAuto : tmFixed;
}

TColor TBitmap::Pixel(int x, int y) const {
    // Pixels are stored row-major. Stored values are masked to 24 bits, so -1 marks out-of-range
    // unambiguously.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return -1;
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

void TBitmap::SetPixel(int x, int y, TColor color) {
    // Out-of-range writes are ignored silently, which is what lets the canvas helpers skip their
    // own clipping.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * width_ + x] = Stored(ColorToRGB(color));
}

// Fills without raising OnChange.
void TBitmap::Fill(TColor color) {
    TColor c = Stored(ColorToRGB(color));
    std::fill(pixels_.begin(), pixels_.end(), c);
}

void TBitmap::Assign(const TPersistent* source) {
    // A null source empties the bitmap through SetSize(0, 0), which notifies only if the bitmap
    // was not already empty.
    if (!source) {
        Clear();
        return;
    }
    if (auto b = dynamic_cast<const TBitmap*>(source)) {
        // Self-assignment returns early. Otherwise every field except the canvas and OnChange is
        // copied, followed by one notification.
        if (b == this) return;
        width_ = b->width_;
        height_ = b->height_;
        pixels_ = b->pixels_;
        pixelFormat_ = b->pixelFormat_;
        transparent_ = b->transparent_;
        transparentMode_ = b->transparentMode_;
        transparentColor_ = b->transparentColor_;
        OnChange(this);
        return;
    }
    TPersistent::Assign(source);
}

bool TBitmap::SameAs(const TBitmap& other) const {
    // Only the size and pixel values count; pixel format and transparency settings are ignored.
    return width_ == other.width_ && height_ == other.height_ && pixels_ == other.pixels_;
}

void TBitmap::LoadFromBytes(std::string_view bytes) {
    // Decoding runs before any field is touched, so a decode failure leaves the bitmap as it was.
    TBmpImage image = DecodeBmp(bytes);
    width_ = image.Width;
    height_ = image.Height;
    pixels_ = std::move(image.Pixels);
    const int bits = image.BitsPerPixel;
    // Any depth other than 1, 4, 8 or 24 is recorded as pf32bit.
    pixelFormat_ = bits == 1 ? pf1bit : bits == 4 ? pf4bit : bits == 8 ? pf8bit : bits == 24 ? pf24bit : pf32bit;
    if (pixelFormat_ == pf1bit)
        for (TColor& c : pixels_) c = Stored(c);
    OnChange(this);
}

// The encoder is told to write monochrome only for pf1bit; every other format is passed as not
// monochrome.
std::string TBitmap::SaveToBytes() const { return EncodeBmp(width_, height_, pixels_, pixelFormat_ == pf1bit); }

void TBitmap::LoadFromFile(const std::string& path) {
    // The whole file is read into memory, then decoded. Failing to open it raises EInvalidGraphic
    // naming the path.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw EInvalidGraphic("Cannot open file \"" + path + "\"");
    std::stringstream ss;
    ss << in.rdbuf();
    LoadFromBytes(ss.str());
}

void TBitmap::LoadFromResourceName(const std::string& name) {
    std::string_view bytes;
    // A resource that cannot be found raises EInvalidGraphic; found bytes are decoded like file
    // contents.
    if (!FindResource(name, bytes)) throw EInvalidGraphic("Resource " + name + " not found");
    LoadFromBytes(bytes);
}

}  // namespace kw
