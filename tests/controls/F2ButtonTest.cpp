/*
 * Tests the numbered-glyph speed button and the F2 button built on it, using a LookupFormTest form
 * that records in Requests the objects sent to it. A glyph number either loads a picture from the
 * library or is left as the caption, and an unreadable picture raises one error message. Binding
 * places a square button beside its control, and clicking focuses that control and then sends it
 * to the owner.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "controls/F2Button.h"
#include "platform/ui/InputSim.h"
#include "tests/controls/ControlsFixture.h"
#include "tests/controls/LookupProbeForm.h"
#include "tests/controls/UnreadableGlyphs.h"

namespace kw {
namespace {

using F2Button = testing::LookupFormTest;

// A 32-pixel-wide picture counts as two 16-pixel cells. Where the library has no picture the glyph
// stays empty and the caption shows the number.
TEST_F(F2Button, GlyphNumberBringsThePictureOrLeavesTheNumberAsCaption) {
    auto* button = Make<TGSpeedButton>("btnGlyph");
    struct Case {
        int number;
        int width;  // 0: no picture
        int cells;
        const char* caption;
    };
    for (Case c : {Case{4, 32, 2, ""}, Case{8, 16, 1, ""}, Case{5, 0, 1, "5"}, Case{82, 0, 1, "82"},
                   Case{47, 16, 1, ""}, Case{0, 0, 1, "0"}}) {
        button->SetGlyphIndex(c.number);
        EXPECT_EQ(button->GlyphIndex(), c.number);
        EXPECT_EQ(button->Glyph()->Width(), c.width) << c.number;
        EXPECT_EQ(button->NumGlyphs(), c.cells) << c.number;
        EXPECT_EQ(button->Caption(), c.caption) << c.number;
    }
}

TEST_F(F2Button, AnUnreadablePictureShowsTheMessageAndKeepsTheNumber) {
    auto* button = Make<TGSpeedButton>("btnBroken");
    ui.Answer(mrOk, "读取 BMP 发生错误");
    {
        // Within this scope glyph pictures cannot be read, so the load fails and reports an error.
        testing::TUnreadableGlyphsScope unreadable;
        EXPECT_FALSE(button->ApplyGlyphIndex(9));
    }
    EXPECT_EQ(button->GlyphIndex(), 9);
    EXPECT_EQ(button->Caption(), "9");
    ASSERT_EQ(ui.Shown().size(), 1u);
    EXPECT_EQ(ui.Shown()[0].Caption, "Error");
}

TEST_F(F2Button, NewF2ButtonIsFlatWithTheDefaultLookupGlyph) {
    auto* button = Make<TF2Button>("btnNew");
    EXPECT_TRUE(button->Flat());
    EXPECT_EQ(button->GlyphIndex(), 8);
    EXPECT_TRUE(button->AutoAlign());
    EXPECT_EQ(button->Gap(), 2);
}

// The button takes the edit's height as a square and sits gap pixels to the right of it: 40 + 100
// + 2 = 142. Gap 5 gives 145. After the edit moves to 0, turning AutoAlign on places the button at
// 0 + 100 + 5 = 105.
TEST_F(F2Button, BindingPlacesASquareBesideTheControl) {
    auto* edit = Make<TEdit>("edDate");
    edit->SetBounds(40, 30, 100, 21);
    auto* button = Make<TF2Button>("btnDate");
    button->SetF2Control(edit);
    EXPECT_EQ(button->BoundsRect(), Bounds(142, 30, 21, 21));
    button->SetGap(5);
    EXPECT_EQ(button->Left(), 145);
    edit->SetLeft(0);  // at run time the button stays
    EXPECT_EQ(button->Left(), 145);
    button->SetAutoAlign(true);
    EXPECT_EQ(button->Left(), 105);
}

TEST_F(F2Button, ASecondButtonOnTheSameControlIsRefused) {
    auto* edit = Make<TEdit>("edItem");
    auto* first = Make<TF2Button>("btnFirst");
    auto* second = Make<TF2Button>("btnSecond");
    first->SetF2Control(edit);
    ui.Answer(mrOk, "不能同时有两个 F2Button 指到同一个 Edit.");
    second->SetF2Control(edit);
    EXPECT_EQ(second->F2Control(), nullptr);
    EXPECT_EQ(ui.Shown().size(), 1u);
}

TEST_F(F2Button, ClickFocusesTheControlAndSendsTheRequestToItsOwner) {
    auto* edit = Make<TEdit>("edItem");
    auto* other = Make<TEdit>("edOther");
    auto* button = Make<TF2Button>("btnItem");
    button->SetF2Control(edit);
    other->SetFocus();
    int clicks = 0;
    button->OnClick = [&](TObject*) {
        ++clicks;
        EXPECT_TRUE(form->Requests.empty());  // the click event comes first
    };
    ASSERT_TRUE(ClickControl(*button));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(edit->Focused());
    // Exactly one request, carrying the bound edit.
    EXPECT_EQ(form->Requests, std::vector<TObject*>{edit});
}

// OnClick still runs for both buttons; only the request to the owner is skipped.
TEST_F(F2Button, NoRequestForADisabledControlOrWithoutOne) {
    auto* edit = Make<TEdit>("edItem");
    auto* bound = Make<TF2Button>("btnBound");
    auto* unbound = Make<TF2Button>("btnNotify");
    bound->SetF2Control(edit);
    edit->SetEnabled(false);
    int clicks = 0;
    bound->OnClick = unbound->OnClick = [&](TObject*) { ++clicks; };
    ClickControl(*bound);
    ClickControl(*unbound);
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(form->Requests.empty());
}

}  // namespace
}  // namespace kw
