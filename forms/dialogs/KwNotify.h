// TfrmNotify: the recipients dialog. It edits who is told when a submitted
// job has finished (code, name, mobile number, e-mail address, user type
// and three channels per row) and keeps the list as the recipients XML that
// the option layer sends with the job. Recipients come from the system's
// users through the condition form's lookup, or from the portal web service
// in portal mode.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "forms/base/KWForm.h"
#include "forms/dialogs/NotifyRecipients.h"

namespace kw {

class TBitBtn;
class TfrmBaseGene;
class TMemo;
class TStringAlignGrid;

class TfrmNotify : public TKWForm {
    KW_CLASS(TfrmNotify)
public:
    // PortalFlag and PortalService are the server settings "StartupPortal"
    // and "Portal WS", known before the dialog prepares itself.
    TfrmNotify(TComponent* owner, std::string portalFlag = "", std::string portalService = "");

    // Fills the grid from a recipients text: one row per recipient, at
    // least one.
    void LoadRecipients(const std::string& text);
    // The grid's rows as the recipients XML builds them.
    std::vector<TRecipientRow> GridRows() const;
    // Fills the current row from the system's users or the portal's (only
    // on a data row of the code column of an editable grid).
    void LookupRecipient();
    // The portal's answer to its user request; "" when there is no portal
    // address, or after the message of a failed call or refused answer.
    std::string FetchPortalUsers();

    std::string PortalFlag, PortalService;
    std::string RecipientsXml;

    TStringAlignGrid* grReceive = nullptr;
    TMemo* me01 = nullptr;
    TMemo* me04 = nullptr;
    TBitBtn* BitBtn1 = nullptr;
    TBitBtn* BitBtn2 = nullptr;

protected:
    void FormCreate() override;
    void FormKeyDown(TObject* sender, uint16_t& key, TShiftState shift);
    void grReceiveKeyDown(TObject* sender, uint16_t& key, TShiftState shift);
    void grReceiveEditButtonClick(TObject* sender);
    void BitBtn1Click(TObject* sender);

private:
    bool PortalMode() const;
    // The type line that stays in the list (the portal's in portal mode).
    std::string TypeLine() const;
    TfrmBaseGene* ConditionForm() const;
    // Fills the current row with a chosen recipient.
    void PutRecipient(const std::vector<std::string>& cells);
};

// Opens the recipients dialog on the text; the new recipients XML after OK,
// the text unchanged after Cancel.
std::string EditNotifyRecipients(TfrmBaseGene* form, const std::string& text, const std::string& portalFlag,
                                 const std::string& portalService);

}  // namespace kw
