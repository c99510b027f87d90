// Runs kwappserver as a child process for tests and benchmarks: listens on
// 127.0.0.1 with a port the system picks, logs into a file, and is stopped
// with SIGTERM. Before it starts, the company's administrator is given the
// test secret, so that clients can log on as TestAdministrator.
#pragma once

#include <string>
#include <vector>
#include <sys/types.h>

namespace kw::testing {

// A fresh folder under the system's temporary folder, removed on destruction.
class TTempFolder {
public:
    TTempFolder();
    ~TTempFolder();
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// The administrator of the seeded company, who may act for every user, and
// the secret the test servers give it.
inline constexpr const char* TestAdministrator = "DS";
inline constexpr const char* TestAdministratorSecret = "ds-test-secret";

// Stores a user's secret with "kwappserver --set-password"; answers its exit
// code, with what it wrote to standard error in errorText.
int SetSecretWithServer(const std::string& database, const std::string& user, const std::string& secret,
                        std::string& errorText);

// What a test changes about the server it starts.
struct TServerOptions {
    // Options added to kwappserver's command line.
    std::vector<std::string> Args;
    // The server's limit of open descriptors; 0 keeps the test's own.
    int OpenFiles = 0;
    // The address the server listens on (its port is picked by the system).
    std::string Host = "127.0.0.1";
};

// A server whose job runner stays off, for tests of what is stored as it
// was submitted or written (a runner would take the queued jobs at once).
inline const TServerOptions NoJobRunner{{"--workers", "0"}};

class TServerProcess {
public:
    // Starts kwappserver on database; raises std::runtime_error when it does
    // not report its port.
    TServerProcess(const std::string& database, const std::string& logFile, const TServerOptions& options = {});
    ~TServerProcess();

    int Port() const { return port_; }
    // The server's process id (-1 once stopped).
    int Pid() const { return pid_; }
    // Stops the server (SIGTERM) and answers its exit code.
    int Stop();
    // Ends the server at once (SIGKILL), as a crash or power cut would.
    void Kill();
    std::string Log() const;

private:
    pid_t pid_ = -1;
    int port_ = 0;
    std::string logFile_;
};

// Runs kwappserver on a database it cannot open and answers its exit code
// (as RunAppServer); stderr is kept in errorText.
int RunServerOnce(const std::string& database, std::string& errorText);

// Runs kwappserver with args to its end and answers its exit code (-1 when
// it was still running after 120 s), with what it wrote to standard output
// and standard error.
int RunAppServer(const std::vector<std::string>& args, std::string& output, std::string& errorText);

}  // namespace kw::testing
