/*
 * Starts a program whose standard input and output are pipes, sends it one frame per run and
 * waits, within a time limit, for one answer frame. The constructor spawns the child. Run writes
 * with WriteRunFrame, polls fromChild_ and reads with ReadRunFrame. Any failure kills the child,
 * and EndReason reaps it and sets pid_ to -1, so Usable turns false and later runs raise. Stop
 * sets stopped_ under mutex_ and kills from another thread, so the read of a run in progress fails
 * and reports the stop. The destructor closes the child's input, waits up to half a second, then
 * kills.
 */
#include "appserver/RunProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "appserver/RunPipe.h"

extern char** environ;

namespace kw {

namespace {

constexpr const char* StoppedReason = "server stopped during the run";

}  // namespace

TRunProcess::TRunProcess(const std::string& program) {
    int input[2], output[2];
    // O_CLOEXEC keeps these ends out of other spawned programs; dup2 in the child gives
    // descriptors 0 and 1 without the flag.
    if (::pipe2(input, O_CLOEXEC) != 0) throw ERunProcessError(std::string("cannot make a pipe: ") + strerror(errno));
    if (::pipe2(output, O_CLOEXEC) != 0) {
        ::close(input[0]);
        ::close(input[1]);
        throw ERunProcessError(std::string("cannot make a pipe: ") + strerror(errno));
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    const int rc = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(input[0]);
    ::close(output[1]);
    toChild_ = input[1];
    fromChild_ = output[0];
    // posix_spawn returns the error number instead of setting errno, hence strerror(rc).
    if (rc != 0) {
        ::close(toChild_);
        ::close(fromChild_);
        pid_ = -1;
        throw ERunProcessError("cannot start " + program + ": " + strerror(rc));
    }
}

TRunProcess::~TRunProcess() {
    // Closing its input ends a waiting process; one that does not end soon
    // is killed.
    if (toChild_ >= 0) ::close(toChild_);
    if (pid_ > 0) {
        // 50 checks 10 ms apart give the child about 500 ms to exit after its input closes.
        for (int i = 0; i < 50; ++i) {
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                break;
            }
            ::usleep(10000);
        }
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    if (fromChild_ >= 0) ::close(fromChild_);
}

bool TRunProcess::Usable() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return pid_ > 0 && !stopped_;
}

void TRunProcess::Kill() {
    if (pid_ > 0) ::kill(pid_, SIGKILL);
}

void TRunProcess::Stop() {
    std::lock_guard<std::mutex> lock(mutex_);
    stopped_ = true;
    Kill();
}

// Why the process ended, once it has: its exit code or signal.
std::string TRunProcess::EndReason() {
    int status = 0;
    pid_t pid = -1;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Taking the pid and leaving -1 reaps the process once and makes Usable false; a second
        // call gets the generic text.
        std::swap(pid, pid_);
    }
    // The callers kill first, so this blocking wait returns.
    if (pid <= 0 || ::waitpid(pid, &status, 0) != pid) return "the run's process ended";
    if (WIFSIGNALED(status))
        return std::string("the run's process ended by signal ") + std::to_string(WTERMSIG(status)) + " (" +
               strsignal(WTERMSIG(status)) + ")";
    return "the run's process ended with exit code " + std::to_string(WEXITSTATUS(status));
}

std::string TRunProcess::Run(const std::string& library, const Variant& runArray, std::chrono::milliseconds limit) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopped_) throw ERunProcessError(StoppedReason);
        if (pid_ <= 0) throw ERunProcessError("the run's process has ended");
    }
    // A process that died since its last run makes the write fail (SIGPIPE
    // is ignored by the server).
    if (!WriteRunFrame(toChild_, Variant::ArrayOf({Variant(library), runArray}))) {
        Kill();
        throw ERunProcessError(EndReason());
    }
    const auto deadline = std::chrono::steady_clock::now() + limit;
    pollfd ready{fromChild_, POLLIN, 0};
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            Kill();
            // Reaps the killed child; its end reason gives way to the time-limit message.
            EndReason();
            // Whole seconds, truncated: a limit of 1500 ms reports 1 s.
            const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(limit).count();
            throw ERunProcessError("the run took longer than its limit of " + std::to_string(seconds) +
                                   " s and was stopped");
        }
        // Polls at most 1000 ms at a time and recomputes what is left: 2500 ms left waits 1000,
        // 1000, then 500.
        const int rc = ::poll(&ready, 1, static_cast<int>(std::min<int64_t>(left.count(), 1000)));
        if (rc < 0 && errno == EINTR) continue;
        // A closed pipe also counts as ready, and ReadRunFrame then fails below.
        if (rc > 0) break;
    }
    std::optional<Variant> answer = ReadRunFrame(fromChild_);
    bool stopped = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Read after the answer so that a Stop whose kill broke the read is reported as the stop.
        stopped = stopped_;
    }
    if (!answer || !answer->isArray() || answer->array().size() == 0) {
        Kill();
        const std::string reason = EndReason();
        throw ERunProcessError(stopped ? StoppedReason : reason);
    }
    // The first element of the answer array is the library's error text.
    return VarToStr((*answer)[answer->low()]);
}

}  // namespace kw
