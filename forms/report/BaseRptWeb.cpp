// TfrmBaseRpt: the web report (release 9): the job is registered, its web
// report tables are generated here with program kind "CR", the web report
// site is asked for their page once, and a browser window shows it.
#include "forms/report/BaseRpt.h"

#include <cctype>
#include <cstdio>

#include "forms/dialogs/RunningWinCF.h"
#include "platform/core/Automation.h"
#include "platform/core/ScopeGuard.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Backend.h"
#include "platform/ui/Buttons.h"
#include "services/LogUtils.h"

namespace kw {

namespace {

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

}  // namespace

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
