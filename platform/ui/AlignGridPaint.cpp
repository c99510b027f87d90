// Painting of AlignGrid.h: check boxes in the cells of check-box columns,
// and the edit button or drop-down arrow of the current cell.
#include <algorithm>

#include "platform/ui/AlignGrid.h"

namespace kw {

namespace {
constexpr int CellButtonWidth = 17;
constexpr int CheckBoxSize = 13;

void Fill(TCanvas& canvas, const TRect& r, TColor color) {
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(color);
    canvas.FillRect(r);
}
}  // namespace

bool TStringAlignGrid::ShowsCellButton() const {
    const TCellControl control = ColumnControl(Col());
    return HasOption(goEditing) && (control == ccEditButton || control == ccPickList);
}

TRect TStringAlignGrid::CellButtonRect() const {
    const TRect cell = CellRect(Col(), Row());
    if (cell.Width() <= 0 || !ShowsCellButton()) return {};
    return Rect(std::max(cell.Left, cell.Right - CellButtonWidth), cell.Top, cell.Right, cell.Bottom);
}

void TStringAlignGrid::DrawCell(TCanvas& canvas, int col, int row, const TRect& rect, TGridDrawState state) {
    const TCellControl control = (state & gdFixed) ? ccNone : ColumnControl(col);
    if (control == ccCheckBox) {
        DrawCheckBox(canvas, rect, CellChecked(col, row));
        return;
    }
    const bool button = col == Col() && row == Row() && ShowsCellButton();
    if (!button) {
        DrawCellText(canvas, col, row, rect, state);
        return;
    }
    const TRect buttonRect = CellButtonRect();
    DrawCellText(canvas, col, row, Rect(rect.Left, rect.Top, buttonRect.Left, rect.Bottom), state);
    DrawCellButton(canvas, buttonRect, control == ccPickList);
}

// A sunken white box, with a tick when checked, in the middle of the cell.
void TStringAlignGrid::DrawCheckBox(TCanvas& canvas, const TRect& rect, bool checked) const {
    const int x = rect.Left + (rect.Width() - CheckBoxSize) / 2;
    const int y = rect.Top + (rect.Height() - CheckBoxSize) / 2;
    Fill(canvas, Bounds(x, y, CheckBoxSize, CheckBoxSize), clBtnShadow);
    Fill(canvas, Bounds(x + 1, y + 1, CheckBoxSize - 2, CheckBoxSize - 2), clWindow);
    if (!checked) return;
    // The tick: three pixels thick, down for three columns, up for four.
    for (int i = 0; i < 7; ++i) {
        const int top = i <= 2 ? y + 5 + i : y + 7 - (i - 2);
        Fill(canvas, Bounds(x + 3 + i, top, 1, 3), clWindowText);
    }
}

// A raised button face at the cell's right edge with three dots (edit
// button) or a small triangle pointing down (pick list).
void TStringAlignGrid::DrawCellButton(TCanvas& canvas, const TRect& r, bool arrow) const {
    PaintRaised(canvas, r);
    if (arrow) {
        PaintArrow(canvas, r, adDown);
        return;
    }
    const int cx = r.Left + r.Width() / 2, cy = r.Top + r.Height() / 2;
    for (int dot = -1; dot <= 1; ++dot) Fill(canvas, Bounds(cx - 1 + dot * 4, cy + 1, 2, 2), clBtnText);
}

}  // namespace kw
