/*
 * Implements the glyph button. The registration publishes GlyphIndex and HintIndex.
 * ApplyGlyphIndex takes picture n from the shared glyph library; when there is no picture, the
 * button shows the number as its caption.
 */
#include "controls/GSpdBtn.h"

#include "controls/GlyphLibrary.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/core/CodePage.h"
#include "platform/ui/Dialogs.h"
#include "platform/core/SysUtils.h"
#include "services/LogUtils.h"

namespace kw {

KW_BEGIN_CLASS(TGSpeedButton, TSpeedButton)
b.Prop("GlyphIndex", &TGSpeedButton::GlyphIndex, &TGSpeedButton::SetGlyphIndex);
b.Prop("HintIndex", &TGSpeedButton::HintIndex, &TGSpeedButton::SetHintIndex);
b.Creatable();
KW_END_CLASS(TGSpeedButton)

TGSpeedButton::TGSpeedButton(TComponent* owner) : TSpeedButton(owner) {}

bool TGSpeedButton::ApplyGlyphIndex(int n) {
    // Setting the number the button already holds returns true without loading again, even when
    // the earlier load of that number failed.
    if (n == glyphIndex_) return true;
    glyphIndex_ = n;
    // The number goes into the caption first and stays there unless a picture is actually set.
    SetCaption(IntToStr(n));
    try {
        TBitmap picture;
        IGlyphLibrary& library = GlyphLibrary();
        if (n != 0 && n <= library.GetMaxBmpID() && library.LoadBmp(picture, n) && !picture.Empty()) {
            SetGlyph(&picture);
            // Cells are counted from the picture's shape: a 64×16 strip gives 4 cells.
            SetNumGlyphs(picture.Width() / picture.Height());
            SetCaption("");
            return true;
        }
        SetGlyph(nullptr);
        SetNumGlyphs(1);
        return true;
    } catch (const Exception& e) {
        WriteAlertLog("controls", "Glyph " + IntToStr(n) + ": " + e.what(), "D");
        MessageDlg(DesignText("读取 BMP 发生错误"), mtError, MsgDlgButtons({mbOK}));
        return false;
    }
}

}  // namespace kw
