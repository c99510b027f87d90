/*
 * Reads a condition form's run array into a TReportRun, choosing the layout by element count: 12
 * for report kinds and 7 for a batch program; any other count raises ERunArrayError. Each text
 * goes through TextOf. The job parameters element is split into header, captions and values when
 * it has the shape of a whole job parameter array; otherwise it is taken as the values alone. A
 * missing report number is derived from the job number.
 */
#include "serverlib/RunArray.h"

#include "platform/core/SysUtils.h"
#include "serverlib/ReportText.h"

namespace kw {

namespace {

constexpr int ReportRunCount = 12;
constexpr int BatchRunCount = 7;
constexpr int HeaderCount = 14;

// A non-array counts as zero elements, and any lower bound works: low 1, high 12 gives 12.
int CountOf(const Variant& array) { return array.isArray() ? array.high() - array.low() + 1 : 0; }

// position is zero-based whatever the array's lower bound is.
const Variant& At(const Variant& array, int position) { return array[array.low() + position]; }

// The whole job parameter array: [header, captions, values], periodic jobs
// with the schedule and the date rules after them.
bool IsJobParams(const Variant& params) {
    // Three or five elements, a header of at least 14, and array captions and values; anything
    // else is treated as bare condition values.
    const int count = CountOf(params);
    return (count == 3 || count == 5) && CountOf(At(params, 0)) >= HeaderCount && At(params, 1).isArray() &&
           At(params, 2).isArray();
}

void TakeParameters(const Variant& params, TReportRun& run) {
    if (IsJobParams(params)) {
        run.Header = At(params, 0);
        run.Captions = At(params, 1);
        run.Values = At(params, 2);
    } else {
        run.Values = params;
    }
    // A non-array or empty values element gives a count of 0 and is rejected.
    if (CountOf(run.Values) == 0) throw ERunArrayError("the run array holds no condition values");
}

std::string ReportNumberOf(const std::string& jobNumber) {
    // "AB123456789" gives "AB1234560001", a shorter "ABC" gives "ABC0001", and "" or "error" gives
    // "0001".
    return (IsJobNumber(jobNumber) ? jobNumber.substr(0, 8) : std::string()) + "0001";
}

}  // namespace

// The comparison ignores case, so "Error" also counts as no job number.
bool IsJobNumber(const std::string& jobNumber) { return !jobNumber.empty() && UpperCase(jobNumber) != "ERROR"; }

TReportRun ReadRunArray(const Variant& run) {
    const int count = CountOf(run);
    TReportRun result;
    if (count == ReportRunCount) {
        result.JobNumber = TextOf(At(run, 0));
        result.ExtName = TextOf(At(run, 1));
        result.CompanyId = TextOf(At(run, 2));
        result.UserId = TextOf(At(run, 3));
        result.DatabaseName = TextOf(At(run, 4));
        // Element 6, the run count, is not read.
        TakeParameters(At(run, 5), result);
        result.ProgramKind = UpperCase(TextOf(At(run, 7)));
        result.ReportNumber = TextOf(At(run, 8));
        result.ProductId = At(run, 9).isNumeric() ? At(run, 9).toInt() : 0;
        // Only a nonzero number sets the flag; text or empty leaves it false.
        result.CaptionsCollected = At(run, 10).isNumeric() && At(run, 10).toInt() != 0;
        result.UICodePage = TextOf(At(run, 11));
    } else if (count == BatchRunCount) {
        result.JobNumber = TextOf(At(run, 0));
        result.CompanyId = TextOf(At(run, 1));
        result.UserId = TextOf(At(run, 2));
        TakeParameters(At(run, 3), result);
        result.DatabaseName = TextOf(At(run, 4));
        result.ReportNumber = TextOf(At(run, 5));
        result.ProductId = At(run, 6).isNumeric() ? At(run, 6).toInt() : 0;
        // The 7-element layout carries no program kind, so the batch kind is set here.
        result.ProgramKind = "B";
    } else {
        throw ERunArrayError("the run array has " + std::to_string(count) + " elements, not " +
                             std::to_string(ReportRunCount) + " (report) or " + std::to_string(BatchRunCount) +
                             " (batch)");
    }
    // Only an empty report number is replaced; one sent by the form stays as it is.
    if (result.ReportNumber.empty()) result.ReportNumber = ReportNumberOf(result.JobNumber);
    return result;
}

}  // namespace kw
