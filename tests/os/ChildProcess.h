// Child processes for tests that run the project's programs (kwappserver,
// kwweb): started with their output going to given descriptors, and waited
// for with a time limit.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <stdexcept>
#include <string>
#include <vector>

namespace kw::testing {

// Starts args[0] with args; the descriptors are opened close-on-exec, dup2
// hands the child its copies. OpenFiles above 0 limits the child's
// descriptors; StdinFd 0 or more becomes its standard input.
inline pid_t SpawnChild(const std::vector<std::string>& args, int stdoutFd, int stderrFd, int openFiles = 0,
                        int stdinFd = -1) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        if (stdinFd >= 0) dup2(stdinFd, STDIN_FILENO);
        dup2(stdoutFd, STDOUT_FILENO);
        dup2(stderrFd, STDERR_FILENO);
        if (openFiles > 0) {
            const rlimit limit{static_cast<rlim_t>(openFiles), static_cast<rlim_t>(openFiles)};
            if (setrlimit(RLIMIT_NOFILE, &limit) != 0) _exit(126);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

// The exit code (128 + the signal for a killed child), or -1 when the child
// is still running after timeoutMs (it is then killed).
inline int WaitChild(pid_t pid, int timeoutMs) {
    int status = 0;
    for (int waited = 0;; waited += 10) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (done < 0 && errno != EINTR) return -1;
        if (waited >= timeoutMs) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        usleep(10000);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace kw::testing
