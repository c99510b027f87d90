/*
 * Drives a spin edit and page controls on a test form through simulated typing and tab painting.
 * The spin edit cases check which signs typing accepts and when OnChange fires. The page-control
 * cases read back tab rectangles, painted pixels and drawn captions. TExtPageControl gives every
 * shown tab one width, while a plain TPageControl sizes each tab to its own caption plus 12.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/ExtPage.h"
#include "controls/KwSpin.h"
#include "platform/ui/InputSim.h"
#include "tests/controls/ControlsFixture.h"

namespace kw {
namespace {

using SpinPage = testing::FormTest;

// A sign typed after digits is dropped, while one typed into an empty edit stays. So "12" then "-"
// keeps "12", while "" then "-12" gives "-12".
TEST_F(SpinPage, ASignStandsOnlyFirstAndAnEmptiedSpinRaisesNoChange) {
    struct Case {
        const char* before;
        const char* typed;
        const char* after;
    };
    auto* spin = Make<TKwSpinEdit>("seDays");
    for (Case c : {Case{"12", "-", "12"}, Case{"12", "+", "12"}, Case{"", "-12", "-12"}, Case{"", "+3", "+3"}}) {
        spin->SetText(c.before);
        spin->SetFocus();
        // The caret goes to the end so the typed text lands after the existing digits.
        spin->SetSelStart(static_cast<int>(spin->Text().size()));
        TypeText(c.typed);
        EXPECT_EQ(spin->Text(), c.after) << c.before << " + " << c.typed;
    }
    int changes = 0;
    spin->OnChange = [&](TObject*) { ++changes; };
    // Only the change to "5" counts: emptying the text and then setting blanks fire no OnChange,
    // so the total is 1.
    spin->SetText("5");
    spin->SetText("");
    spin->SetText("  ");
    EXPECT_EQ(changes, 1);
}

TEST_F(SpinPage, TabsAreDrawnInTheCaptionColoursUnlessTheEventDrawsThem) {
    auto* pages = Make<TExtPageControl>("pgOption");
    pages->SetBounds(0, 0, 300, 200);
    pages->SetTabWidth(80);
    pages->SetTabHeight(20);
    for (const char* caption : {"Condition", "Hidden", "Output"}) {
        auto* sheet = new TTabSheet(form);
        sheet->SetCaption(caption);
        sheet->SetPageControl(pages);
    }
    // Hiding the middle page leaves two shown tabs, so exactly two captions are drawn below.
    pages->Pages(1)->SetTabVisible(false);
    pages->SetActivePageIndex(0);
    TBitmap& tabs = pages->PaintTabs();
    const TRect first = pages->TabRect(0), second = pages->TabRect(1);
    // The active tab is filled with clActiveCaption from 2 pixels inside its rectangle. The
    // inactive tab is filled with clInactiveCaption right up to its corner.
    EXPECT_EQ(tabs.Pixel(first.Left + 2, first.Top + 2), ColorToRGB(clActiveCaption));
    EXPECT_NE(tabs.Pixel(first.Left + 1, first.Top + 1), ColorToRGB(clActiveCaption));  // shrunk by 2
    EXPECT_EQ(tabs.Pixel(second.Left, second.Top), ColorToRGB(clInactiveCaption));
    const auto& texts = tabs.Canvas()->Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].Text, "Condition");
    // Only the active page's caption is drawn bold.
    EXPECT_TRUE(texts[0].Bold);
    EXPECT_EQ(texts[1].Text, "Output");  // the hidden page's tab is skipped
    EXPECT_FALSE(texts[1].Bold);
    int drawn = 0;
    // Once OnDrawTab is assigned, painting calls it once per shown tab, so the count is 2 with the
    // middle tab hidden.
    pages->OnDrawTab = [&](TPageControl*, int, const TRect&, bool) { ++drawn; };
    pages->PaintTabs();
    EXPECT_EQ(drawn, 2);
}

// Every shown tab of an option page control has one width: TabWidth when
// it is set, else what the widest shown caption needs; they lie side by side.
struct TabWidthCase {
    const char* name;
    int tabWidth;
    std::vector<const char*> captions;
    int hiddenPage;           // -1: none
    const char* widestShown;  // nullptr: TabWidth gives the width
    // Lets gtest print a failing parameter by its name instead of its raw bytes.
    friend void PrintTo(const TabWidthCase& c, std::ostream* os) { *os << c.name; }
};

class ExtPageTabs : public testing::FormTest, public ::testing::WithParamInterface<TabWidthCase> {};

TEST_P(ExtPageTabs, AreAllOfOneWidth) {
    const TabWidthCase& c = GetParam();
    auto* pages = Make<TExtPageControl>("pgOption");
    pages->SetBounds(0, 0, 400, 200);
    pages->SetTabWidth(c.tabWidth);
    for (const char* caption : c.captions) {
        auto* sheet = new TTabSheet(form);
        sheet->SetCaption(caption);
        sheet->SetPageControl(pages);
    }
    if (c.hiddenPage >= 0) pages->Pages(c.hiddenPage)->SetTabVisible(false);
    // With a caption given, the expected width is its text extent plus 12 pixels, the same margin
    // a plain page control adds. Otherwise the TabWidth property is the width.
    const int width = c.widestShown ? pages->TextExtent(c.widestShown).cx + 12 : c.tabWidth;
    ASSERT_GE(pages->TabCount(), 2);
    for (int i = 0; i < pages->TabCount(); ++i) {
        EXPECT_EQ(pages->TabRect(i).Width(), width) << "tab " << i;
        if (i > 0) {
            // Each tab starts exactly where the previous one ends, with no gap or overlap.
            EXPECT_EQ(pages->TabRect(i).Left, pages->TabRect(i - 1).Right) << "tab " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    ExtPage, ExtPageTabs,
    ::testing::Values(TabWidthCase{"WidestCaption", 0, {"Condition", "Output options", "Job"}, -1, "Output options"},
                      TabWidthCase{"HiddenTabsDoNotCount", 0, {"Condition", "Output options", "Job"}, 1, "Condition"},
                      TabWidthCase{"TabWidthProperty", 90, {"Condition", "Output options", "Job"}, -1, nullptr}),
    [](const ::testing::TestParamInfo<TabWidthCase>& info) { return std::string(info.param.name); });

// Unlike TExtPageControl, each tab here takes its own caption's extent plus 12, so "A" and "Output
// options" get different widths.
TEST_F(SpinPage, APlainPageControlFitsEachTabToItsCaption) {
    auto* pages = Make<TPageControl>("pgPlain");
    for (const char* caption : {"A", "Output options"}) {
        auto* sheet = new TTabSheet(form);
        sheet->SetCaption(caption);
        sheet->SetPageControl(pages);
    }
    EXPECT_EQ(pages->TabRect(0).Width(), pages->TextExtent("A").cx + 12);
    EXPECT_EQ(pages->TabRect(1).Width(), pages->TextExtent("Output options").cx + 12);
}

}  // namespace
}  // namespace kw
