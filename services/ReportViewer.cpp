#include "services/ReportViewer.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <vector>

extern char** environ;

namespace kw {

bool OpenReportFile(const std::string& fileName) {
    const char* configured = std::getenv(ReportViewerVariable);
    const std::string command = configured && *configured ? configured : "xdg-open";
    std::vector<char*> argv = {const_cast<char*>(command.c_str()), const_cast<char*>(fileName.c_str()), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, command.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
    // The viewer command hands the file to the desktop and returns; waiting
    // for it leaves no process behind.
    int status = 0;
    if (waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace kw
