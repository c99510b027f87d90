/*
 * Tests the bitmap check box on a shown form from the FormTest fixture, whose Make places each
 * control on that form. The tests cover its default size and its 19 x 14 built-in pictures, and
 * the order of states a click produces with and without AllowGrayed. They check that setting the
 * state raises no OnClick, how an assigned picture sets the cell count, which cell is painted for
 * the state and the enabled flag, and where the caption is drawn. A parameterised suite checks how
 * the caption's accelerator acts from different focused controls.
 */
#include <gtest/gtest.h>

#include "controls/BtChkBox.h"
#include "platform/ui/InputSim.h"
#include "platform/ui/StdCtrls.h"
#include "tests/controls/ControlsFixture.h"

namespace kw {
namespace {

using BtChkBox = testing::FormTest;

TEST_F(BtChkBox, NewBoxHasTheBuiltInOneCellPictures) {
    auto* box = Make<TBitCheckBox>("chkNew");
    EXPECT_EQ(box->Width(), 97);
    EXPECT_EQ(box->Height(), 17);
    EXPECT_TRUE(box->TabStop());
    EXPECT_EQ(box->Alignment(), taRightJustify);
    EXPECT_EQ(box->State(), cbUnchecked);
    for (TBitmap* glyph : {box->CheckedGlyph(), box->UncheckedGlyph(), box->GrayedGlyph()}) {
        EXPECT_EQ(glyph->Width(), 19);
        EXPECT_EQ(glyph->Height(), 14);
    }
    EXPECT_EQ(box->CheckedNumGlyphs(), 1);
    EXPECT_FALSE(box->CheckedGlyph()->SameAs(*box->UncheckedGlyph()));
}

// Without AllowGrayed a click goes from unchecked to checked and back. With it, unchecked goes to
// grayed, then checked, then unchecked. Each click raises OnClick once and leaves the box focused.
TEST_F(BtChkBox, ClicksCycleThroughTheStates) {
    struct Cycle {
        bool allowGrayed;
        std::vector<TCheckBoxState> states;
    };
    for (const Cycle& c : {Cycle{true, {cbGrayed, cbChecked, cbUnchecked}}, Cycle{false, {cbChecked, cbUnchecked}}}) {
        auto* box = Make<TBitCheckBox>("chkCycle");
        box->SetAllowGrayed(c.allowGrayed);
        int clicks = 0;
        box->OnClick = [&](TObject*) { ++clicks; };
        for (TCheckBoxState expected : c.states) {
            ASSERT_TRUE(ClickControl(*box));
            EXPECT_EQ(box->State(), expected) << "AllowGrayed " << c.allowGrayed;
        }
        EXPECT_EQ(clicks, static_cast<int>(c.states.size()));
        EXPECT_TRUE(box->Focused());
        // Freed so the second cycle starts from a new unchecked box under the same name.
        box->Free();
    }
}

TEST_F(BtChkBox, SettingTheStateRaisesNoClickAndSpaceClicks) {
    auto* box = Make<TBitCheckBox>("chkSpace");
    int clicks = 0;
    box->OnClick = [&](TObject*) { ++clicks; };
    box->SetChecked(true);
    // Grayed replaces the checked state, so Checked reads false, and neither setter raises
    // OnClick. Space on the focused grayed box then acts as a click and moves it to checked.
    box->SetState(cbGrayed);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(box->Checked());
    box->SetFocus();
    PressKey(VK_SPACE);
    EXPECT_EQ(box->State(), cbChecked);
    EXPECT_EQ(clicks, 1);
}

// A picture whose width is a whole number of 14-pixel cells sets the count, capped at 2: 28 gives
// 2, 42 (three cells) gives 2 and 14 gives 1. A width of 30 is not whole, so the count stays as it
// was: 1 from the built-in picture at first, and 2 after the 28-wide one. SetCheckedNumGlyphs
// clamps to 1..2, so 5 gives 2 and 0 gives 1.
TEST_F(BtChkBox, AssignedPicturesSetTheCellCountWhenTheyAreWholeCells) {
    struct Case {
        int width;
        int expectedCells;
    };
    auto* box = Make<TBitCheckBox>("chkCells");
    for (Case c : {Case{30, 1}, Case{28, 2}, Case{42, 2}, Case{14, 1}}) {
        TBitmap picture;
        picture.SetSize(c.width, 14);
        box->SetCheckedGlyph(&picture);
        EXPECT_EQ(box->CheckedGlyph()->Width(), c.width);
        EXPECT_EQ(box->CheckedNumGlyphs(), c.expectedCells) << c.width;
        if (c.width == 28) {
            TBitmap odd;
            odd.SetSize(30, 14);  // not whole cells: the count stays 2
            box->SetCheckedGlyph(&odd);
            EXPECT_EQ(box->CheckedNumGlyphs(), 2);
        }
    }
    box->SetCheckedNumGlyphs(5);
    EXPECT_EQ(box->CheckedNumGlyphs(), 2);
    box->SetCheckedNumGlyphs(0);
    EXPECT_EQ(box->CheckedNumGlyphs(), 1);
    box->SetCheckedGlyph(nullptr);  // the built-in picture again
    EXPECT_EQ(box->CheckedGlyph()->Width(), 19);
}

// The cell drawn: the first, or the second when disabled and there are two.
TEST_F(BtChkBox, PaintsTheCellOfItsStateAndEnabledState) {
    // The strip has two 14-pixel cells on a fuchsia border. Red fills x 1..12 of the first cell
    // and blue fills x 15..26 of the second, both on rows 1..12, so pixel (5, 5) of the drawn
    // picture tells which cell was used.
    auto* box = Make<TBitCheckBox>("chkPaint");
    box->SetColor(clSilver);
    TBitmap strip;
    strip.SetPixelFormat(pf24bit);
    strip.SetSize(28, 14);
    strip.Fill(clFuchsia);  // transparent colour
    for (int y = 1; y < 13; ++y) {
        for (int x = 1; x < 13; ++x) strip.SetPixel(x, y, clRed);
        for (int x = 15; x < 27; ++x) strip.SetPixel(x, y, clBlue);
    }
    box->SetUncheckedGlyph(&strip);
    // The picture is centred vertically in the client area.
    const int top = (box->ClientHeight() - 14) / 2;
    EXPECT_EQ(box->PaintToBitmap().Pixel(5, top + 5), clRed);
    // Under the default right justify the picture starts at x 0, so (0, top) is a border pixel of
    // the strip and the silver box colour must show there.
    EXPECT_EQ(box->PaintToBitmap().Pixel(0, top), clSilver);  // transparent colour left out
    box->SetEnabled(false);
    EXPECT_EQ(box->PaintToBitmap().Pixel(5, top + 5), clBlue);
    // One cell: a disabled box shows that cell.
    TBitmap single;
    single.SetPixelFormat(pf24bit);
    single.SetSize(14, 14);
    single.Fill(clFuchsia);
    single.SetPixel(5, 5, clRed);
    box->SetUncheckedGlyph(&single);
    EXPECT_EQ(box->UncheckedNumGlyphs(), 1);
    EXPECT_EQ(box->PaintToBitmap().Pixel(5, top + 5), clRed);
    // Left justify puts the picture at the right edge.
    box->SetEnabled(true);
    box->SetAlignment(taLeftJustify);
    // The picture's left edge is at ClientWidth - 14, so its pixel (5, 5) lands at ClientWidth -
    // 9.
    EXPECT_EQ(box->PaintToBitmap().Pixel(box->ClientWidth() - 14 + 5, top + 5), clRed);
}

// The caption starts 4 pixels after the 19-pixel built-in picture, at x 23; the last text drawn is
// the caption.
TEST_F(BtChkBox, CaptionGoesRightOfThePictureUnderRightJustify) {
    auto* box = Make<TBitCheckBox>("chkCaption");
    box->SetCaption("Page");
    TCanvas* canvas = box->PaintToBitmap().Canvas();
    ASSERT_FALSE(canvas->Texts().empty());
    EXPECT_EQ(canvas->Texts().back().X, 19 + 4);
    EXPECT_EQ(canvas->Texts().back().Text, "Page");
}

// The caption's accelerator focuses the box and toggles it without OnClick:
// Alt and the letter from anywhere, the plain letter from a control that
// takes no characters; typed into an edit the letter is text.
struct AcceleratorCase {
    // PrintTo writes this as the case's label in failure output.
    const char* name;
    bool fromEdit;  // else from a button
    TShiftState shift;
    bool allowGrayed;
    // The state after one press of the accelerator; cbUnchecked means the press must not reach the
    // box.
    TCheckBoxState expected;
    friend void PrintTo(const AcceleratorCase& c, std::ostream* os) { *os << c.name; }
};

class BtChkBoxAccelerator : public testing::FormTest, public ::testing::WithParamInterface<AcceleratorCase> {};

// With Alt, or with a plain letter while the button has focus, the box takes focus and toggles
// once, to grayed when AllowGrayed is on. A plain K in the focused edit becomes the text "k" and
// leaves the box unfocused. OnClick runs in none of the cases.
TEST_P(BtChkBoxAccelerator, FocusesAndTogglesTheBoxWithoutOnClick) {
    const AcceleratorCase& c = GetParam();
    auto* edit = Make<TEdit>("edText");
    auto* button = Make<TButton>("btnOther");
    auto* box = Make<TBitCheckBox>("chkKeep");
    box->SetCaption("&Keep");
    box->SetAllowGrayed(c.allowGrayed);
    int clicks = 0;
    box->OnClick = [&](TObject*) { ++clicks; };
    (c.fromEdit ? static_cast<TWinControl*>(edit) : button)->SetFocus();

    PressKey('K', c.shift);

    EXPECT_EQ(box->State(), c.expected);
    EXPECT_EQ(box->Focused(), c.expected != cbUnchecked);
    EXPECT_EQ(edit->Text(), c.expected == cbUnchecked ? "k" : "");
    EXPECT_EQ(clicks, 0);
}

// The name generator gives each instance its case's name, so each name must be usable as a test
// name.
INSTANTIATE_TEST_SUITE_P(BtChkBox, BtChkBoxAccelerator,
                         ::testing::Values(AcceleratorCase{"AltFromAnEdit", true, SS_ALT, false, cbChecked},
                                           AcceleratorCase{"AltFromAButtonToGrayed", false, SS_ALT, true, cbGrayed},
                                           AcceleratorCase{"PlainLetterFromAButton", false, 0, false, cbChecked},
                                           AcceleratorCase{"PlainLetterInAnEditIsText", true, 0, false, cbUnchecked}),
                         [](const ::testing::TestParamInfo<AcceleratorCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace kw
