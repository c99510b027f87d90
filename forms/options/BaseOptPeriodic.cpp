// TfrmBaseOpt: the periodic schedule. btnPeriod switches periodic mode and
// shows the page tsPeriodOption: the run time, the cycle (every N days,
// weeks on a weekday, months on a day or a weekday, every N hours), the
// range (no end, N runs, an end date) and the dynamic date rules of the
// form's date conditions. The job then carries the schedule and the rules,
// and its condition values are moved to the first run.
#include <cstdio>
#include <map>

#include "controls/KwRadioButton.h"
#include "controls/KwSpin.h"
#include "controls/SelectPnl.h"
#include "forms/base/FieldLists.h"
#include "forms/options/BaseOpt.h"
#include "forms/options/RunPreview.h"
#include "platform/core/CodePage.h"
#include "platform/core/ScopeGuard.h"
#include "services/NextRuns.h"
#include "platform/core/Automation.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Mask.h"
#include "platform/ui/StdCtrls.h"
#include "services/LibStrs.h"

namespace kw {

namespace {

// The entries of DateFields at the end that are not the form's own: the
// layer's edDate, meStartDate, meEndDate and the base form's edPrintDate.
constexpr size_t LayerDateFieldCount = 4;

// The separator as a one-character string, used both to split rules and to append a captions
// position to them.
const std::string RuleSeparator(1, RuleFieldSeparator);

// Blank or unreadable text counts as 0, so "", " " and "x" all trigger the exit checks below.
int IntegerOrZero(const std::string& text) { return StrToIntDef(Trim(text), 0); }

// The component name at a captions position ([caption, name]).
std::string CaptionName(const Variant& captions, int position) {
    const Variant& entry = captions[position];
    // Entries with fewer than two elements, or that are not arrays, give "", which matches no
    // component name.
    return entry.isArray() && entry.high() >= entry.low() + 1 ? VarToStr(entry[entry.low() + 1]) : "";
}

}  // namespace

// ---------------------------------------------------------------- the rule editor's rows

TDateRuleEditor& TfrmBaseOpt::RuleEditor() {
    // The editor is made on the first call, and every later call returns the same one.
    if (!ruleEditor_) {
        const auto row = [this](TCheckBox* box, const std::string& suffix) {
            // Each row's controls are found by a name built from the suffix, for example "_B"
            // gives seDay_B1, cboDay_B1, cboDay_B2 and seDay_B2. A missing component gives a null
            // pointer.
            return TRuleEditorRow{box, dynamic_cast<TKwSpinEdit*>(FindComponent("seDay" + suffix + "1")),
                                  dynamic_cast<TComboBox*>(FindComponent("cboDay" + suffix + "1")),
                                  dynamic_cast<TComboBox*>(FindComponent("cboDay" + suffix + "2")),
                                  dynamic_cast<TKwSpinEdit*>(FindComponent("seDay" + suffix + "2"))};
        };
        ruleEditor_ =
            std::make_unique<TDateRuleEditor>(cbocondition, DateRules, pnSp, pnEdit, row(spChangeDate_B, "_B"),
                                              row(spChangeDate_E, "_E"), row(edChangeDate, ""), RuleEditing);
    }
    return *ruleEditor_;
}

// ---------------------------------------------------------------- switching periodic mode

void TfrmBaseOpt::btnPeriodClick(TObject*) {
    try {
        // The rule edit panel is hidden whenever periodic mode is switched, in either direction.
        pnEdit->SetVisible(false);
        // Focus moves off the current control to Panel1, but only when the form is visible and
        // Panel1 can take it.
        if (auto* bottom = dynamic_cast<TWinControl*>(FindComponent("Panel1"));
            bottom && Visible() && bottom->CanFocus())
            FocusControl(bottom);
        ShowPeriodicTab();
        // btnPeriod's down state has already changed when this runs, so PeriodicMode() gives the
        // new mode.
        if (PeriodicMode()) {
            if (FirstPeriodic) {
                // OwnFields keeps the required fields the form declared before the layer added its
                // cycle, range and time lists.
                OwnFields = RequiredFields;
                for (TPanel* panel : {pnDay, pnWeek, pnMonth})
                    panel->SetBounds(110, 13, panel->Width(), panel->Height());
            }
            // The page is prepared before it is activated, so its controls are reset or refreshed
            // before they are shown.
            PreparePeriodicPage();
            pgOption->SetActivePage(tsPeriodOption);
            grpGenTime->SetEnabled(false);
            // A periodic job always runs at a given time, and the disabled group keeps the user
            // from changing that.
            rdoExceptTime->SetChecked(true);
            edDate->SetEditMask(DateMask());
            // edDate takes the start date that PreparePeriodicPage has just set to today.
            edDate->SetText(meStartDate->Text());
            RedeclareOwnFields();
        } else {
            // Leaving periodic mode goes back to the first page and queued mode.
            pgOption->SetActivePageIndex(0);
            grpGenTime->SetEnabled(true);
            rdoQueue->SetChecked(true);
            rdoQueueClick(rdoQueue);
            // While Recomposing is set, SetRequiredFields keeps the form's own fields and replaces
            // only the layer's lists with TimeFields.
            Recomposing = true;
            SetRequiredFields(TimeFields);
            Recomposing = false;
        }
    } catch (const Exception& e) {
        // Recomposing is cleared in case the throw came between setting it and clearing it, so
        // later declarations are not merged by mistake.
        Recomposing = false;
        RecordError(e.what());
    }
}

void TfrmBaseOpt::PreparePeriodicPage() {
    try {
        RuleEditing = false;
        // The captions array runs from 1 to ConditionCount, with at least one slot when there are
        // no conditions.
        Variant captions = Variant::Array(1, std::max(ConditionCount, 1));
        FillConditionCaptions(captions, ConditionCount - ReservedCount);
        if (FirstPeriodic) {
            // The first showing resets the cycle details: every combo box goes to its first item
            // and every count to "1".
            for (TComboBox* box : {cboDayofWeek, cbo1Month_M2, cbo2Month_M2}) box->SetItemIndex(0);
            for (TMaskEdit* count : {meDay, meWeek, meMonth_M1, meMonth_D, meMonth_M2}) count->SetText("1");
            RuleEditor().Reset();
            DateRules->Clear();
            cbocondition->Items()->Clear();
            std::vector<std::string> fields = FieldListNames(DateFields);
            // The last four layer entries are dropped. For example, six names keep the first two,
            // and four or fewer keep none.
            fields.resize(fields.size() > LayerDateFieldCount ? fields.size() - LayerDateFieldCount : 0);
            const int ownConditions = ConditionCount - ReservedCount;
            for (const std::string& field : fields) {
                const std::string name = Trim(field);
                TComponent* component = FindComponent(name);
                // A select panel gets one range rule built from the begin and end rows. A plain
                // edit gets one single rule for each captions position (1 to ownConditions) that
                // names it, and its caption is added each time.
                if (auto* panel = dynamic_cast<TSelectPanel*>(component)) {
                    cbocondition->Items()->Add(panel->Text());
                    DateRules->Add(RangeRule(name, RuleEditor().Begin(), RuleEditor().End()));
                } else if (dynamic_cast<TCustomEdit*>(component)) {
                    for (int p = 1; p <= ownConditions && p <= captions.high(); ++p) {
                        if (CaptionName(captions, p) != name) continue;
                        cbocondition->Items()->Add(VarToStr(captions[p][captions[p].low()]));
                        DateRules->Add(SingleRule(name, RuleEditor().Single()));
                    }
                }
            }
            // The dynamic-fields group is enabled only when at least one date condition exists;
            // the first one is then loaded into the editor.
            const bool any = cbocondition->Items()->Count() > 0;
            gbDynamicFields->SetEnabled(any);
            if (any) {
                cbocondition->SetItemIndex(0);
                cboconditionChange(cbocondition);
            }
        }
        meStartDate->SetEditMask(DateMask());
        // The start date is set to today on every call, in the user's display style.
        meStartDate->SetText(FormatDateByStyle(DateStyle(), DateSeparator(), Date()));
        CycleFields = "meDay,meStartDate";
        if (!FirstPeriodic) {
            // On later showings the selected condition is reloaded, and the checked cycle choice's
            // click runs again so that the panels and CycleFields match it.
            if (cbocondition->Items()->Count() > 0) cboconditionChange(cbocondition);
            for (TKwRadioButton* choice : CycleChoices())
                if (choice->Checked()) choice->OnClick(choice);
            // For a monthly cycle the checked month variant runs after rdoEveryMonthClick, so its
            // CycleFields replaces the monthly default.
            if (rdoEveryMonth->Checked())
                for (TKwRadioButton* choice : {rdomonth_1, rdomonth_2})
                    if (choice->Checked()) choice->OnClick(choice);
        }
    } catch (const Exception& e) {
        RecordError(e.what());
        // After a failure the first condition is selected, if there is one.
        if (cbocondition->Items()->Count() > 0) cbocondition->SetItemIndex(0);
    }
    // This is cleared even after a failure, so the full reset happens once per Initialize.
    FirstPeriodic = false;
}

void TfrmBaseOpt::tsPeriodOptionShow(TObject*) {
    // The periodic page needs at least 538 by 424; the form only grows.
    if (Height() < 424) SetHeight(424);
    if (Width() < 538) SetWidth(538);
}

void TfrmBaseOpt::pgOptionChange(TObject* sender) {
    TfrmBaseGene::pgOptionChange(sender);
    // Outside periodic mode a page change only does the base step.
    if (!PeriodicMode()) return;
    BuildCycle();
    // The first run is worked out from the start date in storage form and the freshly built Cycle;
    // an empty answer means no run day could be found.
    const std::string firstRun = FirstRunDate(DisplayToStorage(meStartDate->Text()), Cycle);
    edDate->SetEditMask(DateMask());
#if KWT_RELEASE >= 9
    // A job every N hours has no first run day: it starts now.
    if (Cycle.isArray() && Cycle[0].toInt() == HourlyCycleKind) {
        // An hourly job shows today with the current hour and minute; edSec is left as it was.
        edDate->SetText(FormatDateByStyle(DateStyle(), DateSeparator(), Date()));
        edHour->SetText(FormatDateTime("hh", Now()));
        edMin->SetText(FormatDateTime("nn", Now()));
        return;
    }
#endif
    // Without a first run edDate gets a blank date; otherwise it gets the run day in display
    // style, with the run time taken from the periodic spins.
    edDate->SetText(firstRun.empty() ? BlankDate()
                                     : FormatDateByStyle(DateStyle(), DateSeparator(), DateFromYMDText(firstRun)));
    edHour->SetText(sePeriodHour->Text());
    edMin->SetText(sePeriodMin->Text());
}

// ---------------------------------------------------------------- cycle and range

void TfrmBaseOpt::RedeclarePeriodicFields() {
    // The non-empty lists are joined with commas, in this order: own, cycle, range, time. For
    // example "edA", "meDay,meStartDate", "" and "edDate" give "edA,meDay,meStartDate,edDate".
    std::string list;
    for (const std::string* fields : {&OwnFields, &CycleFields, &RangeFields, &TimeFields})
        if (!fields->empty()) list += (list.empty() ? "" : ",") + *fields;
    // Recomposing makes SetRequiredFields merge the list rather than replace the form's fields.
    Recomposing = true;
    SetRequiredFields(list);
    Recomposing = false;
}

// The order matches CyclePanels: the choice at index i owns the panel at index i.
std::vector<TKwRadioButton*> TfrmBaseOpt::CycleChoices() const {
#if KWT_RELEASE >= 9
    return {rdoEveryday, rdoEveryWeek, rdoEveryMonth, rbEveryHour};
#else
    return {rdoEveryday, rdoEveryWeek, rdoEveryMonth};
#endif
}

// Release 9 adds the hourly panel as the fourth entry.
std::vector<TPanel*> TfrmBaseOpt::CyclePanels() const {
#if KWT_RELEASE >= 9
    return {pnDay, pnWeek, pnMonth, pnEveryHour};
#else
    return {pnDay, pnWeek, pnMonth};
#endif
}

void TfrmBaseOpt::ChooseCycle(TPanel* shown, const char* cycleFields) {
    // Only the chosen panel is visible; the others are hidden.
    for (TPanel* panel : CyclePanels()) panel->SetVisible(panel == shown);
    // The day, week and month panels share one place and overlap, so only the visible one is seen.
    for (TPanel* panel : {pnDay, pnWeek, pnMonth}) panel->SetBounds(110, 13, panel->Width(), panel->Height());
#if KWT_RELEASE >= 9
    pnEveryHour->SetBounds(103, 70, pnEveryHour->Width(), pnEveryHour->Height());
#endif
    // The chosen list replaces the previous cycle fields, and the required fields are declared
    // again at once.
    CycleFields = cycleFields;
    RedeclarePeriodicFields();
}

void TfrmBaseOpt::rdoEverydayClick(TObject*) { ChooseCycle(pnDay, "meDay,meStartDate"); }
void TfrmBaseOpt::rdoEveryWeekClick(TObject*) { ChooseCycle(pnWeek, "meWeek,meStartDate"); }
void TfrmBaseOpt::rdoEveryMonthClick(TObject*) { ChooseCycle(pnMonth, "meMonth_M1,meMonth_D,meStartDate"); }

void TfrmBaseOpt::rdomonth_1Click(TObject*) {
    // Both month variants keep pnMonth visible; they change only which fields are required.
    CycleFields = "meMonth_M1,meMonth_D,meStartDate";
    RedeclarePeriodicFields();
}

void TfrmBaseOpt::rdomonth_2Click(TObject*) {
    CycleFields = "meMonth_M2,meStartDate";
    RedeclarePeriodicFields();
}

void TfrmBaseOpt::ChooseRange(const char* rangeFields) {
    RangeFields = rangeFields;
    RedeclarePeriodicFields();
}

// No end requires no field, N runs requires meCycleRang_2, and an end date requires meEndDate.
void TfrmBaseOpt::rbCycleRang_1Click(TObject*) { ChooseRange(""); }
void TfrmBaseOpt::rbCycleRang_2Click(TObject*) { ChooseRange("meCycleRang_2"); }
void TfrmBaseOpt::rbCycleRang_3Click(TObject*) { ChooseRange("meEndDate"); }
// Typing a count or an end date selects the range choice it belongs to.
void TfrmBaseOpt::meCycleRang_2Change(TObject*) { rbCycleRang_2->SetChecked(true); }
void TfrmBaseOpt::meEndDateChange(TObject*) { rbCycleRang_3->SetChecked(true); }

void TfrmBaseOpt::BuildCycle() {
    // Cycle is rebuilt as a new two-entry array [kind, detail] on every call. With no choice
    // checked, both entries stay empty.
    Cycle = Variant::Array(0, 1);
    try {
        if (rdoEveryday->Checked()) {
            // The cycle kinds are 0 daily, 1 weekly, 2 monthly and HourlyCycleKind. For example,
            // every 2 days gives [0, "2"].
            Cycle[0] = Variant(0);
            Cycle[1] = Variant(meDay->Text());
        } else if (rdoEveryWeek->Checked()) {
            Cycle[0] = Variant(1);
            // The weekly detail is [week count text, cboDayofWeek item index].
            Cycle[1] = Variant::ArrayOf({Variant(meWeek->Text()), Variant(cboDayofWeek->ItemIndex())});
        } else if (rdoEveryMonth->Checked()) {
            Cycle[0] = Variant(2);
            // The monthly detail starts with the variant: 0 followed by the month count and the
            // day, or 1 followed by the month count and the two combo indexes.
            Cycle[1] = rdomonth_1->Checked()
                           ? Variant::ArrayOf({Variant(0), Variant(meMonth_M1->Text()), Variant(meMonth_D->Text())})
                           : Variant::ArrayOf({Variant(1), Variant(meMonth_M2->Text()),
                                               Variant(cbo1Month_M2->ItemIndex()), Variant(cbo2Month_M2->ItemIndex())});
        }
#if KWT_RELEASE >= 9
        else if (rbEveryHour->Checked()) {
            Cycle[0] = Variant(HourlyCycleKind);
            // The hours are a real number, for example "1.5" gives 1.5. Unreadable text throws
            // after the kind is already set, and the error is recorded.
            Cycle[1] = Variant(StrToFloat(Trim(edEveryHour->Text())));
        }
#endif
    } catch (const Exception& e) {
        RecordError(e.what());
    }
}

// ---------------------------------------------------------------- field checks on exit

void TfrmBaseOpt::meCountExit(TObject* sender) {
    auto* edit = dynamic_cast<TCustomEdit*>(sender);
    // Zero, blank or unreadable counts become "1"; other values, negatives included, stay as they
    // are.
    if (edit && IntegerOrZero(edit->Text()) == 0) edit->SetText("1");
}

void TfrmBaseOpt::meMonth_DExit(TObject*) {
    // Only 0 and values of 32 or more change: "0" becomes "1" and "45" becomes "31".
    const int day = IntegerOrZero(meMonth_D->Text());
    if (day == 0) meMonth_D->SetText("1");
    if (day >= 32) meMonth_D->SetText("31");
}

// Same rule as seDayExit.
void TfrmBaseOpt::sePeriodHourExit(TObject* sender) { seDayExit(sender); }

void TfrmBaseOpt::seDayExit(TObject* sender) {
    auto* edit = dynamic_cast<TCustomEdit*>(sender);
    // Blank or unreadable text becomes "0", so the field always holds a number.
    if (edit && IntegerOrZero(edit->Text()) == 0) edit->SetText("0");
}

void TfrmBaseOpt::meEndDateExit(TObject*) {
    // The flag is cleared on every exit and set again only when the end date fails the check.
    CheckFailed = false;
    if (!rbCycleRang_3->Checked()) return;
    // Compared as storage dates: the shown texts do not sort as dates in the
    // month-first and day-first styles.
    const std::string start = DisplayToStorage(meStartDate->Text()), end = DisplayToStorage(meEndDate->Text());
    // With either date empty there is nothing to check, and an end equal to the start passes.
    if (start.empty() || end.empty() || end >= start) return;
    // The catalog message is built from the two captions involved.
    ShowCatalogMessages("E;100082;" + rbCycleRang_3->Caption() + ";" + lblPeriod11->Caption());
    if (meEndDate->CanFocus()) meEndDate->SetFocus();
    // Set after the focus came back, whose exit checks clear it.
    CheckFailed = true;
}

// ---------------------------------------------------------------- rule editor

void TfrmBaseOpt::cboconditionChange(TObject*) {
    try {
        // A failure to load the rule is recorded, and the editor's state is still stored below.
        RuleEditor().LoadSelected();
    } catch (const Exception& e) {
        RecordError(e.what());
    }
    // The selected condition's rule is stored back into DateRules as the editor now shows it.
    StoreDateRule();
}

void TfrmBaseOpt::spChangeDate_BClick(TObject*) {
    // A rule is stored only when the editor reports that the click changed something; the same
    // holds for the handlers below.
    if (RuleEditor().BoxClicked(RuleEditor().Begin())) StoreDateRule();
}

void TfrmBaseOpt::spChangeDate_EClick(TObject*) {
    if (RuleEditor().BoxClicked(RuleEditor().End())) StoreDateRule();
}

void TfrmBaseOpt::edChangeDateClick(TObject*) {
    if (RuleEditor().BoxClicked(RuleEditor().Single())) StoreDateRule();
}

void TfrmBaseOpt::cboDay2Change(TObject*) {
    if (RuleEditor().ModeChanged(RuleEditor().Single())) StoreDateRule();
}

void TfrmBaseOpt::cboDay_B2Change(TObject*) {
    if (RuleEditor().ModeChanged(RuleEditor().Begin())) StoreDateRule();
}

void TfrmBaseOpt::cboDay_E2Change(TObject*) {
    if (RuleEditor().ModeChanged(RuleEditor().End())) StoreDateRule();
}

void TfrmBaseOpt::seDay1Change(TObject*) {
    if (RuleEditor().ValueChanged()) StoreDateRule();
}

void TfrmBaseOpt::seDay_B1Change(TObject*) {
    if (RuleEditor().ValueChanged()) StoreDateRule();
}

// Entering a day spin marks the rule as being edited; PreparePeriodicPage clears the mark.
void TfrmBaseOpt::seDay1Enter(TObject*) { RuleEditing = true; }
void TfrmBaseOpt::seDay_B1Enter(TObject*) { RuleEditing = true; }

// The rule goes to the DateRules entry of the condition selected in cbocondition.
void TfrmBaseOpt::StoreDateRule() { RuleEditor().Store(); }

// ---------------------------------------------------------------- preview of the next runs

void TfrmBaseOpt::btnPreviewClick(TObject*) {
    // The preview lists at most ten runs, counted from now.
    constexpr int PreviewRuns = 10;
    // The cycle is rebuilt first, because ScheduleArray uses Cycle as it is.
    BuildCycle();
    const int own = ConditionCount - ReservedCount;
    // Both arrays run from 1 to ConditionCount, with at least one slot; only the form's own
    // conditions are filled.
    Variant captions = Variant::Array(1, std::max(ConditionCount, 1));
    Variant values = Variant::Array(1, std::max(ConditionCount, 1));
    FillConditionCaptions(captions, own);
    FillConditionValues(values, own);
    const Variant rules = DateRuleArray(captions);
    const std::vector<TPlannedRun> runs = NextRuns(ScheduleArray(), rules, values, PreviewRuns, Now());

    std::vector<std::string> headers = {ResourceString("TfrmBaseOpt", "sRunAt", DesignText("运行时间"))};
    std::vector<int> positions;
    // Entry 0 holds the rule count. Each rule's last field is the captions position that
    // DateRuleArray appended, and that position gives the column's caption.
    for (int i = 1; i <= rules[0].toInt(); ++i) {
        const int position = StrToIntDef(RuleFields(VarToStr(rules[i])).back(), 0);
        positions.push_back(position);
        headers.push_back(VarToStr(captions[position][captions[position].low()]));
    }
    const auto shown = [this](const Variant& value) {
        // A plain value is shown as one date. An array of at least three entries is shown as
        // "begin ~ end" from its second and third entries, and is blank when both are empty.
        if (!value.isArray() || value.high() < value.low() + 2) return StorageToDisplay(VarToStr(value));
        const std::string begin = VarToStr(value[value.low() + 1]), end = VarToStr(value[value.low() + 2]);
        return begin.empty() && end.empty() ? std::string() : StorageToDisplay(begin) + " ~ " + StorageToDisplay(end);
    };
    std::vector<std::vector<std::string>> rows;
    for (const TPlannedRun& run : runs) {
        std::vector<std::string>& row = rows.emplace_back();
        // The first column is the run's start date in display style followed by the time.
        row.push_back(FormatDateByStyle(DateStyle(), DateSeparator(), run.Start) + FormatDateTime(" hh:nn", run.Start));
        for (int position : positions)
            row.push_back(run.Values.isArray() ? shown(run.Values[position])
                                               : ResourceString("TfrmBaseOpt", "sNoValue", DesignText("无法算出")));
    }
    std::string note;
    // Without runs the note asks the user to check the start date and the cycle. With fewer than
    // ten, the range ended early, for example 3 runs fill %d with 3.
    if (runs.empty())
        note = ResourceString("TfrmBaseOpt", "sNoRuns", DesignText("算不出运行日期：请检查开始日期与循环模式。"));
    else if (static_cast<int>(runs.size()) < PreviewRuns)
        note = Format(ResourceString("TfrmBaseOpt", "sRangeEnds", DesignText("循环范围在第 %d 次运行后结束。")),
                      {Variant(static_cast<int>(runs.size()))});
    auto* preview = CreateForm<TfrmRunPreview>(this);
    // The preview form is freed on every way out of this method, including an exception from
    // ShowModal.
    ScopeExit freePreview([preview] { preview->Free(); });
    preview->ShowRuns(headers, rows, note);
    preview->ShowModal();
}

// ---------------------------------------------------------------- the job's periodic part

Variant TfrmBaseOpt::ScheduleArray() {
    char runTime[8];
    // The run time is "HH:MM"; % 100 keeps each part to two digits so it fits the buffer, for
    // example 7 and 5 give "07:05".
    std::snprintf(runTime, sizeof runTime, "%.2d:%.2d", sePeriodHour->Value() % 100, sePeriodMin->Value() % 100);
    const Variant start(DisplayToStorage(meStartDate->Text()));
    Variant range;
    // The range is [start, 0] for no end, [start, 1, count text] for N runs, or [start, 2, end
    // date in storage form].
    if (rbCycleRang_2->Checked())
        range = Variant::ArrayOf({start, Variant(1), Variant(meCycleRang_2->Text())});
    else if (rbCycleRang_3->Checked())
        range = Variant::ArrayOf({start, Variant(2), Variant(DisplayToStorage(meEndDate->Text()))});
    else
        range = Variant::ArrayOf({start, Variant(0)});
    // Cycle is used as last built, so BuildCycle must run before this.
    return Variant::ArrayOf({Variant("Y"), Variant(std::string(runTime)), Cycle, range});
}

// The result is [count, rule 1, …], with each rule followed by RuleSeparator and its captions
// position.
Variant TfrmBaseOpt::DateRuleArray(const Variant& captions) {
    // A component named at several captions positions has one rule per
    // position; each rule takes the next of those positions in turn.
    std::vector<Variant> rules;
    std::map<std::string, int> taken;
    for (int i = 0; i < DateRules->Count(); ++i) {
        const std::string rule = DateRules->Strings(i);
        // The second field of a rule is the component name it belongs to.
        const std::string name = GetDelimitedField(rule, RuleSeparator, 2);
        // skip is the number of rules already placed for this name. For example, two rules for a
        // name found at positions 3 and 5 get 3 and then 5.
        int skip = taken[name]++;
        for (int j = captions.low(); j <= captions.high(); ++j) {
            // A rule whose name matches no remaining position is dropped.
            if (CaptionName(captions, j) != name || skip-- > 0) continue;
            rules.emplace_back(rule + RuleSeparator + std::to_string(j));
            break;
        }
    }
    // The array's bounds are 0 to n, with entry 0 holding the count.
    Variant array = Variant::Array(0, static_cast<int>(rules.size()));
    array[0] = Variant(static_cast<int>(rules.size()));
    for (size_t i = 0; i < rules.size(); ++i) array[static_cast<int>(i) + 1] = rules[i];
    return array;
}

bool TfrmBaseOpt::CollectParameters() {
    // The base array is built first; outside periodic mode it is sent unchanged.
    if (!TfrmBaseGene::CollectParameters()) return false;
    if (!PeriodicMode()) return true;
    try {
        const Variant schedule = ScheduleArray();
        // JobParams[1] holds the condition captions and JobParams[2] the values; the values are
        // moved to the first run day by the date rules.
        const Variant rules = DateRuleArray(JobParams[1]);
        const Variant moved = ApplyDynamicDates(Variant::ArrayOf(1, {JobParams[2], schedule, rules}), FirstRunDay);
        // A values array that cannot be moved is not sent in place of the
        // conditions: the job would run without them.
        if (!moved.isArray()) throw EConvertError("the date rules cannot be applied to the condition values");
        // The job becomes five entries: the first two unchanged, then the moved values, the
        // schedule and the rules.
        JobParams = Variant::ArrayOf({JobParams[0], JobParams[1], moved, schedule, rules});
        return true;
    } catch (const Exception& e) {
        RecordError(e.what());
        // Any failure is recorded and stops the submission.
        return false;
    }
}

#if KWT_RELEASE >= 9

// ---------------------------------------------------------------- every N hours

void TfrmBaseOpt::rbEveryHourClick(TObject*) { ChooseCycle(pnEveryHour, "edEveryHour,meStartDate"); }

void TfrmBaseOpt::edEveryHourExit(TObject*) {
    double hours = 0;
    // Unreadable text or zero becomes "1"; other values, negatives included, stay as they are.
    if (!TryStrToFloat(Trim(edEveryHour->Text()), hours) || hours == 0) edEveryHour->SetText("1");
}

void TfrmBaseOpt::edEveryHourKeyPress(TObject*, char& key) {
    const std::string text = edEveryHour->Text();
    // The text checked is the text before this key. Digits and backspace always pass.
    if ((key >= '0' && key <= '9') || key == '\b') return;
    // One point is allowed, and only after at least one character: "12" then "." passes, "1.5"
    // then "." does not.
    if (key == '.' && !text.empty() && text.find('.') == std::string::npos) return;
    // Setting the key to 0 drops any other keystroke.
    key = 0;
}

#endif

}  // namespace kw
