// The report as a PDF file (cairo and pango): A4 landscape; on every page the
// title, company, print date and report number, the column heads, the page
// number "第 n 页 / 共 m 页" and the blocks meant for every page; the
// conditions under the title of the first page; the blocks meant for the end
// after the last row. CJK text is set in the installed CJK font.
#pragma once

#include <string>

#include "serverlib/BomReport.h"

namespace kw {

// Raises EReportFileError when the file cannot be written.
void WritePdfReport(const TBomReport& report, const std::string& fileName);

}  // namespace kw
