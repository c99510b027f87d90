// TfrmBaseOpt: handing the job over. The run-time choice and the required
// fields it brings, the header entries of the layer (run mode, start time,
// who is told), OK with the server's Request, and Cancel.
#include "controls/BtChkBox.h"
#include "controls/F2Button.h"
#include "controls/KwRadioButton.h"
#include "controls/KwSpin.h"
#include "forms/base/FieldLists.h"
#include "forms/options/BaseOpt.h"
#include "platform/core/Automation.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Mask.h"
#include "services/CodePageVariant.h"
#include "services/LibStrs.h"

namespace kw {

namespace {

// The tab sheet (or the form) a control lies on.
const TWinControl* PageOf(const TControl* control) {
    const TWinControl* parent = control->Parent();
    while (parent && !dynamic_cast<const TTabSheet*>(parent) && parent->Parent()) parent = parent->Parent();
    return parent;
}

}  // namespace

// ---------------------------------------------------------------- Run mode and required fields

int TfrmBaseOpt::RunMode() const {
    if (rdoRealTime && rdoRealTime->Checked()) return 1;
    if (rdoExceptTime && rdoExceptTime->Checked()) return 2;
    return 0;
}

bool TfrmBaseOpt::PeriodicMode() const { return btnPeriod && btnPeriod->Down(); }

void TfrmBaseOpt::rdoQueueClick(TObject*) {
    if (pnlTime) pnlTime->SetEnabled(false);
    TimeFields.clear();
    RedeclareOwnFields();
}

void TfrmBaseOpt::rdoExceptTimeClick(TObject*) {
    if (pnlTime) pnlTime->SetEnabled(true);
    TimeFields = "edDate";
    if (PeriodicMode()) {
        RedeclareOwnFields();
        return;
    }
    Recomposing = true;
    SetRequiredFields("edDate");
    Recomposing = false;
}

void TfrmBaseOpt::RedeclareOwnFields() {
    std::string list;
    for (const std::string* fields : {&CycleFields, &RangeFields, &TimeFields})
        if (!fields->empty()) list += (list.empty() ? "" : ",") + *fields;
    Recomposing = true;
    SetRequiredFields(list);
    Recomposing = false;
}

void TfrmBaseOpt::SetRequiredFields(const std::string& list) {
    // The entries declared so far that stay: while recomposing the layer's
    // own pages, those of the form's pages (with what follows their name);
    // otherwise those of the layer's pages (their name alone).
    std::vector<std::string> kept;
    for (const std::string& entry : FieldListNames(RequiredFields)) {
        std::string rest = entry;
        const std::string name = Trim(SplitFirstField(rest, ";"));
        const auto* control = dynamic_cast<const TWinControl*>(FindComponent(name));
        if (!control) continue;
        const TWinControl* page = PageOf(control);
        const bool onLayerPage = page && (page == tsOption2 || page == tsPeriodOption);
        const std::string survivor = Recomposing ? (onLayerPage ? "" : entry) : (onLayerPage ? name : "");
        if (survivor.empty()) continue;
        bool named = false;
        for (const std::string& k : kept) named = named || Trim(GetDelimitedField(k, ";", 1)) == name;
        if (!named) kept.push_back(survivor);
    }
    std::string merged = Trim(list);
    for (const std::string& entry : kept) merged += (merged.empty() ? "" : ",") + entry;
    TfrmBaseGene::SetRequiredFields(merged);
}

// ---------------------------------------------------------------- Header

double TfrmBaseOpt::GivenStartTime() {
    double day = 0;
    if (PeriodicMode()) {
        // A periodic job starts on its first run day at the periodic time;
        // one that runs every N hours (release 9) starts now.
        BuildCycle();
        FirstRunDay = FirstRunDate(DisplayToStorage(meStartDate->Text()), Cycle);
#if KWT_RELEASE >= 9
        if (Cycle.isArray() && Cycle[0].toInt() == HourlyCycleKind) return Now();
#endif
        day = DateFromYMDText(FirstRunDay);
        edHour->SetText(sePeriodHour->Text());
        edMin->SetText(sePeriodMin->Text());
        edSec->SetText("00");
    } else {
        day = ParseDateByStyle(edDate ? edDate->Text() : std::string(), DateStyle(), DateSeparator());
    }
    if (day == 0) throw EConvertError("the run date is not a date");
    const std::string dayText = FormatDateTime(FormatSettings().ShortDateFormat, day);
    return StrToDateTime(dayText + " " + Trim(edHour->Text()) + ":" + Trim(edMin->Text()) + ":" + Trim(edSec->Text()));
}

bool TfrmBaseOpt::FillHeader(Variant& header, int count) {
    const bool result = TfrmBaseGene::FillHeader(header, count);
    FormatSettings().ShortDateFormat = "yyyy/mm/dd";
    if (PeriodicMode()) header[9] = Variant(LowerCase(ProgramKind));
    header[11] = Variant::FromDate(Now());
    const int mode = RunMode();
    header[10] = Variant(mode);
    if (mode == 2) {
        try {
            header[11] = Variant::FromDate(GivenStartTime());
        } catch (const Exception& e) {
            RecordError(e.what());
            header[10] = Variant(0);
            ShowCatalogMessages("E;000005;" + GetCatalogText("I", "000009") + GetCatalogText("I", "000010"));
            return false;
        }
    }
    header[12] = NotifyEntry();
    return result;
}

// ---------------------------------------------------------------- OK and Cancel

void TfrmBaseOpt::btnOkClick(TObject*) {
    if (!CollectParameters()) return;
    JobParams = DecodeFromCodePage(JobParams, 936);
    std::string answer;
    try {
        answer = VarToStr(CallMethod(AppServer, "Request", {JobParams}));
    } catch (const Exception& e) {
        RecordError(e.what());
        answer = "ERROR";
    }
    if (SameText(answer, "ERROR")) {
        std::string description;
        try {
            description = VarToStr(CallMethod(AppServer, "ErrorDescript"));
        } catch (const Exception& e) {
            description = e.what();
        }
        ShowCatalogMessages("E;000013;" + description);
        return;
    }
    ShowCatalogMessages((ShowSubmitInfo ? "I;000004;" : "I;-000004;") + answer);
    ResultCode = 1;
    ResultValue = Variant(answer);
    if (CloseAfterSubmit) Close();
}

void TfrmBaseOpt::btnCancelClick(TObject* sender) {
    TfrmBaseGene::btnCancelClick(sender);
    ResultCode = 2;
}

}  // namespace kw
