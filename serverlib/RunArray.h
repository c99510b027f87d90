// The run array a condition form hands to the server library's controller:
// 12 elements [job number, extension name, company, user, database, job
// parameters, run count, program kind, report number, product, captions
// collected, UI code page] for report kinds, 7 elements [job number,
// company, user, job parameters, database, report number, product] for a
// batch program ("B"). The job parameters are the condition values, or the
// whole job parameter array [header, captions, values].
#pragma once

#include <string>

#include "platform/core/Exception.h"
#include "platform/core/Variant.h"

namespace kw {

// A run array that is not one; the message is the error text answered.
class ERunArrayError : public Exception {
public:
    using Exception::Exception;
};

struct TReportRun {
    std::string JobNumber;  // "" for a direct query without a job
    std::string ExtName;
    std::string CompanyId;
    std::string UserId;
    std::string DatabaseName;
    std::string ProgramKind;   // upper case: "R" report, "CR" web report, "B" batch
    std::string ReportNumber;  // first 8 characters of the job number + "0001"
    Variant Header;            // header [1..14] when the array carries it, else empty
    Variant Captions;          // caption pairs when the array carries them, else empty
    Variant Values;            // condition values
    int ProductId = 0;
    bool CaptionsCollected = false;  // set by a direct query, cleared by design and web report
    std::string UICodePage;
};

// Raises ERunArrayError naming what is missing or of the wrong kind.
TReportRun ReadRunArray(const Variant& run);

// A job number the application server gave (not "", not "ERROR").
bool IsJobNumber(const std::string& jobNumber);

}  // namespace kw
