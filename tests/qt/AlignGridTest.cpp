// An aligned string grid on the desktop: what it paints, a click on a check
// box, typing into the cell editor, and the picture of its form.
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>

#include "platform/core/CodePage.h"
#include "platform/qt/QtScreenshot.h"
#include "platform/ui/AlignGrid.h"
#include "tests/qt/QtFixture.h"

namespace kw {
namespace {

using testing::QtTest;
using testing::TQtUser;

bool IsDark(const QColor& c) { return c.red() < 100 && c.green() < 100 && c.blue() < 100; }

// A recipients-like grid: code with an edit button, name, type from a pick
// list, two check-box channels. Inside its two-pixel edge, columns start at
// x 2, 83, 174, 275 and 331; rows are 22 pixels high plus their line (row 1
// at y 25, row 2 at y 48).
class AlignGridDesktop : public QtTest {
protected:
    TForm* form = nullptr;
    TStringAlignGrid* grid = nullptr;

    void SetUp() override {
        QtTest::SetUp();
        form = new TForm(nullptr);
        form->SetName("frmGridShot");
        form->SetCaption(DesignText("被通知人"));
        form->SetBounds(0, 0, 406, 140);
        grid = new TStringAlignGrid(form);
        grid->SetName("grReceive");
        grid->SetParent(form);
        grid->SetBounds(8, 8, 390, 94);  // all five columns in view
        grid->SetColCount(5);
        grid->SetRowCount(3);
        grid->SetFixedCols(0);
        grid->SetDefaultRowHeight(22);
        const int widths[] = {80, 90, 100, 55, 55};
        const char* headers[] = {"收件人", "姓名", "类型", "消息", "短信"};
        for (int col = 0; col < 5; ++col) {
            grid->SetColWidths(col, widths[col]);
            grid->SetCells(col, 0, DesignText(headers[col]));
        }
        grid->SetOptions(grid->Options() | (1u << goEditing));
        grid->SetColumnControl(0, ccEditButton);
        grid->SetColumnControl(2, ccPickList);
        grid->PickList(2)->Add(DesignText("1.系统用户"));
        grid->PickList(2)->Add(DesignText("5.Portal用户"));
        for (int col : {3, 4}) {
            grid->SetColumnControl(col, ccCheckBox);
            grid->SetCheckValues(col, "Y", "N");
        }
        const char* rows[2][5] = {{"0001", "张三", "1.系统用户", "Y", "N"}, {"0002", "李四", "", "N", "Y"}};
        for (int row = 1; row <= 2; ++row)
            for (int col = 0; col < 5; ++col) grid->SetCells(col, row, DesignText(rows[row - 1][col]));
        grid->SetCol(0);
        grid->SetRow(1);
        form->Show();
        grid->SetFocus();
        Settle();
    }
    void TearDown() override {
        form->Free();
        QtTest::TearDown();
    }
    QImage Picture() { return Desktop().WidgetOf(*grid)->grab().toImage(); }
    static QColor Shown(TColor color) {
        const TColor rgb = ColorToRGB(color);
        return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
    }
};

TEST_F(AlignGridDesktop, TheGridShowsItsHeaderTextsBoxesAndTheButtonOfTheCurrentCell) {
    const QImage image = Picture();
    EXPECT_EQ(image.pixelColor(80, 5), Shown(clBtnFace));  // the header row
    EXPECT_EQ(image.pixelColor(152, 62), Shown(clWindow));
    EXPECT_EQ(image.pixelColor(82, 12), Shown(clBtnShadow));  // a header line
    EXPECT_TRUE(IsDark(image.pixelColor(299, 35)));           // the tick of "Y" in row 1
    EXPECT_FALSE(IsDark(image.pixelColor(299, 58)));          // no tick for "N" in row 2
    EXPECT_TRUE(IsDark(image.pixelColor(72, 37)));            // a dot of the edit button
    int dark = 0;                                             // the name in row 1
    for (int y = 25; y < 47; ++y)
        for (int x = 83; x < 173; ++x) dark += IsDark(image.pixelColor(x, y)) ? 1 : 0;
    EXPECT_GT(dark, 10);
}

TEST_F(AlignGridDesktop, AClickOnACheckBoxTogglesItAndTypingEditsTheCell) {
    TQtUser user(Desktop());
    user.Click(*grid, 352, 36);
    Settle();
    EXPECT_EQ(grid->Cells(4, 1), "Y");
    EXPECT_TRUE(IsDark(Picture().pixelColor(355, 35)));

    grid->SetCol(1);
    user.Type("Wang");
    Settle();
    ASSERT_NE(grid->InplaceEditor(), nullptr);
    auto* line = qobject_cast<QLineEdit*>(Desktop().WidgetOf(*grid->InplaceEditor()));
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(line->text(), "Wang");
    EXPECT_EQ(grid->Cells(1, 1), "Wang");
    user.Press(VK_RETURN);
    Settle();
    EXPECT_EQ(grid->InplaceEditor(), nullptr);
    EXPECT_FALSE(line->isVisible());
    EXPECT_EQ(grid->Cells(1, 1), "Wang");
}

TEST_F(AlignGridDesktop, AClickOnTheArrowOfAPickListCellDropsItsListDown) {
    TQtUser user(Desktop());
    grid->SetCol(2);
    user.Click(*grid, 265, 36);  // the arrow at the right end of cell (2, 1)
    Settle();
    auto* list = dynamic_cast<TComboBox*>(grid->InplaceEditor());
    ASSERT_NE(list, nullptr);
    auto* box = qobject_cast<QComboBox*>(Desktop().WidgetOf(*list));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->view()->isVisible());
    QAbstractItemView* view = box->view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(1, 0)).center());
    Settle();
    EXPECT_FALSE(box->view()->isVisible());
    EXPECT_FALSE(list->DroppedDown());
    EXPECT_EQ(grid->Cells(2, 1), DesignText("5.Portal用户"));
}

TEST_F(AlignGridDesktop, TheWheelOverTheGridMovesItsCurrentRow) {
    QWidget* widget = Desktop().WidgetOf(*grid);
    const QPointF at(100, 36);
    QWheelEvent turn(at, widget->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &turn);
    Settle();
    EXPECT_EQ(grid->Row(), 2);
}

TEST_F(AlignGridDesktop, TheFormsPictureShowsTheGrid) {
    const QString dir = QDir::temp().filePath("kw_qt_aligngrid");
    QDir(dir).removeRecursively();
    const std::vector<std::string> files = SaveFormScreenshots(*form, dir.toStdString());
    ASSERT_EQ(files.size(), 1u);
    const QImage shot(QString::fromStdString(files[0]));
    ASSERT_FALSE(shot.isNull());
    const QPoint tick = Desktop().WidgetOf(*grid)->mapTo(Desktop().WidgetOf(*form), QPoint(299, 35));
    EXPECT_TRUE(IsDark(shot.pixelColor(tick)));
}

}  // namespace
}  // namespace kw
