/*
 * Tells a job's recipients that one of its runs has ended. JobRecipients reads the recipient list
 * from the job's header, RecordNotices inserts a numbered USERNOTICES row for each recipient who
 * asked for a message, and SendRunMail builds each e-mail from the catalogue text and pipes it to
 * an external mail program. RecipientsOf wraps the reading, so a list that cannot be parsed gives
 * no recipients and a log line. Each of RecordNotices, WantsMail and SendRunMail reads the list
 * afresh from the run's parameters.
 */
#include "appserver/RunNotices.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "appserver/DataText.h"
#include "appserver/ServerClock.h"
#include "appserver/ServerLog.h"
#include "platform/core/SysUtils.h"
#include "services/XmlUtils.h"

extern char** environ;

namespace kw {

namespace {

// Index, within the header array (the first element of the job parameters), of the text that holds
// the recipients' XML.
constexpr int NotifyEntry = 12;

// The catalogue's texts, for a database made before they were added to it.
struct TBuiltInText {
    const char* Type;
    const char* Chinese;
    const char* English;
};
// Used only when the catalogue gives no text. Entries are matched by message type alone, so one
// row covers the finished notice and one the failed notice.
constexpr TBuiltInText BuiltInTexts[] = {
    {"I", "报表 %s 已完成", "Report %s is finished"},
    {"E", "报表 %s 未能完成: %s", "Report %s failed: %s"},
};

// Three input bytes become four digits. A last group of two bytes gives three digits and one '=',
// and a last group of one byte gives two digits and two '='.
std::string Base64(const std::string& bytes) {
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t n = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 2]);
        out += digits[(n >> 18) & 63];
        out += digits[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? digits[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? digits[n & 63] : '=';
    }
    return out;
}

// An address a mail program may be given as an argument: one line, not an
// option, with an "@".
bool IsMailAddress(const std::string& address) {
    // Rejecting a leading '-' and any CR, LF, tab, space or angle bracket keeps the address one
    // argument and one header line.
    return !address.empty() && address[0] != '-' && address.find('@') != std::string::npos &&
           address.find_first_of("\r\n\t <>") == std::string::npos;
}

// Hands the mail to the mail program ("program -i -- address", the mail on
// standard input); false with the reason when it was not taken.
bool SendMail(const std::string& program, const std::string& address, const std::string& mail, std::string& reason) {
    int input[2];
    // Both ends close on exec. The dup2 into the child's standard input clears that flag on the
    // copy, so the child keeps only its input, and it sees end of input once the parent closes the
    // write end.
    if (::pipe2(input, O_CLOEXEC) != 0) {
        reason = std::string("cannot make a pipe: ") + strerror(errno);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>("-i"), const_cast<char*>("--"),
                    const_cast<char*>(address.c_str()), nullptr};
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(input[0]);
    if (rc != 0) {
        ::close(input[1]);
        reason = "cannot start " + program + ": " + strerror(rc);
        return false;
    }
    size_t written = 0;
    // A pipe may take only part of the mail per call, so writing loops. EINTR retries, and any
    // other error or a zero write stops early, which the status check below reports as not taken.
    while (written < mail.size()) {
        const ssize_t n = ::write(input[1], mail.data() + written, mail.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    ::close(input[1]);
    int status = 0;
    // A mail program that does not end within 30 s is stopped.
    for (int waited = 0; ::waitpid(pid, &status, WNOHANG) == 0; ++waited) {
        // 3000 polls 10 ms apart make the 30 s. After SIGKILL, the blocking waitpid reaps the
        // child.
        if (waited == 3000) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            reason = program + " did not end within 30 s";
            return false;
        }
        ::usleep(10000);
    }
    // A mail written only in part counts as not taken even when the program exits with 0. A child
    // ended by a signal is reported as "signal".
    if (written < mail.size() || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        reason = program + " did not take the mail (" +
                 (WIFEXITED(status) ? "exit code " + std::to_string(WEXITSTATUS(status)) : std::string("signal")) + ")";
        return false;
    }
    return true;
}

std::string MailOf(TCompanyDb& db, const TRecipient& recipient) {
    // The recipient's own Mail wins. Otherwise the user's MA004 is used, or "" when the user has
    // no KWTMA row, which IsMailAddress then rejects.
    if (!recipient.Mail.empty()) return recipient.Mail;
    const DbRows rows = db.Query("SELECT MA004 FROM KWTMA WHERE MA001 = ?", {recipient.UserId});
    return rows.empty() ? "" : DbText(rows.rows[0][0]);
}

std::string MailText(const std::string& address, const std::string& subject, const TClaimedRun& run,
                     const TRunOutcome& outcome) {
    std::string body = subject + "\n\n";
    for (const std::string& file : outcome.Files) body += file + "\n";
    // The subject, a catalogue text that may be Chinese, goes as a UTF-8 Base64 encoded word so
    // the header stays ASCII. The body repeats the subject and lists the run's files one per line.
    return "To: " + address + "\nSubject: =?UTF-8?B?" + Base64(subject) +
           "?=\nMIME-Version: 1.0\nContent-Type: text/plain; charset=UTF-8\nContent-Transfer-Encoding: 8bit\n"
           "X-KWT-Job: " + run.JobNo + "\n\n" + body;
}

}  // namespace

std::vector<TRecipient> JobRecipients(const Variant& params) {
    std::vector<TRecipient> recipients;
    const Variant& header = params[params.low()];
    // No recipients when the header is not an array, is too short for the entry, or holds
    // something other than text there.
    if (!header.isArray() || header.high() < NotifyEntry || !header[NotifyEntry].isText()) return recipients;
    const std::string xml = OptionalDataTextToUtf8(header[NotifyEntry], "the recipients");
    const pugi::xml_document document = LoadXmlText(xml);
    const pugi::xml_node root = document.document_element();
    // Reads R1, R2, ... in order and stops at the first missing number, so R1 and R3 without R2
    // give only R1. A document with no root element gives none.
    for (int k = 1; root; ++k) {
        const pugi::xml_node element = root.child(("R" + std::to_string(k)).c_str());
        if (!element) break;
        TRecipient recipient;
        recipient.UserId = GetXmlAttribute(element, "ID");
        recipient.Mail = GetXmlAttribute(element, "Mail");
        const std::string channels = GetXmlAttribute(element, "Msg");
        // Each Msg character switches one channel by position: "YNY" asks for a message and an
        // e-mail. A shorter text leaves the missing channels off.
        recipient.Message = channels.size() > 0 && channels[0] == 'Y';
        recipient.ShortMessage = channels.size() > 1 && channels[1] == 'Y';
        recipient.Email = channels.size() > 2 && channels[2] == 'Y';
        // An element without an ID is dropped, but it still uses up its number.
        if (!recipient.UserId.empty()) recipients.push_back(std::move(recipient));
    }
    return recipients;
}

std::string NoticeText(TCompanyDb& db, const std::string& userId, const std::string& msgType,
                       const std::string& msgId, const std::string& jobNo, const std::string& detail) {
    const DbRows language = db.Query("SELECT MA006 FROM KWTMA WHERE MA001 = ?", {userId});
    // Only the exact text ENG chooses English; a missing user or any other value gives the Chinese
    // column.
    const bool english = !language.empty() && DbText(language.rows[0][0]) == "ENG";
    const DbRows text = db.Query(std::string("SELECT ") + (english ? "TEXT_ENG" : "TEXT_CHS") +
                                     " FROM MESSAGES WHERE MSG_TYPE = ? AND MSG_ID = ?",
                                 {msgType, msgId});
    std::string format;
    if (!text.empty()) format = DbText(text.rows[0][0]);
    // The built-in text fills in only when the catalogue row is missing or empty.
    for (const TBuiltInText& builtIn : BuiltInTexts)
        if (format.empty() && msgType == builtIn.Type) format = english ? builtIn.English : builtIn.Chinese;
    return Format(format, {Variant(jobNo), Variant(detail)});
}

namespace {

// The recipients of the run's job; none (and a line in the log) when they
// cannot be read.
std::vector<TRecipient> RecipientsOf(const TClaimedRun& run) {
    try {
        return JobRecipients(run.Params);
    } catch (const Exception& e) {
        ServerLog("job " + run.JobNo + ": its recipients cannot be read: " + e.what());
        return {};
    }
}

const char* NoticeType(const TRunOutcome& outcome) { return outcome.Failed ? "E" : "I"; }
constexpr const char* NoticeId = "000101";

}  // namespace

// Servers sharing the database may number a notice of the same user at the
// same moment: the one that finds its number taken when it inserts counts
// again (each statement sees what the others committed before it started).
void RecordNotices(TCompanyDb& db, const TClaimedRun& run, const TRunOutcome& outcome) {
    // After 20 attempts that add no row for one recipient, the call throws EDbError with
    // TDbFailure::Busy.
    constexpr int Attempts = 20;
    for (const TRecipient& recipient : RecipientsOf(run)) {
        if (!recipient.Message) continue;
        int attempt = 0;
        // SEQ is computed inside the statement as one more than the user's highest. When another
        // server took that number first, ON CONFLICT makes the insert add no row. Any result other
        // than one row counts as an attempt and repeats with a fresh count and a fresh moment.
        while (db.Execute("INSERT INTO USERNOTICES (USERID, SEQ, CREATED, JOBNO, MSG_TYPE, MSG_ID, DETAIL) VALUES "
                          "(?, (SELECT COALESCE(MAX(SEQ), 0) + 1 FROM USERNOTICES WHERE USERID = ?), ?, ?, ?, ?, ?) "
                          "ON CONFLICT DO NOTHING",
                          {recipient.UserId, recipient.UserId, MomentText(ServerClockNow()), run.JobNo,
                           std::string(NoticeType(outcome)), std::string(NoticeId), outcome.Error}) != 1)
            if (++attempt == Attempts)
                throw EDbError("no free number for a notice of " + recipient.UserId + " after " +
                                   std::to_string(Attempts) + " attempts",
                               TDbFailure::Busy);
    }
}

bool WantsMail(const TClaimedRun& run) {
    for (const TRecipient& recipient : RecipientsOf(run))
        if (recipient.Email || recipient.ShortMessage) return true;
    return false;
}

void SendRunMail(TCompanyDb& db, const TClaimedRun& run, const TRunOutcome& outcome, const std::string& mailProgram) {
    for (const TRecipient& recipient : RecipientsOf(run)) {
        const std::string who = "job " + run.JobNo + " run " + std::to_string(run.RunNo) + ": " + recipient.UserId;
        // Each recipient has its own try, so a failed address lookup, catalogue query or other
        // Exception is logged and the next recipient is still served.
        try {
            if (recipient.ShortMessage) ServerLog(who + ": no short-message service is configured; not sent");
            if (!recipient.Email) continue;
            // The address is looked up before the mail program is checked, so a lookup error is
            // logged even when no program is configured.
            const std::string address = MailOf(db, recipient);
            std::string reason;
            if (mailProgram.empty())
                ServerLog(who + ": no mail program is configured (BatonS.ini [JobRunner] Sendmail); no e-mail sent");
            else if (!IsMailAddress(address))
                ServerLog(who + ": no usable e-mail address (\"" + address + "\"); no e-mail sent");
            else if (!SendMail(mailProgram, address,
                               MailText(address,
                                        NoticeText(db, recipient.UserId, NoticeType(outcome), NoticeId, run.JobNo,
                                                   outcome.Error),
                                        run, outcome),
                               reason))
                ServerLog(who + ": the e-mail was not sent: " + reason);
        } catch (const Exception& e) {
            ServerLog(who + ": cannot be sent an e-mail: " + e.what());
        }
    }
}

}  // namespace kw
