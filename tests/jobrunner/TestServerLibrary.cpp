// KWTESTS: a server library for the job runner's tests. Its controller reads
// the run array the runner passes ([job number, extension, company, user,
// database, job parameters, run number, kind, report number, product,
// captions flag, UI code page]) and writes "KWTEST_<report number>.txt" into
// the job's report folder: the run number, then each condition value on a
// line of its own. Every run also adds "<job> <run>" to the file named by
// KWTESTS_LOG, when set, so that a test sees every run however many
// processes ran them. The first condition value asks for a behaviour:
// "fail" (an error text), "raise" (an exception out of the controller),
// "crash" (the process ends by a signal), "hang" (never ends), "slow" (1.5 s),
// "brief" (50 ms).
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "forms/base/SvrController.h"
#include "platform/core/CodePage.h"
#include "services/ServerReports.h"

namespace {

class TTestController : public kw::TDLLSvrController {
public:
    void Reserved0() override {}
    void Reserved1() override {}
    void GetErrorText(std::u16string& text) override { text = kw::Utf8ToWide(error_); }
    void Execute(const kw::Variant& run) override {
        error_.clear();
        const std::string jobNo = kw::VarToStr(run[0]);
        const int runNo = run[6].toInt();
        const kw::Variant& values = run[5][2];
        const std::string behaviour = kw::VarToStr(values[values.low()]);
        if (const char* log = std::getenv("KWTESTS_LOG")) {
            // One write of a whole line: lines of several processes never mix.
            const std::string line = jobNo + " " + std::to_string(runNo) + "\n";
            const int fd = ::open(log, O_WRONLY | O_APPEND | O_CREAT, 0644);
            if (fd >= 0) {
                (void)!::write(fd, line.data(), line.size());
                ::close(fd);
            }
        }
        if (behaviour == "fail") {
            error_ = "KWTESTS: asked to fail";
            return;
        }
        if (behaviour == "raise") throw std::runtime_error("asked to raise");
        if (behaviour == "crash") std::raise(SIGSEGV);
        if (behaviour == "hang") std::this_thread::sleep_for(std::chrono::hours(1));
        if (behaviour == "slow") std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        if (behaviour == "brief") std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const std::string folder = kw::JobReportFolder(jobNo);
        std::filesystem::create_directories(folder);
        std::ofstream file(folder + "/KWTEST_" + kw::VarToStr(run[8]) + ".txt");
        file << runNo << "\n";
        for (int i = values.low(); i <= values.high(); ++i) file << kw::VarToStr(values[i]) << "\n";
    }

private:
    std::string error_;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) kw::TDLLSvrController* GetSvrController() {
    return new TTestController();
}
