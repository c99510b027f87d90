// The common form base of release 9 gives its one-image glyph buttons the
// generated disabled image (the inner button of a button edit too);
// release 7 generates none.
#include <gtest/gtest.h>

#include "forms/base/KWForm.h"
#include "platform/ui/Buttons.h"
#include "tests/classlib/HeadlessFixture.h"

#if KWT_RELEASE >= 9
#include "controls/KwcEdit.h"
#endif

namespace kw {
namespace {

using KWFormGlyphs = testing::HeadlessTest;

// A form whose glyph button exists before its creation step runs.
class TGlyphButtonForm : public TKWForm {
public:
    explicit TGlyphButtonForm(TComponent* owner) : TKWForm(owner) {
        button = new TBitBtn(this);
        button->SetName("btnOneCell");
        TBitmap picture;
        picture.SetSize(16, 16);
        picture.Fill(clRed);
        button->SetGlyph(&picture);
    }
    TBitBtn* button;
};

TEST_F(KWFormGlyphs, AOneImageGlyphGetsADisabledCellInRelease9Only) {
    auto* form = CreateForm<TGlyphButtonForm>(nullptr);
    const int cells = KWT_RELEASE >= 9 ? 2 : 1;
    EXPECT_EQ(form->button->NumGlyphs(), cells);
    EXPECT_EQ(form->button->Glyph()->Width(), cells * form->button->Glyph()->Height());
    form->Free();
}

#if KWT_RELEASE >= 9
// A form whose button edits exist before its creation step runs.
class TButtonEditsForm : public TKWForm {
public:
    explicit TButtonEditsForm(TComponent* owner) : TKWForm(owner) {
        oneCell = new TKwBtnDBEdit(this);
        oneCell->SetName("edOneCell");
        twoCells = new TKwBtnDBEdit(this);
        twoCells->SetName("edTwoCells");
        twoCells->SetGlyphIndex(4);  // brings its own disabled cell
    }
    TKwBtnDBEdit* oneCell;
    TKwBtnDBEdit* twoCells;
};

TEST_F(KWFormGlyphs, TheButtonOfAButtonEditGetsADisabledCell) {
    auto* form = CreateForm<TButtonEditsForm>(nullptr);
    TGSpeedButton* button = form->oneCell->Button();
    EXPECT_EQ(button->NumGlyphs(), 2);
    EXPECT_EQ(button->Glyph()->Width(), 2 * button->Glyph()->Height());
    TGSpeedButton* ready = form->twoCells->Button();
    EXPECT_EQ(ready->NumGlyphs(), 2);
    EXPECT_EQ(ready->Glyph()->Width(), 2 * ready->Glyph()->Height());  // not widened again
    form->Free();
}
#endif

}  // namespace
}  // namespace kw
