// Page controls, list views, tool bars, panels, splitters, glyph and spin
// buttons on the desktop: shown as the model has them, worked through it.
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "platform/ui/Buttons.h"
#include "platform/core/CodePage.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Spin.h"
#include "platform/qt/QtScreenshot.h"
#include "tests/qt/QtFixture.h"

namespace kw {
namespace {

using testing::QtTest;
using testing::TQtUser;

// Builds a split form with a 151-pixel left-aligned panel holding a report-style list view, a
// three-pixel splitter, and a page control filling the rest. The page control has two sheets, a
// spin edit on the first and a glyph button on the second. Event handlers append to log so that
// each test can check which model events a desktop action raised and in what order.
class CommonControlsTest : public QtTest {
protected:
    TForm* form = nullptr;
    TPanel* pnlCondition = nullptr;
    TSplitter* splitter = nullptr;
    TListView* lstCondition = nullptr;
    TPageControl* pgOption = nullptr;
    TTabSheet *tsOption1 = nullptr, *tsOption2 = nullptr;
    TSpinEdit* seDays = nullptr;
    TBitBtn* btnOk = nullptr;
    std::vector<std::string> log;

    void SetUp() override {
        QtTest::SetUp();
        form = new TForm(nullptr);
        form->SetName("frmCommon");
        form->SetBounds(0, 0, 509, 355);
        form->Font()->SetName(DesignText("宋体"));
        form->Font()->SetCharset(GB2312_CHARSET);
        form->Font()->SetHeight(-13);
        pnlCondition = new TPanel(form);
        pnlCondition->SetParent(form);
        pnlCondition->SetAlign(alLeft);
        pnlCondition->SetWidth(151);
        splitter = new TSplitter(form);
        splitter->SetParent(form);
        // Left 151 is the panel's right edge, so among the left-aligned controls the splitter
        // follows the panel and a drag resizes that panel.
        splitter->SetLeft(151);
        splitter->SetWidth(3);
        splitter->SetAlign(alLeft);
        lstCondition = new TListView(form);
        lstCondition->SetParent(pnlCondition);
        lstCondition->SetAlign(alClient);
        lstCondition->SetViewStyle(vsReport);
        lstCondition->Columns()->Add()->SetCaption(DesignText("方案"));
        // Two rows let the list-view test click the second item, index 1.
        for (const char* name : {"每日", "每周"}) lstCondition->Items()->Add()->SetCaption(DesignText(name));
        // Calls with selected false are not logged, so a click that moves the selection logs
        // exactly one line. Captions hold GBK bytes, so they are turned back into UTF-8 for the
        // log.
        lstCondition->OnSelectItem = [this](TObject*, TListItem* item, bool selected) {
            if (selected) log.push_back("select " + CodePageToUtf8(item->Caption(), CP_GBK));
        };
        pgOption = new TPageControl(form);
        pgOption->SetName("pgOption");
        pgOption->SetParent(form);
        pgOption->SetAlign(alClient);
        tsOption1 = new TTabSheet(form);
        tsOption1->SetName("tsOption1");
        tsOption1->SetText(DesignText("基本选项"));
        tsOption1->SetPageControl(pgOption);
        tsOption2 = new TTabSheet(form);
        tsOption2->SetName("tsOption2");
        tsOption2->SetText(DesignText("系统选项"));
        tsOption2->SetPageControl(pgOption);
        // The first page is made active before OnChanging and OnChange are attached, so setting up
        // logs nothing and every test starts with an empty log.
        pgOption->SetActivePage(tsOption1);
        // The handler leaves allow as it comes, so the change goes ahead; the refusal test
        // replaces this handler.
        pgOption->OnChanging = [this](TObject*, bool& allow) { log.push_back("changing"); };
        pgOption->OnChange = [this](TObject*) { log.push_back("change"); };
        seDays = new TSpinEdit(form);
        seDays->SetParent(tsOption1);
        seDays->SetBounds(10, 10, 80, 21);
        // A maximum of 99 leaves room above 3 for the up arrow to step to 4.
        seDays->SetMaxValue(99);
        seDays->SetValue(3);
        btnOk = new TBitBtn(form);
        btnOk->SetParent(tsOption2);
        btnOk->SetBounds(10, 10, 75, 25);
        btnOk->SetText(DesignText("确定"));
        // The bitmap is twice as wide as it is high, giving two 16-pixel cells that split at x 16.
        // The glyph test samples (8,8), the middle of a cell.
        TBitmap glyph;  // a red enabled cell and a grey disabled one
        glyph.SetSize(32, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 32; ++x) glyph.SetPixel(x, y, y == 15 && x == 0 ? clWhite : x < 16 ? clRed : clGray);
        btnOk->SetGlyph(&glyph);
        form->Show();
        Settle();
    }
    void TearDown() override {
        form->Free();
        QtTest::TearDown();
    }
};

TEST_F(CommonControlsTest, PagesSitBelowTheirTabsAndOnlyTheActiveOneShows) {
    // The page control's widget has a QTabBar child whose tabs mirror the sheets in order. Only
    // the active sheet's widget is visible, and its top lies at or below the bar's height so the
    // tabs stay uncovered.
    auto* tabs = Desktop().WidgetOf(*pgOption)->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(1), QString::fromUtf8("系统选项"));
    EXPECT_EQ(tabs->currentIndex(), 0);
    QWidget* page = Desktop().WidgetOf(*tsOption1);
    EXPECT_TRUE(page->isVisible());
    EXPECT_FALSE(Desktop().WidgetOf(*tsOption2)->isVisible());
    EXPECT_GE(page->geometry().top(), tabs->height());
}

TEST_F(CommonControlsTest, ClickingATabChangesThePageThroughTheModel) {
    auto* tabs = Desktop().WidgetOf(*pgOption)->findChild<QTabBar*>();
    // A mouse click on the second tab goes to the model first: OnChanging, then OnChange. The tab
    // bar's index and the sheets' visibility then follow the model's active page.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    Settle();
    EXPECT_EQ(pgOption->ActivePage(), tsOption2);
    EXPECT_EQ(log, (std::vector<std::string>{"changing", "change"}));
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_TRUE(Desktop().WidgetOf(*tsOption2)->isVisible());
}

TEST_F(CommonControlsTest, ARefusedPageChangeKeepsThePage) {
    // Setting allow to false must keep both the model's active page and the bar's current index,
    // so the bar does not show a tab the model refused.
    pgOption->OnChanging = [](TObject*, bool& allow) { allow = false; };
    auto* tabs = Desktop().WidgetOf(*pgOption)->findChild<QTabBar*>();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    Settle();
    EXPECT_EQ(pgOption->ActivePage(), tsOption1);
    EXPECT_EQ(tabs->currentIndex(), 0);
}

TEST_F(CommonControlsTest, ClickingAListViewItemSelectsItInTheModel) {
    // The report view appears as a QTreeWidget with the column caption in its header. A click at
    // the centre of the second row's rectangle must set ItemIndex and select the matching desktop
    // row.
    auto* view = Desktop().WidgetOf(*lstCondition)->findChild<QTreeWidget*>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->headerItem()->text(0), QString::fromUtf8("方案"));
    const QRect r = view->visualItemRect(view->topLevelItem(1));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
    Settle();
    EXPECT_EQ(lstCondition->ItemIndex(), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"select 每周"}));
    EXPECT_TRUE(view->topLevelItem(1)->isSelected());
}

TEST_F(CommonControlsTest, DraggingTheSplitterResizesThePaneThroughTheModel) {
    QWidget* w = Desktop().WidgetOf(*splitter);
    // Press at x 1, move to x 41 and release. The 40-pixel move widens the panel from 151 to 191,
    // both in the model and in its widget.
    QTest::mousePress(w, Qt::LeftButton, {}, QPoint(1, 50));
    QTest::mouseMove(w, QPoint(41, 50));
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(41, 50));
    Settle();
    EXPECT_EQ(pnlCondition->Width(), 191);
    EXPECT_EQ(Desktop().WidgetOf(*pnlCondition)->width(), 191);
}

TEST_F(CommonControlsTest, TheSpinArrowsStepTheValue) {
    // The spin edit's up arrow is a QToolButton child named up. One click steps 3 to 4, and the
    // line edit shows the new value.
    auto* up = Desktop().WidgetOf(*seDays)->findChild<QToolButton*>("up");
    ASSERT_NE(up, nullptr);
    QTest::mouseClick(up, Qt::LeftButton);
    Settle();
    EXPECT_EQ(seDays->Value(), 4);
    EXPECT_EQ(qobject_cast<QLineEdit*>(Desktop().WidgetOf(*seDays))->text(), "4");
}

TEST_F(CommonControlsTest, AGlyphButtonShowsItsDisabledCellWhenDisabled) {
    auto* button = qobject_cast<QPushButton*>(Desktop().WidgetOf(*btnOk));
    ASSERT_NE(button, nullptr);
    // The Normal-mode icon comes from the left cell and the Disabled-mode icon from the right one.
    // So the centre pixel is red in the first and the clGray grey, 128 in each channel, in the
    // second.
    const QImage enabled = button->icon().pixmap(16, 16, QIcon::Normal).toImage();
    const QImage disabled = button->icon().pixmap(16, 16, QIcon::Disabled).toImage();
    EXPECT_EQ(enabled.pixelColor(8, 8), QColor(Qt::red));
    EXPECT_EQ(disabled.pixelColor(8, 8), QColor(128, 128, 128));
}

TEST_F(CommonControlsTest, EveryPageOfThePageControlGivesAPicture) {
    // The directory is emptied first so that only files from this run count. SaveFormScreenshots
    // writes one picture per sheet, named form-sheet.png, in page order, and must restore the page
    // that was active. The two pictures must differ, which shows each page was really brought to
    // the front.
    const QString dir = QDir::temp().filePath("kw_qt_pages");
    QDir(dir).removeRecursively();
    const std::vector<std::string> files = SaveFormScreenshots(*form, dir.toStdString());
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0], QDir(dir).filePath("frmCommon-tsOption1.png").toStdString());
    EXPECT_EQ(files[1], QDir(dir).filePath("frmCommon-tsOption2.png").toStdString());
    EXPECT_EQ(pgOption->ActivePage(), tsOption1) << "the page shown before comes back";
    EXPECT_NE(QImage(QString::fromStdString(files[0])), QImage(QString::fromStdString(files[1])));
}

}  // namespace
}  // namespace kw
