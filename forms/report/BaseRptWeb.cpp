// TfrmBaseRpt: the web report (release 9): the job is registered, its web
// report tables are generated here with program kind "CR", and the web
// report site's page of them opens in the desktop's browser.
#include "forms/report/BaseRpt.h"

#include <cctype>
#include <cstdio>

#include "forms/dialogs/RunningWinCF.h"
#include "platform/core/ScopeGuard.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Backend.h"
#include "platform/ui/Buttons.h"

namespace kw {

namespace {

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

std::string TfrmBaseRpt::WebReportAddress(const std::string& site, const std::string& jobNo, double now) const {
    const std::string codePage = UICodePage();
    const std::string culture = codePage == "437" ? "en" : codePage == "936" ? "zh-CHS" : "zh-CHT";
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
    // The site is opened in the desktop's browser.
    Backend().ShellExecute(Handle(), "open", address, "", "", 1);
}

}  // namespace kw
