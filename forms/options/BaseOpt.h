// TfrmBaseOpt: the option layer of every condition window, between the base
// condition form and the report layer. It adds when the job runs (queued, at
// once, at a given date and time), the periodic switch, notification when
// the job is done, the OK drop-down that says whether the window closes
// after a successful submission, and the hand-over of the job parameter
// array to the application server. It names the server object the form
// connects to and loads the user-rights record.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "forms/base/BaseGene.h"
#include "forms/options/DateRuleEditor.h"

namespace kw {

class TBitCheckBox;
class TCheckBox;
class TComboBox;
class TLabel;
class TF2Button;
class TGroupBox;
class TKwRadioButton;
class TKwSpinEdit;
class TMenuItem;
class TPopupMenu;
class TStringList;
class TSpeedButton;

#if KWT_RELEASE >= 9
// The cycle kind of a job that runs every N hours (release 7 has no such
// cycle).
inline constexpr int HourlyCycleKind = 3;
#endif

class TfrmBaseOpt : public TfrmBaseGene {
    KW_CLASS(TfrmBaseOpt)
public:
    explicit TfrmBaseOpt(TComponent* owner);

    // ---- Hooks of the base form, in slot order ----------------------------
    void ArrangeSystemPage() override;
    // The base form's array, then in periodic mode the schedule [3] and the
    // date rules [4], with the values moved to the first run.
    bool CollectParameters() override;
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
    // Resets the periodic page at its first showing after initialisation
    // (cycle controls, the movable date conditions and their rules); sets the
    // start date to today every time.
    virtual void PreparePeriodicPage();
    // Cycle from the checked cycle choice.
    virtual void BuildCycle();
    // The rule of the selected date condition rebuilt from the editor.
    virtual void StoreDateRule();
    // Appends the saved controls of the option pages to SavedPropertyList.
    virtual void CollectSchemeControls();

    void LookupOnControl(int key, TWinControl* control) override;

    // The run mode of header entry 10: 0 queued, 1 at once, 2 at a given time.
    int RunMode() const;
    // Periodic mode is on while btnPeriod is down.
    bool PeriodicMode() const;
    // Header entry 12, who is told when the job is done: release 9 the
    // recipients XML while chkNotify is ticked, else ""; release 7 the
    // ways of telling ticked in grpAlarm as a number: 1 none, 2 chkAlarm
    // only, 3 chkKwPager only, 4 both.
    Variant NotifyEntry() const;
#if KWT_RELEASE >= 9
    // The recipients text with the current user alone.
    std::string SingleRecipientXml() const;
#endif

    // ---- State -----------------------------------------------------------
    bool CloseAfterSubmit = true;
#if KWT_RELEASE >= 9
    std::string NotifyXml;
    std::string PortalFlag, PortalService;
#endif
    std::string TimeFields, CycleFields, RangeFields, OwnFields;
    bool Recomposing = false;
    bool FirstPeriodic = false;
    // The periodic schedule: the cycle array [kind, detail], the dynamic
    // date rules parallel to the items of cbocondition, the first run day
    // ("YYYYMMDD") and whether the user is in the rule editor.
    Variant Cycle;
    TStringList* DateRules = nullptr;
    std::string FirstRunDay;
    bool RuleEditing = false;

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
#if KWT_RELEASE >= 9
    TBitCheckBox* chkNotify = nullptr;
    TF2Button* btnNotify = nullptr;
#endif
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
    TKwSpinEdit* sePeriodHour = nullptr;
    TKwSpinEdit* sePeriodMin = nullptr;
    TGroupBox* gbCycleStyle = nullptr;
    TKwRadioButton* rdoEveryday = nullptr;
    TKwRadioButton* rdoEveryWeek = nullptr;
    TKwRadioButton* rdoEveryMonth = nullptr;
#if KWT_RELEASE >= 9
    TKwRadioButton* rbEveryHour = nullptr;
    TPanel* pnEveryHour = nullptr;
    TMaskEdit* edEveryHour = nullptr;
#endif
    TPanel* pnDay = nullptr;
    TPanel* pnWeek = nullptr;
    TPanel* pnMonth = nullptr;
    TMaskEdit* meDay = nullptr;
    TMaskEdit* meWeek = nullptr;
    TComboBox* cboDayofWeek = nullptr;
    TKwRadioButton* rdomonth_1 = nullptr;
    TKwRadioButton* rdomonth_2 = nullptr;
    TMaskEdit* meMonth_M1 = nullptr;
    TMaskEdit* meMonth_D = nullptr;
    TMaskEdit* meMonth_M2 = nullptr;
    TComboBox* cbo1Month_M2 = nullptr;
    TComboBox* cbo2Month_M2 = nullptr;
    TGroupBox* gbCycleRang = nullptr;
    TLabel* lblPeriod11 = nullptr;
    TMaskEdit* meStartDate = nullptr;
    TKwRadioButton* rbCycleRang_1 = nullptr;
    TKwRadioButton* rbCycleRang_2 = nullptr;
    TKwRadioButton* rbCycleRang_3 = nullptr;
    TMaskEdit* meCycleRang_2 = nullptr;
    TMaskEdit* meEndDate = nullptr;
    TGroupBox* gbDynamicFields = nullptr;
    TComboBox* cbocondition = nullptr;
    TPanel* pnSp = nullptr;
    TPanel* pnEdit = nullptr;
    TCheckBox* spChangeDate_B = nullptr;
    TCheckBox* spChangeDate_E = nullptr;
    TCheckBox* edChangeDate = nullptr;

protected:
    void FormCreate() override;
    void FormShow() override;
    void DoDestroy() override;

    // Handlers named in the form text.
    void btnOkClick(TObject* sender);
    void btnCancelClick(TObject* sender);
    void btnSpdClick(TObject* sender);
    void miOKExitClick(TObject* sender);
    void miOKNoExitClick(TObject* sender);
    void rdoQueueClick(TObject* sender);
    void rdoExceptTimeClick(TObject* sender);
    // Saving a scheme: the base form's step, then the scheme-name dialog;
    // a name given saves the scheme and reloads the list.
    void btnInsertClick(TObject* sender) override;
#if KWT_RELEASE >= 9
    void chkNotifyClick(TObject* sender);
    // Reads the portal settings, then opens the recipients dialog.
    void btnNotifyClick(TObject* sender);
#endif

    // Declares the layer's own lists (cycle, range, run time) as required.
    void RedeclareOwnFields();

    // The periodic page.
    void pgOptionChange(TObject* sender) override;
    virtual void btnPeriodClick(TObject* sender);
    // Shows the next runs of the schedule with the dates each will use.
    void btnPreviewClick(TObject* sender);
    void tsPeriodOptionShow(TObject* sender);
    void rdoEverydayClick(TObject* sender);
    void rdoEveryWeekClick(TObject* sender);
    void rdoEveryMonthClick(TObject* sender);
    void rdomonth_1Click(TObject* sender);
    void rdomonth_2Click(TObject* sender);
    void rbCycleRang_1Click(TObject* sender);
    void rbCycleRang_2Click(TObject* sender);
    void rbCycleRang_3Click(TObject* sender);
    void meCycleRang_2Change(TObject* sender);
    void meEndDateChange(TObject* sender);
    void meEndDateExit(TObject* sender);
    void meCountExit(TObject* sender);
    void meMonth_DExit(TObject* sender);
    void sePeriodHourExit(TObject* sender);
    void seDayExit(TObject* sender);
#if KWT_RELEASE >= 9
    void rbEveryHourClick(TObject* sender);
    void edEveryHourExit(TObject* sender);
    void edEveryHourKeyPress(TObject* sender, char& key);
#endif
    void cboconditionChange(TObject* sender);
    void spChangeDate_BClick(TObject* sender);
    void spChangeDate_EClick(TObject* sender);
    void edChangeDateClick(TObject* sender);
    void cboDay2Change(TObject* sender);
    void cboDay_B2Change(TObject* sender);
    void cboDay_E2Change(TObject* sender);
    void seDay1Change(TObject* sender);
    void seDay_B1Change(TObject* sender);
    void seDay1Enter(TObject* sender);
    void seDay_B1Enter(TObject* sender);

private:
    // The start date-time of a given-time job; raises when the date or the
    // time cannot be read.
    double GivenStartTime();
    // Puts the glyph of closing after a submission (or of staying open) on
    // btnOk.
    void SetOkGlyph(bool closeAfterSubmit);
    // The cycle choices of the periodic page and their detail panels, in
    // page order.
    std::vector<TKwRadioButton*> CycleChoices() const;
    std::vector<TPanel*> CyclePanels() const;
    // The rule editor of the periodic page, made on first use.
    TDateRuleEditor& RuleEditor();
    // Shows one cycle detail panel, sets CycleFields and re-declares.
    void ChooseCycle(TPanel* shown, const char* cycleFields);
    void ChooseRange(const char* rangeFields);
    // Re-declares OwnFields, CycleFields, RangeFields, TimeFields.
    void RedeclarePeriodicFields();
    // The schedule array [3] and the date-rule array [4] of the job.
    Variant ScheduleArray();
    Variant DateRuleArray(const Variant& captions);
    std::unique_ptr<TDateRuleEditor> ruleEditor_;
#if KWT_RELEASE >= 9
    // A setting of the company's integration table through the shell's
    // counter; Value stays as it was when the setting is not found.
    void ReadIntegrationSetting(const std::string& name, std::string& value);
#endif
    void ShowPeriodicTab();
};

}  // namespace kw
