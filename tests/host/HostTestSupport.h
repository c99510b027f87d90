// Helpers of the shell's tests: a demo installation in a scratch folder
// (registry stand-in, settings files, a fresh company database) that the
// process's environment points at for the test's duration, its client
// pointed at a separate server, its alert log, running a shell command, and
// text readers for the variants the services and modules answer.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "host/ShellData.h"
#include "platform/core/CodePage.h"
#include "platform/core/SysUtils.h"
#include "platform/core/Variant.h"
#include "tests/os/ScopedEnvironment.h"

namespace kw::testing {

class DemoInstallation {
public:
    // Language: "CHS", "CHT" or "ENG" (the screen in code page 936, 950, 437).
    explicit DemoInstallation(const std::string& language = "CHS")
        : registry_("KWT_REGISTRY", scratch_.Path() + "registry.reg"),
          database_("KWT_COMPANY_DB", scratch_.Path() + "Data/Company.db") {
        const char* build = std::getenv("KWT_BUILD_DIR");
        const std::string command = std::string(KWT_HOST_DEMO_INSTALL) + " --prefix " + scratch_.Path() + " --build " +
                                    (build && *build ? build : KWT_HOST_BUILD_DIR) + " --language " + language +
                                    " >/dev/null";
        status_ = std::system(command.c_str());
    }
    bool Ready() const { return status_ == 0; }
    std::string Path() const { return scratch_.Path(); }
    std::string Write(const std::string& relative, const std::string& content) const {
        return scratch_.Write(relative, content);
    }

private:
    ScratchFolder scratch_;
    ScopedEnv registry_, database_;
    int status_ = -1;
};

// Points the installation's client at a kwappserver on this machine
// instead of the server object inside the client; false when the settings
// file is not the demo's.
inline bool UseServerAt(const DemoInstallation& demo, int port) {
    std::string settings = ReadWholeFile(demo.Path() + "Client/BatonC.ini");
    const std::string inProcess = "ComputerName=127.0.0.1\nServerPort=211";
    const size_t at = settings.find(inProcess);
    if (at == std::string::npos) return false;
    settings.replace(at, inProcess.size(), "ComputerName=localhost\nServerPort=" + std::to_string(port));
    demo.Write("Client/BatonC.ini", settings);
    return true;
}

// The shell's alert log of today.
inline std::string ShellAlertLog(const DemoInstallation& demo) {
    return ReadWholeFile(demo.Path() + "Client/Log/Alert_kwshell_" + FormatDateTime("yyyymmdd", Date()) + ".log");
}

struct ShellOutcome {
    int exitCode = -1;
    std::string out, err;
};

// Runs a command line of the shell; its error output passes through the
// file errFile.
inline ShellOutcome RunCommand(const std::string& command, const std::string& errFile) {
    ShellOutcome outcome;
    FILE* pipe = popen((command + " 2>" + errFile).c_str(), "r");
    if (!pipe) return outcome;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) outcome.out.append(buffer, n);
    const int status = pclose(pipe);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.err = ReadWholeFile(errFile);
    return outcome;
}

// A text variant as UTF-8: byte strings in their code page (untagged ones in
// 936), wide strings as UTF-16.
inline std::string Utf8(const Variant& value) {
    if (value.type() == VarType::WideString) return WideToUtf8(value.toWide());
    if (value.type() == VarType::String)
        return CodePageToUtf8(value.bytes(), value.codePage() == CP_ACP ? CP_GBK : value.codePage());
    return VarToStr(value);
}

}  // namespace kw::testing
