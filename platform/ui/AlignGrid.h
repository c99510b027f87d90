// AlignGrid: the string grid with a control per column (an edit button, a
// pick list or a check box in its data cells) and hints per column and per
// cell. The columns' settings are a collection, so form texts can give them.
// The grid and its columns are in AlignGrid.cpp, the painting of the cell
// controls in AlignGridPaint.cpp.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "platform/ui/Grids.h"

namespace kw {

enum TCellControl { ccNone, ccEditButton, ccPickList, ccCheckBox };
KW_DECLARE_ENUM(TCellControl)

// The settings of one column of an aligned grid.
class TAlignGridColumn : public TCollectionItem {
    KW_CLASS(TAlignGridColumn)
public:
    explicit TAlignGridColumn(TCollection* collection);
    ~TAlignGridColumn() override;
    TCellControl Control() const { return control_; }
    void SetControl(TCellControl c);
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& h) { hint_ = h; }
    TStrings* PickList() const { return pickList_; }
    void SetPickList(TStrings* lines) { pickList_->Assign(lines); }
    const std::string& CheckedValue() const { return checked_; }
    void SetCheckedValue(const std::string& v);
    const std::string& UncheckedValue() const { return unchecked_; }
    void SetUncheckedValue(const std::string& v);
    void Assign(const TPersistent* source) override;

private:
    TCellControl control_ = ccNone;
    std::string hint_;
    TStringList* pickList_;
    std::string checked_ = "1";
    std::string unchecked_ = "0";
};

class TAlignGridColumns : public TCollection {
    KW_CLASS(TAlignGridColumns)
public:
    explicit TAlignGridColumns(TPersistent* owner);
    TAlignGridColumn* Items(int index) const { return static_cast<TAlignGridColumn*>(TCollection::Items(index)); }
};

class TStringAlignGrid : public TStringGrid {
    KW_CLASS(TStringAlignGrid)
public:
    explicit TStringAlignGrid(TComponent* owner);
    ~TStringAlignGrid() override;

    // The settings of columns 0, 1, ...; a column without an item has none.
    TAlignGridColumns* Columns() const { return columns_; }
    void SetColumns(TAlignGridColumns* columns) { columns_->Assign(columns); }

    TCellControl ColumnControl(int col) const;
    void SetColumnControl(int col, TCellControl control);
    // The lines a pick-list column offers (owned by the grid); choosing one
    // puts that line's text in the cell. nullptr for a negative column.
    TStrings* PickList(int col);
    // A check-box cell shows ticked when its text equals checked; toggling
    // it (a click, Space) writes checked or unchecked. Until set, "1" and "0".
    void SetCheckValues(int col, const std::string& checked, const std::string& unchecked);
    // Whether the cell's text is its column's checked value.
    bool CellChecked(int col, int row) const;

    // Shown as the grid's hint while the mouse is over a data cell of the
    // column; a cell's own hint takes precedence.
    const std::string& ColumnHint(int col) const;
    void SetColumnHint(int col, const std::string& hint);
    std::string CellHint(int col, int row) const;
    void SetCellHint(int col, int row, const std::string& hint);

    // As a user's click on the edit button of the current cell: raises
    // OnEditButtonClick when the current column is ccEditButton and the grid
    // has goEditing, else nothing.
    void ClickEditButton();

    // Rows move with their cell hints.
    void InsertRow(int row) override;
    void DeleteRow(int row) override;
    // Cell hints of cells that no longer exist are dropped.
    void SetColCount(int n) override;
    void SetRowCount(int n) override;

    TNotifyEvent OnEditButtonClick;

protected:
    void DrawCell(TCanvas& canvas, int col, int row, const TRect& rect, TGridDrawState state) override;
    void KeyPress(char& ch) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void CellClicked(int col, int row, int x, int y, bool wasCurrent) override;
    bool CanEditShow() const override;
    TWinControl* CellEditor() override;
    TRect EditorRect() const override;

private:
    // The column's item, made (with those before it) when missing.
    TAlignGridColumn* Column(int col);
    const TAlignGridColumn* FindColumn(int col) const;
    bool ShowsCellButton() const;
    // The edit button (or the pick list's arrow) of the current cell, in
    // client coordinates; empty when the current cell shows none.
    TRect CellButtonRect() const;
    // Toggles a check-box cell as a user's click does (only with goEditing).
    void ToggleCheck(int col, int row);
    void DrawCheckBox(TCanvas& canvas, const TRect& rect, bool checked) const;
    void DrawCellButton(TCanvas& canvas, const TRect& rect, bool arrow) const;
    void ShowHintOf(int col, int row);

    TAlignGridColumns* columns_;
    std::map<std::pair<int, int>, std::string> cellHints_;  // by (row, col)
    TInplaceList* pickEdit_ = nullptr;
    bool showingCellHint_ = false;
    std::string gridHint_;  // the grid's own hint while a cell's is shown
};

}  // namespace kw
