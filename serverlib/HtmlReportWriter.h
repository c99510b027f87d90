// The report as one HTML page (UTF-8): the title, company, report number and
// print date, the conditions, a table per parent item with its column heads
// (repeated on every printed page), the footer and sign-off blocks at the
// end; with a page per parent item each parent after the first starts a
// printed page.
#pragma once

#include <string>

#include "serverlib/BomReport.h"

namespace kw {

// The page's text.
std::string HtmlReport(const TBomReport& report);
// Writes HtmlReport to the file; raises EReportFileError.
void WriteHtmlReport(const TBomReport& report, const std::string& fileName);

}  // namespace kw
