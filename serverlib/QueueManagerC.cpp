// QueueManagerC: the queue manager a report condition window asks to open
// the report of a job ("QueueManagerC.Class1", method OpenReport with
// [[job number, report number, user, product], [user, show]]). It finds the
// report file the program's server library wrote for the job and opens it
// with the report viewer; it answers 0, or 1 with the reason in the log.
#include <filesystem>

#include "platform/core/Automation.h"
#include "serverlib/ReportFolder.h"
#include "services/LogUtils.h"
#include "services/ReportViewer.h"
#include "services/ServerReports.h"

namespace kw {

namespace {

constexpr const char* QueueManagerClassName = "QueueManagerC.Class1";
constexpr const char* QueueLogName = "QueueManagerC";

// The job's report file: "<program>_<report number>.pdf" in the job's folder.
std::string FindReportFile(const std::string& jobNumber, const std::string& reportNumber) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(ServerReportsRoot()) / jobNumber;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".pdf" && name.size() > reportNumber.size() + 4 &&
            name.compare(name.size() - reportNumber.size() - 4, reportNumber.size(), reportNumber) == 0)
            return entry.path().string();
    }
    return {};
}

class TQueueManager : public DispatchObject {
public:
    TQueueManager() : DispatchObject(QueueManagerClassName) {
        AddMethod("OpenReport", [](Args& args) {
            RequireOpenReportArgs(args);
            const Variant& job = args[0][args[0].low()];
            const std::string jobNumber = VarToStr(job[job.low()]);
            const std::string reportNumber = VarToStr(job[job.low() + 1]);
            const std::string file = FindReportFile(jobNumber, reportNumber);
            if (file.empty()) {
                WriteAlertLog(QueueLogName,
                              "OpenReport: no report file of job " + jobNumber + " (report " + reportNumber +
                                  ") under " + ServerReportsRoot(),
                              "D");
                return Variant(1);
            }
            if (!OpenReportFile(file)) {
                WriteAlertLog(QueueLogName, "OpenReport: the viewer did not open " + file, "D");
                return Variant(1);
            }
            return Variant(0);
        });
    }

private:
    static void RequireOpenReportArgs(const Args& args) {
        const bool sound = args.size() == 1 && args[0].isArray() && args[0].high() >= args[0].low() &&
                           args[0][args[0].low()].isArray() &&
                           args[0][args[0].low()].high() >= args[0][args[0].low()].low() + 1;
        if (!sound) throw EOleError("OpenReport takes [[job number, report number, user, product], [user, show]]");
    }
};

AutoClassRegistrar registrar(QueueManagerClassName,
                             [] { return std::static_pointer_cast<AutoObject>(std::make_shared<TQueueManager>()); });

}  // namespace

}  // namespace kw
