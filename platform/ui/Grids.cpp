/*
 * Implements the draw grid's model, geometry and input, and the string grid's per-cell text and
 * object store. Every count and fixed-count setter first closes a shown editor, keeping its text.
 * It then keeps the current cell, first scrolled column or row and size vectors consistent, and
 * ends with ClampScroll and Invalidate. Geometry adds up the fixed sizes and then the sizes from
 * the first scrolled index, each plus a one-pixel line, and MouseToCell walks that same order
 * back. Keys, wheel and clicks all move the current cell through MoveTo, which asks SelectCell
 * before changing it. TStringGrid resizes cells_ and objects_ after every change of either count.
 */
#include "platform/ui/Grids.h"

#include <algorithm>

#include "platform/classes/ClassBuilder.h"
#include "platform/ui/Forms.h"

namespace kw {

KW_DEFINE_ENUM(TGridOption, "goFixedVertLine", "goFixedHorzLine", "goVertLine", "goHorzLine", "goRangeSelect",
               "goDrawFocusSelected", "goRowSizing", "goColSizing", "goRowMoving", "goColMoving", "goEditing", "goTabs",
               "goRowSelect", "goAlwaysShowEditor", "goThumbTracking")

const TTypeInfo* TypeGridOptions() {
    // A static local, so the set type is built on the first call and the same pointer is returned
    // afterwards.
    static auto t = MakeSetType("TGridOptions", TypeInfoOf(static_cast<TGridOption*>(nullptr)));
    return t;
}

// ---------------------------------------------------------------- draw grid

KW_BEGIN_CLASS(TDrawGrid, TCustomControl)
b.Prop("ColCount", &TDrawGrid::ColCount, &TDrawGrid::SetColCount);
b.Prop("RowCount", &TDrawGrid::RowCount, &TDrawGrid::SetRowCount);
b.Prop("FixedCols", &TDrawGrid::FixedCols, &TDrawGrid::SetFixedCols);
b.Prop("FixedRows", &TDrawGrid::FixedRows, &TDrawGrid::SetFixedRows);
b.Prop("Options", TypeGridOptions(), &TDrawGrid::Options, &TDrawGrid::SetOptions);
b.Prop("DefaultColWidth", &TDrawGrid::DefaultColWidth, &TDrawGrid::SetDefaultColWidth);
b.Prop("DefaultRowHeight", &TDrawGrid::DefaultRowHeight, &TDrawGrid::SetDefaultRowHeight);
b.Prop("FixedColor", TypeColor(), &TDrawGrid::FixedColor, &TDrawGrid::SetFixedColor);
b.Prop("BorderStyle", TypeControlBorderStyle(), &TDrawGrid::BorderStyle, &TDrawGrid::SetBorderStyle);
b.Prop("ScrollBars", &TDrawGrid::ScrollBars, &TDrawGrid::SetScrollBars);
b.Event("OnSelectCell", "TSelectCellEvent", &TDrawGrid::OnSelectCell);
b.Creatable();
KW_END_CLASS(TDrawGrid)

TDrawGrid::TDrawGrid(TComponent* owner)
    : TCustomControl(owner), options_((1u << goFixedVertLine) | (1u << goFixedHorzLine) | (1u << goVertLine) |
                                      (1u << goHorzLine) | (1u << goRangeSelect)),
      colWidths_(5, 64), rowHeights_(5, 24) {
    SetBounds(0, 0, 320, 120);
    SetTabStop(true);
    SetColor(clWindow);
}

void TDrawGrid::SetColCount(int n) {
    // The shown editor is closed first, keeping its text, since the cell under it may be removed
    // by the resize.
    HideEditor(true, true);
    // A count below 1 becomes 1, so at least one column always exists; columns added by the resize
    // take the default width.
    n = std::max(n, 1);
    colCount_ = n;
    colWidths_.resize(n, defaultColWidth_);
    // At least one column stays scrollable. E.g. 5 columns with 3 fixed, set to 2: fixedCols_
    // becomes 1 and col_ clamps into 1..1; with n = 1, fixedCols_ becomes 0.
    fixedCols_ = std::min(fixedCols_, n - 1);
    // std::clamp needs its low bound not above its high one, which the line above guarantees.
    col_ = std::clamp(col_, fixedCols_, n - 1);
    ClampScroll();
    Invalidate();
}

// Mirrors SetColCount for rows.
void TDrawGrid::SetRowCount(int n) {
    HideEditor(true, true);
    n = std::max(n, 1);
    rowCount_ = n;
    rowHeights_.resize(n, defaultRowHeight_);
    fixedRows_ = std::min(fixedRows_, n - 1);
    row_ = std::clamp(row_, fixedRows_, n - 1);
    ClampScroll();
    Invalidate();
}

void TDrawGrid::SetFixedCols(int n) {
    // While loading, the check is skipped so the fixed count may reach the column count; a later
    // SetColCount lowers it to count minus one. A negative count is stored as 0.
    if (n >= colCount_ && !(ComponentState() & csLoading))
        throw EInvalidOperation("Fixed column count must be less than column count");
    fixedCols_ = std::max(n, 0);
    // The first scrollable column shows first; a grid read from its form
    // text starts on it.
    leftCol_ = fixedCols_;
    // While loading, the current column resets to the first scrolled one; otherwise it only moves
    // right when it would fall among the fixed columns.
    col_ = (ComponentState() & csLoading) ? fixedCols_ : std::max(col_, fixedCols_);
    ClampScroll();
    Invalidate();
}

// Mirrors SetFixedCols for rows.
void TDrawGrid::SetFixedRows(int n) {
    if (n >= rowCount_ && !(ComponentState() & csLoading))
        throw EInvalidOperation("Fixed row count must be less than row count");
    fixedRows_ = std::max(n, 0);
    topRow_ = fixedRows_;
    row_ = (ComponentState() & csLoading) ? fixedRows_ : std::max(row_, fixedRows_);
    ClampScroll();
    Invalidate();
}

void TDrawGrid::SetOptions(TGridOptions o) {
    options_ = o;
    // CanEditShow is false without goEditing or with goRowSelect; a shown editor then closes,
    // keeping its text.
    if (!CanEditShow()) HideEditor(true, true);
    Invalidate();
}

void TDrawGrid::SetDefaultColWidth(int w) {
    defaultColWidth_ = w;
    // Every existing column gets the new width, discarding widths set one by one; columns added
    // later also take it.
    std::fill(colWidths_.begin(), colWidths_.end(), w);
    Invalidate();
}

void TDrawGrid::SetDefaultRowHeight(int h) {
    defaultRowHeight_ = h;
    std::fill(rowHeights_.begin(), rowHeights_.end(), h);
    Invalidate();
}

void TDrawGrid::SetColWidths(int col, int w) {
    // at() throws std::out_of_range for a column outside 0..ColCount-1; a negative width is stored
    // as 0.
    colWidths_.at(col) = std::max(w, 0);
    Invalidate();
}

void TDrawGrid::SetRowHeights(int row, int h) {
    rowHeights_.at(row) = std::max(h, 0);
    Invalidate();
}

void TDrawGrid::SetFixedColor(TColor c) {
    fixedColor_ = c;
    Invalidate();
}

void TDrawGrid::SetBorderStyle(TBorderStyle style) {
    HideEditor(true, true);
    // Any style other than bsSingle is stored as bsNone, so EdgeWidth is 2 or 0.
    borderStyle_ = style == bsSingle ? bsSingle : bsNone;
    Invalidate();
}

// ---------------------------------------------------------------- geometry

// Each cell is followed by a grid line one pixel wide.
int TDrawGrid::ColumnLeft(int col) const {
    // -1 for an index outside the grid and for a scrolled column before leftCol_, which is
    // scrolled off the left.
    if (col < 0 || col >= colCount_ || (col >= fixedCols_ && col < leftCol_)) return -1;
    int x = EdgeWidth();
    for (int c = 0; c < std::min(col, fixedCols_); ++c) x += colWidths_[c] + 1;
    // E.g. edge 2, one fixed column, leftCol_ 3, all widths 64: column 4 starts at 2 + 65 + 65 =
    // 132.
    for (int c = leftCol_; c < col; ++c) x += colWidths_[c] + 1;
    return x;
}

int TDrawGrid::RowTop(int row) const {
    // Same sum as ColumnLeft, over rows from topRow_.
    if (row < 0 || row >= rowCount_ || (row >= fixedRows_ && row < topRow_)) return -1;
    int y = EdgeWidth();
    for (int r = 0; r < std::min(row, fixedRows_); ++r) y += rowHeights_[r] + 1;
    for (int r = topRow_; r < row; ++r) y += rowHeights_[r] + 1;
    return y;
}

TRect TDrawGrid::CellRect(int col, int row) const {
    const int x = ColumnLeft(col), y = RowTop(row);
    const TRect area = CellArea();
    // Only a cell whose top-left corner lies at or past the area's right or bottom edge is empty;
    // a partly visible cell keeps its full size and reaches past the area.
    if (x < 0 || y < 0 || x >= area.Right || y >= area.Bottom) return {};
    return Rect(x, y, x + colWidths_[col], y + rowHeights_[row]);
}

void TDrawGrid::MouseToCell(int x, int y, int& col, int& row) const {
    col = row = -1;
    // Offsets count from the cell area's corner; a cell of width 64 covers offsets 0..64, so the
    // grid line after a cell belongs to it.
    auto find = [](int at, int fixed, int first, int count, const std::vector<int>& sizes) {
        if (at < 0) return -1;
        int edge = 0;
        auto hit = [&](int i) {
            edge += sizes[i] + 1;
            return at < edge;
        };
        for (int i = 0; i < fixed; ++i)
            if (hit(i)) return i;
        for (int i = first; i < count; ++i)
            if (hit(i)) return i;
        return -1;
    };
    const TRect area = CellArea();
    // A point at or past the area's right or bottom edge hits no cell.
    const int c = x < area.Right ? find(x - area.Left, fixedCols_, leftCol_, colCount_, colWidths_) : -1;
    const int r = y < area.Bottom ? find(y - area.Top, fixedRows_, topRow_, rowCount_, rowHeights_) : -1;
    // Both outputs stay -1 unless both axes hit, e.g. a point right of the last column beside a
    // row gives no cell.
    if (c >= 0 && r >= 0) {
        col = c;
        row = r;
    }
}

// ---------------------------------------------------------------- current cell, keys and mouse

bool TDrawGrid::SelectCell(int col, int row) {
    bool can = true;
    // A handler may set can to false to refuse the move.
    OnSelectCell(this, col, row, can);
    return can;
}

bool TDrawGrid::MoveTo(int col, int row) {
    // Fixed and out-of-range cells are refused without asking OnSelectCell; the current cell
    // succeeds without asking.
    if (col < fixedCols_ || col >= colCount_ || row < fixedRows_ || row >= rowCount_) return false;
    if (col == col_ && row == row_) return true;
    if (!SelectCell(col, row)) return false;
    HideEditor(true, true);  // the cell keeps what was typed in it
    col_ = col;
    row_ = row;
    ScrollInView(col, row);
    Invalidate();
    return true;
}

bool TDrawGrid::IsSelected(int col, int row) const {
    if (col < fixedCols_ || row < fixedRows_) return false;
    // With goRowSelect every scrolled column of the current row counts as selected.
    return row == row_ && (col == col_ || HasOption(goRowSelect));
}

bool TDrawGrid::WantsKey(uint16_t key, TShiftState shift) const {
    // Tab is claimed only with goTabs.
    if (key == VK_TAB) return HasOption(goTabs);
    return key == VK_RETURN && CanEditShow();  // Enter opens the editor rather than pressing the default button
}

void TDrawGrid::KeyDown(uint16_t& key, TShiftState shift) {
    switch (key) {
        // MoveTo refuses steps into fixed cells or past the edges, so such a key leaves the cell
        // where it is.
        case VK_LEFT: MoveTo(col_ - 1, row_); break;
        case VK_RIGHT: MoveTo(col_ + 1, row_); break;
        case VK_UP: MoveTo(col_, row_ - 1); break;
        case VK_DOWN: MoveTo(col_, row_ + 1); break;
        case VK_HOME: MoveTo(fixedCols_, row_); break;
        case VK_END: MoveTo(colCount_ - 1, row_); break;
        case VK_TAB:
            // Tab past the last column wraps to the first scrolled column of the next row,
            // Shift+Tab before the first scrolled column to the last column of the row above; a
            // move refused by OnSelectCell also tries the wrap, and at the grid's ends both fail.
            if (shift & SS_SHIFT) {
                if (!MoveTo(col_ - 1, row_)) MoveTo(colCount_ - 1, row_ - 1);
            } else if (!MoveTo(col_ + 1, row_)) {
                MoveTo(fixedCols_, row_ + 1);
            }
            break;
        case VK_F2: SetEditorMode(true); break;
        default: break;
    }
}

// Enter opens the editor on the current cell; a typed character opens it
// and replaces the cell's text.
void TDrawGrid::KeyPress(char& ch) {
    // Nothing happens without goEditing or while an editor is shown; control characters other than
    // Enter are left alone.
    if (!HasOption(goEditing) || editorMode_) return;
    // The unsigned cast keeps characters above 127 from counting as negative, so they pass the
    // test below.
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c == '\r') {
        ShowEditor();
        ch = 0;
    } else if (c >= 32) {
        ShowEditor();
        // ShowEditor selected the editor's whole text, so the sent character replaces it;
        // editorMode_ is checked because ShowEditor can refuse.
        if (editorMode_) SendMessage(editor_->Handle(), WM_CHAR, c, 0);
        ch = 0;
    }
}

void TDrawGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TCustomControl::MouseDown(button, shift, x, y);
    if (button != mbLeft || BarMouseDown(x, y)) return;
    int col, row;
    MouseToCell(x, y, col, row);
    // Misses (-1) and fixed cells stop here, so neither MoveTo nor CellClicked runs.
    if (col < fixedCols_ || row < fixedRows_) return;
    // Taken before MoveTo, which changes col_ and row_.
    const bool wasCurrent = col == col_ && row == row_;
    if (MoveTo(col, row)) CellClicked(col, row, x, y, wasCurrent);
}

// A click on the cell that was already current opens its editor.
void TDrawGrid::CellClicked(int col, int row, int x, int y, bool wasCurrent) {
    if (wasCurrent) SetEditorMode(true);
}

bool TDrawGrid::DoMouseWheel(TShiftState shift, int delta, int x, int y) {
    // Each 120 of delta is one row, and a smaller delta still moves one; positive delta moves up.
    // E.g. 240 moves two rows up, -60 one row down.
    const int rows = delta / 120 != 0 ? delta / 120 : (delta > 0 ? 1 : -1);
    // The clamp keeps the target among the data rows, so the wheel stops at the first or last one.
    MoveTo(col_, std::clamp(row_ - rows, fixedRows_, rowCount_ - 1));
    return true;
}

void TDrawGrid::DoEnter() {
    Invalidate();
    TCustomControl::DoEnter();
}

void TDrawGrid::DoExit() {
    Invalidate();
    TCustomControl::DoExit();
}

void TDrawGrid::DblClick() {
    TCustomControl::DblClick();
    // Opens the editor on the current cell when CanEditShow allows it.
    SetEditorMode(true);
}

// ---------------------------------------------------------------- string grid

KW_BEGIN_CLASS(TStringGrid, TDrawGrid)
b.Event("OnSetEditText", "TSetEditEvent", &TStringGrid::OnSetEditText);
b.Creatable();
KW_END_CLASS(TStringGrid)

TStringGrid::TStringGrid(TComponent* owner) : TDrawGrid(owner) { ResizeCells(ColCount(), RowCount()); }

// cells_ is [row][col]; new places get empty strings and null objects, and dropped rows or columns
// lose theirs.
void TStringGrid::ResizeCells(int cols, int rows) {
    cells_.resize(rows);
    objects_.resize(rows);
    for (auto& row : cells_) row.resize(cols);
    for (auto& row : objects_) row.resize(cols, nullptr);
}

void TStringGrid::SetColCount(int n) {
    TDrawGrid::SetColCount(n);
    // Uses ColCount(), the value the base setter kept after raising n to at least 1.
    ResizeCells(ColCount(), RowCount());
}

void TStringGrid::SetRowCount(int n) {
    TDrawGrid::SetRowCount(n);
    ResizeCells(ColCount(), RowCount());
}

void TStringGrid::InsertRow(int row) {
    if (row < FixedRows() || row > RowCount()) return;
    // SetRowCount appends an empty last row; the rotate brings it to row. E.g. insert at 2 in rows
    // 0..4: row 5 becomes 2 and old rows 2..4 become 3..5.
    SetRowCount(RowCount() + 1);
    std::rotate(cells_.begin() + row, cells_.end() - 1, cells_.end());
    std::rotate(objects_.begin() + row, objects_.end() - 1, objects_.end());
    Invalidate();
}

void TStringGrid::DeleteRow(int row) {
    if (row < FixedRows() || row >= RowCount()) return;
    HideEditor(true, true);
    // The deleted row moves to the end, the rows below moving up, and is then emptied.
    std::rotate(cells_.begin() + row, cells_.begin() + row + 1, cells_.end());
    std::rotate(objects_.begin() + row, objects_.begin() + row + 1, objects_.end());
    std::fill(cells_.back().begin(), cells_.back().end(), std::string());
    std::fill(objects_.back().begin(), objects_.back().end(), nullptr);
    // Shrinks only while more than one data row would remain; otherwise the emptied row stays.
    if (RowCount() > FixedRows() + 1) SetRowCount(RowCount() - 1);
    Invalidate();
}

const std::string& TStringGrid::Cells(int col, int row) const {
    // A static empty string, so out-of-range cells can still return a reference.
    static const std::string none;
    if (row < 0 || row >= RowCount() || col < 0 || col >= ColCount()) return none;
    return cells_[row][col];
}

void TStringGrid::SetCells(int col, int row, const std::string& text) {
    if (row < 0 || row >= RowCount() || col < 0 || col >= ColCount()) return;
    cells_[row][col] = text;
    // A shown editor over the current cell takes the new text; EditedCellChanged ignores writes
    // coming from the editor itself.
    if (col == Col() && row == Row()) EditedCellChanged(text);
    Invalidate();
}

TObject* TStringGrid::Objects(int col, int row) const {
    if (row < 0 || row >= RowCount() || col < 0 || col >= ColCount()) return nullptr;
    return objects_[row][col];
}

void TStringGrid::SetObjects(int col, int row, TObject* object) {
    if (row < 0 || row >= RowCount() || col < 0 || col >= ColCount()) return;
    // Objects are not painted, so no repaint follows.
    objects_[row][col] = object;
}

std::vector<std::string> TStringGrid::Rows(int row) const {
    if (row < 0 || row >= RowCount()) return {};
    return cells_[row];
}

std::vector<std::string> TStringGrid::Cols(int col) const {
    std::vector<std::string> out;
    if (col < 0 || col >= ColCount()) return out;
    // One entry per row, fixed rows included.
    for (auto& row : cells_) out.push_back(row[col]);
    return out;
}

void TStringGrid::SetEditText(int col, int row, const std::string& text) {
    SetCells(col, row, text);
    // OnSetEditText hears the text only after the cell holds it.
    OnSetEditText(this, col, row, text);
}

}  // namespace kw
