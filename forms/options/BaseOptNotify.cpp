// TfrmBaseOpt: who is told when the job is done, and header entry 12 that
// carries it. Release 9 names the recipients: ticking chkNotify starts with
// the current user, btnNotify opens the recipients dialog, and the entry is
// the recipients XML. Release 7 has no recipients: the entry is the number
// of the ways of telling ticked in grpAlarm.
#include "forms/options/BaseOpt.h"
#include "controls/BtChkBox.h"

#if KWT_RELEASE >= 9
#include "controls/F2Button.h"
#include "forms/dialogs/KwNotify.h"
#include "forms/dialogs/NotifyRecipients.h"
#include "platform/core/SysUtils.h"
#endif

namespace kw {

#if KWT_RELEASE >= 9

Variant TfrmBaseOpt::NotifyEntry() const {
    return Variant(chkNotify && chkNotify->Checked() ? NotifyXml : std::string());
}

std::string TfrmBaseOpt::SingleRecipientXml() const {
    TRecipientRow user;
    user[rcCode] = UserId;
    user[rcType] = "5";  // a portal user
    user[rcMessage] = "Y";
    return RecipientsXml({user});
}

void TfrmBaseOpt::ReadIntegrationSetting(const std::string& name, std::string& value) {
    Variant answer;
    GetCounter("SimpleSQL",
               Variant::ArrayOf({Variant("SELECT MA003 FROM KWTINTMA WHERE MA001='" + name + "' "), Variant("MA003")}),
               answer);
    if (!answer.isArray() || answer.high() < answer.low()) return;
    const Variant& row = answer[answer.low()];
    const Variant& cell = row.isArray() && row.high() >= row.low() ? row[row.low()] : row;
    if (!VarIsEmptyOrNull(cell)) value = VarToStr(cell);
}

void TfrmBaseOpt::btnNotifyClick(TObject*) {
    ReadIntegrationSetting("StartupPortal", PortalFlag);
    ReadIntegrationSetting("Portal WS", PortalService);
    NotifyXml = EditNotifyRecipients(this, NotifyXml, PortalFlag, PortalService);
}

void TfrmBaseOpt::chkNotifyClick(TObject*) {
    const bool ticked = chkNotify->Checked();
    if (btnNotify) btnNotify->SetEnabled(ticked);
    if (ticked && NotifyXml.empty()) NotifyXml = SingleRecipientXml();
}

#else

Variant TfrmBaseOpt::NotifyEntry() const {
    const bool message = chkAlarm && chkAlarm->Checked();
    const bool pager = chkKwPager && chkKwPager->Checked();
    return Variant(1 + (message ? 1 : 0) + (pager ? 2 : 0));
}

#endif

}  // namespace kw
