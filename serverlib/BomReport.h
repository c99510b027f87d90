// The bills-of-materials report as it is printed, shared by the PDF, HTML and
// web-table writers: the title, the heading with the conditions, the parent
// items with their component lines, the footer and sign-off blocks, and the
// printed texts of every cell (dates in the report's date style). Texts are
// UTF-8.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "appserver/CompanyDb.h"
#include "serverlib/BomConditions.h"
#include "serverlib/BomSelection.h"
#include "serverlib/RunArray.h"

namespace kw {

struct TReportColumn {
    std::string Head;
    double Width;  // share of the printable width, in points of an A4 landscape page
    bool Numeric;
};

struct TBomReport {
    std::string ProgramCode;
    std::string Title;
    std::string CompanyName;
    std::string JobNumber;
    std::string ReportNumber;
    std::string PrintDate;                                     // in the date style
    std::vector<std::pair<std::string, std::string>> Heading;  // condition caption, value
    std::vector<TBomParent> Parents;
    bool PagePerParent = false;
    TReportBlock Footer;
    TReportBlock SignOff;
    int DateStyle = 1;
    std::string DateSeparator = "/";
};

// The columns of a component line, in order.
const std::vector<TReportColumn>& LineColumns();
// The printed cells of a component line, one per column.
std::vector<std::string> LineCells(const TBomReport& report, const TBomLine& line);
// The printed band that opens a parent item.
std::string ParentBand(const TBomReport& report, const TBomParent& parent);
// The same in its parts, labels apart from values, which recur from parent
// to parent and are laid out once each.
std::vector<std::string> ParentBandParts(const TBomReport& report, const TBomParent& parent);
// A day text in the report's date style ("" stays "").
std::string ReportDate(const TBomReport& report, const std::string& dayText);

// What the report says when no parent item meets the conditions, and under
// a parent item none of whose lines does.
extern const char* const NoParentText;
extern const char* const NoLineText;

// Reads the company's name and date separator and the program's name from
// the database, selects the rows and lays out the heading. Raises EDbError.
TBomReport BuildBomReport(TCompanyDb& db, const TReportRun& run, const TBomConditions& conditions);

}  // namespace kw
