// ReportView: the web report site's page of one report: the rows a web
// report run wrote into the company database (the main table and its
// "_HEAD" table of title, company, print date, conditions, footer and
// sign-off) as an HTML page in UTF-8.
#pragma once

#include <string>

#include "appserver/CompanyDb.h"

namespace kw {

struct TReportPage {
    int Status = 200;  // 404 for a report that does not exist
    std::string Html;
};

// The page of the report whose main table is named; a name that is not
// letters, digits and "_", or a table that does not exist, gives a 404 page
// that says so.
TReportPage ReportViewPage(TCompanyDb& db, const std::string& mainTable);

}  // namespace kw
