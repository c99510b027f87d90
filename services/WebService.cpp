/*
 * Calls the web service through an outside library that writes its answer to a temporary file.
 * CallWebService loads the library, binds the call and error entries, runs the call with a fresh
 * file name, then reads the file back into response. If the library or its entry is missing,
 * response stays empty and nothing is raised. If the file cannot be read after the call,
 * EWebServiceError is raised.
 */
#include "services/WebService.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/core/CodePage.h"
#include "platform/core/SysUtils.h"
#include "platform/os/DynLib.h"
#include "platform/os/SystemInfo.h"
#include "platform/ui/Dialogs.h"
#include "services/LibStrs.h"

namespace kw {

namespace {

using WebServiceEntry = void(const char* address, const char* method, const char* request, const char* responseFile);
using WebServiceErrorEntry = const char*();

// A developer run started with "T" as its last parameter stops here, so that
// a debugger can be attached to the program before the library runs.
void PauseForTracing() {
    // Only the last parameter is checked, and in any letter case, so "t" pauses too.
    if (UpperCase(ParamStr(ParamCount())) != "T") return;
    ShowMessage(DesignText("跟踪测试中断!可在此时设置Dll之Modules。点\"OK\"继续。"));
}

bool ReadWholeFile(const std::string& fileName, std::string& text) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) return false;
    std::ostringstream content;
    content << in.rdbuf();
    text = content.str();
    // A short read still succeeds. Only a stream left bad counts as a failure.
    return !in.bad();
}

}  // namespace

std::string WebServiceResponseFileName(double dateTime) {
    // The name carries the time down to milliseconds, so calls made in different milliseconds
    // write to different files.
    return LongTempFolder() + "~Lumen_" + FormatDateTime("yyyymmddhhnnsszzz", dateTime) + ".tmp";
}

void CallWebService(const std::string& address, const std::string& method, const std::string& request,
                    std::string& response) {
    const std::string responseFile = WebServiceResponseFileName(Now());
    response.clear();
    DynLib library;
    const bool loaded = library.Load(WebServiceLibraryName);
    // The pause comes after the load attempt and before the load result is checked, so it happens
    // even when the library is missing.
    PauseForTracing();
    if (!loaded) return;
    WebServiceEntry* call = library.Function<WebServiceEntry>(WebServiceEntryName);
    WebServiceErrorEntry* lastError = library.Function<WebServiceErrorEntry>(WebServiceErrorEntryName);
    library.Release();
    if (!call) return;

    call(address.c_str(), method.c_str(), request.c_str(), responseFile.c_str());
    // The library's last error text is added to the reason only when it is not empty.
    if (!ReadWholeFile(responseFile, response)) {
        std::string reason = "the web service " + method + " gave no answer (" + responseFile + ")";
        if (const char* text = lastError ? lastError() : nullptr; text && *text) reason += ": " + std::string(text);
        throw EWebServiceError(reason);
    }
    // The file is removed only after a good read. On the raising path it stays, and its name is in
    // the message.
    std::remove(responseFile.c_str());
}

}  // namespace kw
