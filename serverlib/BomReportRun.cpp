/*
 * Drives one run in a fixed order. The run array is read, the stored job supplies a missing header
 * and captions, and the conditions are parsed and checked before any query runs. Then either the
 * web report tables or the report files are written. The PDF is pushed first, so when both files
 * are written a direct query opens the PDF.
 */
#include "serverlib/BomReportRun.h"

#include "appserver/CompanyDb.h"
#include "platform/data/RpcCodec.h"
#include "platform/os/FilePaths.h"
#include "serverlib/BomConditions.h"
#include "serverlib/BomReport.h"
#include "serverlib/HtmlReportWriter.h"
#include "serverlib/PdfReportWriter.h"
#include "serverlib/ReportFolder.h"
#include "serverlib/ReportText.h"
#include "serverlib/RunArray.h"
#include "serverlib/WebReportTable.h"
#include "services/LogUtils.h"
#include "services/ReportViewer.h"

namespace kw {

namespace {

constexpr const char* ProgramCode = "KTXR58";
constexpr int OutputFileBit = 1;
constexpr int OutputHtmlBit = 2;
constexpr int OutputFlagsEntry = 13;

// The header and captions of the job stored under the run's job number,
// when the run array brought only the values.
void TakeStoredJob(TCompanyDb& db, TReportRun& run) {
    // Only fills in a run that arrived without a header and carries a valid job number.
    if (!run.Header.isEmpty() || !IsJobNumber(run.JobNumber)) return;
    const DbRows rows = db.Query("SELECT PARAMS FROM JOBS WHERE JOBNO = ?", {run.JobNumber});
    if (rows.empty()) return;
    const Variant params = DecodeVariant(DbBytes(rows.rows[0][0]));
    // Needs at least three elements, since high minus low must be 2 or more; element 0 is the
    // header and element 1 the captions.
    if (!params.isArray() || params.high() - params.low() < 2) return;
    run.Header = params[params.low()];
    run.Captions = params[params.low() + 1];
}

int OutputFlags(const TReportRun& run) {
    // A header that is not an array, or whose bounds do not include entry 13, gives the PDF alone.
    if (!run.Header.isArray() || run.Header.high() < OutputFlagsEntry || run.Header.low() > OutputFlagsEntry)
        return OutputFileBit;
    const Variant& flags = run.Header[OutputFlagsEntry];
    // Only the low three bits are kept, and a non-numeric entry means the PDF alone.
    return flags.isNumeric() ? flags.toInt() & 7 : OutputFileBit;
}

}  // namespace

TReportRunResult RunBomReport(const Variant& runArray) {
    TReportRun run = ReadRunArray(runArray);
    const std::string databasePath = CompanyDbPath();
    // A missing file is not made here (a PostgreSQL database is no file).
    if (!IsPgLocation(databasePath) && !FileExists(databasePath))
        throw EDbError("the company database " + databasePath + " does not exist");
    const std::unique_ptr<TCompanyDb> db = OpenCompanyDb(databasePath);
    TakeStoredJob(*db, run);
    const TBomConditions conditions = ReadBomConditions(run.Values, run.Captions);
    const TBomReport report = BuildBomReport(*db, run, conditions);

    TReportRunResult result;
    if (run.ProgramKind == "CR") {
        result.WebTable = WebMainTableName(ProgramCode, run.JobNumber, run.ReportNumber, run.ExtName);
        WriteWebReportTables(*db, result.WebTable, report);
        return result;
    }
    // A direct query keeps the captions-collected mark; design and the web
    // report clear it before they run the library.
    const bool directQuery = run.CaptionsCollected;
    const int flags = OutputFlags(run);
    const std::string stem = CreateReportFolder(run, directQuery) + ReportFileStem(ProgramCode, run);
    // Flags 0 and 4 still give a PDF, 2 gives HTML only and 3 gives both.
    if ((flags & OutputFileBit) || !(flags & OutputHtmlBit)) {
        result.Files.push_back(stem + ".pdf");
        WritePdfReport(report, result.Files.back());
    }
    if (flags & OutputHtmlBit) {
        result.Files.push_back(stem + ".html");
        WriteHtmlReport(report, result.Files.back());
    }
    // At least one file is always written, since the two tests above cannot both fail, so front()
    // has an element. A viewer that does not open the file is logged, not raised.
    if (directQuery && !OpenReportFile(result.Files.front()))
        WriteAlertLog("KTXR58S", "the report viewer did not open " + result.Files.front(), "D");
    return result;
}

}  // namespace kw
