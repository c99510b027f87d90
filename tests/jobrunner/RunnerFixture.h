// A scratch server installation for the job runner: the registry stand-in
// names <scratch>/Server as the server's install folder, whose BatonS.ini
// sets the runner's poll interval short and whose work folder S_PKG holds
// the test server library KWTESTS.so (program code "KWTEST") and the real
// KTXR58S.so. kwappserver runs on <scratch>/Company.db, or on the database
// a test names with UseDatabase; jobs are stored straight into that
// database, as a client's Request stores them. The tests and the
// runner's benchmarks share it.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "appserver/CompanyDb.h"
#include "appserver/JobParams.h"
#include "appserver/JobRuns.h"
#include "appserver/RunNotices.h"
#include "appserver/JobStore.h"
#include "platform/core/CodePage.h"
#include "platform/core/SysUtils.h"
#include "tests/appserver/SampleJobParams.h"
#include "tests/appserver/ServerProcess.h"
#include "tests/os/ScopedEnvironment.h"

namespace kw::testing {

inline Variant W(const std::string& utf8) { return Variant(Utf8ToWide(utf8)); }

// A KWTEST job: the first condition asks the test library for a behaviour,
// the second is a date the periodic cases move.
inline Variant TestJob(const std::string& behaviour, int runMode = 0, double start = 0,
                       const std::string& notify = "", const std::string& program = "KWTEST") {
    const double now = Now();
    Variant header = Variant::ArrayOf(
        1, {W(program), Variant(12), Variant(2), W("DEMO"), W("ZHANGWEI"), W("KWTDEMO"), Variant::FromDate(now),
            W("ReportCounterS.dmReportCounter"), W("R"), Variant(runMode), Variant::FromDate(start > 0 ? start : now),
            W(notify)});
    Variant captions = Variant::ArrayOf(
        1, {Variant::ArrayOf({W("行为"), W("edBehaviour")}), Variant::ArrayOf({W("日期"), W("meDate")})});
    Variant values = Variant::ArrayOf(1, {W(behaviour), W("20200101")});
    return Variant::ArrayOf({header, captions, values});
}

// The same as a daily periodic job from day `first` at `time` ("hh:nn")
// with the range given ([start, kind, count or end day]); the date condition
// moves to the day before each run.
inline Variant DailyJob(const std::string& behaviour, const std::string& first, const Variant& range,
                        const std::string& time = "00:00") {
    Variant job = TestJob(behaviour);
    job[0][9] = W("r");
    const std::string sep(1, '\x03');
    const Variant cycle = Variant::ArrayOf({Variant(0), W("1")});
    Variant fullRange = range;
    fullRange[0] = W(first);
    const Variant schedule = Variant::ArrayOf({W("Y"), W(time), cycle, fullRange});
    const Variant rules = Variant::ArrayOf(
        {Variant(1), W("1" + sep + "meDate" + sep + "Y" + sep + "0" + sep + "0" + sep + "0" + sep + "-1" + sep + "D" +
                       sep + "2")});
    return Variant::ArrayOf({job[0], job[1], job[2], schedule, rules});
}

// A daily job whose first slot is at the moment `first` (to the minute).
inline Variant DailyJobFrom(const std::string& behaviour, double first, const Variant& range) {
    return DailyJob(behaviour, FormatDateTime("yyyymmdd", first), range, FormatDateTime("hh:nn", first));
}

// The first slot for a daily job on a server whose clock passes a day every
// two seconds: a minute ago, so that it is due at once and the next slot is
// two seconds away whatever the time of day (slots at midnight came at once
// near midnight, and runs moved on to them).
inline double AMinuteAgo() { return Now() - 1.0 / 1440; }

inline double DayOf(double moment) { return static_cast<double>(static_cast<int64_t>(moment)); }

inline std::string DayText(double day) { return FormatDateTime("yyyymmdd", day); }

class TRunnerInstall {
public:
    TRunnerInstall()
        : registry_("KWT_REGISTRY", WriteRegistry()), runsLog_("KWTESTS_LOG", scratch_.File("runs.log")) {
        std::filesystem::create_directories(Work());
        std::filesystem::copy_file(KWTESTS_PATH, Work() + "/KWTESTS.so");
        std::filesystem::copy_file(KTXR58S_PATH, Work() + "/KTXR58S.so");
        Settings("");
        database_ = scratch_.File("Company.db");
    }

    std::string Work() const { return scratch_.Path() + "/Server/S_PKG"; }
    std::string Database() const { return database_; }
    // The database the servers run on from now on (a PostgreSQL URI, say).
    void UseDatabase(const std::string& location) { database_ = location; }
    std::string ReportFolder(const std::string& jobNo) const { return scratch_.Path() + "/Server/Reports/" + jobNo; }
    std::string File(const std::string& name) const { return scratch_.File(name); }

    // BatonS.ini with a short poll interval and the [JobRunner] lines given.
    void Settings(const std::string& runnerLines) {
        std::ofstream(scratch_.Path() + "/Server/BatonS.ini")
            << "[ProductVersion]\nVersion=9.0\n[CodePage]\nUICodePage=936\nDBCodePage=936\n"
            << "[JobRunner]\nPollInterval=50\n" << runnerLines;
    }

    std::unique_ptr<TServerProcess> StartServer(std::vector<std::string> args = {}) {
        TServerOptions options;
        options.Args = std::move(args);
        return std::make_unique<TServerProcess>(Database(), scratch_.File("server.log"), options);
    }

    std::unique_ptr<TCompanyDb> Db() const { return OpenCompanyDb(Database()); }

    std::string Submit(const Variant& params) {
        auto db = Db();
        TJobStore store(*db);
        return store.Submit(params, SummarizeJobParams(params), TJobOrigin::Queued, "");
    }

    // Waits up to the limit for the condition; answers whether it came.
    static bool WaitFor(const std::function<bool()>& condition, std::chrono::seconds limit = std::chrono::seconds(30)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return condition();
    }

    std::string JobStatus(const std::string& jobNo) {
        DbRows rows = Db()->Query("SELECT STATUS FROM JOBS WHERE JOBNO = ?", {jobNo});
        return rows.empty() ? "" : DbText(rows.rows[0][0]);
    }

    bool Ended(const std::string& jobNo) {
        const std::string status = JobStatus(jobNo);
        return status == "D" || status == "F" || status == "C";
    }

    struct TRun {
        int RunNo = 0, Slot = 0;
        std::string Planned, Started, State, Error, Files;
    };
    std::vector<TRun> Runs(const std::string& jobNo) {
        std::vector<TRun> runs;
        for (const DbRow& row : Db()->Query("SELECT RUNNO, SLOT, PLANNED, STARTED, STATE, ERROR, FILES FROM JOBRUNS "
                                            "WHERE JOBNO = ? ORDER BY RUNNO",
                                            {jobNo})
                                    .rows)
            runs.push_back({static_cast<int>(DbInt(row[0])), static_cast<int>(DbInt(row[1])), DbText(row[2]),
                            DbText(row[3]), DbText(row[4]), DbText(row[5]), DbText(row[6])});
        return runs;
    }

    static std::string ReadFile(const std::string& name) {
        std::ifstream file(name, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

private:
    std::string WriteRegistry() {
        const std::string path = scratch_.File("registry.reg");
        std::ofstream(path) << "[HKEY_LOCAL_MACHINE\\Software\\KWT\\Baton]\n\"ServerPath\"=\"" << scratch_.Path()
                            << "/Server\"\n\"ProfileType\"=\"0\"\n";
        std::filesystem::create_directories(scratch_.Path() + "/Server");
        return path;
    }

    TTempFolder scratch_;
    ScopedEnv registry_;
    ScopedEnv runsLog_;
    std::string database_;
};

class RunnerFixture : public ::testing::Test, public TRunnerInstall {};

}  // namespace kw::testing
