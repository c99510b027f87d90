// Grids: a draw grid of cells with fixed rows and columns, and the string
// grid that keeps a text (and an object) per cell. The grid paints its cells
// and lines itself, takes clicks and keys, scrolls the current cell into
// view (with scroll bars of its own) and edits a cell in a child editor over
// it. The model, keys and mouse are in Grids.cpp, painting in GridsPaint.cpp,
// the cell editor in GridsEditor.cpp, scrolling in GridsScroll.cpp.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/Controls.h"
#include "platform/ui/StdCtrls.h"

namespace kw {

enum TGridOption {
    goFixedVertLine,
    goFixedHorzLine,
    goVertLine,
    goHorzLine,
    goRangeSelect,
    goDrawFocusSelected,
    goRowSizing,
    goColSizing,
    goRowMoving,
    goColMoving,
    goEditing,
    goTabs,
    goRowSelect,
    goAlwaysShowEditor,
    goThumbTracking
};
KW_DECLARE_ENUM(TGridOption)
using TGridOptions = uint32_t;
const TTypeInfo* TypeGridOptions();

// Which way a painted arrow points.
enum TArrowDirection { adUp, adDown, adLeft, adRight };

// How a cell is drawn: bits of the selected, focused and fixed states.
enum TGridDrawStateBit : uint32_t { gdSelected = 1, gdFocused = 2, gdFixed = 4 };
using TGridDrawState = uint32_t;

using TSelectCellEvent = TEvent<TObject*, int, int, bool&>;
using TSetEditEvent = TEvent<TObject*, int, int, const std::string&>;

class TDrawGrid;

// The editor a grid shows over its current cell: an edit whose text goes
// into the cell as it is typed, and whose keys its grid hears first (Enter,
// Esc, the row keys and the arrow keys at either end of its text are the
// grid's).
class TInplaceEdit : public TCustomEdit {
    KW_CLASS(TInplaceEdit)
public:
    explicit TInplaceEdit(TDrawGrid* grid);
    bool WantsKey(uint16_t key, TShiftState shift) const override;

protected:
    void Change() override;
    void KeyDown(uint16_t& key, TShiftState shift) override;
    void DoExit() override;

private:
    TDrawGrid* grid_;
};

// The editor of a cell that offers a list of texts: a drop-down list whose
// chosen line goes into the cell at once, and whose keys its grid hears
// first (Enter and Esc are the grid's; Up and Down step through the list).
class TInplaceList : public TComboBox {
    KW_CLASS(TInplaceList)
public:
    explicit TInplaceList(TDrawGrid* grid);
    bool WantsKey(uint16_t key, TShiftState shift) const override;

protected:
    void KeyDown(uint16_t& key, TShiftState shift) override;
    void DoExit() override;

private:
    TDrawGrid* grid_;
};

class TDrawGrid : public TCustomControl {
    KW_CLASS(TDrawGrid)
public:
    explicit TDrawGrid(TComponent* owner);
    int ColCount() const { return colCount_; }
    virtual void SetColCount(int n);
    int RowCount() const { return rowCount_; }
    virtual void SetRowCount(int n);
    int FixedCols() const { return fixedCols_; }
    void SetFixedCols(int n);
    int FixedRows() const { return fixedRows_; }
    void SetFixedRows(int n);
    int Col() const { return col_; }
    void SetCol(int c) { MoveTo(c, row_); }
    int Row() const { return row_; }
    void SetRow(int r) { MoveTo(col_, r); }
    TGridOptions Options() const { return options_; }
    void SetOptions(TGridOptions o);
    bool HasOption(TGridOption o) const { return (options_ >> o) & 1; }
    int DefaultColWidth() const { return defaultColWidth_; }
    void SetDefaultColWidth(int w);
    int DefaultRowHeight() const { return defaultRowHeight_; }
    void SetDefaultRowHeight(int h);
    int ColWidths(int col) const { return colWidths_.at(col); }
    void SetColWidths(int col, int w);
    int RowHeights(int row) const { return rowHeights_.at(row); }
    void SetRowHeights(int row, int h);
    TColor FixedColor() const { return fixedColor_; }
    void SetFixedColor(TColor c);
    // bsSingle: a sunken edge two pixels wide around the cells.
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle style);

    // The scroll bars the grid may show, each only while the cells do not
    // fit along it (or are scrolled).
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle style);

    // The first scrolled (not fixed) column and row on show.
    int LeftCol() const { return leftCol_; }
    void SetLeftCol(int col);
    int TopRow() const { return topRow_; }
    void SetTopRow(int row);
    // The cell's rectangle in client coordinates, its grid lines left out;
    // empty when the cell is scrolled out of view or does not exist.
    TRect CellRect(int col, int row) const;
    // The cell under a client point; col and row are -1 where no cell is.
    void MouseToCell(int x, int y, int& col, int& row) const;
    // The client area inside the edge and the scroll bars, where the cells are.
    TRect CellArea() const;

    // The cell editor over the current cell: shown (EditorMode true) when
    // the grid has goEditing and the cell can be edited. The cell takes the
    // editor's text as it changes.
    bool EditorMode() const { return editorMode_; }
    void SetEditorMode(bool on);
    // The cell editor while one is shown, else nullptr.
    TWinControl* InplaceEditor() const { return editorMode_ ? editor_ : nullptr; }
    // Closes the editor and puts back the text the cell had when it opened.
    void CancelEditor();

    // Moves the current cell when OnSelectCell allows it; false otherwise.
    // A shown editor is closed first, the cell keeping its text.
    bool MoveTo(int col, int row);
    bool WantsKey(uint16_t key, TShiftState shift) const override;
    bool FocusOnClick() const override { return true; }
    bool WantsCharacters() const override { return true; }
    void Paint() override;

    TSelectCellEvent OnSelectCell;

protected:
    friend class TInplaceEdit;
    friend class TInplaceList;
    void KeyDown(uint16_t& key, TShiftState shift) override;
    void KeyPress(char& ch) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void DblClick() override;
    // The current cell looks different with the focus.
    void DoEnter() override;
    void DoExit() override;
    // A notch of the wheel moves the current cell a row.
    bool DoMouseWheel(TShiftState shift, int delta, int x, int y) override;
    virtual bool SelectCell(int col, int row);
    // A left click made the cell current; wasCurrent says it already was.
    virtual void CellClicked(int col, int row, int x, int y, bool wasCurrent);
    // Draws a cell after the grid filled it with its background; the draw
    // grid draws nothing more.
    virtual void DrawCell(TCanvas& canvas, int col, int row, const TRect& rect, TGridDrawState state) {}
    // Whether the current cell takes the text editor.
    virtual bool CanEditShow() const;
    // The editor control for the current cell (made on first use, owned and
    // parented by the grid) and where it sits.
    virtual TWinControl* CellEditor();
    virtual TRect EditorRect() const { return CellRect(col_, row_); }
    // The text the editor starts from, and where its result goes.
    virtual std::string GetEditText(int col, int row) const { return {}; }
    virtual void SetEditText(int col, int row, const std::string& text) {}
    // Shows the editor, or ends it keeping its text (commit) or putting
    // back the cell's text from before; refocus gives the focus back to the
    // grid when the editor had it.
    void ShowEditor();
    void HideEditor(bool commit, bool refocus);
    // The editor's text changed: the cell takes it.
    void EditorChanged();
    // The current cell's text changed from outside the editor: a shown
    // editor shows it, and Esc comes back to it.
    void EditedCellChanged(const std::string& text);
    // A key pressed in an editor: one that leaves the cell (leaves) ends
    // the editor and goes on to the grid; any other is first heard by the
    // grid's OnKeyDown, then Enter ends the editor keeping its text and Esc
    // putting back the old one. True when the editor is to do nothing more.
    bool EditorKey(uint16_t& key, TShiftState shift, bool leaves);
    // The colours of a cell's background and text in a state.
    TColor CellColor(TGridDrawState state) const;
    TColor CellTextColor(TGridDrawState state) const;
    // A button face with a light top and left and a dark bottom and right,
    // and a small arrow in the middle of a rectangle.
    static void PaintRaised(TCanvas& canvas, const TRect& r);
    static void PaintArrow(TCanvas& canvas, const TRect& r, TArrowDirection direction);
    // Whether a cell is drawn as selected (the current cell, or its row
    // with goRowSelect).
    bool IsSelected(int col, int row) const;

private:
    // One way of scrolling: rows (vertical) or columns.
    struct TAxis {
        int Fixed, First, Count;
        const std::vector<int>* Sizes;
    };
    // Where a bar's track lies between its arrows, and its thumb in it.
    struct TBarTrack {
        int From = 0, To = 0, ThumbStart = 0, ThumbLength = 0, MaxFirst = 0;
    };
    // The thumb being dragged (Bar 1 vertical, 2 horizontal) and where the mouse holds it.
    struct TThumbDrag {
        int Bar = 0, Grip = 0;
    };
    // The first scrolled column (or row) from which `index` is shown whole,
    // as near to the present first one as can be: the same when it shows it
    // already, `index` itself when it lies before it or is too wide to share.
    static int FirstToShow(int index, int first, int fixed, const std::vector<int>& sizes, int from, int to);
    int EdgeWidth() const { return borderStyle_ == bsSingle ? 2 : 0; }
    void PaintEdge(TCanvas& canvas);
    void ScrollInView(int col, int row);
    void ClampScroll();
    TAxis Axis(bool vertical) const;
    void SetFirst(bool vertical, int first);
    void BarsShown(bool& vertical, bool& horizontal) const;
    TRect BarRect(bool vertical) const;
    int MaxFirst(bool vertical) const;
    int ShownWhole(bool vertical) const;
    TBarTrack Track(bool vertical) const;
    // A press on a scroll bar works it; false when the press was elsewhere.
    bool BarMouseDown(int x, int y);
    void DragThumb(int x, int y);
    void PaintScrollBars(TCanvas& canvas);
    void PaintLines(TCanvas& canvas, int col, int row, const TRect& rect);
    int ColumnLeft(int col) const;
    int RowTop(int row) const;
    int colCount_ = 5;
    int rowCount_ = 5;
    int fixedCols_ = 1;
    int fixedRows_ = 1;
    int col_ = 1;
    int row_ = 1;
    int leftCol_ = 1;
    int topRow_ = 1;
    TGridOptions options_;
    int defaultColWidth_ = 64;
    int defaultRowHeight_ = 24;
    std::vector<int> colWidths_;
    std::vector<int> rowHeights_;
    TColor fixedColor_ = clBtnFace;
    TBorderStyle borderStyle_ = bsSingle;
    TScrollStyle scrollBars_ = ssBoth;
    TThumbDrag dragging_;
    bool editorMode_ = false;
    TWinControl* editor_ = nullptr;  // the one on show (or shown last)
    TInplaceEdit* textEdit_ = nullptr;
    std::string editStartText_;
    bool writingEdit_ = false;
};

class TStringGrid : public TDrawGrid {
    KW_CLASS(TStringGrid)
public:
    explicit TStringGrid(TComponent* owner);
    const std::string& Cells(int col, int row) const;
    void SetCells(int col, int row, const std::string& text);
    TObject* Objects(int col, int row) const;
    void SetObjects(int col, int row, TObject* object);
    std::vector<std::string> Rows(int row) const;
    std::vector<std::string> Cols(int col) const;
    void SetColCount(int n) override;
    void SetRowCount(int n) override;
    // Inserts an empty row before row (RowCount appends one), the rows
    // below moving down; row must not be fixed.
    virtual void InsertRow(int row);
    // Deletes a row that is not fixed, the rows below moving up. The last
    // data row is emptied instead, so the grid keeps one.
    virtual void DeleteRow(int row);

    TSetEditEvent OnSetEditText;

protected:
    void DrawCell(TCanvas& canvas, int col, int row, const TRect& rect, TGridDrawState state) override;
    // The cell's text, drawn in the cell with a small margin.
    void DrawCellText(TCanvas& canvas, int col, int row, const TRect& rect, TGridDrawState state);
    std::string GetEditText(int col, int row) const override { return Cells(col, row); }
    // Writes the text into the cell and tells OnSetEditText.
    void SetEditText(int col, int row, const std::string& text) override;

private:
    void ResizeCells(int cols, int rows);
    std::vector<std::vector<std::string>> cells_;  // [row][col]
    std::vector<std::vector<TObject*>> objects_;
};

}  // namespace kw
