// Runs kwweb as a child process for tests: on 127.0.0.1 with a port the
// system picks, on a fresh company database of its own, in one of its modes;
// stopped with SIGTERM.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "tests/os/ScopedEnvironment.h"

namespace kw::testing {

class TWebProcess {
public:
    // Raises std::runtime_error when kwweb does not report its port.
    // More: further command-line arguments.
    explicit TWebProcess(const std::string& mode = "normal", int delayMs = 0,
                         const std::vector<std::string>& more = {});
    ~TWebProcess();
    TWebProcess(const TWebProcess&) = delete;
    TWebProcess& operator=(const TWebProcess&) = delete;

    int Port() const { return port_; }
    // The company database it answers from.
    std::string DatabasePath() const;
    // The portal web service's address: "http://127.0.0.1:PORT/portal".
    std::string PortalAddress() const;
    // Stops kwweb (SIGTERM) and answers its exit code (-1 when it had to be
    // killed after 20 s).
    int Stop();

private:
    ScratchFolder folder_;
    pid_t pid_ = -1;
    int port_ = 0;
};

// Runs kwweb with the arguments to its end; answers its exit code (-1 when it
// was still running after 20 s) with what it wrote.
int RunWebOnce(const std::vector<std::string>& arguments, std::string& output, std::string& errors);

}  // namespace kw::testing
