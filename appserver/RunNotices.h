// RunNotices: telling the recipients of a job (header entry 12, the
// recipients XML: elements R1, R2, ... with ID, Mail and Msg, whose three
// characters "Y"/"N" ask for a message, a short message and an e-mail) that
// one of its runs has ended.
//   - message: a row in USERNOTICES for the user, which the shell shows
//     unread at its start (the catalogue's I;000101 "报表 %s 已完成", or
//     E;000101 with the reason when the run failed);
//   - e-mail: a mail handed to the mail program the server settings name
//     (BatonS.ini [JobRunner] Sendmail=/usr/sbin/sendmail), to the
//     recipient's Mail or else the user's KWTMA.MA004; without a mail
//     program it is logged as not configured;
//   - short message: logged as not configured.
// A failure to notify is logged and never fails the run. The notices are
// recorded with the run's end; the mail is sent by the run's own thread
// after it, so that a slow mail program holds up no other run.
#pragma once

#include <string>
#include <vector>

#include "appserver/CompanyDb.h"
#include "appserver/JobRuns.h"

namespace kw {

struct TRecipient {
    std::string UserId;
    std::string Mail;
    bool Message = false;
    bool ShortMessage = false;
    bool Email = false;
};

// The recipients of a job's header entry 12 (UTF-8); none for "", "N", a
// release-7 integer or a text that is no XML.
std::vector<TRecipient> JobRecipients(const Variant& params);

// The text of a notice in the user's language (KWTMA.MA006: ENG gives the
// English text, any other the Chinese), from the message catalogue, with
// the job number and the detail filled in.
std::string NoticeText(TCompanyDb& db, const std::string& userId, const std::string& msgType,
                       const std::string& msgId, const std::string& jobNo, const std::string& detail);

// Leaves the notices of the run's end for the recipients who asked for a
// message, inside the caller's transaction (the runner's round records the
// end and its notices together).
void RecordNotices(TCompanyDb& db, const TClaimedRun& run, const TRunOutcome& outcome);
// Whether a recipient of the run's job asked for an e-mail or a short message.
bool WantsMail(const TClaimedRun& run);
// Sends the e-mails of the run's end (short messages are logged as not
// configured). mailProgram: the mail program's path, "" when none is
// configured. Failures are logged.
void SendRunMail(TCompanyDb& db, const TClaimedRun& run, const TRunOutcome& outcome, const std::string& mailProgram);

}  // namespace kw
