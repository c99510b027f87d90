/*
 * Implements the aligned grid's per-column settings and its cell behaviour. The settings are items
 * of a TAlignGridColumns collection, looked up by column index: read-only lookups go through
 * FindColumn and see nothing past the collection's end, while setters go through Column, which
 * grows it. Cell hints live in a map keyed by (row, col) that row insertion, deletion and resizing
 * keep in step with the cells. Key presses, clicks and editor requests branch on the current
 * column's control kind, and the collection's OnUpdate repaints the grid when an item reports a
 * change.
 */
#include "platform/ui/AlignGrid.h"

#include "platform/classes/ClassBuilder.h"

namespace kw {

// The names are listed in the same order as the TCellControl enumerators.
KW_DEFINE_ENUM(TCellControl, "ccNone", "ccEditButton", "ccPickList", "ccCheckBox")

// ---------------------------------------------------------------- columns

KW_BEGIN_CLASS(TAlignGridColumn, TCollectionItem)
b.Prop("Control", &TAlignGridColumn::Control, &TAlignGridColumn::SetControl);
b.Prop("Hint", &TAlignGridColumn::Hint, &TAlignGridColumn::SetHint);
b.Object("PickList", &TAlignGridColumn::PickList, &TAlignGridColumn::SetPickList);
b.Prop("CheckedValue", &TAlignGridColumn::CheckedValue, &TAlignGridColumn::SetCheckedValue);
b.Prop("UncheckedValue", &TAlignGridColumn::UncheckedValue, &TAlignGridColumn::SetUncheckedValue);
KW_END_CLASS(TAlignGridColumn)

TAlignGridColumn::TAlignGridColumn(TCollection* collection) : TCollectionItem(collection), pickList_(new TStringList) {}

// The column owns its pick list; SetPickList and Assign copy lines into it and never replace the
// pointer.
TAlignGridColumn::~TAlignGridColumn() { delete pickList_; }

void TAlignGridColumn::SetControl(TCellControl c) {
    control_ = c;
    Changed();
}

void TAlignGridColumn::SetCheckedValue(const std::string& v) {
    checked_ = v;
    Changed();
}

void TAlignGridColumn::SetUncheckedValue(const std::string& v) {
    unchecked_ = v;
    Changed();
}

void TAlignGridColumn::Assign(const TPersistent* source) {
    auto c = dynamic_cast<const TAlignGridColumn*>(source);
    // A source of another type is left to the base class's Assign.
    if (!c) return TCollectionItem::Assign(source);
    control_ = c->control_;
    hint_ = c->hint_;
    // Copies the lines, so each column keeps a list of its own.
    pickList_->Assign(c->pickList_);
    checked_ = c->checked_;
    unchecked_ = c->unchecked_;
    Changed();
}

KW_BEGIN_CLASS(TAlignGridColumns, TCollection)
KW_END_CLASS(TAlignGridColumns)

TAlignGridColumns::TAlignGridColumns(TPersistent* owner)
    : TCollection(owner, [](TCollection* c) { return new TAlignGridColumn(c); }) {}

// ---------------------------------------------------------------- grid

KW_BEGIN_CLASS(TStringAlignGrid, TStringGrid)
b.Object("Columns", &TStringAlignGrid::Columns, &TStringAlignGrid::SetColumns);
b.Event("OnEditButtonClick", "TNotifyEvent", &TStringAlignGrid::OnEditButtonClick);
b.Creatable();
KW_END_CLASS(TStringAlignGrid)

TStringAlignGrid::TStringAlignGrid(TComponent* owner) : TStringGrid(owner), columns_(new TAlignGridColumns(this)) {
    // Any column item's change repaints the whole grid; the item that changed is not used.
    columns_->OnUpdate = [this](TCollectionItem*) { Invalidate(); };
}

TStringAlignGrid::~TStringAlignGrid() {
    BeforeDestruction();
    delete columns_;
}

const TAlignGridColumn* TStringAlignGrid::FindColumn(int col) const {
    // Never creates items, so a column past the collection reads as ccNone, with an empty hint and
    // no cell ever checked.
    return col >= 0 && col < columns_->Count() ? columns_->Items(col) : nullptr;
}

TAlignGridColumn* TStringAlignGrid::Column(int col) {
    if (col < 0) return nullptr;
    while (columns_->Count() <= col) columns_->Add();
    return columns_->Items(col);
}

TCellControl TStringAlignGrid::ColumnControl(int col) const {
    const TAlignGridColumn* column = FindColumn(col);
    return column ? column->Control() : ccNone;
}

void TStringAlignGrid::SetColumnControl(int col, TCellControl control) {
    // Setting column 5 on an empty collection creates items 0 to 5.
    if (TAlignGridColumn* column = Column(col)) column->SetControl(control);
}

TStrings* TStringAlignGrid::PickList(int col) {
    TAlignGridColumn* column = Column(col);
    // Returns nullptr only for a negative column, since Column creates any other.
    return column ? column->PickList() : nullptr;
}

void TStringAlignGrid::SetCheckValues(int col, const std::string& checked, const std::string& unchecked) {
    if (TAlignGridColumn* column = Column(col)) {
        column->SetCheckedValue(checked);
        column->SetUncheckedValue(unchecked);
    }
}

bool TStringAlignGrid::CellChecked(int col, int row) const {
    const TAlignGridColumn* column = FindColumn(col);
    // Exact text comparison: with the default "1", a cell holding "1 " or "01" shows unchecked.
    return column && Cells(col, row) == column->CheckedValue();
}

const std::string& TStringAlignGrid::ColumnHint(int col) const {
    // A function-level static, so the returned reference stays valid after the call.
    static const std::string none;
    const TAlignGridColumn* column = FindColumn(col);
    return column ? column->Hint() : none;
}

void TStringAlignGrid::SetColumnHint(int col, const std::string& hint) {
    if (TAlignGridColumn* column = Column(col)) column->SetHint(hint);
}

std::string TStringAlignGrid::CellHint(int col, int row) const {
    // The key puts the row first, while the parameters give the column first.
    auto it = cellHints_.find({row, col});
    return it == cellHints_.end() ? std::string() : it->second;
}

void TStringAlignGrid::SetCellHint(int col, int row, const std::string& hint) {
    // Cells outside the grid are ignored. An empty hint removes the entry, so the map holds only
    // non-empty hints.
    if (col < 0 || col >= ColCount() || row < 0 || row >= RowCount()) return;
    if (hint.empty())
        cellHints_.erase({row, col});
    else
        cellHints_[{row, col}] = hint;
}

// ---------------------------------------------------------------- rows

void TStringAlignGrid::InsertRow(int row) {
    const int before = RowCount();
    TStringGrid::InsertRow(row);
    // If the base class added no row, the hints stay where they are. Otherwise hints at or below
    // the new row move down one: with hints at rows 2 and 5, inserting at row 3 gives rows 2 and
    // 6.
    if (RowCount() == before) return;
    std::map<std::pair<int, int>, std::string> moved;
    for (auto& [at, hint] : cellHints_) moved[{at.first >= row ? at.first + 1 : at.first, at.second}] = hint;
    cellHints_ = std::move(moved);
}

void TStringAlignGrid::DeleteRow(int row) {
    // Fixed rows and rows outside the grid are neither deleted nor have their hints changed.
    if (row < FixedRows() || row >= RowCount()) return;
    std::map<std::pair<int, int>, std::string> moved;
    for (auto& [at, hint] : cellHints_)
        if (at.first != row) moved[{at.first > row ? at.first - 1 : at.first, at.second}] = hint;
    TStringGrid::DeleteRow(row);  // shrinking drops the hints of the last row, which moved up
    cellHints_ = std::move(moved);
}

void TStringAlignGrid::SetColCount(int n) {
    TStringGrid::SetColCount(n);
    // Compares with ColCount() after the base call rather than with n, so it prunes against the
    // count actually in force.
    std::erase_if(cellHints_, [this](const auto& entry) { return entry.first.second >= ColCount(); });
}

void TStringAlignGrid::SetRowCount(int n) {
    TStringGrid::SetRowCount(n);
    std::erase_if(cellHints_, [this](const auto& entry) { return entry.first.first >= RowCount(); });
}

// ---------------------------------------------------------------- cell controls

void TStringAlignGrid::ClickEditButton() {
    // Acts on the current column, whichever cell the mouse is over.
    if (ColumnControl(Col()) == ccEditButton && HasOption(goEditing)) OnEditButtonClick(this);
}

void TStringAlignGrid::ToggleCheck(int col, int row) {
    const TAlignGridColumn* column = FindColumn(col);
    // Only check-box columns of an editable grid toggle.
    if (!column || column->Control() != ccCheckBox || !HasOption(goEditing)) return;
    // Fixed cells never toggle, even in a check-box column.
    if (col < FixedCols() || row < FixedRows()) return;
    // Writes the checked value for any text that is not exactly the checked value, including texts
    // that are neither value.
    SetEditText(col, row, CellChecked(col, row) ? column->UncheckedValue() : column->CheckedValue());
}

// Check-box cells never get a text editor; a click or Space toggles them instead.
bool TStringAlignGrid::CanEditShow() const { return TStringGrid::CanEditShow() && ColumnControl(Col()) != ccCheckBox; }

TWinControl* TStringAlignGrid::CellEditor() {
    if (ColumnControl(Col()) != ccPickList) return TStringGrid::CellEditor();
    // Created on first need and then reused for every pick-list cell.
    if (!pickEdit_) pickEdit_ = new TInplaceList(this);
    // Reloaded on every request, so each pick-list column shows its own lines. Col() is a
    // pick-list column here, so its item already exists.
    pickEdit_->Items()->Assign(PickList(Col()));
    pickEdit_->SetItemIndex(-1);  // nothing chosen until the cell's text is one of the lines
    return pickEdit_;
}

TRect TStringAlignGrid::EditorRect() const {
    TRect rect = TStringGrid::EditorRect();
    // Ends the editor at the button's left edge, so the text does not run under the button.
    if (ColumnControl(Col()) == ccEditButton && ShowsCellButton()) rect.Right = CellButtonRect().Left;
    return rect;
}

void TStringAlignGrid::KeyPress(char& ch) {
    if (ch == ' ' && ColumnControl(Col()) == ccCheckBox && HasOption(goEditing)) {
        ToggleCheck(Col(), Row());
        // Clearing the character keeps the base class from typing a space into the cell.
        ch = 0;
        return;
    }
    TStringGrid::KeyPress(ch);
}

// A click toggles a check box; on the cell that was current already, a
// click on its button works the button.
void TStringAlignGrid::CellClicked(int col, int row, int x, int y, bool wasCurrent) {
    const TCellControl control = ColumnControl(col);
    if (control == ccCheckBox) {
        // Any click toggles, even the first click on a cell that was not current, and the base
        // class never sees it.
        ToggleCheck(col, row);
        return;
    }
    // The button belongs to the current cell, so only a cell that was already current can have its
    // button clicked; the first click only selects it.
    if (wasCurrent && CellButtonRect().Contains(Point(x, y))) {
        if (control == ccEditButton) {
            ClickEditButton();
        } else {
            ShowEditor();
            // Drops the list down only when the editor just shown is the pick list.
            if (pickEdit_ && InplaceEditor() == pickEdit_) pickEdit_->SetDroppedDown(true);
        }
        return;
    }
    TStringGrid::CellClicked(col, row, x, y, wasCurrent);
}

// ---------------------------------------------------------------- hints

void TStringAlignGrid::MouseMove(TShiftState shift, int x, int y) {
    int col, row;
    MouseToCell(x, y, col, row);
    ShowHintOf(col, row);
    TStringGrid::MouseMove(shift, x, y);
}

// The grid's hint is the cell's (or its column's) over a data cell that has
// one, and the grid's own elsewhere.
void TStringAlignGrid::ShowHintOf(int col, int row) {
    std::string hint;
    // Fixed cells get neither a cell hint nor a column hint.
    if (col >= FixedCols() && row >= FixedRows()) {
        hint = CellHint(col, row);
        if (hint.empty()) hint = ColumnHint(col);
    }
    if (!hint.empty()) {
        // Saves the grid's own hint only when switching from it, so moving between hinted cells
        // never saves a cell's hint.
        if (!showingCellHint_) gridHint_ = Hint();
        showingCellHint_ = true;
        SetHint(hint);
    } else if (showingCellHint_) {
        showingCellHint_ = false;
        // Restores the saved hint once, on leaving the last hinted cell.
        SetHint(gridHint_);
    }
}

}  // namespace kw
