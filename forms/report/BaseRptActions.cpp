// TfrmBaseRpt: the report at once. Direct query generates it here through
// the program's server library; report design registers the job, generates
// its data and opens the designer through the queue manager; web report
// registers it, generates the web tables and opens the web report site.
// Also when these buttons may be used, and the shell's automatic commands.
#include <algorithm>
#include <cctype>
#include <cstdio>

#include "forms/dialogs/RunningWinCF.h"
#include "forms/report/BaseRpt.h"
#include "platform/core/Automation.h"
#include "platform/core/CodePage.h"
#include "platform/core/ScopeGuard.h"
#include "platform/core/SysUtils.h"
#include "platform/os/DynLib.h"
#include "platform/os/SystemInfo.h"
#include "platform/ui/Backend.h"
#include "platform/ui/Buttons.h"
#include "services/CodePageVariant.h"
#include "services/CodeConverter.h"
#include "services/LogUtils.h"

namespace kw {

namespace {

constexpr int ComputerNameLength = 15;
// The system's objects the web report uses: the HTTP request object and the
// browser window.
constexpr const char* WebRequestClassName = "Msxml2.XMLHTTP";
constexpr const char* BrowserClassName = "InternetExplorer.Application";

// A value placed in the web report's address: letters, digits and "-._~"
// stay, every other byte is percent-encoded, so a code holding "&", "#",
// "?" or a blank cannot break the address.
std::string AddressValue(const std::string& text) {
    std::string encoded;
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            char escape[4];
            std::snprintf(escape, sizeof escape, "%%%02X", c);
            encoded += escape;
        }
    }
    return encoded;
}

// Disables a button while its action runs and enables it on every way out.
class TBusyButton {
public:
    explicit TBusyButton(TBitBtn* button) : button_(button) {
        if (button_) button_->SetEnabled(false);
    }
    ~TBusyButton() {
        if (button_) button_->SetEnabled(true);
    }
    TBusyButton(const TBusyButton&) = delete;
    TBusyButton& operator=(const TBusyButton&) = delete;

private:
    TBitBtn* button_;
};

}  // namespace

// ---------------------------------------------------------------- button states

void TfrmBaseRpt::SetQueryButtons() {
    if (btnQuery) btnQuery->SetEnabled(LocalServer);
    if (btnDesign) btnDesign->SetEnabled(LocalServer);
    Variant record;
    if (ValidatorQuery("ADMMB", "11", false, record, Variant::ArrayOf({Variant(UpperCase(ProgramCode))})) &&
        record.isArray() && record.high() >= record.low() + 3 && VarToStr(record[record.low() + 3]) == "Y" && btnQuery)
        btnQuery->SetEnabled(false);
}

void TfrmBaseRpt::btnPeriodClick(TObject* sender) {
    TfrmBaseOpt::btnPeriodClick(sender);
    if (PeriodicMode()) {
        for (TBitBtn* button : {btnQuery, btnDesign, btnWebDesign})
            if (button) button->SetEnabled(false);
        return;
    }
    if (btnWebDesign) btnWebDesign->SetEnabled(true);
    SetQueryButtons();
}

bool TfrmBaseRpt::HandleRequest(int mode) {
    const bool result = TfrmBaseOpt::HandleRequest(mode);
    if (mode == 3) btnDesignClick(btnDesign);
    if (mode == 4) btnQueryClick(btnQuery);
    Close();
    return result;
}

// ---------------------------------------------------------------- shared steps

std::string TfrmBaseRpt::ReportNumber(const std::string& jobNo) { return jobNo.substr(0, 8) + "0001"; }

void TfrmBaseRpt::ShowLayerError(const char* name, const char* defaultText, bool withLog) {
    std::string text;
    if (withLog) {
        GetResourceString("TfrmBaseRpt", name, text, false, DesignText(defaultText));
        text += "\r" + MessageTexts;
        if (KwConverter()) text = VarToStr(KwConverter()->ConvertUIVariant(Variant(text)));
    } else {
        text = ResourceString("TfrmBaseRpt", name, DesignText(defaultText));
    }
    ShowDialog(text, mtError, MsgDlgButtons({mbOK}));
}

std::string TfrmBaseRpt::RegisterJob() {
    JobParams = DecodeFromCodePage(JobParams, 936);
    try {
        return VarToStr(
            CallMethod(AppServer, "Request1", {JobParams, Variant(ComputerName().substr(0, ComputerNameLength))}));
    } catch (const Exception& e) {
        RecordError(e.what());
        return "ERROR";
    }
}

bool TfrmBaseRpt::GenerateHere(const std::string& jobNo) {
    try {
        // A library that cannot be found or loaded would otherwise leave the
        // user without a report and without a word: the log says so.
        if (!RunServerLibrary(jobNo, ProgramCode, ExtName, CompanyId, UserId, ServerClassName, ProgramKind,
                              DatabaseName, JobParams[2], 1, ReportNumber(jobNo)))
            RecordError(Format(ResourceString("TfrmBaseRpt", "sNoServerLibrary",
                                              DesignText("本程序的服务器程序库 %s 找不到或无法载入。")),
                               {Variant(ProgramCode + "S" + LibraryExtension)}));
        return true;
    } catch (const Exception& e) {
        RecordError(e.what());
        ShowLayerError("sFailedReason", "产生报表失败! 原因: ", true);
        return false;
    }
}

// ---------------------------------------------------------------- direct query

void TfrmBaseRpt::btnQueryClick(TObject*) {
    TBusyButton busy(btnQuery);
    if (!CollectParameters()) return;
    std::string jobNo;
    if (WantLog) {
        jobNo = RegisterJob();
        JobParams = EncodeToCodePage(JobParams, 936);
    }
    if (!GenerateHere(jobNo)) return;
    std::string log = MessageTexts;
    log.erase(std::remove(log.begin(), log.end(), ';'), log.end());
    if (!Trim(log).empty()) ShowDialog(MessageTexts, mtInformation, MsgDlgButtons({mbOK}));
}

// ---------------------------------------------------------------- report design and web report

void TfrmBaseRpt::btnDesignClick(TObject*) {
    TBusyButton busy(btnDesign);
    if (!CollectParameters()) return;
    const std::string jobNo = RegisterJob();
    if (!GenerateRegistered(jobNo)) return;
    OpenInQueueManager(jobNo);
}

bool TfrmBaseRpt::GenerateRegistered(const std::string& jobNo) {
    if (SameText(jobNo, "ERROR")) {
        // The report still opens with the job the server could not register.
        ShowCatalogMessages("E;000013;" + VarToStr(CallMethod(AppServer, "ErrorDescript")));
        return true;
    }
    ResultCode = 1;
    ResultValue = Variant(jobNo);
    JobParams = EncodeToCodePage(JobParams, 936);
    CaptionsCollected = false;
    return GenerateHere(jobNo);
}

TfrmRunningWinC* TfrmBaseRpt::StartRunning(const std::string& jobNo) {
    try {
        Args status{Variant(jobNo), Variant(MessageTexts), Variant::FromDate(Now())};
        AppServer.toObject()->Invoke("UpdateStatus1", status);
    } catch (const Exception&) {
        // The status is a courtesy to the server; the report still opens.
    }
    auto* running = CreateForm<TfrmRunningWinC>(this);
    running->Show();
    running->Repaint();
    SetAnimationActive(running, true);
    return running;
}

void TfrmBaseRpt::OpenInQueueManager(const std::string& jobNo) {
    TfrmRunningWinC* running = StartRunning(jobNo);
    ScopeExit freeRunning([running] { running->Free(); });
    AutoRef queue;
    try {
        queue = CreateOleObject("QueueManagerC.Class1");
    } catch (const Exception& e) {
        RecordError(e.what());
        ShowLayerError("sFailedRunJobQ", "启动队列管理员失败! ", false);
        return;
    }
    const Variant request = Variant::ArrayOf(
        {Variant::ArrayOf({Variant(jobNo), Variant(ReportNumber(jobNo)), Variant(UserId), Variant(ProductId)}),
         Variant::ArrayOf({Variant(UserId), Variant(true)})});
    int answer = -1;
    try {
        answer = CallMethod(Variant(queue), "OpenReport", {request}).toInt();
    } catch (const Exception& e) {
        RecordError(e.what());
    }
    if (answer != 0) ShowLayerError("sFailedOpenRep", "开启报表失败! ", false);
}

std::string TfrmBaseRpt::WebReportCulture(const std::string& uiCodePage) {
    return uiCodePage == "437" ? "en" : uiCodePage == "936" ? "zh-CHS" : "zh-CHT";
}

std::string TfrmBaseRpt::WebReportAddress(const std::string& site, const std::string& jobNo, double now) const {
    const std::string culture = WebReportCulture(UICodePage());
    const std::string mainTable = ProgramCode + jobNo + ReportNumber(jobNo) + ExtName;
    return site + "/Server/ReportView.aspx?UserID=" + AddressValue(UserId) + "&CompanyID=" + AddressValue(CompanyId) +
           "&DbName=" + AddressValue(DatabaseName) + "&Culture=" + culture + "&ReportID=" + AddressValue(ProgramCode) +
           "&ExtName=" + AddressValue(ExtName) + "&MainTable=" + AddressValue(mainTable) + "&IsPageBreak='N'" +
           "&SendKey=" + FormatDateTime("yyyymmddhhnnss", now);
}

void TfrmBaseRpt::btnWebDesignClick(TObject*) {
    TBusyButton busy(btnWebDesign);
    ScopeExit reportKind([this] { ProgramKind = "R"; });
    if (!CollectParameters()) return;
    const std::string jobNo = RegisterJob();
    ProgramKind = "CR";
    if (!GenerateRegistered(jobNo)) return;
    OpenWebReport(jobNo);
}

void TfrmBaseRpt::OpenWebReport(const std::string& jobNo) {
    TfrmRunningWinC* running = StartRunning(jobNo);
    ScopeExit freeRunning([running] { running->Free(); });
    Variant site;
    if (!ValidateValue("CMSMA", "02", "N", -1, site, Variant::ArrayOf({Variant("")}))) {
        ShowDialog("WebReportSiteUrl not Exists, Please Check the table WebReportConfig", mtError,
                   MsgDlgButtons({mbOK}));
        ShowLayerError("sFailedOpenRep", "开启报表失败! ", false);
        return;
    }
    const std::string siteText =
        site.isArray() && site.high() >= site.low() ? VarToStr(site[site.low()]) : std::string();
    const std::string address = WebReportAddress(siteText, jobNo, Now());
    if (!FetchWebReport(address)) {
        ShowLayerError("sFailedReason", "web报表网址配置不正确或无法访问！", true);
        return;
    }
    OpenBrowserWindow(address);
}

// The site is asked once for the address, so that it prepares the report
// before the browser shows it; the answer itself is not read.
bool TfrmBaseRpt::FetchWebReport(const std::string& address) {
    try {
        AutoRef request = CreateOleObject(WebRequestClassName);
        CallMethod(request, "open", {Variant("Get"), Variant(address), Variant(false)});
        CallMethod(request, "send");
        return true;
    } catch (const Exception& e) {
        RecordError(e.what());
        return false;
    }
}

// A browser window of its own at the top left, without menu, address and
// tool bars; when no such window can be made, the desktop opens the address.
void TfrmBaseRpt::OpenBrowserWindow(const std::string& address) {
    try {
        AutoRef browser = CreateOleObject(BrowserClassName);
        browser->PutProperty("Visible", Variant(true));
        browser->PutProperty("Left", Variant(0));
        browser->PutProperty("Top", Variant(0));
        browser->PutProperty("Height", Variant(720));
        browser->PutProperty("Width", Variant(1024));
        browser->PutProperty("MenuBar", Variant(false));
        browser->PutProperty("AddressBar", Variant(false));
        browser->PutProperty("ToolBar", Variant(false));
        CallMethod(browser, "Navigate", {Variant(address)});
    } catch (const Exception& e) {
        WriteAlertLog("forms", "The browser window could not be opened (" + std::string(e.what()) +
                                     "); the desktop opens " + address, "D");
        Backend().ShellExecute(Handle(), "open", address, "", "", 1);
    }
}

}  // namespace kw
