// Painting of Grids.h: the cells on show with their backgrounds, the grid
// lines the options ask for, the texts of a string grid, the selection and
// the focus frame.
#include <algorithm>
#include <vector>

#include "platform/ui/Grids.h"

namespace kw {

namespace {
void FillWith(TCanvas& canvas, const TRect& r, TColor color) {
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(color);
    canvas.FillRect(r);
}

// The columns (or rows) on show: the fixed ones, then the scrolled ones from
// the first on, as far as from .. to reaches.
std::vector<int> OnShow(int fixed, int first, const std::vector<int>& sizes, int from, int to) {
    std::vector<int> shown;
    int edge = from;
    auto take = [&](int i) {
        shown.push_back(i);
        edge += sizes[i] + 1;
    };
    for (int i = 0; i < fixed && edge < to; ++i) take(i);
    for (int i = first; i < static_cast<int>(sizes.size()) && edge < to; ++i) take(i);
    return shown;
}
}  // namespace

// The current cell of a focused grid shows the focus frame instead of the
// selection colour, unless the options want it filled.
TColor TDrawGrid::CellColor(TGridDrawState state) const {
    if (state & gdFixed) return fixedColor_;
    const bool filled = !(state & gdFocused) || HasOption(goDrawFocusSelected) || HasOption(goRowSelect);
    return (state & gdSelected) && filled ? clHighlight : Color();
}

TColor TDrawGrid::CellTextColor(TGridDrawState state) const {
    return CellColor(state) == clHighlight ? clHighlightText : Font()->Color();
}

void TDrawGrid::Paint() {
    TCanvas& canvas = *Canvas();
    FillWith(canvas, ClientRect(), Color());
    const bool focused = Focused();
    const TRect area = CellArea();
    const std::vector<int> cols = OnShow(fixedCols_, leftCol_, colWidths_, area.Left, area.Right);
    const std::vector<int> rows = OnShow(fixedRows_, topRow_, rowHeights_, area.Top, area.Bottom);
    for (int row : rows)
        for (int col : cols) {
            const TRect rect = CellRect(col, row);
            TGridDrawState state = 0;
            if (col < fixedCols_ || row < fixedRows_) state |= gdFixed;
            if (IsSelected(col, row)) state |= gdSelected;
            if (focused && col == col_ && row == row_) state |= gdFocused;
            FillWith(canvas, rect, CellColor(state));
            canvas.Font()->Assign(Font());
            canvas.Font()->SetColor(CellTextColor(state));
            DrawCell(canvas, col, row, rect, state);
            PaintLines(canvas, col, row, rect);
        }
    if (focused && !editorMode_) {
        TRect frame = CellRect(col_, row_);
        if (HasOption(goRowSelect) && !cols.empty()) {
            frame.Left = CellRect(std::max(fixedCols_, leftCol_), row_).Left;
            frame.Right = CellRect(cols.back(), row_).Right;
        }
        if (frame.Width() > 0) canvas.DrawFocusRect(frame);
    }
    PaintScrollBars(canvas);
    PaintEdge(canvas);
}

void TDrawGrid::PaintRaised(TCanvas& canvas, const TRect& r) {
    FillWith(canvas, r, clBtnFace);
    FillWith(canvas, Rect(r.Left, r.Top, r.Right, r.Top + 1), clBtnHighlight);
    FillWith(canvas, Rect(r.Left, r.Top, r.Left + 1, r.Bottom), clBtnHighlight);
    FillWith(canvas, Rect(r.Left, r.Bottom - 1, r.Right, r.Bottom), clBtnShadow);
    FillWith(canvas, Rect(r.Right - 1, r.Top, r.Right, r.Bottom), clBtnShadow);
}

// A triangle of four lines, from its point (one pixel) to its base (seven).
void TDrawGrid::PaintArrow(TCanvas& canvas, const TRect& r, TArrowDirection direction) {
    const int cx = r.Left + r.Width() / 2, cy = r.Top + r.Height() / 2;
    for (int i = 0; i < 4; ++i) {
        switch (direction) {
            case adUp: FillWith(canvas, Rect(cx - i, cy - 2 + i, cx + i + 1, cy - 1 + i), clBtnText); break;
            case adDown: FillWith(canvas, Rect(cx - i, cy + 2 - i, cx + i + 1, cy + 3 - i), clBtnText); break;
            case adLeft: FillWith(canvas, Rect(cx - 2 + i, cy - i, cx - 1 + i, cy + i + 1), clBtnText); break;
            case adRight: FillWith(canvas, Rect(cx + 2 - i, cy - i, cx + 3 - i, cy + i + 1), clBtnText); break;
        }
    }
}

// Over whatever the cells at the edge painted there.
void TDrawGrid::PaintEdge(TCanvas& canvas) {
    if (EdgeWidth() == 0) return;
    const int w = ClientWidth(), h = ClientHeight();
    auto frame = [&](int inset, TColor topLeft, TColor bottomRight) {
        FillWith(canvas, Rect(inset, inset, w - inset, inset + 1), topLeft);
        FillWith(canvas, Rect(inset, inset, inset + 1, h - inset), topLeft);
        FillWith(canvas, Rect(inset, h - inset - 1, w - inset, h - inset), bottomRight);
        FillWith(canvas, Rect(w - inset - 1, inset, w - inset, h - inset), bottomRight);
    };
    frame(0, clBtnShadow, clBtnHighlight);
    frame(1, cl3DDkShadow, cl3DLight);
}

// The line right of the cell and the one below it; fixed cells are raised
// by a light edge on their top and left.
void TDrawGrid::PaintLines(TCanvas& canvas, int col, int row, const TRect& rect) {
    const bool fixed = col < fixedCols_ || row < fixedRows_;
    const TColor line = fixed ? clBtnShadow : clSilver;
    if (HasOption(fixed ? goFixedVertLine : goVertLine))
        FillWith(canvas, Rect(rect.Right, rect.Top, rect.Right + 1, rect.Bottom + 1), line);
    if (HasOption(fixed ? goFixedHorzLine : goHorzLine))
        FillWith(canvas, Rect(rect.Left, rect.Bottom, rect.Right + 1, rect.Bottom + 1), line);
    if (fixed) {
        FillWith(canvas, Rect(rect.Left, rect.Top, rect.Right, rect.Top + 1), clBtnHighlight);
        FillWith(canvas, Rect(rect.Left, rect.Top, rect.Left + 1, rect.Bottom), clBtnHighlight);
    }
}

void TStringGrid::DrawCell(TCanvas& canvas, int col, int row, const TRect& rect, TGridDrawState state) {
    DrawCellText(canvas, col, row, rect, state);
}

void TStringGrid::DrawCellText(TCanvas& canvas, int col, int row, const TRect& rect, TGridDrawState state) {
    const std::string& text = Cells(col, row);
    if (text.empty()) return;
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(CellColor(state));
    const int top = rect.Top + std::max(0, (rect.Height() - canvas.TextHeight(text)) / 2);
    const TRect area = CellArea();  // a cell cut by the edge shows its text up to the edge
    canvas.TextRect(Rect(rect.Left, rect.Top, std::min(rect.Right, area.Right), std::min(rect.Bottom, area.Bottom)),
                    rect.Left + 2, top, text);
}

}  // namespace kw
