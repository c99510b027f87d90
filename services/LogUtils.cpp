/*
 * Writes time-stamped lines to plain-text log files under a "Log" subfolder, one file per log name
 * and period. The writers pick a base folder (the registry install folder, then the host program
 * folder or the temporary folder), AlertLogFileName or WriteErrorLogLine builds the file name, and
 * AppendLogLine creates the folder, appends one line and closes the file on every call, so no
 * state is kept between calls. WriteErrorReport sends several WriteErrorLogLine calls in order: a
 * dashed header, the error's detail lines from WriteErrorDetails with their count, and then the
 * programmer's message.
 */
#include "services/LogUtils.h"

#include <cxxabi.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ios>
#include <memory>
#include <system_error>
#include <typeinfo>

#include "platform/core/CodePage.h"
#include "platform/data/DBEngineError.h"
#include "platform/os/DynLib.h"
#include "platform/os/FilePaths.h"
#include "platform/os/Registry.h"
#include "platform/core/SysUtils.h"
#include "platform/os/SystemInfo.h"
#include "services/BatonRegistry.h"

namespace kw {

namespace {

// A temporary folder longer than this is passed over, and the error log falls back to the fixed
// base below.
constexpr size_t MaxTempFolderLength = 255;
constexpr const char* FallbackLogBase = "/tmp/";
constexpr const char* ErrorLogName = "NorvexGenerator";
constexpr const char* ReportDashes = "----------------------------------";

// Registry "ClientPath", else "ServerPath"; "" when neither has a value.
std::string InstallFolderFromRegistry() {
    RegistryKey key;
    // An unopenable key answers "", so callers move on to their own fallback folder.
    if (!key.Open(BatonRegistryKey)) return "";
    std::string folder;
    if (key.ReadString(ClientPathValue, folder) && !folder.empty()) return folder;
    // Clearing here makes the answer depend only on the ServerPath read, whatever the failed or
    // empty ClientPath read left in folder.
    folder.clear();
    key.ReadString(ServerPathValue, folder);
    return folder;
}

std::string ErrorLogBaseFolder() {
    std::string base = InstallFolderFromRegistry();
    if (!base.empty()) return base;
    base = TempFolder();
    if (!base.empty() && base.size() <= MaxTempFolderLength) return base;
    return FallbackLogBase;
}

bool WriteStampedLine(const std::string& baseFolder, const std::string& logName, const std::string& text,
                      const std::string& period) {
    // Now is read once, so the file's period stamp and the line's time stamp come from the same
    // instant and a line written across midnight never lands in the other day's file.
    const double now = Now();
    return AppendLogLine(AlertLogFileName(baseFolder, logName, period, now), AlertLogTimeStamp(now), text);
}

// The class name of an error without its namespaces ("EConvertError").
std::string ErrorClassName(const std::exception& error) {
    // typeid gives the mangled name; when demangling fails (status not 0), that raw name is used
    // as it is, and the unique_ptr frees the demangled buffer with free.
    const char* mangled = typeid(error).name();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                          &std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : mangled;
    // For example "kw::EConvertError" has its last "::" at 2, so substr(4) leaves "EConvertError".
    size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

// The error's detail lines; answers how many errors they describe.
int WriteErrorDetails(const std::exception& error) {
    // One line per sub-error, numbered from 01; an engine error with no sub-errors writes nothing
    // and answers 0.
    if (const auto* engine = dynamic_cast<const EDBEngineError*>(&error)) {
        int index = 0;
        for (const auto& sub : engine->Errors()) {
            ++index;
            WriteErrorLogLine(
                Format("EDBEngineError Error %.2d: Code: %d, Message: %s", {index, sub.code, sub.message}));
        }
        return index;
    }
    const char* systemKind = nullptr;
    int code = 0;
    // ios_base::failure and filesystem_error both derive from std::system_error, so they must be
    // tested before the system_error branch or they would be reported as EWin32Error.
    if (const auto* io = dynamic_cast<const std::ios_base::failure*>(&error)) {
        systemKind = "EInOutError";
        code = io->code().value();
    } else if (const auto* fs = dynamic_cast<const std::filesystem::filesystem_error*>(&error)) {
        systemKind = "EInOutError";
        code = fs->code().value();
    } else if (const auto* system = dynamic_cast<const std::system_error*>(&error)) {
        systemKind = "EWin32Error";
        code = system->code().value();
    }
    if (systemKind) {
        WriteErrorLogLine(Format(std::string(systemKind) + " Error %.2d: Code: %d, Message: %s",
                                 {1, code, std::string(error.what())}));
        return 1;
    }
    // Any other error gives its class name and message on one entry and always counts as 1.
    WriteErrorLogLine(Format("Exception is %s\r\nMessage %.2d: ", {ErrorClassName(error), 1}) + error.what());
    return 1;
}

}  // namespace

std::string LogPeriodStamp(const std::string& period, double date) {
    if (period == "M") return FormatDateTime("yyyymm", date);
    if (period == "Y") return FormatDateTime("yyyy", date);
    return FormatDateTime("yyyymmdd", date);
}

std::string AlertLogFileName(const std::string& baseFolder, const std::string& logName, const std::string& period,
                             double date) {
    // For example logName "Sync" with period "Y" gives base + "\Log\Alert_Sync_" + YYYY + ".log".
    std::string fileName = baseFolder + "\\Log" + "\\Alert_" + logName + "_" + LogPeriodStamp(period, date);
    // A name with its own extension is kept as is, so "Sync.txt" gives "Alert_Sync.txt_" + stamp
    // with no ".log".
    if (logName.find('.') == std::string::npos) fileName += ".log";
    return fileName;
}

std::string AlertLogTimeStamp(double dateTime) { return FormatDateTime("yyyy/mm/dd hh:nn:ss:zzz", dateTime); }

std::string HostProgramFolder() { return ExtractFilePath(ExecutableFileName()); }

bool AppendLogLine(const std::string& fileName, const std::string& timeStamp, const std::string& text) {
    const std::string path = NormalisePath(fileName);
    // The folder is created before opening; if that fails, the line is lost and the answer is
    // false.
    if (!ForceDirectories(ExtractFilePath(path))) return false;
    // Append mode keeps earlier lines, and binary mode writes the "\n" exactly as given.
    std::ofstream file(path, std::ios::binary | std::ios::app);
    if (!file) return false;
    file << "[" << timeStamp << "] " << text << "\n";
    // Closing before the fail check makes a failed final flush count as a failed write.
    file.close();
    return !file.fail();
}

bool WriteAlertLog(const std::string& logName, const std::string& text, const std::string& period) {
    std::string base = InstallFolderFromRegistry();
    if (base.empty()) base = HostProgramFolder();
    return WriteStampedLine(base, logName, text, period);
}

bool WriteDownloadLog(const std::string& logName, const std::string& text, const std::string& period) {
    // The registry is never read here; the download log always sits beside the running program.
    return WriteStampedLine(HostProgramFolder(), logName, text, period);
}

bool WriteErrorLogLine(const std::string& text) {
    const double now = Now();
    const auto& settings = FormatSettings();
    // This file is always a daily one with ".log", whatever the other logs' periods.
    const std::string fileName =
        ErrorLogBaseFolder() + "\\Log" + "\\Alert_" + ErrorLogName + "_" + FormatDateTime("yyyymmdd", now) + ".log";
    // Unlike AlertLogTimeStamp, this stamp follows the settings' short date and long time formats.
    const std::string stamp = FormatDateTime(settings.ShortDateFormat + " " + settings.LongTimeFormat, now);
    return AppendLogLine(fileName, stamp, text);
}

void WriteErrorReport(const std::exception* error, const std::string& location, const std::string& programmerMessage) {
    // A blank or whitespace-only location gives a plain dashed header.
    if (Trim(location).empty())
        WriteErrorLogLine(std::string(ReportDashes) + ReportDashes);
    else
        WriteErrorLogLine(std::string(ReportDashes) + " on " + location + " " + ReportDashes);
    // Without an error, the report is only the header and, when not blank, the programmer's
    // message.
    if (error) {
        WriteErrorLogLine(DesignText("讯息信息:"));
        const int count = WriteErrorDetails(*error);
        WriteErrorLogLine(Format("ErrorMessage Count: %d", {count}));
    }
    if (!Trim(programmerMessage).empty()) WriteErrorLogLine("Programer Message: " + programmerMessage);
}

}  // namespace kw
