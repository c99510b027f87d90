#include "host/ShellNotices.h"

#include <vector>

#include "host/ShellServer.h"
#include "platform/core/CodePage.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Graphics.h"
#include "services/LogUtils.h"

namespace kw {

namespace {

constexpr const char* LogName = "kwshell";
// More lines than this would push the box's button off the screen.
constexpr size_t MaxBoxLines = 20;

void ShowInBox(const std::vector<std::string>& lines) {
    std::string message;
    for (size_t i = 0; i < lines.size() && i < MaxBoxLines; ++i) message += (i ? "\n" : "") + lines[i];
    if (lines.size() > MaxBoxLines)
        message += "\n... and " + std::to_string(lines.size() - MaxBoxLines) + " more (kwshell --jobs lists your jobs)";
    // The box's text is read in the code page of its default font.
    MessageDlg(Utf8ToCodePage(message, CodePageOfCharset(DEFAULT_CHARSET)), mtInformation, MsgDlgButtons({mbOK}));
}

}  // namespace

void ShowUnreadNotices(const std::string& user, bool inBox, std::ostream& out) {
    std::vector<std::string> lines;
    try {
        TShellServer server;
        // "<moment to the second>  <job number>  <text>" per notice.
        for (const Variant& notice : server.CallRows("ReadNotices", {Variant(Utf8ToWide(user))}, 3))
            lines.push_back(AnswerText(notice, 0).substr(0, 19) + "  " + AnswerText(notice, 1) + "  " +
                            AnswerText(notice, 2));
    } catch (const EShellServerError& e) {
        WriteAlertLog(LogName, std::string("the notices of ") + user + " cannot be read: " + e.what(), "D");
        return;
    }
    if (lines.empty()) return;
    if (inBox) {
        ShowInBox(lines);
        return;
    }
    for (const std::string& line : lines) out << "NOTICE " << line << "\n";
    out << std::flush;
}

}  // namespace kw
