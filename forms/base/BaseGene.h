// TfrmBaseGene: the base of every condition window. It owns the window
// layout (scheme list pane, option pages, OK and Cancel), takes the shell's
// parameter array, attaches the shell's services, connects to the
// application server, handles keyboard navigation, receives payloads from
// the shell, keeps the message log, and defines the ordered virtual hooks
// through which the option layer, the report layer and the concrete form
// plug in (each layer calls the inherited hook first).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controls/LookupRequest.h"
#include "forms/base/KWForm.h"
#include "platform/classes/Messages.h"
#include "platform/core/Variant.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/ListViews.h"

namespace kw {

class TBitBtn;
class TClientDataSet;
class TLabel;
class TListItem;
class TListView;
class TMaskEdit;
class TPageControl;
class TPanel;
class TSelectPanel;
class TSocketConnection;
class TSimpleObjectBroker;
class TStringList;
class TTabSheet;
class TToolButton;
class TWinControl;

class TfrmBaseGene : public TKWForm {
    KW_CLASS(TfrmBaseGene)
public:
    explicit TfrmBaseGene(TComponent* owner);
    ~TfrmBaseGene() override;

    // ---- Virtual hooks, in slot order -------------------------------------
    // Release 7 has no TranslateDataSets: the hooks after RunServerLibrary
    // are one slot earlier there.
    virtual void ArrangeSystemPage();
    virtual bool CollectParameters();
    virtual void DefineProgram();
    virtual void FillFromPhrase(TWinControl* control);
    virtual void SetRequiredFields(const std::string& list);
    virtual bool RunServerLibrary(const std::string& p1, const std::string& programCode, const std::string& p3,
                                  const std::string& companyId, const std::string& userId,
                                  const std::string& serverClassName, const std::string& programKind,
                                  const std::string& databaseName, const Variant& p9, int p10, const std::string& p11);
#if KWT_RELEASE >= 9
    // Shows the texts of the form's client datasets converted for the
    // screen and stores entered texts converted back.
    virtual void TranslateDataSets();
#endif
    virtual void AttachHost();
    virtual bool Initialize(const Variant& params);
    virtual void SpareHook() {}
    virtual bool FillConditionValues(Variant& values, int offset);
    virtual bool AcceptReceivedValues(const Variant& values) { return false; }
    virtual void ResetOptions() {}
    virtual bool FillHeader(Variant& header, int count);
    virtual bool FillConditionCaptions(Variant& captions, int offset);
    virtual void AfterRightsLoaded() {}
    virtual void LookupData(const std::string& key, const std::string& mode, Variant& result, bool multi,
                            const std::string& text, const Variant& params);
    virtual void ConfigureConnection(TSocketConnection* connection) {}
    virtual bool SaveScheme(const std::string& propertyList, const std::string& name, bool replace);
    virtual bool RestoreScheme(const std::string& propertyList, const std::string& values);
    virtual bool LoadSchemeList();
    virtual bool AfterSchemeOpened() { return true; }
    virtual bool HandleRequest(int mode) { return true; }
    virtual void BeforeRestoreValue(TComponent* component, const std::string& value) {}
    virtual void AfterRestoreValue(TComponent* component, const std::string& value) {}

    // Dynamically dispatched operations.
    virtual void LookupOnControl(int key, TWinControl* control);
    virtual void GetHostServices();
    virtual void GetLookupWindow();

    // ---- Operations used by the controller and the other layers ----------
    void SetModuleFileName(const std::string& path);
    // The module runs as a library (".Dll" or the platform's ".so").
    bool IsLibraryBuild() const;
    std::string ProgramCodeFromFile() const;
    void SetProgramCode(const std::string& code);
    void SetConditionCount(int count);
    bool ConnectServer();
    bool OpenAppServer();
    void ReceiveParams(const Variant& pair);
    bool CheckReceivedValues(const Variant& values);
    void ApplyUserRights(const Variant& rights);
    bool IsPageEndControl(TWinControl* control) const;
    std::vector<TWinControl*>& PageEndControls() { return pageEndControls_; }
    void ShowHelp();
    void SetDateFields(const std::string& list);

    // The focus is on the Cancel button: the user is leaving, and release 9
    // then logs and shows no message and checks no date field it leaves
    // (release 7 does both all the same, so this is never true there).
    bool LeavingThroughCancel() const;

    // Message catalogue and prompts.
    void ShowCatalogMessages(const std::string& text);
    void RecordError(const std::string& text);
    std::string GetCatalogText(const std::string& type, const std::string& id);
    int ShowDialog(const std::string& text, TMsgDlgType kind, TMsgDlgButtons buttons);
    int ShowCatalogDialog(const std::string& type, const std::string& id, TMsgDlgButtons buttons,
                          const std::vector<Variant>& args);

    // System information and validator queries through the shell.
    std::string GetSysInfo(const std::string& key);
    int DateStyle();
    std::string DateSeparator();
    // The date picker: the picked date for display, Text when cancelled.
    std::string PickDate(const std::string& text);
    bool ValidatorQuery(const std::string& table, const std::string& kind, bool queryMode, Variant& result,
                        const Variant& params);
#if KWT_RELEASE >= 9
    // A value checked through the validator: false (with E;000001 or
    // W;000004 for MsgType "E" or "W") when it is not found; Value is the
    // whole answer, or its element Index when Index lies inside it.
    bool ValidateValue(const std::string& table, const std::string& kind, const std::string& msgType, int index,
                       Variant& value, const Variant& params);
    // A numbered counter of the shell's counter service.
    void GetCounter(const std::string& name, const Variant& params, Variant& result);
#endif
    // Runs a lookup for the begin or end edit or the list view of a selection
    // panel and places the rows there (four columns unless AllColumns).
    void LookupIntoPanel(TWinControl* control, const std::string& key, const std::string& mode, bool allColumns,
                         const std::string& text, const Variant& params);

    // Dates in the company's date style: masks and blank texts of date and
    // year-month edits, and conversions between shown and stored dates.
    std::string DateMask();
    std::string YearMonthMask();
    std::string BlankDate();
    std::string BlankYearMonth();
    // "YYYYMMDD" of a shown date; "" for a blank one; the text itself when a
    // part is not a number.
    std::string DisplayToStorage(const std::string& text);
    // "YYYYMM" of a shown year and month, likewise.
    std::string YearMonthToStorage(const std::string& text);
    std::string StorageToDisplay(const std::string& dayText);
    std::string YearMonthStorageToDisplay(const std::string& yearMonthText);
    // Checks of a date (year-month) field on entry (sets its mask or blank
    // text) and on exit (E;000005 and the focus back on the first bad edit).
    bool CheckDateField(TWinControl* control, bool entering);
    bool CheckYearMonthField(TWinControl* control, bool entering);
    // True when a required field is empty (E;000037, its page forward, the
    // focus on it).
    bool CheckRequiredFields(const std::string& list);
    // The component's text is no more than its empty (masked) text.
    bool IsBlank(TComponent* component);

    // Condition values: the encodings of a selection panel's value in the
    // job parameters (a range [#4, begin, end] or a list [#5, rows...]; the
    // array is Values itself when Index is below 0), a range of storage
    // dates in order, the value text of a scheme and its rows.
    void PutPanelValue(TSelectPanel* panel, Variant& values, int index);
    void PutDateRange(const std::string& beginText, const std::string& endText, Variant& values, int index);
    // One line per entry of PropertyList ("component.property;..."), each
    // ended by CR LF.
    std::string BuildValueText(const std::string& propertyList);
    // The rows of a panel: caption, #1 and the sub-items joined by #1, then
    // #4 after every row.
    std::string RowsText(TSelectPanel* panel);
    // Replaces the panel's rows by the rows of #3-field FieldNo of Line.
    bool ParseRows(const std::string& line, TSelectPanel* panel, int fieldNo);
    // The value of a date field (or a date-range panel) after the rule of
    // DynamicDateRules that names it; its storage date(s) without a rule
    // that moves it; "" without a rule.
    std::string DynamicValue(TComponent* component);

    // ---- Fields read by the controller and the layers --------------------
    Variant HostObject;
    Variant CounterService, Validator, LookupWindow, AppServer;
    std::string UserId, CompanyId, DatabaseName;
    HWND ShellWindow = 0;
    Variant ShellExtra;
    std::string CompanyName;
    std::string VersionText;
    int HostVersionType = 0;
    int ProductId = 3;
    std::string ProgramCode, ProgramName, CaptionText;
    std::string ServerClassName;
    std::string ProgramKind = "R";
    int HeaderCount = 9, ConditionCount = 0, ReservedCount = 1;
    uint8_t OptionBits = 0;
    std::string DateFields, YearMonthFields, RequiredFields;
    TWinControl* LastFocused = nullptr;
    bool InPageChange = false;
    bool CheckFailed = false;
    std::string MessageCodes, MessageTexts;
    Variant JobParams;
    Variant ReceivedPayload;
    bool ApplyFlag = true, AutoSubmit = false, ShowSubmitInfo = true;
    int ResultCode = 0;
    Variant ResultValue;
    std::string SavedPropertyList;
    // The user-rights record.
    std::u16string LimitText;
    std::string RightsField1, RightsField4, RightsField5, RightsField6, RightsExtra;
    bool RightsFlag2 = false, RightsFlag3 = false, RightsFlagA = true, RightsFlagB = true;
    std::string WebUserId;
    std::string ModuleFileName;
    bool LocalServer = false;
    bool SystemPageArranged = false;
    bool WantLog = false;
    bool CaptionsCollected = false;
    TStringList* SysInfoCache = nullptr;
    TStringList* DynamicDateRules = nullptr;
    // The form's own handlers that date fields and guarded buttons are
    // hooked to (published, read-only).
    TNotifyEvent OnDateFieldEnter, OnDateFieldExit, OnRequiredExit;

    // Components of the layout.
    TPanel* pnlCondition = nullptr;
    TLabel* lblCondition = nullptr;
    TListView* lstCondition = nullptr;
    TToolButton* ToolButton1 = nullptr;
    TPageControl* pgOption = nullptr;
    TTabSheet* tsOption1 = nullptr;
    TTabSheet* tsOption2 = nullptr;
    TMaskEdit* edPrintDate = nullptr;
    TBitBtn* btnOk = nullptr;
    TBitBtn* btnCancel = nullptr;
    TSocketConnection* MainMidas = nullptr;
    TSimpleObjectBroker* ObjBroker = nullptr;
    TClientDataSet* ClientDataSet1 = nullptr;

protected:
    void FormCreate() override;
    void FormShow() override;
    void DoClose(TCloseAction& action) override;
    void DoDestroy() override;
    void Resize() override;

    // Handlers named in the form text.
    void FormKeyDown(TObject* sender, uint16_t& key, TShiftState shift);
    void FormKeyPress(TObject* sender, char& key);
    virtual void pgOptionChange(TObject* sender);
    void pgOptionChanging(TObject* sender, bool& allowChange);
    void btnCancelClick(TObject* sender);
    void tsOption2Show(TObject* sender);
    // The scheme pane: open (also the list's double click and N2), delete
    // (also N3), the save button's first step (the focus leaves the edited
    // control so that its exit checks run; a layer that saves goes on only
    // while CheckFailed is clear), rename in place, and the view styles.
    void btnOpenClick(TObject* sender);
    void btnDeleteClick(TObject* sender);
    virtual void btnInsertClick(TObject* sender);
    void lstConditionEdited(TObject* sender, TListItem* item, std::string& text);
    void ViewIconExecute(TObject* sender);
    void ViewSmallIconExecute(TObject* sender);
    void ViewListExecute(TObject* sender);
    void ViewReportExecute(TObject* sender);
    // Steps to the next view style, calling its handler by name.
    void ToolButton1Click(TObject* sender);

    // The handlers behind OnDateFieldEnter, OnDateFieldExit, OnRequiredExit.
    void DateFieldEnter(TObject* sender);
    void DateFieldExit(TObject* sender);
    void RequiredExit(TObject* sender);

    // Window messages.
    void WMLookupRequest(TMessage& message);
    void WMMove(TMessage& message);
    void CMFocusChanged(TMessage& message);

    // Moves Control right of Label when the label's text (longer in some
    // languages than the designed places allow) would reach it.
    static void KeepClearOfLabel(const TControl* label, TControl* control);
    // Moves to the next (or previous) page of pgOption, if any.
    void SelectPage(bool forward);
    // Focuses the first enabled control in tab order on the active page.
    void FocusFirstOnPage();
    void RepaintShellWindow();
    // Asks the form to close once the shell's call returns; until then the
    // form will not show.
    void PostCloseRequest();

public:
    void SetVisible(bool visible) override;

private:
    // Date fields: run the check of the event, then the field's own handler.
    void DateFieldRoutine(TWinControl* control, bool entering);
    bool CheckDateEdits(TWinControl* control, bool entering, bool yearMonth);
    // Gives a date (year-month) field its mask: both edits of a selection
    // panel, a masked edit; a plain edit gets the blank date text.
    void SetDateMask(TComponent* control, bool yearMonth);
    void HookDateFields(const std::string& list);
    void UnhookDateFields(const std::string& list);
    void RestoreRequiredFields();
    void HighlightRequired(TComponent* component, const std::string& key);
    void GuardButtons();
    std::vector<TComponent*> GuardedButtons();

    // Scheme names and value texts travel in the data code page.
    Variant DataText(const std::string& screenText) const;
    std::string ScreenText(const Variant& dataText) const;
    // The key [name as data text, UserId, ProgramCode] of a listed scheme.
    Variant SchemeKey(const std::string& caption) const;
    // The list's two columns, captioned in the form's language.
    void BuildSchemeColumns();
    void ShowSchemesAs(TViewStyle style, TObject* sender);

    // Handlers replaced by the date and required-field hooks, by component
    // name and event ("edDate.OnExit"), and colours replaced by the required
    // highlight, by component name or panel part ("sp01.edBegin").
    std::map<std::string, TMethod> savedDateHandlers_;
    std::map<std::string, TMethod> savedClickHandlers_;
    std::map<std::string, TColor> savedColors_;
    std::vector<TWinControl*> pageEndControls_;
    bool initialized_ = false;
    bool closeRequested_ = false;
    bool logonRefused_ = false;
};

}  // namespace kw
