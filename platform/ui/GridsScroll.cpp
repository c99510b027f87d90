// Scrolling of Grids.h: the first scrolled column and row, the area the
// cells get, and the scroll bars the grid paints and works itself (arrows
// step a row or column, the track pages, the thumb is dragged).
#include <algorithm>

#include "platform/ui/Grids.h"

namespace kw {

namespace {
constexpr int ScrollBarSize = 16;

int Extent(const std::vector<int>& sizes, int from, int to) {
    int extent = 0;
    for (int i = from; i < to; ++i) extent += sizes[i] + 1;
    return extent;
}
}  // namespace

int TDrawGrid::FirstToShow(int index, int first, int fixed, const std::vector<int>& sizes, int from, int to) {
    if (index < fixed) return first;
    if (index < first) return index;
    int end = from + sizes[index] + Extent(sizes, 0, fixed);
    int start = index;
    while (start > first && end + sizes[start - 1] + 1 <= to) end += sizes[--start] + 1;
    return start;
}

void TDrawGrid::ClampScroll() {
    leftCol_ = std::clamp(leftCol_, fixedCols_, colCount_ - 1);
    topRow_ = std::clamp(topRow_, fixedRows_, rowCount_ - 1);
}

void TDrawGrid::SetLeftCol(int col) {
    HideEditor(true, true);
    leftCol_ = col;
    ClampScroll();
    Invalidate();
}

void TDrawGrid::SetTopRow(int row) {
    HideEditor(true, true);
    topRow_ = row;
    ClampScroll();
    Invalidate();
}

void TDrawGrid::SetScrollBars(TScrollStyle style) {
    scrollBars_ = style;
    Invalidate();
}

// Scrolls the fewest columns and rows that bring the cell into view.
void TDrawGrid::ScrollInView(int col, int row) {
    const TRect area = CellArea();
    leftCol_ = FirstToShow(col, leftCol_, fixedCols_, colWidths_, area.Left, area.Right);
    topRow_ = FirstToShow(row, topRow_, fixedRows_, rowHeights_, area.Top, area.Bottom);
}

// ---------------------------------------------------------------- scroll bars

TDrawGrid::TAxis TDrawGrid::Axis(bool vertical) const {
    return vertical ? TAxis{fixedRows_, topRow_, rowCount_, &rowHeights_}
                    : TAxis{fixedCols_, leftCol_, colCount_, &colWidths_};
}

void TDrawGrid::SetFirst(bool vertical, int first) {
    if (vertical)
        SetTopRow(first);
    else
        SetLeftCol(first);
}

// A bar shows where its style allows it and the cells do not fit along it
// (or are scrolled); one bar takes room from the other, so two rounds settle.
void TDrawGrid::BarsShown(bool& vertical, bool& horizontal) const {
    const int edge = EdgeWidth();
    const int width = ClientWidth() - 2 * edge, height = ClientHeight() - 2 * edge;
    auto needs = [this](bool along, int room) {
        const bool allowed = scrollBars_ == ssBoth || scrollBars_ == (along ? ssVertical : ssHorizontal);
        const TAxis a = Axis(along);
        return allowed && (Extent(*a.Sizes, 0, a.Count) > room || a.First > a.Fixed);
    };
    vertical = horizontal = false;
    for (int round = 0; round < 2; ++round) {
        const bool v = needs(true, height - (horizontal ? ScrollBarSize : 0));
        const bool h = needs(false, width - (vertical ? ScrollBarSize : 0));
        vertical = v;
        horizontal = h;
    }
}

TRect TDrawGrid::CellArea() const {
    const int edge = EdgeWidth();
    bool vertical, horizontal;
    BarsShown(vertical, horizontal);
    const int right = ClientWidth() - edge - (vertical ? ScrollBarSize : 0);
    const int bottom = ClientHeight() - edge - (horizontal ? ScrollBarSize : 0);
    return Rect(edge, edge, std::max(edge, right), std::max(edge, bottom));
}

TRect TDrawGrid::BarRect(bool vertical) const {
    bool v, h;
    BarsShown(v, h);
    const TRect area = CellArea();
    if (vertical) return v ? Rect(area.Right, area.Top, area.Right + ScrollBarSize, area.Bottom) : TRect{};
    return h ? Rect(area.Left, area.Bottom, area.Right, area.Bottom + ScrollBarSize) : TRect{};
}

// The first row (column) that shows the last one whole: as far as the bar goes.
int TDrawGrid::MaxFirst(bool vertical) const {
    const TAxis a = Axis(vertical);
    const TRect area = CellArea();
    return FirstToShow(a.Count - 1, a.Fixed, a.Fixed, *a.Sizes, vertical ? area.Top : area.Left,
                       vertical ? area.Bottom : area.Right);
}

// How many scrolled rows (columns) are on show whole, at least one.
int TDrawGrid::ShownWhole(bool vertical) const {
    const TAxis a = Axis(vertical);
    const TRect area = CellArea();
    int edge = (vertical ? area.Top : area.Left) + Extent(*a.Sizes, 0, a.Fixed);
    const int to = vertical ? area.Bottom : area.Right;
    int shown = 0;
    for (int i = a.First; i < a.Count && edge + (*a.Sizes)[i] <= to; ++i, ++shown) edge += (*a.Sizes)[i] + 1;
    return std::max(shown, 1);
}

// The bar between its two arrow buttons, and the thumb in it: as long as
// the part of the rows on show, as far along as the first row shown.
TDrawGrid::TBarTrack TDrawGrid::Track(bool vertical) const {
    const TRect bar = BarRect(vertical);
    TBarTrack t;
    t.From = (vertical ? bar.Top : bar.Left) + ScrollBarSize;
    t.To = std::max(t.From, (vertical ? bar.Bottom : bar.Right) - ScrollBarSize);
    const TAxis a = Axis(vertical);
    const int length = t.To - t.From;
    const int total = std::max(1, a.Count - a.Fixed);
    t.ThumbLength = std::clamp(length * ShownWhole(vertical) / total, std::min(8, length), length);
    t.MaxFirst = std::max(MaxFirst(vertical), a.First);
    const int range = t.MaxFirst - a.Fixed;
    t.ThumbStart = t.From + (range > 0 ? (length - t.ThumbLength) * (a.First - a.Fixed) / range : 0);
    return t;
}

bool TDrawGrid::BarMouseDown(int x, int y) {
    for (bool vertical : {true, false}) {
        if (!BarRect(vertical).Contains(Point(x, y))) continue;
        const int at = vertical ? y : x;
        const TAxis a = Axis(vertical);
        const TBarTrack t = Track(vertical);
        const int page = ShownWhole(vertical);
        if (at < t.From)
            SetFirst(vertical, a.First - 1);
        else if (at >= t.To)
            SetFirst(vertical, std::min(a.First + 1, t.MaxFirst));
        else if (at < t.ThumbStart)
            SetFirst(vertical, std::max(a.Fixed, a.First - page));
        else if (at >= t.ThumbStart + t.ThumbLength)
            SetFirst(vertical, std::min(t.MaxFirst, a.First + page));
        else
            dragging_ = {vertical ? 1 : 2, at - t.ThumbStart};
        return true;
    }
    return false;
}

// The thumb follows the mouse; the first row (column) is the one its place stands for.
void TDrawGrid::DragThumb(int x, int y) {
    const bool vertical = dragging_.Bar == 1;
    const TAxis a = Axis(vertical);
    const TBarTrack t = Track(vertical);
    const int maxFirst = MaxFirst(vertical);
    const int span = t.To - t.From - t.ThumbLength;
    const int start = (vertical ? y : x) - dragging_.Grip - t.From;
    const int first = span > 0 ? a.Fixed + (start * (maxFirst - a.Fixed) + span / 2) / span : a.Fixed;
    const int wanted = std::clamp(first, a.Fixed, std::max(a.Fixed, maxFirst));
    if (wanted != a.First) SetFirst(vertical, wanted);
}

void TDrawGrid::MouseMove(TShiftState shift, int x, int y) {
    if (dragging_.Bar) DragThumb(x, y);
    TCustomControl::MouseMove(shift, x, y);
}

void TDrawGrid::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    dragging_ = {};
    TCustomControl::MouseUp(button, shift, x, y);
}

void TDrawGrid::PaintScrollBars(TCanvas& canvas) {
    const TColor face = ColorToRGB(clBtnFace), light = ColorToRGB(clBtnHighlight);
    const TColor trough = RGB((GetRValue(face) + GetRValue(light)) / 2, (GetGValue(face) + GetGValue(light)) / 2,
                              (GetBValue(face) + GetBValue(light)) / 2);
    for (bool vertical : {true, false}) {
        const TRect bar = BarRect(vertical);
        if (bar.Width() <= 0 || bar.Height() <= 0) continue;
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(trough);
        canvas.FillRect(bar);
        const TBarTrack t = Track(vertical);
        const TRect before =
            vertical ? Rect(bar.Left, bar.Top, bar.Right, t.From) : Rect(bar.Left, bar.Top, t.From, bar.Bottom);
        const TRect after =
            vertical ? Rect(bar.Left, t.To, bar.Right, bar.Bottom) : Rect(t.To, bar.Top, bar.Right, bar.Bottom);
        PaintRaised(canvas, before);
        PaintArrow(canvas, before, vertical ? adUp : adLeft);
        PaintRaised(canvas, after);
        PaintArrow(canvas, after, vertical ? adDown : adRight);
        if (t.To - t.From > 0)
            PaintRaised(canvas, vertical ? Rect(bar.Left, t.ThumbStart, bar.Right, t.ThumbStart + t.ThumbLength)
                                         : Rect(t.ThumbStart, bar.Top, t.ThumbStart + t.ThumbLength, bar.Bottom));
    }
    const TRect v = BarRect(true), h = BarRect(false);
    if (v.Width() > 0 && h.Width() > 0) {
        canvas.Brush()->SetColor(clBtnFace);
        canvas.FillRect(Rect(v.Left, v.Bottom, v.Right, h.Bottom));
    }
}

}  // namespace kw
