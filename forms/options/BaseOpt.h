// TfrmBaseOpt: the option layer of every condition window, between the base
// condition form and the report layer. It adds when the job runs (queued, at
// once, at a given date and time), the periodic switch, notification when
// the job is done, the OK drop-down that says whether the window closes
// after a successful submission, and the hand-over of the job parameter
// array to the application server. It names the server object the form
// connects to and loads the user-rights record.
#pragma once

#include <string>

#include "forms/base/BaseGene.h"

namespace kw {

class TBitCheckBox;
class TF2Button;
class TGroupBox;
class TKwRadioButton;
class TKwSpinEdit;
class TMenuItem;
class TPopupMenu;
class TSpeedButton;

class TfrmBaseOpt : public TfrmBaseGene {
    KW_CLASS(TfrmBaseOpt)
public:
    explicit TfrmBaseOpt(TComponent* owner);

    // ---- Hooks of the base form, in slot order ----------------------------
    void ArrangeSystemPage() override;
    void DefineProgram() override;
    // Merges: the fields the layer declared on its own pages are replaced,
    // the form's own survive while Recomposing (see the definition).
    void SetRequiredFields(const std::string& list) override;
    bool Initialize(const Variant& params) override;
    bool FillHeader(Variant& header, int count) override;
    void AfterRightsLoaded() override;
    void ConfigureConnection(TSocketConnection* connection) override;

    // ---- Operations the layer adds, in slot order -------------------------
    virtual void LoadUserRights();
    // Appends the saved controls of the option pages to SavedPropertyList.
    virtual void CollectSchemeControls();

    void LookupOnControl(int key, TWinControl* control) override;

    // The run mode of header entry 10: 0 queued, 1 at once, 2 at a given time.
    int RunMode() const;
    // Periodic mode is on while btnPeriod is down.
    bool PeriodicMode() const;
    // The recipients text with the current user alone.
    std::string SingleRecipientXml() const;

    // ---- State -----------------------------------------------------------
    bool CloseAfterSubmit = true;
    std::string NotifyXml;
    std::string PortalFlag, PortalService;
    std::string TimeFields, CycleFields, RangeFields, OwnFields;
    bool Recomposing = false;
    bool FirstPeriodic = false;

    // Components of the form text.
    TGroupBox* grpGenTime = nullptr;
    TKwRadioButton* rdoRealTime = nullptr;
    TKwRadioButton* rdoQueue = nullptr;
    TKwRadioButton* rdoExceptTime = nullptr;
    TPanel* pnlTime = nullptr;
    TMaskEdit* edDate = nullptr;
    TF2Button* btnDate = nullptr;
    TKwSpinEdit* edHour = nullptr;
    TKwSpinEdit* edMin = nullptr;
    TKwSpinEdit* edSec = nullptr;
    TBitCheckBox* chkNotify = nullptr;
    TF2Button* btnNotify = nullptr;
    TGroupBox* grpAlarm = nullptr;
    TBitCheckBox* chkAlarm = nullptr;
    TBitCheckBox* chkKwPager = nullptr;
    TSpeedButton* btnPeriod = nullptr;
    TSpeedButton* btnSpd = nullptr;
    TBitBtn* btnOK01 = nullptr;
    TBitBtn* btnOK02 = nullptr;
    TPopupMenu* pmOKExit = nullptr;
    TMenuItem* miOKExit = nullptr;
    TMenuItem* miOKNoExit = nullptr;
    TTabSheet* tsPeriodOption = nullptr;

protected:
    void FormCreate() override;
    void FormShow() override;

    // Handlers named in the form text.
    void btnOkClick(TObject* sender);
    void btnCancelClick(TObject* sender);
    void btnSpdClick(TObject* sender);
    void miOKExitClick(TObject* sender);
    void miOKNoExitClick(TObject* sender);
    void rdoQueueClick(TObject* sender);
    void rdoExceptTimeClick(TObject* sender);
    void chkNotifyClick(TObject* sender);

    // Declares the layer's own lists (cycle, range, run time) as required.
    void RedeclareOwnFields();

private:
    // The start date-time of a given-time job; raises when the date or the
    // time cannot be read.
    double GivenStartTime();
    void ShowPeriodicTab();
};

}  // namespace kw
