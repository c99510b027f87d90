#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Grids.h"
#include "platform/ui/InputSim.h"
#include "tests/classlib/FormFixture.h"

namespace kw {
namespace {

// A 3 x 4 string grid without an edge, with one fixed row and column,
// columns 50 and rows 20 pixels wide (each followed by a one-pixel line):
// column 1 spans x 51..100, row 1 spans y 21..40. It records what
// OnSetEditText hears as "col,row=text".
class GridsTest : public testing::FormTestOf<TForm, 400, 300> {
protected:
    TStringGrid* grid = nullptr;
    TEdit* other = nullptr;
    std::vector<std::string> edits;

    void SetUp() override {
        FormTestOf::SetUp();
        grid = Make<TStringGrid>("grdCells");
        grid->SetBounds(0, 0, 200, 100);
        grid->SetBorderStyle(bsNone);
        grid->SetColCount(3);
        grid->SetRowCount(4);
        grid->SetDefaultColWidth(50);
        grid->SetDefaultRowHeight(20);
        grid->OnSetEditText = [this](TObject*, int col, int row, const std::string& text) {
            edits.push_back(std::to_string(col) + "," + std::to_string(row) + "=" + text);
        };
        other = Make<TEdit>("edOther");
        other->SetBounds(0, 200, 100, 21);
    }

    void Editable() { grid->SetOptions(grid->Options() | (1u << goEditing)); }
    TColor PixelAt(int x, int y) { return grid->PaintToBitmap().Pixel(x, y); }
    static TColor Rgb(TColor color) { return ColorToRGB(color); }
    const TCanvasText* TextShown(const std::string& text) {
        for (const TCanvasText& shown : grid->Canvas()->Texts())
            if (shown.Text == text) return &shown;
        return nullptr;
    }
};

TEST_F(GridsTest, PaintingPutsEachTextInItsCellOverTheFixedOrWindowColour) {
    grid->SetCells(0, 0, "Code");
    grid->SetCells(1, 2, "abc");
    other->SetFocus();
    EXPECT_EQ(PixelAt(25, 10), Rgb(clBtnFace));  // a fixed cell
    EXPECT_EQ(PixelAt(75, 50), Rgb(clWindow));   // a data cell that is not current
    const TCanvasText* abc = TextShown("abc");
    ASSERT_NE(abc, nullptr);
    EXPECT_EQ(abc->X, 53);
    EXPECT_GE(abc->Y, 42);
    EXPECT_EQ(abc->Clip, grid->CellRect(1, 2));  // cut to its cell
    const TCanvasText* code = TextShown("Code");
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->X, 2);
}

TEST_F(GridsTest, TheOptionsSayWhichGridLinesArePainted) {
    struct Case {
        TGridOptions Options;
        bool DataVert, DataHorz, FixedVert, FixedHorz;
    };
    const TGridOptions all =
        (1u << goVertLine) | (1u << goHorzLine) | (1u << goFixedVertLine) | (1u << goFixedHorzLine);
    const Case cases[] = {
        {all, true, true, true, true},
        {1u << goVertLine, true, false, false, false},
        {1u << goFixedHorzLine, false, false, false, true},
        {0, false, false, false, false},
    };
    other->SetFocus();
    for (const Case& c : cases) {
        grid->SetOptions(c.Options);
        SCOPED_TRACE(c.Options);
        EXPECT_EQ(PixelAt(101, 50), Rgb(c.DataVert ? clSilver : clWindow));     // right of cell (1, 2)
        EXPECT_EQ(PixelAt(75, 62), Rgb(c.DataHorz ? clSilver : clWindow));      // below cell (1, 2)
        EXPECT_EQ(PixelAt(50, 10), Rgb(c.FixedVert ? clBtnShadow : clWindow));  // right of cell (0, 0)
        EXPECT_EQ(PixelAt(75, 20), Rgb(c.FixedHorz ? clBtnShadow : clWindow));  // below cell (1, 0)
    }
}

TEST_F(GridsTest, ASingleBorderIsASunkenEdgeAroundTheCells) {
    grid->SetBorderStyle(bsSingle);
    other->SetFocus();
    EXPECT_EQ(PixelAt(0, 50), Rgb(clBtnShadow));
    EXPECT_EQ(PixelAt(1, 50), Rgb(cl3DDkShadow));
    EXPECT_EQ(PixelAt(199, 50), Rgb(clBtnHighlight));
    EXPECT_EQ(grid->CellRect(1, 1), Rect(53, 23, 103, 43));
    int col = 0, row = 0;
    grid->MouseToCell(1, 1, col, row);
    EXPECT_EQ(col, -1);  // the edge is no cell
    grid->MouseToCell(2, 2, col, row);
    EXPECT_EQ(col, 0);
    EXPECT_EQ(row, 0);
}

TEST_F(GridsTest, TheCurrentCellIsFilledWithoutTheFocusAndFramedWithIt) {
    grid->SetCells(1, 1, "x");
    other->SetFocus();
    EXPECT_EQ(PixelAt(75, 30), Rgb(clHighlight));
    ASSERT_NE(TextShown("x"), nullptr);
    EXPECT_EQ(TextShown("x")->Color, clHighlightText);

    grid->SetFocus();
    EXPECT_EQ(PixelAt(75, 30), Rgb(clWindow));
    EXPECT_EQ(PixelAt(51, 21), Rgb(clWindow) ^ 0xFFFFFF);  // the dotted focus frame
    EXPECT_EQ(TextShown("x")->Color, grid->Font()->Color());

    grid->SetOptions(grid->Options() | (1u << goRowSelect));
    EXPECT_EQ(PixelAt(75, 30), Rgb(clHighlight));  // the whole row, focused or not
    EXPECT_EQ(PixelAt(125, 30), Rgb(clHighlight));
    EXPECT_EQ(PixelAt(25, 30), Rgb(clBtnFace));  // but not its fixed cell
}

TEST_F(GridsTest, MouseToCellFindsTheCellUnderAPoint) {
    struct Case {
        int X, Y, Col, Row;
    };
    const Case cases[] = {
        {5, 5, 0, 0},     {75, 30, 1, 1},  {50, 30, 0, 1},     // a cell's line belongs to it
        {51, 30, 1, 1},   {151, 82, 2, 3}, {160, 30, -1, -1},  // right of the last column
        {75, 95, -1, -1},                                      // below the last row
        {-1, 5, -1, -1},
    };
    for (const Case& c : cases) {
        int col = 0, row = 0;
        grid->MouseToCell(c.X, c.Y, col, row);
        EXPECT_EQ(col, c.Col) << c.X << "," << c.Y;
        EXPECT_EQ(row, c.Row) << c.X << "," << c.Y;
    }
    grid->SetTopRow(2);
    int col = 0, row = 0;
    grid->MouseToCell(75, 30, col, row);
    EXPECT_EQ(row, 2);  // the first row under the fixed one is now row 2
}

TEST_F(GridsTest, AClickSelectsTheDataCellUnderIt) {
    ASSERT_TRUE(ClickControl(*grid, 120, 70));
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(form->ActiveControl(), grid);
    ClickControl(*grid, 25, 50);  // a fixed cell
    EXPECT_EQ(grid->Col(), 2);
    grid->OnSelectCell = [](TObject*, int, int row, bool& can) { can = row != 1; };
    ClickControl(*grid, 75, 30);
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(grid->InplaceEditor(), nullptr);  // no editing without goEditing
}

TEST_F(GridsTest, TypingOpensTheEditorOverTheCellAndTheCellFollowsIt) {
    Editable();
    grid->SetCells(1, 1, "old");
    grid->SetFocus();
    TypeText("ab");
    TWinControl* editor = grid->InplaceEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Parent(), grid);
    EXPECT_EQ(editor->BoundsRect(), grid->CellRect(1, 1));
    EXPECT_EQ(form->ActiveControl(), editor);
    EXPECT_EQ(editor->Text(), "ab");  // the typed text replaced the cell's
    EXPECT_EQ(grid->Cells(1, 1), "ab");
    EXPECT_EQ(edits, (std::vector<std::string>{"1,1=a", "1,1=ab"}));
}

TEST_F(GridsTest, KeysThatEndTheEditorKeepOrPutBackTheText) {
    struct Case {
        uint16_t Key;
        std::string Cell;
        int Row;
    };
    const Case cases[] = {
        {VK_RETURN, "ab", 1},
        {VK_ESCAPE, "old", 1},
        {VK_DOWN, "ab", 2},  // leaves the cell written and moves on
        {VK_UP, "ab", 1},    // no row above: the cell stays current
    };
    Editable();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Key);
        grid->SetRow(1);
        grid->SetCells(1, 1, "old");
        grid->SetFocus();
        TypeText("ab");
        PressKey(c.Key);
        EXPECT_EQ(grid->InplaceEditor(), nullptr);
        EXPECT_EQ(grid->Cells(1, 1), c.Cell);
        EXPECT_EQ(grid->Row(), c.Row);
        EXPECT_EQ(form->ActiveControl(), grid);
    }
    EXPECT_EQ(edits.back(), "1,1=ab");
    EXPECT_NE(std::find(edits.begin(), edits.end(), "1,1=old"), edits.end());  // Esc put it back
}

TEST_F(GridsTest, F2EnterAndAClickOnTheCurrentCellOpenTheEditorOnTheCellsText) {
    Editable();
    grid->SetCells(1, 1, "old");
    for (auto open : std::vector<std::function<void()>>{[] { PressKey(VK_F2); }, [] { PressKey(VK_RETURN); },
                                                        [this] { ClickControl(*grid, 75, 30); }}) {
        grid->SetFocus();
        open();
        ASSERT_NE(grid->InplaceEditor(), nullptr);
        EXPECT_EQ(grid->InplaceEditor()->Text(), "old");
        PressKey(VK_ESCAPE);
    }
    EXPECT_EQ(grid->Cells(1, 1), "old");
    EXPECT_TRUE(edits.empty());
}

TEST_F(GridsTest, LeavingTheEditorForAnotherCellOrControlEndsItWithTheText) {
    Editable();
    grid->SetFocus();
    TypeText("ab");
    ClickControl(*grid, 120, 50);
    EXPECT_EQ(grid->InplaceEditor(), nullptr);
    EXPECT_EQ(grid->Cells(1, 1), "ab");
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->Row(), 2);

    TypeText("cd");
    other->SetFocus();
    EXPECT_EQ(grid->InplaceEditor(), nullptr);
    EXPECT_EQ(grid->Cells(2, 2), "cd");
}

TEST_F(GridsTest, ATextWrittenIntoTheEditedCellShowsInTheEditorAndEscComesBackToIt) {
    Editable();
    grid->SetFocus();
    TypeText("ab");
    grid->SetCells(1, 1, "looked up");
    ASSERT_NE(grid->InplaceEditor(), nullptr);
    EXPECT_EQ(grid->InplaceEditor()->Text(), "looked up");
    TypeText("x");
    PressKey(VK_ESCAPE);
    EXPECT_EQ(grid->Cells(1, 1), "looked up");
}

TEST_F(GridsTest, TheGridsKeyHandlerHearsTheKeysTypedInItsEditor) {
    Editable();
    grid->OnKeyDown = [this](TObject*, uint16_t& key, TShiftState shift) {
        if (key == VK_DELETE && shift == SS_CTRL) {
            grid->DeleteRow(grid->Row());
            key = 0;
        }
    };
    grid->SetCells(1, 2, "next");
    grid->SetFocus();
    TypeText("ab");
    PressKey(VK_DELETE, SS_CTRL);
    EXPECT_EQ(grid->InplaceEditor(), nullptr);
    EXPECT_EQ(grid->RowCount(), 3);
    EXPECT_EQ(grid->Cells(1, 1), "next");
    EXPECT_EQ(form->ActiveControl(), grid);
}

TEST_F(GridsTest, ARowKeyInTheEditorReachesTheGridsHandlerOnceAndThenMoves) {
    Editable();
    int heard = 0;
    grid->OnKeyDown = [this, &heard](TObject*, uint16_t& key, TShiftState) {
        ++heard;
        if (key == VK_DOWN && grid->Row() == grid->RowCount() - 1) grid->InsertRow(grid->RowCount());
    };
    grid->SetRow(3);
    grid->SetFocus();
    TypeText("ab");
    heard = 0;
    PressKey(VK_DOWN);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(grid->RowCount(), 5);
    EXPECT_EQ(grid->Row(), 4);
    EXPECT_EQ(grid->Cells(1, 3), "ab");
}

TEST_F(GridsTest, WithoutGoEditingTypingChangesNoCell) {
    grid->SetCells(1, 1, "old");
    grid->SetFocus();
    TypeText("x");
    PressKey(VK_F2);
    EXPECT_EQ(grid->InplaceEditor(), nullptr);
    EXPECT_EQ(grid->Cells(1, 1), "old");
    EXPECT_TRUE(edits.empty());
}

TEST_F(GridsTest, MovingScrollsTheCurrentCellIntoView) {
    grid->SetRowCount(30);
    grid->SetColCount(10);
    grid->SetRow(20);
    grid->SetCol(9);
    const TRect shown = grid->CellRect(9, 20);
    EXPECT_GT(shown.Width(), 0);
    EXPECT_LE(shown.Bottom, grid->ClientHeight());
    EXPECT_LE(shown.Right, grid->ClientWidth());
    EXPECT_EQ(grid->TopRow(), 18);  // the fewest rows scrolled: rows 18 to 20 fill the 79 pixels under the fixed row
    EXPECT_EQ(grid->LeftCol(), 8);
    EXPECT_EQ(grid->CellRect(1, 1).Width(), 0);  // scrolled away
    grid->SetRow(19);
    EXPECT_EQ(grid->TopRow(), 18);  // on show already
    grid->SetRow(21);
    EXPECT_EQ(grid->TopRow(), 19);
    grid->SetRow(1);
    grid->SetCol(1);
    EXPECT_EQ(grid->TopRow(), 1);
    EXPECT_EQ(grid->LeftCol(), 1);
}

// With 30 rows a vertical bar takes x 184..199: arrows at y 0..15 and
// 84..99, the track between; three rows show whole, and row 27 is the last
// first row (rows 27 to 29 end the grid).
TEST_F(GridsTest, TheVerticalScrollBarStepsPagesAndDragsTheRowsWithoutMovingTheCurrentCell) {
    grid->SetRowCount(30);
    other->SetFocus();
    EXPECT_EQ(PixelAt(186, 3), Rgb(clBtnFace));  // the up arrow's button
    EXPECT_EQ(grid->CellArea().Right, 184);
    struct Step {
        int Y, TopRow;
    };
    const Step steps[] = {
        {5, 1},   // the up arrow at the top already
        {90, 2},  // the down arrow
        {60, 5},  // the track under the thumb: a page of three rows
        {20, 2},  // the track above the thumb
    };
    for (const Step& s : steps) {
        ClickControl(*grid, 192, s.Y);
        EXPECT_EQ(grid->TopRow(), s.TopRow) << "press at y " << s.Y;
    }
    // The thumb (y 18..25 now) dragged to the end of the track.
    grid->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakeMouseLParam(192, 20));
    grid->Perform(WM_MOUSEMOVE, MK_LBUTTON, MakeMouseLParam(192, 78));
    grid->Perform(WM_LBUTTONUP, 0, MakeMouseLParam(192, 78));
    EXPECT_EQ(grid->TopRow(), 27);
    grid->Perform(WM_MOUSEMOVE, 0, MakeMouseLParam(192, 20));  // released: no more dragging
    EXPECT_EQ(grid->TopRow(), 27);
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->Col(), 1);
}

TEST_F(GridsTest, AHorizontalBarShowsForColumnsThatDoNotFitAndNoBarWhereTheStyleForbidsIt) {
    grid->SetColCount(10);
    other->SetFocus();
    EXPECT_EQ(grid->CellArea(), Rect(0, 0, 200, 84));  // the four rows still fit above the bar
    ClickControl(*grid, 195, 92);                      // its right arrow
    EXPECT_EQ(grid->LeftCol(), 2);
    grid->SetScrollBars(ssVertical);
    EXPECT_EQ(grid->CellArea(), Rect(0, 0, 200, 100));
    EXPECT_EQ(PixelAt(100, 92), Rgb(clWindow));
}

TEST_F(GridsTest, EachNotchOfTheWheelMovesTheCurrentRowAndTheViewFollows) {
    grid->SetRowCount(30);
    struct Case {
        int Delta, Row;
    };
    const Case cases[] = {{-120, 2}, {-360, 5}, {120, 4}, {600, 1}, {-30, 2}};  // a part of a notch moves a row
    for (const Case& c : cases) {
        EXPECT_EQ(grid->Perform(WM_MOUSEWHEEL, MakeWheelWParam(c.Delta), MakeMouseLParam(75, 30)), 1);
        EXPECT_EQ(grid->Row(), c.Row) << c.Delta;
    }
    grid->Perform(WM_MOUSEWHEEL, MakeWheelWParam(-120 * 40), 0);
    EXPECT_EQ(grid->Row(), 29);
    EXPECT_GT(grid->CellRect(1, 29).Width(), 0);
}

TEST_F(GridsTest, InsertAndDeleteRowMoveTheRowsBelow) {
    for (int row = 1; row < 4; ++row) grid->SetCells(1, row, "r" + std::to_string(row));
    grid->InsertRow(2);
    EXPECT_EQ(grid->RowCount(), 5);
    EXPECT_EQ(grid->Cols(1), (std::vector<std::string>{"", "r1", "", "r2", "r3"}));
    grid->DeleteRow(1);
    EXPECT_EQ(grid->Cols(1), (std::vector<std::string>{"", "", "r2", "r3"}));
    grid->InsertRow(0);  // a fixed row: nothing
    grid->DeleteRow(4);  // no such row: nothing
    EXPECT_EQ(grid->RowCount(), 4);
    grid->SetRowCount(2);
    grid->DeleteRow(1);  // the only data row is emptied, not removed
    EXPECT_EQ(grid->RowCount(), 2);
    EXPECT_EQ(grid->Cells(1, 1), "");
}

}  // namespace
}  // namespace kw
