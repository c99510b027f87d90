// TfrmBaseRpt: the report layer of every report condition window, between
// the option layer and the concrete form. It adds what the report looks
// like (the outputs, the date style printed, the page footer and the
// sign-off block with their defaults per program), the positions of the job
// parameter array it reserves for them and two header entries, and the
// buttons that get at the report at once: direct query, report design and
// web report.
#pragma once

#include <string>

#include "forms/options/BaseOpt.h"

namespace kw {

class TCheckBox;
class TComboBox;
class TEdit;
class TfrmRunningWinC;

class TfrmBaseRpt : public TfrmBaseOpt {
    KW_CLASS(TfrmBaseRpt)
public:
    explicit TfrmBaseRpt(TComponent* owner);

    // ---- Hooks, in slot order ---------------------------------------------
    void ArrangeSystemPage() override;
    void DefineProgram() override;
    bool Initialize(const Variant& params) override;
    bool FillConditionValues(Variant& values, int offset) override;
    bool FillHeader(Variant& header, int count) override;
    bool FillConditionCaptions(Variant& captions, int offset) override;
    bool HandleRequest(int mode) override;
    void CollectSchemeControls() override;
    void LookupOnControl(int key, TWinControl* control) override;

    // The report number of a job number: its first 8 characters and "0001".
    static std::string ReportNumber(const std::string& jobNo);
    // The web report's address for a job number and the site.
    std::string WebReportAddress(const std::string& site, const std::string& jobNo, double now) const;
    // The web report's language for a UI code page: "en" for "437",
    // "zh-CHS" for "936", "zh-CHT" for any other.
    static std::string WebReportCulture(const std::string& uiCodePage);

    // ---- State -----------------------------------------------------------
    uint8_t OutputFlags = 1;
    std::string ExtName;
    std::string LastLookupId;

    TGroupBox* grpGenType = nullptr;
    TCheckBox* chkView = nullptr;
    TCheckBox* chkHTML = nullptr;
    TCheckBox* chkDirectPrint = nullptr;
    TLabel* lblDateType = nullptr;
    TComboBox* cboDateType = nullptr;
    TGroupBox* grpNote = nullptr;
    TEdit* edNoteID = nullptr;
    TF2Button* btnNote = nullptr;
    TEdit* edNote1 = nullptr;
    TEdit* edNote2 = nullptr;
    TEdit* edNote3 = nullptr;
    TCheckBox* chkNoteEPPrint = nullptr;
    TGroupBox* grpSignIn = nullptr;
    TEdit* edSignInID = nullptr;
    TF2Button* btnSignIn = nullptr;
    TEdit* edSignIn1 = nullptr;
    TEdit* edSignIn2 = nullptr;
    TEdit* edSignIn3 = nullptr;
    TCheckBox* chkSignInEPPrint = nullptr;
    TBitBtn* btnQuery = nullptr;
    TBitBtn* btnDesign = nullptr;
    TBitBtn* btnWebDesign = nullptr;

protected:
    void FormCreate() override;
    void FormShow() override;
    void chkViewClick(TObject* sender);
    void edNoteIDEnter(TObject* sender);
    void edNoteIDExit(TObject* sender);
    void edSignInIDExit(TObject* sender);
    void btnPeriodClick(TObject* sender) override;
    void btnQueryClick(TObject* sender);
    void btnDesignClick(TObject* sender);
    void btnWebDesignClick(TObject* sender);

private:
    // A footer (kind "1") or sign-off (kind "2") block of the page.
    struct TTextBlock {
        TEdit* Id;
        TEdit* Lines[3];
    };
    TTextBlock NoteBlock() const { return {edNoteID, {edNote1, edNote2, edNote3}}; }
    TTextBlock SignInBlock() const { return {edSignInID, {edSignIn1, edSignIn2, edSignIn3}}; }
    void LoadProgramDefaults();
    // The block's id checked on the server; false (W;000004 naming the
    // block) when it does not hold it.
    bool CheckBlockId(const TTextBlock& block, const std::string& kind, const std::string& id, const char* nameId);
    void LookupBlock(const TTextBlock& block, const std::string& kind);
    void SetQueryButtons();
    void PlaceBottomButtons();
    // The job number the server gives the job (registering it), or "ERROR".
    std::string RegisterJob();
    // Generates the report here; false after the error box.
    bool GenerateHere(const std::string& jobNo);
    // For a job the server registered: the result for the shell, then the
    // report generated here; for "ERROR" the server's reason. False when the
    // action stops.
    bool GenerateRegistered(const std::string& jobNo);
    // Tells the server the job's status and shows the running window (the
    // caller frees it).
    TfrmRunningWinC* StartRunning(const std::string& jobNo);
    // Shows an error box of a named text of the layer (its default in
    // design text), with the message log after it when WithLog.
    void ShowLayerError(const char* name, const char* defaultText, bool withLog);
    void OpenInQueueManager(const std::string& jobNo);
    void OpenWebReport(const std::string& jobNo);
    // Requests the address once; false, with the reason in the message
    // log, when the request raised.
    bool FetchWebReport(const std::string& address);
    void OpenBrowserWindow(const std::string& address);
};

}  // namespace kw
