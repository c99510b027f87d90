/*
 * Splits the report into pages by moving a vertical position y from the first page's body top
 * towards the body bottom. Each row goes through place, which opens a new page when the row plus
 * the height it must keep with would pass the bottom. A component line moved to a new page is
 * preceded by a continued parent band. After the last row, one more page is opened when the end
 * blocks do not fit below it.
 */
#include "serverlib/ReportPages.h"

namespace kw {

double RowHeight(TRowKind kind, const TPageGeometry& geometry) {
    return kind == TRowKind::Parent || kind == TRowKind::ContinuedParent ? geometry.ParentHeight : geometry.LineHeight;
}

std::vector<TReportPage> PaginateReport(const TBomReport& report, const TPageGeometry& geometry) {
    // The result starts with one empty page, so it is never empty, and that page begins at
    // FirstBodyTop rather than BodyTop.
    std::vector<TReportPage> pages(1);
    double y = geometry.FirstBodyTop;
    auto newPage = [&] {
        pages.emplace_back();
        y = geometry.BodyTop;
    };
    // keepWith is extra height that must still fit after the row; a parent passes LineHeight.
    // Example: BodyBottom 700, y 690, ParentHeight 20, LineHeight 15 gives 725 > 700, so the band
    // moves to the next page.
    auto place = [&](const TPageRow& row, double keepWith) {
        const double height = RowHeight(row.Kind, geometry);
        // On an empty page the row is placed even when it is too tall, so an oversized row cannot
        // open pages endlessly.
        if (!pages.back().empty() && y + height + keepWith > geometry.BodyBottom) {
            newPage();
            // Only a component line repeats its parent's band; a NoLines note or a parent band
            // starts the new page bare.
            if (row.Kind == TRowKind::Line) {
                pages.back().push_back({TRowKind::ContinuedParent, row.Parent});
                y += geometry.ParentHeight;
            }
        }
        pages.back().push_back(row);
        y += height;
    };

    if (report.Parents.empty()) place({TRowKind::NoParents}, 0);
    for (size_t p = 0; p < report.Parents.size(); ++p) {
        // The new page is still empty, so the parent's own place call cannot open another one.
        if (p > 0 && report.PagePerParent) newPage();
        place({TRowKind::Parent, p}, geometry.LineHeight);
        const auto& lines = report.Parents[p].Lines;
        if (lines.empty()) place({TRowKind::NoLines, p}, 0);
        for (size_t l = 0; l < lines.size(); ++l) place({TRowKind::Line, p, l}, 0);
    }
    // The end blocks are checked against the position after the last row, so this page may hold no
    // rows.
    if (y + geometry.EndBlocksHeight > geometry.BodyBottom) newPage();
    return pages;
}

}  // namespace kw
