#include "appserver/JobRunner.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <iterator>
#include <filesystem>
#include <list>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "appserver/DataText.h"
#include "appserver/JobParams.h"
#include "appserver/JobRuns.h"
#include "appserver/RunNotices.h"
#include "appserver/RunPlan.h"
#include "appserver/RunProcess.h"
#include "appserver/ServerClock.h"
#include "appserver/ServerLog.h"
#include "platform/core/SysUtils.h"
#include "platform/os/DynLib.h"
#include "platform/os/FilePaths.h"
#include "platform/os/IniFiles.h"
#include "services/BatonINI.h"
#include "services/LibStrs.h"
#include "services/ServerReports.h"

namespace fs = std::filesystem;

namespace kw {

namespace {

constexpr const char* RunnerSection = "JobRunner";
// A runner that has not marked its runs alive for this long is gone.
constexpr double SilentRunnerDays = 60.0 / 86400.0;
// How often the runner marks its runs alive and looks for runs of runners
// that are gone.
constexpr std::chrono::seconds HousekeepingInterval(5);
// The clock may step back this far without a note in the log.
constexpr double ClockToleranceDays = 2.0 / 86400.0;

std::string HostName() {
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    return name;
}

// "host pid start": who took a run.
std::string OwnerName() {
    return HostName() + " " + std::to_string(::getpid()) + " " + FormatDateTime("yyyymmddhhnnsszzz", Now());
}

bool ProcessExists(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// Whether the runner that took a run is gone: on this machine, its process
// has ended (or this process now has its number); elsewhere, or when its
// process number was given to another program, it has been silent.
bool OwnerGone(const std::string& owner, const std::string& heartbeat, const std::string& self) {
    const double lastSign = MomentOf(heartbeat);
    if (lastSign == 0 || Now() - lastSign > SilentRunnerDays) return true;
    const std::string host = GetDelimitedField(owner, " ", 1);
    const int pid = StrToIntDef(GetDelimitedField(owner, " ", 2), 0);
    if (host != HostName() || pid <= 0) return false;
    if (pid == ::getpid()) return owner != self;
    return !ProcessExists(pid);
}

std::string HeaderText(const Variant& header, int entry, const char* what) {
    if (header.high() < entry) return "";
    return OptionalDataTextToUtf8(header[entry], what);
}

bool IsProgramName(const std::string& code) {
    return !code.empty() && std::all_of(code.begin(), code.end(), [](unsigned char c) { return std::isalnum(c); });
}

// The run array of a condition form's local run, for this run.
Variant RunArrayOf(const TClaimedRun& run, const Variant& params, const std::string& uiCodePage) {
    const Variant& header = params[params.low()];
    const std::string kind = UpperCase(HeaderText(header, 9, "the program kind"));
    const Variant company = header[4], user = header[5], database = header[6];
    const Variant extName = header.high() >= 14 ? header[14] : Variant(std::string());
    const std::string reportNo = run.JobNo.substr(0, 8) + Format("%.4d", {Variant(run.RunNo)});
    constexpr int UnknownProduct = 0;
    if (kind == "B")
        return Variant::ArrayOf({Variant(run.JobNo), company, user, params, database, Variant(reportNo),
                                 Variant(UnknownProduct)});
    return Variant::ArrayOf({Variant(run.JobNo), extName, company, user, database, params, Variant(run.RunNo),
                             Variant(kind), Variant(reportNo), Variant(UnknownProduct), Variant(0),
                             Variant(uiCodePage)});
}

// The server library of the job's program in the first work folder that
// holds it; raises Exception naming the folders looked in.
std::string ServerLibraryOf(const std::string& programCode, const TBatonIniS& settings) {
    if (!IsProgramName(programCode))
        throw Exception("the program code \"" + programCode + "\" does not name a program");
    const std::string file = programCode + "S" + LibraryExtension;
    std::string folders;
    for (const std::string& folder : settings.WorkFolders) {
        if (FileExists(folder + file)) return folder + file;
        folders += (folders.empty() ? "" : ", ") + folder;
    }
    throw Exception("the server library " + file + " is in none of the server's work folders (" +
                    (folders.empty() ? "none set" : folders) + ")");
}

// What a job's report folder holds: each file with its time and size.
using TFolderState = std::map<std::string, std::pair<fs::file_time_type, uintmax_t>>;

TFolderState FolderState(const std::string& jobNo) {
    TFolderState state;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(JobReportFolder(jobNo), error)) {
        std::error_code statError;
        if (entry.is_regular_file(statError))
            state[entry.path().string()] = {entry.last_write_time(statError), entry.file_size(statError)};
    }
    return state;
}

// The files a run wrote: new since the state before it, or changed. (File
// times are too coarse to compare with the moment the run started.)
std::vector<std::string> FilesWritten(const TFolderState& before, const TFolderState& after) {
    std::vector<std::string> files;
    for (const auto& [path, stamp] : after) {
        const auto earlier = before.find(path);
        if (earlier == before.end() || earlier->second != stamp) files.push_back(path);
    }
    return files;
}

}  // namespace

TRunnerSettings ReadRunnerSettings() {
    TRunnerSettings settings;
    const TBatonIniS server;
    if (!server.SettingsFileName.empty() && FileExists(server.SettingsFileName)) {
        const TIniFile ini(server.SettingsFileName);
        settings.QueueWorkers = std::clamp(ini.ReadInteger(RunnerSection, "Workers", settings.QueueWorkers), 1, 64);
        settings.RunTimeLimit = std::chrono::seconds(
            std::max(1, ini.ReadInteger(RunnerSection, "RunTimeLimit", static_cast<int>(settings.RunTimeLimit.count()))));
        settings.PollInterval = std::chrono::milliseconds(std::clamp(
            ini.ReadInteger(RunnerSection, "PollInterval", static_cast<int>(settings.PollInterval.count())), 10, 60000));
        settings.MailProgram = ini.ReadString(RunnerSection, "Sendmail", "");
    }
    settings.WorkerProgram = ExtractFilePath(ExecutableFileName()) + "kwjobworker";
    return settings;
}

struct TJobRunner::TState {
    TRunnerSettings Settings;
    std::string Owner = OwnerName();
    std::mutex Mutex;
    std::condition_variable Changed;
    bool Stopping = false;
    // Set once the grace of a stop has passed: runs still running are
    // stopped, and none starts its process any more.
    bool Killing = false;
    // The first round starts at once.
    bool Woken = true;
    int RunningQueued = 0;
    int RunningMoment = 0;
    // Runs that ended and wait for the next round to be recorded.
    std::vector<TRunEnd> Ended;
    std::set<TRunProcess*> Busy;
    std::vector<std::unique_ptr<TRunProcess>> Idle;
    struct TRunThread {
        std::thread Thread;
        bool Ended = false;
    };
    std::list<TRunThread> RunThreads;
    std::thread Dispatcher;

    void Dispatch();
    void StartRun(TClaimedRun run);
    void RunOne(const TClaimedRun& run, TRunThread& thread);
    TRunOutcome Execute(const TClaimedRun& run);
    std::string RunInProcess(const std::string& library, const Variant& runArray);
};

// The dispatcher's rounds: each takes the ends the run threads handed in,
// then records them, plans and takes due runs in one transaction (one sync
// to disk however many runs ended), and starts the runs taken. A round
// comes when a run ends, a job is submitted here, or the poll interval has
// passed. Once stopping, rounds take no runs and go on until every run of
// this runner has ended and been recorded.
void TJobRunner::TState::Dispatch() {
    std::unique_ptr<TCompanyDb> db;
    double lastNow = 0;
    auto nextHousekeeping = std::chrono::steady_clock::now();
    std::vector<TRunEnd> ended;
    int failedWhileStopping = 0;
    for (;;) {
        bool stopping = false;
        int queueRoom = 0, momentRoom = 0;
        {
            std::unique_lock<std::mutex> lock(Mutex);
            Changed.wait_for(lock, Settings.PollInterval, [this] { return Woken; });
            Woken = false;
            std::move(Ended.begin(), Ended.end(), std::back_inserter(ended));
            Ended.clear();
            stopping = Stopping;
            if (stopping && ended.empty() && RunningQueued + RunningMoment == 0) return;
            if (!stopping) {
                queueRoom = Settings.QueueWorkers - RunningQueued;
                momentRoom = Settings.MomentWorkers - RunningMoment;
            }
        }
        try {
            if (!db) db = OpenCompanyDb();
            TJobRuns runs(*db, Owner);
            const double now = ServerClockNow();
            if (lastNow - now > ClockToleranceDays)
                ServerLog("job runner: the clock went back by " +
                          std::to_string(static_cast<int64_t>((lastNow - now) * 86400)) +
                          " s; runs keep their planned moments and none runs twice");
            lastNow = now;
            if (!stopping && std::chrono::steady_clock::now() >= nextHousekeeping) {
                runs.RecoverAbandoned([this](const std::string& owner,
                                             const std::string& heartbeat) { return OwnerGone(owner, heartbeat, Owner); },
                                      now);
                runs.Heartbeat();
                nextHousekeeping = std::chrono::steady_clock::now() + HousekeepingInterval;
            }
            std::vector<TClaimedRun> taken = runs.Round(ended, queueRoom, momentRoom, now);
            ended.clear();
            for (TClaimedRun& run : taken) StartRun(std::move(run));
        } catch (const Exception& e) {
            ServerLog(std::string("job runner: ") + e.what());
            db.reset();
            if (stopping && ++failedWhileStopping == 3) {
                // Left running in the database: the next start fails them
                // as runs of a server that stopped.
                ServerLog("job runner: the ends of " + std::to_string(ended.size()) + " runs cannot be recorded");
                ended.clear();
            }
        }
    }
}

void TJobRunner::TState::StartRun(TClaimedRun run) {
    std::lock_guard<std::mutex> lock(Mutex);
    ++(run.Queued ? RunningQueued : RunningMoment);
    // Threads that have ended are joined as new ones start.
    for (auto it = RunThreads.begin(); it != RunThreads.end();) {
        if (!it->Ended) {
            ++it;
            continue;
        }
        it->Thread.join();
        it = RunThreads.erase(it);
    }
    TRunThread& thread = RunThreads.emplace_back();
    thread.Thread = std::thread([this, run = std::move(run), &thread] { RunOne(run, thread); });
}

std::string TJobRunner::TState::RunInProcess(const std::string& library, const Variant& runArray) {
    std::unique_ptr<TRunProcess> process;
    {
        std::lock_guard<std::mutex> lock(Mutex);
        if (Killing) throw ERunProcessError("server stopped during the run");
        if (!Idle.empty()) {
            process = std::move(Idle.back());
            Idle.pop_back();
        }
    }
    if (!process) process = std::make_unique<TRunProcess>(Settings.WorkerProgram);
    {
        std::lock_guard<std::mutex> lock(Mutex);
        if (Killing) throw ERunProcessError("server stopped during the run");
        Busy.insert(process.get());
    }
    std::string error;
    std::exception_ptr failure;
    try {
        error = process->Run(library, runArray, Settings.RunTimeLimit);
    } catch (const ERunProcessError&) {
        failure = std::current_exception();
    }
    std::lock_guard<std::mutex> lock(Mutex);
    Busy.erase(process.get());
    if (process->Usable() && !Stopping) Idle.push_back(std::move(process));
    if (failure) std::rethrow_exception(failure);
    return error;
}

TRunOutcome TJobRunner::TState::Execute(const TClaimedRun& run) {
    TRunOutcome outcome;
    const TFolderState before = FolderState(run.JobNo);
    try {
        if (const std::string problem = CheckJobParams(run.Params); !problem.empty())
            throw Exception("the job's parameters are damaged: " + problem);
        const Variant params = RunParams(run.Params, run.Slot);
        const TBatonIniS server;
        const std::string library =
            ServerLibraryOf(HeaderText(params[params.low()], 1, "the program code"), server);
        outcome.Error = RunInProcess(library, RunArrayOf(run, params, server.UICodePage));
        outcome.Failed = !outcome.Error.empty();
    } catch (const Exception& e) {
        outcome.Failed = true;
        outcome.Error = e.what();
    }
    outcome.Files = FilesWritten(before, FolderState(run.JobNo));
    return outcome;
}

void TJobRunner::TState::RunOne(const TClaimedRun& run, TRunThread& thread) {
    const double started = ServerClockNow();
    const TRunOutcome outcome = Execute(run);
    const double ended = ServerClockNow();
    ServerLog("job " + run.JobNo + " run " + std::to_string(run.RunNo) +
              (outcome.Failed ? " failed: " + outcome.Error : " done, " + std::to_string(outcome.Files.size()) + " files"));
    {
        std::lock_guard<std::mutex> lock(Mutex);
        Ended.push_back(TRunEnd{run, outcome, started, ended});
        --(run.Queued ? RunningQueued : RunningMoment);
        Woken = true;
        Changed.notify_all();
    }
    if (WantsMail(run)) {
        try {
            auto db = OpenCompanyDb();
            SendRunMail(*db, run, outcome, Settings.MailProgram);
        } catch (const Exception& e) {
            ServerLog("job " + run.JobNo + " run " + std::to_string(run.RunNo) + ": no e-mail sent: " + e.what());
        }
    }
    std::lock_guard<std::mutex> lock(Mutex);
    thread.Ended = true;
}

TJobRunner::TJobRunner(TRunnerSettings settings) : state_(std::make_shared<TState>()) {
    state_->Settings = std::move(settings);
}

TJobRunner::~TJobRunner() { Stop(std::chrono::milliseconds(0)); }

void TJobRunner::Start() {
    TState& state = *state_;
    std::lock_guard<std::mutex> lock(state.Mutex);
    if (state.Dispatcher.joinable()) return;
    ServerLog("job runner: " + std::to_string(state.Settings.QueueWorkers) + " queue workers, runs limited to " +
              std::to_string(state.Settings.RunTimeLimit.count()) + " s, as " + state.Owner);
    state.Dispatcher = std::thread([&state] { state.Dispatch(); });
}

void TJobRunner::Stop(std::chrono::milliseconds grace) {
    TState& state = *state_;
    {
        std::unique_lock<std::mutex> lock(state.Mutex);
        state.Stopping = true;
        state.Woken = true;
        state.Changed.notify_all();
        state.Changed.wait_for(lock, grace, [&] { return state.RunningQueued + state.RunningMoment == 0; });
        state.Killing = true;
        for (TRunProcess* process : state.Busy) process->Stop();
    }
    // The dispatcher ends once the runs stopped here have been recorded.
    if (state.Dispatcher.joinable()) state.Dispatcher.join();
    std::list<TState::TRunThread> threads;
    {
        std::lock_guard<std::mutex> lock(state.Mutex);
        threads.swap(state.RunThreads);
    }
    for (TState::TRunThread& thread : threads) thread.Thread.join();
    std::lock_guard<std::mutex> lock(state.Mutex);
    state.Idle.clear();
}

void TJobRunner::RunDueJobs() {
    TState& state = *state_;
    Start();
    auto db = OpenCompanyDb();
    TJobRuns runs(*db, state.Owner);
    // Idle once nothing is due, unplanned or running here, twice in a row
    // (a run taken just now shows as running).
    for (int idleChecks = 0; idleChecks < 2;) {
        std::this_thread::sleep_for(state.Settings.PollInterval);
        idleChecks = runs.Pending(ServerClockNow()) == 0 ? idleChecks + 1 : 0;
    }
    Stop(std::chrono::milliseconds(0));
}

void TJobRunner::Wake() {
    std::lock_guard<std::mutex> lock(state_->Mutex);
    state_->Woken = true;
    state_->Changed.notify_all();
}

}  // namespace kw
