/*
 * Answers questions about the host and the running process from the C library and /proc. It gives
 * the temporary folder from TMPDIR, the host name cut at its first dot and upper-cased, and the
 * user from the password database or the environment. It also gives a three-part version read from
 * the kernel release, and the command line read again from /proc/self/cmdline on every call. No
 * state is kept between calls, so each function asks the system afresh.
 */
#include "platform/os/SystemInfo.h"

#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "platform/core/SysUtils.h"

namespace kw {

namespace {

constexpr size_t MaxComputerNameLength = 15;

// Leading decimal number of text at pos; pos moves past it. -1 when none.
long ReadNumber(const std::string& text, size_t& pos) {
    // -1 marks a missing number, so a caller can tell it from a real 0.
    if (pos >= text.size() || !std::isdigit(static_cast<unsigned char>(text[pos]))) return -1;
    long value = 0;
    // Digits stop being taken once the value reaches 100000000, so value * 10 + 9 always fits a
    // 32-bit long; pos then still points at the digits left over.
    while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])) && value < 100000000)
        value = value * 10 + (text[pos++] - '0');
    return value;
}

// The program's arguments as the kernel holds them, each ended by a NUL.
std::vector<std::string> CommandLineArguments() {
    // Binary mode keeps the NUL separators and every byte as they are; when the file cannot be
    // opened the loop reads nothing and the list is empty.
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::vector<std::string> arguments;
    std::string argument;
    while (std::getline(in, argument, '\0')) arguments.push_back(argument);
    return arguments;
}

}  // namespace

std::string TempFolder() {
    const char* folder = std::getenv("TMPDIR");
    if (!folder || !*folder) return "/tmp/";
    std::string result = folder;
    // result is not empty here, so back() is valid: "/var/tmp" gives "/var/tmp/", while
    // "/var/tmp/" is returned as it is.
    return result.back() == '/' ? result : result + '/';
}

std::string ComputerName() {
    char host[HOST_NAME_MAX + 1] = {};
    // The last byte of the zero-filled buffer stays out of gethostname's reach, so the name keeps
    // its terminating NUL even when it is cut short.
    if (gethostname(host, sizeof host - 1) != 0) return "";
    std::string name = host;
    // Without a dot, find gives npos and substr keeps the whole name; "alpha.lan" becomes "alpha",
    // then "ALPHA".
    name = name.substr(0, name.find('.'));
    return UpperCase(name.substr(0, MaxComputerNameLength));
}

std::string LogonUserName() {
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_name && *entry->pw_name) return entry->pw_name;
    for (const char* variable : {"USER", "LOGNAME"}) {
        if (const char* value = std::getenv(variable); value && *value) return value;
    }
    return "";
}

std::string OsVersionText() {
    utsname info{};
    if (uname(&info) != 0) return "";
    const std::string release = info.release;
    long parts[3] = {0, 0, 0};
    size_t pos = 0;
    // "6.1.0-13-amd64" reads 6, 1 and 0 and stops at the "-"; "5.10" gives "5.10.0", as missing
    // parts stay 0; a release that does not start with a digit gives "".
    for (int i = 0; i < 3; ++i) {
        long value = ReadNumber(release, pos);
        if (value < 0) {
            if (i == 0) return "";
            break;
        }
        parts[i] = value;
        if (pos >= release.size() || release[pos] != '.') break;
        ++pos;
    }
    return std::to_string(parts[0]) + "." + std::to_string(parts[1]) + "." + std::to_string(parts[2]);
}

int ParamCount() {
    const size_t count = CommandLineArguments().size();
    // The first entry is the program's name and is not counted; an unreadable cmdline gives 0, not
    // -1.
    return count == 0 ? 0 : static_cast<int>(count) - 1;
}

std::string ParamStr(int index) {
    const std::vector<std::string> arguments = CommandLineArguments();
    return index >= 0 && static_cast<size_t>(index) < arguments.size() ? arguments[index] : std::string();
}

}  // namespace kw
