// The option page control on the desktop: its tabs are all of one width,
// as the model lays them out, and follow the model when that width changes.
#include <QTabBar>

#include "controls/ExtPage.h"
#include "tests/qt/QtFixture.h"

namespace kw {
namespace {

using testing::QtTest;

class FixedTabsTest : public QtTest {
protected:
    TForm* form = nullptr;
    TExtPageControl* pages = nullptr;

    void SetUp() override {
        QtTest::SetUp();
        form = new TForm(nullptr);
        form->SetBounds(0, 0, 420, 260);
        pages = new TExtPageControl(form);
        pages->SetParent(form);
        pages->SetBounds(0, 0, 420, 220);
        for (const char* caption : {"Job", "Output options", "Condition"}) {
            auto* sheet = new TTabSheet(form);
            sheet->SetText(caption);
            sheet->SetPageControl(pages);
        }
        pages->SetActivePageIndex(0);
        form->Show();
        Settle();
    }
    void TearDown() override {
        form->Free();
        QtTest::TearDown();
    }
    QTabBar* Bar() { return Desktop().WidgetOf(*pages)->findChild<QTabBar*>(); }
    // Every tab of the bar is as wide as the model's tabs, which are all one width.
    void ExpectTabsOfModelWidth(int width) {
        QTabBar* bar = Bar();
        ASSERT_NE(bar, nullptr);
        ASSERT_EQ(bar->count(), 3);
        for (int i = 0; i < bar->count(); ++i) {
            EXPECT_EQ(pages->TabRect(i).Width(), width) << "model tab " << i;
            EXPECT_EQ(bar->tabRect(i).width(), width) << "desktop tab " << i;
        }
    }
};

TEST_F(FixedTabsTest, EveryTabIsAsWideAsTheWidestCaptionNeeds) {
    ExpectTabsOfModelWidth(pages->TextExtent("Output options").cx + 12);
}

TEST_F(FixedTabsTest, TheTabsFollowALaterTabWidth) {
    pages->SetTabWidth(150);
    Settle();
    ExpectTabsOfModelWidth(150);
}

}  // namespace
}  // namespace kw
