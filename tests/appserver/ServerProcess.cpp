/*
 * Runs kwappserver child processes for tests. TServerProcess first stores the administrator's
 * secret through a separate "--set-password" run on the same database. It then starts the server
 * on port 0 and learns the chosen port from the first line the server writes to standard output.
 * It holds the child's pid until Stop or Kill clears it, and the server's log is appended to a
 * file that Log reads back. SetSecretWithServer and RunAppServer run kwappserver to its end,
 * capturing its output in temporary files named after the test's process id.
 */
#include "tests/appserver/ServerProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tests/os/ChildProcess.h"

namespace kw::testing {

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TTempFolder::TTempFolder() {
    // mkdtemp replaces the XXXXXX in the writable buffer in place. On success, pattern holds the
    // name of the folder it created.
    std::string pattern = (std::filesystem::temp_directory_path() / "kwappserver-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
}

TTempFolder::~TTempFolder() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ignored);
}

TServerProcess::TServerProcess(const std::string& database, const std::string& logFile, const TServerOptions& options)
    : logFile_(logFile) {
    std::string problem;
    // The secret is written before the server starts, so clients can log on as the administrator
    // as soon as the port is known.
    if (SetSecretWithServer(database, TestAdministrator, TestAdministratorSecret, problem) != 0)
        throw std::runtime_error("cannot give the administrator a secret: " + problem);
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    int log = open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    // Port 0 lets the system pick a free port, and options.Args are appended after these defaults.
    std::vector<std::string> args{KWAPPSERVER_PATH, "--listen", options.Host + ":0", "--database", database,
                                  "--threads",      "8"};
    args.insert(args.end(), options.Args.begin(), options.Args.end());
    pid_ = SpawnChild(args, out[1], log, options.OpenFiles);
    // The parent closes its copies of the child's ends. If the server exits without printing a
    // line, the read below then sees end of file instead of blocking.
    close(out[1]);
    close(log);
    std::string line;
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
    close(out[0]);
    const std::string prefix = "listening on " + options.Host + ":";
    if (line.rfind(prefix, 0) != 0) {
        // A constructor that throws runs no destructor, so the child is stopped here.
        Stop();
        throw std::runtime_error("kwappserver did not start: " + line + " / " + Log());
    }
    port_ = std::stoi(line.substr(prefix.size()));
}

TServerProcess::~TServerProcess() { Stop(); }

int TServerProcess::Stop() {
    // Setting pid_ to -1 makes later Stop, Kill and destructor calls do nothing. In that case Stop
    // answers -1.
    if (pid_ <= 0) return -1;
    kill(pid_, SIGTERM);
    int code = WaitChild(pid_, 20000);
    pid_ = -1;
    return code;
}

void TServerProcess::Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    WaitChild(pid_, 20000);
    pid_ = -1;
}

std::string TServerProcess::Log() const { return ReadFile(logFile_); }

int SetSecretWithServer(const std::string& database, const std::string& user, const std::string& secret,
                        std::string& errorText) {
    std::string errFile =
        (std::filesystem::temp_directory_path() / ("kwappserver-secret-" + std::to_string(getpid()))).string();
    int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    int devnull = open("/dev/null", O_WRONLY | O_CLOEXEC);
    int in[2];
    if (pipe2(in, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    // The child reads the secret from the pipe, its standard output is discarded and its standard
    // error goes to errFile.
    pid_t pid = SpawnChild({KWAPPSERVER_PATH, "--database", database, "--set-password", user}, devnull, err, 0, in[0]);
    close(in[0]);
    const std::string line = secret + "\n";
    // A short write leaves "cannot write" in errorText; the child's own standard error is appended
    // after it.
    if (write(in[1], line.data(), line.size()) != static_cast<ssize_t>(line.size())) errorText = "cannot write";
    // Closing the write end gives the child end of file after the single line, so it does not wait
    // for more input.
    close(in[1]);
    close(err);
    close(devnull);
    int code = WaitChild(pid, 20000);
    errorText += ReadFile(errFile);
    std::remove(errFile.c_str());
    return code;
}

int RunServerOnce(const std::string& database, std::string& errorText) {
    std::string output;
    return RunAppServer({"--listen", "127.0.0.1:0", "--database", database}, output, errorText);
}

int RunAppServer(const std::vector<std::string>& args, std::string& output, std::string& errorText) {
    const std::string base =
        (std::filesystem::temp_directory_path() / ("kwappserver-run-" + std::to_string(getpid()))).string();
    const int out = open((base + ".out").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int err = open((base + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    std::vector<std::string> command{KWAPPSERVER_PATH};
    command.insert(command.end(), args.begin(), args.end());
    // Output goes to files rather than pipes, so a child writing a lot never blocks while the
    // parent waits for it.
    const pid_t pid = SpawnChild(command, out, err);
    close(out);
    close(err);
    const int code = WaitChild(pid, 120000);
    output = ReadFile(base + ".out");
    errorText = ReadFile(base + ".err");
    std::remove((base + ".out").c_str());
    std::remove((base + ".err").c_str());
    return code;
}

}  // namespace kw::testing
