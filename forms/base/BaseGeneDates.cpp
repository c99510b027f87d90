// TfrmBaseGene: date fields in the company's date style — their masks and
// blank texts, the conversion between shown and stored dates, and the
// checks on entering and leaving a date field.
#include <cstdio>

#include "controls/SelectPnl.h"
#include "forms/base/BaseGene.h"
#include "forms/base/FieldLists.h"
#include "platform/core/CodePage.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Mask.h"
#include "services/LibStrs.h"
#include "services/PropAccess.h"

namespace kw {

namespace {

// Digits of the year part of a mask: four for the Gregorian styles, two and
// three for the styles counted from 1912.
int YearDigits(int style) {
    // Styles 1 to 5 give the year 4, 4, 4, 2 and 3 digits; any other style gives 0, so masks and
    // blank texts then have no year part at all.
    switch (style) {
        case 1:
        case 2:
        case 3: return 4;
        case 4: return 2;
        case 5: return 3;
        default: return 0;
    }
}

bool MonthFirst(int style) { return style == 2 || style == 3; }

// The parts of a shown date between its separators as numbers, each -1
// when it is not one.
std::vector<int> DateParts(const std::string& text, const std::string& separator) {
    // Each separated field becomes one entry. For example, "2024/05/01" with "/" gives [2024, 5,
    // 1], and "2024/ab/01" gives [2024, -1, 1]. The do-while makes an empty rest still yield one
    // entry.
    std::vector<int> parts;
    std::string rest = text;
    do {
        parts.push_back(StrToIntDef(Trim(SplitFirstField(rest, separator)), -1));
    } while (!rest.empty());
    return parts;
}

// Selection panels get the date type of the company style; an unknown style gives dt_NoneCare.
TDateType PanelDateType(int style) {
    switch (style) {
        case 1: return dt_YYYYMMDD;
        case 2: return dt_MMDDYYYY;
        case 3: return dt_DDMMYYYY;
        case 4: return dt_YYMMDD;
        case 5: return dt_YYYMMDD;
        default: return dt_NoneCare;
    }
}

}  // namespace

// ---------------------------------------------------------------- Masks and conversions

std::string TfrmBaseGene::DateMask() {
    // Style 1 with "/" gives "9999/99/99;1; ", and style 2 gives "99/99/9999;1; ". The mask ends
    // in the same ";1; " suffix for every style.
    const int style = DateStyle();
    const std::string year(YearDigits(style), '9'), s = DateSeparator();
    return (MonthFirst(style) ? "99" + s + "99" + s + year : year + s + "99" + s + "99") + ";1; ";
}

std::string TfrmBaseGene::YearMonthMask() {
    const int style = DateStyle();
    const std::string year(YearDigits(style), '9'), s = DateSeparator();
    return (MonthFirst(style) ? "99" + s + year : year + s + "99") + ";1; ";
}

// The blank text matches the mask's layout with spaces for digits, e.g. style 2 with "/" gives "
// /  /    ". DisplayToStorage compares trimmed texts with its trimmed form "/  /".
std::string TfrmBaseGene::BlankDate() {
    const int style = DateStyle();
    const std::string year(YearDigits(style), ' '), s = DateSeparator();
    return MonthFirst(style) ? "  " + s + "  " + s + year : year + s + "  " + s + "  ";
}

std::string TfrmBaseGene::BlankYearMonth() {
    const int style = DateStyle();
    const std::string year(YearDigits(style), ' '), s = DateSeparator();
    return MonthFirst(style) ? "  " + s + year : year + s + "  ";
}

std::string TfrmBaseGene::DisplayToStorage(const std::string& text) {
    const std::string trimmed = Trim(text);
    // Both an empty edit and one showing only the mask's separators count as blank and store "".
    if (trimmed.empty() || trimmed == Trim(BlankDate())) return {};
    const std::vector<int> parts = DateParts(trimmed, DateSeparator());
    // A wrong part count or a non-number part returns the text unchanged, so the caller's validity
    // check sees it as it stands. A zero part passes here and is left to that check.
    if (parts.size() != 3 || parts[0] < 0 || parts[1] < 0 || parts[2] < 0) return text;
    int year = 0, month = 0, day = 0;
    // For example, style 3 "05/06/2024" gives year 2024, month 6, day 5, so "20240605". Style 4
    // "113/05/01" gives 113 + 1911 = 2024, so "20240501". An unknown style stores "" as if blank.
    switch (DateStyle()) {
        case 1: year = parts[0], month = parts[1], day = parts[2]; break;
        case 2: year = parts[2], month = parts[0], day = parts[1]; break;
        case 3: year = parts[2], month = parts[1], day = parts[0]; break;
        case 4:
        case 5: year = parts[0] + 1911, month = parts[1], day = parts[2]; break;
        default: return {};
    }
    char storage[40];
    // Always eight digits: a year below 1000 keeps its leading zeros.
    std::snprintf(storage, sizeof storage, "%.4d%.2d%.2d", year, month, day);
    return storage;
}

std::string TfrmBaseGene::YearMonthToStorage(const std::string& text) {
    const std::string trimmed = Trim(text);
    if (trimmed.empty() || trimmed == Trim(BlankYearMonth())) return {};
    const std::vector<int> parts = DateParts(trimmed, DateSeparator());
    // Unlike full dates, a zero year or month is rejected here.
    if (parts.size() != 2 || parts[0] <= 0 || parts[1] <= 0) return text;
    int year = 0, month = 0;
    // For example, style 5 "113/05" gives 2024 and 5, so "202405". Styles 2 and 3 both put the
    // month first.
    switch (DateStyle()) {
        case 1: year = parts[0], month = parts[1]; break;
        case 2:
        case 3: year = parts[1], month = parts[0]; break;
        case 4:
        case 5: year = parts[0] + 1911, month = parts[1]; break;
        default: return {};
    }
    char storage[30];
    // Always six digits: a year below 1000 keeps its leading zeros.
    std::snprintf(storage, sizeof storage, "%.4d%.2d", year, month);
    return storage;
}

std::string TfrmBaseGene::StorageToDisplay(const std::string& dayText) {
    return FormatDateByStyle(DateStyle(), DateSeparator(), DateFromYMDText(dayText));
}

std::string TfrmBaseGene::YearMonthStorageToDisplay(const std::string& yearMonthText) {
    // A stored year-month is given day "01" so that it can be read as a full date.
    return FormatYearMonthByStyle(DateStyle(), DateSeparator(), DateFromYMDText(yearMonthText + "01"));
}

// ---------------------------------------------------------------- Date fields

void TfrmBaseGene::SetDateFields(const std::string& list) {
    // An unchanged list does nothing, which keeps fields from being hooked twice.
    std::string fields = Trim(list);
    if (fields == DateFields) return;
    if (!DateFields.empty()) {
        // Unhooking first puts the fields' own handlers back, so the hook below saves those rather
        // than the form's handlers. A new list that names edPrintDate replaces the old one
        // entirely; otherwise the old names are appended after the new ones.
        UnhookDateFields(DateFields);
        // A layer's own fields come first, the earlier ones after them (each
        // once: a field named again would be hooked twice).
        if (fields.find("edPrintDate") == std::string::npos)
            for (const std::string& name : FieldListNames(DateFields))
                if (!InFieldList(fields, name)) fields += "," + name;
    }
    DateFields = fields;
    HookDateFields(DateFields);
}

void TfrmBaseGene::HookDateFields(const std::string& list) {
    // Names not found on the form, and components without the event, are skipped. emplace keeps
    // the first handler saved under a key. Selection panels are also switched to date values in
    // the company's separator and style.
    for (const std::string& name : FieldListNames(list)) {
        TComponent* component = FindComponent(name);
        if (!component) continue;
        for (const auto& [event, handler] : {std::pair{"OnEnter", &OnDateFieldEnter}, {"OnExit", &OnDateFieldExit}}) {
            if (!component->ClassInfo().FindProp(event)) continue;
            const TMethod current = GetEventProperty(*component, event);
            if (current.Assigned()) savedDateHandlers_.emplace(name + "." + event, current);
            SetEventProperty(*component, event, handler->Method());
        }
        if (auto* panel = dynamic_cast<TSelectPanel*>(component)) {
            panel->SetValueType(vt_Date);
            panel->SetDateSign(DateSeparator());
            panel->SetDateType(PanelDateType(DateStyle()));
        }
    }
}

void TfrmBaseGene::UnhookDateFields(const std::string& list) {
    // Each event gets back its saved handler, or is cleared when none was saved. The entry is
    // dropped so that a later hook saves afresh.
    for (const std::string& name : FieldListNames(list)) {
        TComponent* component = FindComponent(name);
        if (!component) continue;
        for (const char* event : {"OnEnter", "OnExit"}) {
            if (!component->ClassInfo().FindProp(event)) continue;
            const auto saved = savedDateHandlers_.find(name + "." + event);
            SetEventProperty(*component, event, saved != savedDateHandlers_.end() ? saved->second : TMethod{});
            if (saved != savedDateHandlers_.end()) savedDateHandlers_.erase(saved);
        }
    }
}

void TfrmBaseGene::DateFieldEnter(TObject* sender) {
    // Entering a date field starts a new check cycle, so a failure left from an earlier exit does
    // not block this field's own handler.
    CheckFailed = false;
    if (auto* control = dynamic_cast<TWinControl*>(sender)) DateFieldRoutine(control, true);
}

void TfrmBaseGene::DateFieldExit(TObject* sender) {
    if (LeavingThroughCancel()) return;
    if (auto* control = dynamic_cast<TWinControl*>(sender)) DateFieldRoutine(control, false);
}

void TfrmBaseGene::DateFieldRoutine(TWinControl* control, bool entering) {
    // The date list is consulted before the year-month list, so a name in both is checked as a
    // date. A control in neither list gets no check and only its own handler.
    if (InFieldList(DateFields, control->Name()))
        CheckFailed = CheckFailed || !CheckDateField(control, entering);
    else if (InFieldList(YearMonthFields, control->Name()))
        CheckFailed = CheckFailed || !CheckYearMonthField(control, entering);
    // CheckFailed is only ever set here, never cleared. Once a check fails, the field's own
    // OnEnter/OnExit is not called until the next DateFieldEnter.
    if (CheckFailed) return;
    const auto saved = savedDateHandlers_.find(control->Name() + (entering ? ".OnEnter" : ".OnExit"));
    if (saved == savedDateHandlers_.end()) return;
    TNotifyEvent handler;
    handler.SetMethod(saved->second);
    handler(control);
}

bool TfrmBaseGene::CheckDateField(TWinControl* control, bool entering) {
    return CheckDateEdits(control, entering, false);
}

bool TfrmBaseGene::CheckYearMonthField(TWinControl* control, bool entering) {
    return CheckDateEdits(control, entering, true);
}

void TfrmBaseGene::SetDateMask(TComponent* control, bool yearMonth) {
    const std::string mask = yearMonth ? YearMonthMask() : DateMask();
    // A panel or masked edit gets the mask. A plain edit cannot take one, so it is given the blank
    // text to show the layout.
    if (auto* panel = dynamic_cast<TSelectPanel*>(control))
        panel->SetEditMask(mask);
    else if (auto* masked = dynamic_cast<TCustomMaskEdit*>(control))
        masked->SetEditMask(mask);
    else if (auto* edit = dynamic_cast<TCustomEdit*>(control))
        edit->SetText(yearMonth ? BlankYearMonth() : BlankDate());
}

bool TfrmBaseGene::CheckDateEdits(TWinControl* control, bool entering, bool yearMonth) {
    auto* panel = dynamic_cast<TSelectPanel*>(control);
    auto* edit = dynamic_cast<TCustomEdit*>(control);
    // Any other kind of control shows the parameter error with the three accepted classes and
    // fails.
    if (!panel && !edit) {
        std::string text;
        GetResourceString("TfrmBaseGene", yearMonth ? "sYMPramError" : "sDatePramError", text, true,
                          DesignText(yearMonth ? "判断年月的函数第一个参数错误, 只能传下列三种物件:"
                                               : "判断日期的函数第一个参数错误, 只能传下列三种物件:"));
        ShowMessage(text + "\r" + "TSelectPanel, TMaskedit, TEdit");
        return false;
    }
    // Entering only sets the mask or blank text and never fails.
    if (entering) {
        SetDateMask(control, yearMonth);
        return true;
    }
    // A panel checks both its begin and end edits; missing edits are skipped.
    const std::vector<TCustomEdit*> edits =
        panel ? std::vector<TCustomEdit*>{panel->BeginEdit(), panel->EndEdit()} : std::vector<TCustomEdit*>{edit};
    TCustomEdit* failed = nullptr;
    for (TCustomEdit* edit : edits) {
        if (!edit) continue;
        const std::string text = Trim(edit->Text());
        std::string storage;
        // For a year-month, a text that trims to just the separator is blank. A non-empty storage
        // gets day "01" so that the same date validity check applies. An empty storage (blank)
        // passes.
        if (!yearMonth)
            storage = DisplayToStorage(edit->Text());
        else if (text != DateSeparator() && !(storage = YearMonthToStorage(text)).empty())
            storage += "01";
        // Only the first bad edit is kept, so the message shows once and the focus goes there.
        if (!storage.empty() && !IsValidDateText(storage)) {
            failed = edit;
            break;
        }
    }
    if (!failed) return true;
    ShowCatalogMessages("E;000005");
    if (failed->CanFocus()) failed->SetFocus();
    return false;
}

}  // namespace kw
