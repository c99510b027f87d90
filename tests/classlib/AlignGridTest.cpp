#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/AlignGrid.h"
#include "platform/ui/FormStream.h"
#include "platform/ui/InputSim.h"
#include "platform/ui/StdCtrls.h"
#include "tests/classlib/FormFixture.h"

namespace kw {
namespace {

// An editable aligned grid without an edge, of four columns and one fixed
// row, no fixed column, columns 60 and rows 20 pixels wide plus their lines: column c
// spans x 61c .. 61c + 59, row r spans y 21r .. 21r + 19. Column 0 has an
// edit button, column 1 nothing, column 2 a pick list, column 3 check boxes
// that read "Y" and "N". The current cell starts at (0, 1).
class AlignGridTest : public testing::FormTestOf<TForm, 400, 300> {
protected:
    TStringAlignGrid* grid = nullptr;
    int buttonClicks = 0;
    std::vector<std::string> edits;

    void SetUp() override {
        FormTestOf::SetUp();
        grid = Make<TStringAlignGrid>("grReceive");
        grid->SetBounds(0, 0, 300, 100);
        grid->SetBorderStyle(bsNone);
        grid->SetColCount(4);
        grid->SetRowCount(3);
        grid->SetFixedCols(0);
        grid->SetDefaultColWidth(60);
        grid->SetDefaultRowHeight(20);
        grid->SetOptions(grid->Options() | (1u << goEditing));
        grid->SetColumnControl(0, ccEditButton);
        grid->SetColumnControl(2, ccPickList);
        grid->PickList(2)->Add("1.System");
        grid->PickList(2)->Add("5.Portal");
        grid->SetColumnControl(3, ccCheckBox);
        grid->SetCheckValues(3, "Y", "N");
        grid->SetCol(0);
        grid->SetRow(1);
        grid->OnEditButtonClick = [this](TObject*) { ++buttonClicks; };
        grid->OnSetEditText = [this](TObject*, int col, int row, const std::string& text) {
            edits.push_back(std::to_string(col) + "," + std::to_string(row) + "=" + text);
        };
        grid->SetFocus();
    }

    TColor PixelAt(int x, int y) { return grid->PaintToBitmap().Pixel(x, y); }
    static TColor Rgb(TColor color) { return ColorToRGB(color); }
    void MouseOver(int x, int y) { grid->Perform(WM_MOUSEMOVE, 0, MakeMouseLParam(x, y)); }
};

TEST_F(AlignGridTest, TheEditButtonWorksOnlyInItsColumnOfAnEditableGrid) {
    struct Case {
        int Col;
        bool Editing;
        int Clicks;
    };
    const Case cases[] = {{0, true, 1}, {1, true, 0}, {2, true, 0}, {3, true, 0}, {0, false, 0}};
    for (const Case& c : cases) {
        buttonClicks = 0;
        grid->SetOptions(c.Editing ? grid->Options() | (1u << goEditing) : grid->Options() & ~(1u << goEditing));
        grid->SetCol(c.Col);
        grid->ClickEditButton();
        EXPECT_EQ(buttonClicks, c.Clicks) << "column " << c.Col << (c.Editing ? " editable" : " read-only");
    }
}

TEST_F(AlignGridTest, TheCurrentEditButtonCellDrawsItsButtonAndAClickOnItWorksIt) {
    // The button takes the cell's right 17 pixels; its dots are in its middle.
    EXPECT_EQ(PixelAt(50, 32), Rgb(clBtnText));
    EXPECT_EQ(PixelAt(45, 25), Rgb(clBtnFace));
    EXPECT_EQ(PixelAt(50, 53), Rgb(clWindow));  // the cell below is not current: no button
    ClickControl(*grid, 50, 53);                // selects that cell only
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(buttonClicks, 0);
    ClickControl(*grid, 50, 53);  // now it is current: the button
    EXPECT_EQ(buttonClicks, 1);
    EXPECT_EQ(grid->InplaceEditor(), nullptr);

    PressKey(VK_F2);  // the editor leaves the button free
    ASSERT_NE(grid->InplaceEditor(), nullptr);
    EXPECT_EQ(grid->InplaceEditor()->BoundsRect(), Rect(0, 42, 43, 62));
    ClickControl(*grid, 50, 53);
    EXPECT_EQ(buttonClicks, 2);
}

TEST_F(AlignGridTest, APickListCellOffersItsLinesAndTheChosenOneIsTheCellsText) {
    grid->SetCol(2);
    EXPECT_EQ(PixelAt(173, 32), Rgb(clBtnText));  // the drop-down arrow
    ClickControl(*grid, 173, 32);
    auto* list = dynamic_cast<TComboBox*>(grid->InplaceEditor());
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->DroppedDown());
    EXPECT_EQ(list->Items()->ToVector(), (std::vector<std::string>{"1.System", "5.Portal"}));
    list->SelectByUser(1);
    EXPECT_EQ(grid->Cells(2, 1), "5.Portal");
    EXPECT_EQ(edits, (std::vector<std::string>{"2,1=5.Portal"}));
    PressKey(VK_RETURN);
    EXPECT_EQ(grid->InplaceEditor(), nullptr);
    EXPECT_EQ(grid->Cells(2, 1), "5.Portal");

    PressKey(VK_F2);  // opens on the cell's line
    list = dynamic_cast<TComboBox*>(grid->InplaceEditor());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->ItemIndex(), 1);
    TypeText("1");  // a typed character picks the line that starts with it
    EXPECT_EQ(grid->Cells(2, 1), "1.System");
    PressKey(VK_ESCAPE);
    EXPECT_EQ(grid->Cells(2, 1), "5.Portal");
}

TEST_F(AlignGridTest, APickListCellWhoseTextIsNoLineKeepsItUntilALineIsChosen) {
    grid->SetCells(2, 1, "9.Other");
    grid->SetCol(2);
    PressKey(VK_F2);
    auto* list = dynamic_cast<TComboBox*>(grid->InplaceEditor());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->ItemIndex(), -1);
    PressKey(VK_RETURN);
    EXPECT_EQ(grid->Cells(2, 1), "9.Other");
}

TEST_F(AlignGridTest, ACheckBoxCellTogglesBetweenItsTwoValues) {
    struct Case {
        std::string Start;
        bool Click;  // else Space
        std::string After;
    };
    const Case cases[] = {
        {"N", true, "Y"}, {"Y", true, "N"}, {"", false, "Y"}, {"yes", false, "Y"}, {"Y", false, "N"},
    };
    for (const Case& c : cases) {
        grid->SetCells(3, 2, c.Start);
        if (c.Click) {
            grid->SetCol(0);
            ClickControl(*grid, 210, 50);  // a click toggles also the cell it makes current
        } else {
            grid->SetCol(3);
            grid->SetRow(2);
            PressKey(VK_SPACE);
        }
        EXPECT_EQ(grid->Cells(3, 2), c.After) << "from '" << c.Start << "'";
        EXPECT_EQ(edits.back(), "3,2=" + c.After);
        EXPECT_EQ(grid->InplaceEditor(), nullptr);  // check boxes take no editor
    }
    grid->SetOptions(grid->Options() & ~(1u << goEditing));
    ClickControl(*grid, 210, 50);
    PressKey(VK_SPACE);
    EXPECT_EQ(grid->Cells(3, 2), "N");  // a read-only grid keeps its boxes
}

TEST_F(AlignGridTest, ACheckBoxCellShowsATickOnlyForItsCheckedValue) {
    // The 13-pixel box of row 1 sits at (206, 24); its tick starts at x 209.
    grid->SetCells(3, 1, "N");
    EXPECT_EQ(PixelAt(206, 24), Rgb(clBtnShadow));
    EXPECT_EQ(PixelAt(209, 30), Rgb(clWindow));
    grid->SetCells(3, 1, "Y");
    EXPECT_EQ(PixelAt(209, 30), Rgb(clWindowText));
    EXPECT_TRUE(grid->CellChecked(3, 1));
    EXPECT_FALSE(grid->CellChecked(3, 2));
}

TEST_F(AlignGridTest, EnterOpensTheEditorWhereTheCellCanBeEditedAndPressesTheDefaultButtonElsewhere) {
    auto* ok = Make<TButton>("btnOk");
    ok->SetBounds(0, 200, 75, 25);
    ok->SetDefault(true);
    int okClicks = 0;
    ok->OnClick = [&okClicks](TObject*) { ++okClicks; };
    struct Case {
        int Col;
        bool Editing, Editor;
        int OkClicks;
    };
    const Case cases[] = {{1, true, true, 0}, {3, true, false, 1}, {1, false, false, 1}};
    for (const Case& c : cases) {
        okClicks = 0;
        grid->SetOptions(c.Editing ? grid->Options() | (1u << goEditing) : grid->Options() & ~(1u << goEditing));
        grid->SetCol(c.Col);
        grid->SetFocus();
        PressKey(VK_RETURN);
        EXPECT_EQ(grid->InplaceEditor() != nullptr, c.Editor) << "column " << c.Col;
        EXPECT_EQ(okClicks, c.OkClicks) << "column " << c.Col;
        grid->CancelEditor();
    }
}

TEST_F(AlignGridTest, TheHintIsTheCellsOrTheColumnsOverADataCellAndTheGridsElsewhere) {
    grid->SetHint("grid");
    grid->SetColumnHint(0, "[F2] users");
    grid->SetCellHint(0, 2, "cell");
    struct Case {
        int X, Y;
        std::string Hint;
    };
    const Case cases[] = {
        {10, 30, "[F2] users"},                    // column 0, row 1
        {10, 50, "cell"},                          // column 0, row 2: the cell's own
        {70, 30, "grid"},                          // column 1 has none
        {10, 10, "grid"},                          // the header row is fixed
        {10, 30, "[F2] users"}, {10, 90, "grid"},  // below the rows
    };
    for (const Case& c : cases) {
        MouseOver(c.X, c.Y);
        EXPECT_EQ(grid->Hint(), c.Hint) << c.X << "," << c.Y;
    }
    EXPECT_EQ(grid->ColumnHint(0), "[F2] users");
    EXPECT_EQ(grid->ColumnHint(7), "");
    EXPECT_EQ(grid->CellHint(0, 2), "cell");
    EXPECT_EQ(grid->CellHint(0, 1), "");
}

TEST_F(AlignGridTest, RowsMoveWithTheirCellHints) {
    grid->SetCells(1, 2, "b");
    grid->SetCellHint(1, 2, "hint b");
    grid->InsertRow(1);
    EXPECT_EQ(grid->Cells(1, 3), "b");
    EXPECT_EQ(grid->CellHint(1, 3), "hint b");
    EXPECT_EQ(grid->CellHint(1, 2), "");
    grid->DeleteRow(1);
    EXPECT_EQ(grid->CellHint(1, 2), "hint b");
    grid->DeleteRow(2);
    EXPECT_EQ(grid->CellHint(1, 2), "");
    grid->SetCellHint(1, 1, "gone");
    grid->SetRowCount(2);
    grid->SetCellHint(1, 2, "no such row");
    grid->SetRowCount(3);
    EXPECT_EQ(grid->CellHint(1, 2), "");  // neither a hint of a cell cut away nor one out of range
    grid->DeleteRow(0);                   // the fixed row stays
    EXPECT_EQ(grid->RowCount(), 3);
}

TEST_F(AlignGridTest, AFormTextGivesTheColumnsTheirControlsHintsListsAndValues) {
    TForm loaded(nullptr);
    ReadComponentText(loaded, R"(object frmNotify: TForm
  object grReceive: TStringAlignGrid
    ColCount = 4
    FixedCols = 0
    Options = [goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goEditing]
    Columns = <
      item
        Control = ccEditButton
        Hint = '[F2] users'
      end
      item
      end
      item
        Control = ccPickList
        PickList = ('1.System' '5.Portal')
      end
      item
        Control = ccCheckBox
        CheckedValue = 'Y'
        UncheckedValue = 'N'
      end>
  end
end)");
    auto* read = loaded.Find<TStringAlignGrid>("grReceive");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->ColumnControl(0), ccEditButton);
    EXPECT_EQ(read->ColumnHint(0), "[F2] users");
    EXPECT_EQ(read->ColumnControl(1), ccNone);
    EXPECT_EQ(read->ColumnControl(2), ccPickList);
    EXPECT_EQ(read->PickList(2)->ToVector(), (std::vector<std::string>{"1.System", "5.Portal"}));
    read->SetCells(3, 1, "Y");
    EXPECT_TRUE(read->CellChecked(3, 1));
    EXPECT_TRUE(read->HasOption(goEditing));
}

}  // namespace
}  // namespace kw
