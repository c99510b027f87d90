// The report's rows in the company database for the web report site: the
// main table (named program code + job number + report number + extension
// name) holds one row per component line, or per parent item without lines;
// the table of the same name + "_HEAD" holds the title, company, print date,
// the conditions and the footer and sign-off lines. A second run of the same
// job replaces both.
#pragma once

#include <string>

#include "appserver/CompanyDb.h"
#include "serverlib/BomReport.h"

namespace kw {

// program code + job number + report number + extension name.
std::string WebMainTableName(const std::string& programCode, const std::string& jobNumber,
                             const std::string& reportNumber, const std::string& extName);

// Raises EDbError; a name that is not letters, digits and "_" raises EDbError
// too, so it never reaches a statement.
void WriteWebReportTables(TCompanyDb& db, const std::string& mainTable, const TBomReport& report);

}  // namespace kw
