// One run of the bills-of-materials report for the server controller: reads
// the run array, opens the company database, selects the rows and writes the
// outputs the job asks for:
//   - program kind "CR" (web report): the rows into the web report tables of
//     the company database, no files;
//   - any other kind: the files in the run's report folder, a PDF when output
//     bit 1 is set (or no file output is asked), an HTML page when bit 2 is
//     set; a direct query then opens the file for the user.
// The output bits are header entry 13 of the job parameter array: from the
// array itself when it carries the header, else from the job stored under
// the job number, else bit 1 alone.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Variant.h"

namespace kw {

struct TReportRunResult {
    std::vector<std::string> Files;  // written files, PDF first
    std::string WebTable;            // the main table written for a web report
};

// Raises Exception-derived errors whose message says what went wrong.
TReportRunResult RunBomReport(const Variant& runArray);

}  // namespace kw
