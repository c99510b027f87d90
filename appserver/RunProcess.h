// RunProcess: one kwjobworker process (appserver/KwJobWorker.cpp) that runs
// server libraries for the job runner, one run at a time. A run that takes
// longer than its limit is stopped by killing the process; a process that
// dies (a library that crashed) ends its run with the reason. A process
// that served a run well serves the next.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <mutex>
#include <string>

#include "platform/core/Exception.h"
#include "platform/core/Variant.h"

namespace kw {

// A run that did not come back from its process; the message says why.
class ERunProcessError : public Exception {
public:
    using Exception::Exception;
};

class TRunProcess {
public:
    // Starts the program; raises ERunProcessError when it cannot.
    explicit TRunProcess(const std::string& program);
    ~TRunProcess();
    TRunProcess(const TRunProcess&) = delete;
    TRunProcess& operator=(const TRunProcess&) = delete;

    // Runs the library with the run array; answers the library's error text
    // ("" when the run succeeded). Raises ERunProcessError when the run
    // takes longer than limit (the process is killed), when the process
    // ends, or when it was stopped with Stop.
    std::string Run(const std::string& library, const Variant& runArray, std::chrono::milliseconds limit);
    // Kills the process from another thread; a run in progress raises
    // "the server stopped during the run".
    void Stop();
    // False once the process has ended or was killed.
    bool Usable() const;

private:
    void Kill();
    std::string EndReason();
    mutable std::mutex mutex_;
    pid_t pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
    bool stopped_ = false;
};

}  // namespace kw
