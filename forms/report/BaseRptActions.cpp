// TfrmBaseRpt: the report at once. Direct query generates it here through
// the program's server library; report design registers the job, generates
// its data and opens the designer through the queue manager (the web report
// of release 9 is in BaseRptWeb.cpp). Also when these buttons may be used,
// and the shell's automatic commands.
#include <algorithm>

#include "forms/dialogs/RunningWinCF.h"
#include "forms/report/BaseRpt.h"
#include "platform/core/Automation.h"
#include "platform/core/CodePage.h"
#include "platform/core/ScopeGuard.h"
#include "platform/core/SysUtils.h"
#include "platform/os/DynLib.h"
#include "platform/os/SystemInfo.h"
#include "platform/ui/Buttons.h"
#include "services/CodePageVariant.h"
#include "services/CodeConverter.h"

namespace kw {

namespace {

constexpr int ComputerNameLength = 15;

}  // namespace

// ---------------------------------------------------------------- button states

#if KWT_RELEASE >= 9
TfrmBaseRpt::TBusyButton::TBusyButton(TBitBtn* button) : button_(button) {
    if (button_) button_->SetEnabled(false);
}

TfrmBaseRpt::TBusyButton::~TBusyButton() {
    if (button_) button_->SetEnabled(true);
}
#endif

void TfrmBaseRpt::SetQueryButtons() {
    if (btnQuery) btnQuery->SetEnabled(LocalServer);
    if (btnDesign) btnDesign->SetEnabled(LocalServer);
#if KWT_RELEASE >= 9
    // The program register may keep the program from direct queries.
    Variant record;
    if (ValidatorQuery("ADMMB", "11", false, record, Variant::ArrayOf({Variant(UpperCase(ProgramCode))})) &&
        record.isArray() && record.high() >= record.low() + 3 && VarToStr(record[record.low() + 3]) == "Y" && btnQuery)
        btnQuery->SetEnabled(false);
#endif
}

void TfrmBaseRpt::btnPeriodClick(TObject* sender) {
    TfrmBaseOpt::btnPeriodClick(sender);
#if KWT_RELEASE >= 9
    if (btnWebDesign) btnWebDesign->SetEnabled(!PeriodicMode());
#endif
    if (PeriodicMode()) {
        for (TBitBtn* button : {btnQuery, btnDesign})
            if (button) button->SetEnabled(false);
        return;
    }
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
#if KWT_RELEASE >= 9
    TBusyButton busy(btnQuery);
#endif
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

// ---------------------------------------------------------------- report design

void TfrmBaseRpt::btnDesignClick(TObject*) {
#if KWT_RELEASE >= 9
    TBusyButton busy(btnDesign);
#endif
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

}  // namespace kw
