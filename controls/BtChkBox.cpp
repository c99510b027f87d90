/*
 * Implements a check box painted from one bitmap per state and registers its properties and
 * dialog-character message with the class builder. Each of the three state slots owns a bitmap
 * that is loaded from a built-in resource at construction, reassigned or reloaded by SetGlyph, and
 * deleted in the destructor. Click, the space key and the accelerator all reach Toggle, which goes
 * through SetState, so each change notifies and repaints. Only Click and the space key also run
 * OnClick. Paint fills the background, draws the caption and the focus rectangle, then copies one
 * cell of the current state's bitmap beside them.
 */
#include "controls/BtChkBox.h"

#include <algorithm>

#include "platform/classes/ClassBuilder.h"
#include "services/LogUtils.h"

namespace kw {

namespace {
// The built-in pictures by state, embedded with the controls.
const char* const BuiltInPictures[] = {"UNCHECKED", "CHECKED", "GRAYED"};

// Indexes BuiltInPictures by state, so this relies on cbUnchecked, cbChecked and cbGrayed being 0,
// 1 and 2 in that order; a picture that fails to load is logged and leaves an empty bitmap instead
// of throwing.
void LoadBuiltIn(TBitmap& glyph, TCheckBoxState state) {
    try {
        glyph.LoadFromResourceName(BuiltInPictures[state]);
    } catch (const EInvalidGraphic& e) {
        glyph.Clear();
        WriteAlertLog("controls", std::string("Check-box picture ") + BuiltInPictures[state] + ": " + e.what(), "D");
    }
    // Transparency is set whether the load succeeded or not.
    glyph.SetTransparent(true);
}
}  // namespace

KW_BEGIN_CLASS(TBitCheckBox, TCustomControl)
b.Prop("Caption", TypeCaption(), &TBitCheckBox::Text, &TBitCheckBox::SetText);
b.Prop("State", &TBitCheckBox::State, &TBitCheckBox::SetState);
b.Prop("Checked", &TBitCheckBox::Checked, &TBitCheckBox::SetChecked);
b.Prop("AllowGrayed", &TBitCheckBox::AllowGrayed, &TBitCheckBox::SetAllowGrayed);
b.Prop("Alignment", TypeLeftRight(), &TBitCheckBox::Alignment, &TBitCheckBox::SetAlignment);
b.Object("CheckedGlyph", &TBitCheckBox::CheckedGlyph, &TBitCheckBox::SetCheckedGlyph);
b.Object("UncheckedGlyph", &TBitCheckBox::UncheckedGlyph, &TBitCheckBox::SetUncheckedGlyph);
b.Object("GrayedGlyph", &TBitCheckBox::GrayedGlyph, &TBitCheckBox::SetGrayedGlyph);
b.Prop("CheckedNumGlyphs", &TBitCheckBox::CheckedNumGlyphs, &TBitCheckBox::SetCheckedNumGlyphs);
b.Prop("UncheckedNumGlyphs", &TBitCheckBox::UncheckedNumGlyphs, &TBitCheckBox::SetUncheckedNumGlyphs);
b.Prop("GrayedNumGlyphs", &TBitCheckBox::GrayedNumGlyphs, &TBitCheckBox::SetGrayedNumGlyphs);
b.Message<&TBitCheckBox::CMDialogChar>(CM_DIALOGCHAR);
b.Creatable();
KW_END_CLASS(TBitCheckBox)

TBitCheckBox::TBitCheckBox(TComponent* owner) : TCustomControl(owner) {
    // One bitmap per state, indexed by the state value; each is owned here and deleted in the
    // destructor.
    for (TCheckBoxState s : {cbUnchecked, cbChecked, cbGrayed}) {
        glyphs_[s] = new TBitmap;
        LoadBuiltIn(*glyphs_[s], s);
    }
    SetBounds(0, 0, 97, 17);
    SetTabStop(true);
}

TBitCheckBox::~TBitCheckBox() {
    BeforeDestruction();
    for (TBitmap* glyph : glyphs_) delete glyph;
}

void TBitCheckBox::SetState(TCheckBoxState state) {
    // Setting the current state again neither notifies nor repaints, so calling SetChecked(true)
    // twice notifies once.
    if (state == state_) return;
    state_ = state;
    Changed(TControlChange::State);
    Invalidate();
}

void TBitCheckBox::SetAlignment(TAlignment alignment) {
    // Any alignment other than taLeftJustify, taCenter included, is stored as taRightJustify.
    alignment_ = alignment == taLeftJustify ? taLeftJustify : taRightJustify;
    Invalidate();
}

// The box draws only its own bitmap: a given picture's content is assigned into it and the pointer
// itself is never stored.
void TBitCheckBox::SetGlyph(TCheckBoxState state, TBitmap* glyph) {
    TBitmap& own = *glyphs_[state];
    if (!glyph || glyph->Empty()) {
        LoadBuiltIn(own, state);
    } else {
        own.Assign(glyph);
        own.SetTransparent(true);
        // A 32x16 picture gives 2 cells; a 48x16 one gives 3, clamped to 2; a 20x16 one leaves the
        // cell count unchanged.
        if (own.Width() % own.Height() == 0) SetNumGlyphs(state, own.Width() / own.Height());
    }
    Invalidate();
}

void TBitCheckBox::SetNumGlyphs(TCheckBoxState state, int n) {
    // Out-of-range counts are clamped: 0 becomes 1 and 5 becomes 2.
    numGlyphs_[state] = std::clamp(n, 1, 2);
    Invalidate();
}

void TBitCheckBox::Toggle() {
    switch (state_) {
        case cbUnchecked: SetState(allowGrayed_ ? cbGrayed : cbChecked); break;
        case cbChecked: SetState(cbUnchecked); break;
        case cbGrayed: SetState(cbChecked); break;
    }
}

void TBitCheckBox::Click() {
    Toggle();
    TCustomControl::Click();
    // The focus is taken only after OnClick has run, and only when the box can take it.
    if (CanFocus()) SetFocus();
}

void TBitCheckBox::KeyPress(char& ch) {
    // The space key goes through Click, so unlike the accelerator it also raises OnClick.
    if (ch == ' ') Click();
}

void TBitCheckBox::CMDialogChar(TMessage& m) {
    if (!IsAccel(static_cast<char>(m.WParam), Caption()) || !CanFocus()) return;
    SetFocus();
    // The box toggles only if the focus actually arrived; the message is marked handled either way
    // once the accelerator matched.
    if (Focused()) Toggle();
    m.Result = 1;
}

void TBitCheckBox::DoEnter() {
    // Entering and leaving repaint the box, because Paint draws the focus rectangle only while
    // Focused.
    Invalidate();
    TCustomControl::DoEnter();
}

void TBitCheckBox::DoExit() {
    Invalidate();
    TCustomControl::DoExit();
}

void TBitCheckBox::Paint() {
    TCanvas& canvas = *Canvas();
    const TRect client = ClientRect();
    canvas.Brush()->SetColor(Color());
    canvas.Brush()->SetStyle(bsSolid);
    canvas.FillRect(client);

    const TBitmap& glyph = *glyphs_[state_];
    const int cells = numGlyphs_[state_];
    // A 32-pixel-wide picture with 2 cells gives cells 16 pixels wide.
    const int cellWidth = glyph.Width() / cells;

    const std::string caption = Caption();
    int textWidth = canvas.TextWidth(caption);
    // Only one '&' width is subtracted, even when the caption holds several.
    if (caption.find('&') != std::string::npos) textWidth -= canvas.TextWidth("&");
    // An empty caption is measured as a space, so the text box and focus rectangle keep a height.
    const int textHeight = canvas.TextHeight(caption.empty() ? " " : caption);
    TRect text;
    text.Left = alignment_ == taRightJustify ? cellWidth + 4 : 1;
    text.Right = text.Left + textWidth;
    // With client height 17 and text height 13, Top = (17 - 13) / 2 - 2 = 0 and Bottom = 16.
    text.Top = (client.Height() - textHeight) / 2 - 2;
    text.Bottom = text.Top + textHeight + 3;
    text = Rect(std::max(text.Left, 0), std::max(text.Top, 0), std::min(text.Right, client.Right),
                std::min(text.Bottom, client.Bottom));

    canvas.Brush()->SetStyle(bsClear);
    if (Enabled()) {
        canvas.Font()->SetColor(Font()->Color());
        canvas.DrawText(text, caption, tfSingleLine | tfVerticalCenter);
    } else {
        // A disabled caption is drawn twice, first in the highlight colour one pixel down and
        // right, then in grey on top.
        canvas.Font()->SetColor(clBtnHighlight);
        canvas.DrawText(Rect(text.Left + 1, text.Top + 1, text.Right + 1, text.Bottom + 1), caption,
                        tfSingleLine | tfVerticalCenter);
        canvas.Font()->SetColor(clGrayText);
        canvas.DrawText(text, caption, tfSingleLine | tfVerticalCenter);
    }
    if (Focused())
        canvas.DrawFocusRect(Rect(std::max(text.Left - 1, 0), std::max(text.Top - 1, 0),
                                  std::min(text.Right + 1, client.Right), std::min(text.Bottom + 1, client.Bottom)));

    // An empty picture gives a cell width of 0, and then only the caption is drawn.
    if (cellWidth <= 0) return;
    TBitmap cell;
    cell.SetSize(cellWidth, glyph.Height());
    // A disabled box with two cells shows the second cell; with one cell, the only cell is shown
    // in both cases.
    const int from = !Enabled() && cells == 2 ? cellWidth : 0;
    for (int y = 0; y < glyph.Height(); ++y)
        for (int x = 0; x < cellWidth; ++x) cell.SetPixel(x, y, glyph.Pixel(from + x, y));
    cell.SetTransparent(true);
    cell.SetTransparentColor(glyph.TransparentColor());
    // taRightJustify puts the picture at the left edge, 4 pixels before the caption; otherwise it
    // goes to the right edge.
    const int x = alignment_ == taRightJustify ? 0 : client.Width() - cellWidth;
    canvas.Draw(x, (client.Height() - glyph.Height()) / 2, cell);
}

}  // namespace kw
