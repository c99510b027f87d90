// JobRunner: the application server runs the jobs it stores.
//
// A dispatcher thread plans the first run of each new job, takes the runs
// that are due (JobRuns.h) and hands each to a thread of its own, which runs
// the program's server library in a kwjobworker process (RunProcess.h) and
// records the outcome, then tells the job's recipients (RunNotices.h).
//   - Queued jobs (run mode 0) run in submission order, at most
//     QueueWorkers at a time; jobs to run at once (1), at a given time (2)
//     and the runs of periodic jobs start at their moment, next to the queue.
//   - A run loads "<program code>S.so" from the first server work folder
//     that holds it (BatonS.ini [WorkDLLPath]) and passes the run array of a
//     condition form's local run: [job number, extension name, company,
//     user, database, job parameters (the whole array, the values moved for
//     a periodic run), run number, program kind in upper case, report number
//     (the job number's day + the run number in four digits), product, 0 (a
//     job's captions), the server's UI code page].
//   - The files of a run are those written into the job's report folder
//     (services/ServerReports.h) while it ran.
//   - A run longer than RunTimeLimit is stopped and fails; a library that is
//     missing, raises or crashes fails its run; the runner goes on.
//   - Runs left running by a server that is gone fail with "server stopped
//     during the run" (a runner on this machine whose process has ended, or
//     any runner silent for a minute); so do the runs of this server when it
//     stops.
#pragma once

#include <chrono>
#include <memory>
#include <string>

namespace kw {

struct TRunnerSettings {
    int QueueWorkers = 2;
    // Runs of the other kinds at one time; more wait for their turn.
    int MomentWorkers = 16;
    std::chrono::milliseconds PollInterval{1000};
    std::chrono::seconds RunTimeLimit{1800};
    std::string MailProgram;    // "" when none is configured
    std::string WorkerProgram;  // the kwjobworker program
};

// The runner's settings from the server settings (BatonS.ini [JobRunner]:
// Workers, RunTimeLimit in seconds, PollInterval in milliseconds, Sendmail),
// with the kwjobworker beside the running program.
TRunnerSettings ReadRunnerSettings();

class TJobRunner {
public:
    explicit TJobRunner(TRunnerSettings settings);
    // Stops first.
    ~TJobRunner();
    TJobRunner(const TJobRunner&) = delete;
    TJobRunner& operator=(const TJobRunner&) = delete;

    void Start();
    // Stops taking runs, lets the runs in progress end within grace, then
    // stops the others (they fail with "server stopped during the run") and
    // waits for their threads.
    void Stop(std::chrono::milliseconds grace);
    // Starts, runs every run that is due now (and what becomes due while
    // they run), then stops once there is nothing left to do now.
    void RunDueJobs();
    // Looks for due runs now instead of at the next poll.
    void Wake();

    struct TState;

private:
    std::shared_ptr<TState> state_;
};

}  // namespace kw
