// The pages of the printed report: which rows go on which page, given the
// heights of the page's parts. Rows are a parent item's band, its component
// lines, the note under a parent item without lines, or the note of an empty
// report. A parent's band never ends a page alone; with a page per parent
// item every parent after the first starts a page; a page that goes on with
// a parent's lines opens with the parent's band again, marked as continued;
// the blocks printed once
// at the end get a page of their own when the last page has no room left.
#pragma once

#include <cstddef>
#include <vector>

#include "serverlib/BomReport.h"

namespace kw {

enum class TRowKind { Parent, ContinuedParent, Line, NoLines, NoParents };

struct TPageRow {
    TRowKind Kind;
    size_t Parent = 0;
    size_t Line = 0;
};

struct TPageGeometry {
    double FirstBodyTop;     // below the heading of the first page
    double BodyTop;          // below the column heads of the other pages
    double BodyBottom;       // above the blocks printed on every page
    double ParentHeight;     // a parent's band
    double LineHeight;       // a component line and the notes
    double EndBlocksHeight;  // the blocks printed once after the last row
};

using TReportPage = std::vector<TPageRow>;

// At least one page, also for an empty report.
std::vector<TReportPage> PaginateReport(const TBomReport& report, const TPageGeometry& geometry);

// The height of a row of that kind.
double RowHeight(TRowKind kind, const TPageGeometry& geometry);

}  // namespace kw
