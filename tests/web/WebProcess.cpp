/*
 * Starts kwweb as a child process for tests. The stdout of the child goes through a pipe so that
 * its first line can give the chosen port, and its stderr goes to a log kept in a scratch folder.
 * Stop sends SIGTERM and reaps the child. RunWebOnce instead runs kwweb to its end, with both
 * outputs sent to files.
 */
#include "tests/web/WebProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "tests/os/ChildProcess.h"

namespace kw::testing {

namespace {

// kwweb with the arguments.
pid_t Spawn(const std::vector<std::string>& arguments, int stdoutFd, int stderrFd) {
    // The executable path comes first as the program name, followed by the caller's arguments.
    std::vector<std::string> args = {KWWEB_PATH};
    args.insert(args.end(), arguments.begin(), arguments.end());
    return SpawnChild(args, stdoutFd, stderrFd);
}

}  // namespace

TWebProcess::TWebProcess(const std::string& mode, int delayMs, const std::vector<std::string>& more) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    const std::string log = folder_.Path() + "kwweb.log";
    const int logFd = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    std::vector<std::string> arguments = {"--port", "0",  "--database", DatabasePath(),
                                          "--mode", mode, "--delay-ms", std::to_string(delayMs)};
    arguments.insert(arguments.end(), more.begin(), more.end());
    pid_ = Spawn(arguments, out[1], logFd);
    // The parent closes its copy of the write end, so the read below sees end-of-file if the child
    // exits without printing a full line.
    close(out[1]);
    close(logFd);
    std::string line;
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
    close(out[0]);
    const std::string prefix = "listening on 127.0.0.1:";
    if (!line.starts_with(prefix)) {
        // A child that did not report its port is stopped first, and the error then carries what
        // it printed along with its log.
        Stop();
        throw std::runtime_error("kwweb did not start: " + line + " / " + ReadWholeFile(log));
    }
    // Port 0 was asked for, so the real port is only known from the digits after the prefix.
    port_ = std::stoi(line.substr(prefix.size()));
}

TWebProcess::~TWebProcess() { Stop(); }

std::string TWebProcess::DatabasePath() const { return folder_.Path() + "Company.db"; }

std::string TWebProcess::PortalAddress() const { return "http://127.0.0.1:" + std::to_string(port_) + "/portal"; }

int TWebProcess::Stop() {
    // pid_ is set to -1 once the child has been reaped, so a second Stop, or the destructor after
    // an explicit Stop, does nothing and gives -1.
    if (pid_ <= 0) return -1;
    kill(pid_, SIGTERM);
    const int code = WaitChild(pid_, 20000);
    pid_ = -1;
    return code;
}

int RunWebOnce(const std::vector<std::string>& arguments, std::string& output, std::string& errors) {
    ScratchFolder folder;
    const std::string outFile = folder.Path() + "out.txt";
    const std::string errFile = folder.Path() + "err.txt";
    const int outFd = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int errFd = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const pid_t pid = Spawn(arguments, outFd, errFd);
    close(outFd);
    close(errFd);
    // The output files are read only after the child has ended (or after 20 s), so they hold
    // everything it wrote up to then.
    const int code = WaitChild(pid, 20000);
    output = ReadWholeFile(outFile);
    errors = ReadWholeFile(errFile);
    return code;
}

}  // namespace kw::testing
