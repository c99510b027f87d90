// Rows that make room for texts grown in translation.
#include "forms/base/TextFit.h"

#include <gtest/gtest.h>

#include "controls/KwRadioButton.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"
#include "tests/classlib/HeadlessFixture.h"

namespace kw::testing {
namespace {

class TextFitTest : public HeadlessTest {
protected:
    // Members are initialised in order: the form first, then a 400 by 60 panel at its origin that
    // serves as the row most tests use.
    TForm* form = CreateForm<TForm>(nullptr);
    TPanel* row = Place<TPanel>(form, 0, 0, 400, 60);
    // Freeing the form also frees the controls that Place created with the form as owner.
    void TearDown() override {
        form->Free();
        HeadlessTest::TearDown();
    }
    template <class T>
    T* Place(TWinControl* parent, int left, int top, int width, int height) {
        auto* control = new T(form);
        control->SetParent(parent);
        control->SetBounds(left, top, width, height);
        return control;
    }
};

TEST_F(TextFitTest, ALongLabelPushesTheRestOfItsRowAndNothingElse) {
    // The label is 18 wide, the edit starts at 18 and the unit at 62. "Every" is wider than 18, so
    // the edit moves past the text and the unit moves by the same amount, keeping the gap of 44.
    // The edit at top 30 is on another row and stays at 18.
    auto* label = Place<TLabel>(row, 0, 4, 18, 13);
    auto* edit = Place<TEdit>(row, 18, 0, 40, 21);
    auto* unit = Place<TLabel>(row, 62, 4, 20, 13);
    auto* below = Place<TEdit>(row, 18, 30, 40, 21);
    label->SetCaption("Every");
    unit->SetCaption("d");
    FitRowsToTexts(*form);
    const int labelRight = label->TextExtent("Every").cx;
    EXPECT_GE(edit->Left(), labelRight);
    EXPECT_EQ(unit->Left() - edit->Left(), 62 - 18) << "the row keeps its spacing";
    EXPECT_EQ(below->Left(), 18) << "another row stays";
}

TEST_F(TextFitTest, AnEditPushedPastTheEdgeGivesUpWidth) {
    // The edit runs from 18 to 388 within a row of 400; pushed right by the longer label, it
    // shrinks so as to end inside the row's client width.
    auto* label = Place<TLabel>(row, 0, 4, 18, 13);
    auto* edit = Place<TEdit>(row, 18, 0, 370, 21);
    label->SetCaption("Sign-off 1");
    FitRowsToTexts(*form);
    EXPECT_LE(edit->Left() + edit->Width(), row->ClientWidth());
    EXPECT_GE(edit->Left(), label->TextExtent("Sign-off 1").cx);
}

TEST_F(TextFitTest, AButtonGrowsToItsTextAndTextsThatFitChangeNothing) {
    // The radio button grows past its text, while the edit at 200 is already clear of the grown
    // button and keeps its place.
    auto* radio = Place<TKwRadioButton>(row, 0, 0, 40, 17);
    auto* edit = Place<TEdit>(row, 200, 0, 40, 21);
    radio->SetCaption("End after");
    FitRowsToTexts(*form);
    EXPECT_GT(radio->Width(), radio->TextExtent("End after").cx);
    EXPECT_EQ(edit->Left(), 200) << "far enough already";
}

TEST_F(TextFitTest, AButtonWiderThanItsTextEndsBeforeTheNextControl) {
    // A 146-wide check box reaches under the button at 100; fitting trims it to end before the
    // button but leaves it wider than its text.
    auto* check = Place<TCheckBox>(row, 0, 2, 146, 17);
    auto* button = Place<TButton>(row, 100, 0, 21, 21);
    check->SetCaption("Notify");
    FitRowsToTexts(*form);
    EXPECT_LE(check->Left() + check->Width(), button->Left()) << "not under the button it would cover";
    EXPECT_GT(check->Width(), check->TextExtent("Notify").cx) << "its text still whole";
}

TEST_F(TextFitTest, ADropDownListGrowsToItsWidestItemUpToTheNextControl) {
    // A short item leaves the combo at 80 and a long item widens it. With the next control at 390
    // there is room for the whole item; at 130 the combo grows only up to that control, so the
    // item need not fit whole.
    const struct {
        const char* label;
        const char* item;
        int nextLeft;  // the next control on the row
        bool grows;
    } cases[] = {
        {"an item that fits", "AD", 300, false},
        {"a long item, room to the right", "Gregorian YYYYMMDD and more", 390, true},
        {"a long item, a control close by", "Gregorian YYYYMMDD and more", 130, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto* combo = Place<TComboBox>(row, 10, 0, 80, 21);
        auto* next = Place<TEdit>(row, c.nextLeft, 0, 20, 21);
        combo->Items()->Add("short");
        combo->Items()->Add(c.item);
        // Fitting runs on the row panel itself here, not on the whole form.
        FitRowsToTexts(*row);
        EXPECT_EQ(combo->Width() > 80, c.grows);
        EXPECT_LE(combo->Left() + combo->Width(), next->Left()) << "not under the next control";
        if (c.grows && c.nextLeft > 300) {
            EXPECT_GT(combo->Width(), combo->TextExtent(c.item).cx) << "the item whole";
        }
        // Both are freed on every pass, so the next case starts with only its own combo and next
        // control on the row.
        combo->Free();
        next->Free();
    }
}

}  // namespace
}  // namespace kw::testing
