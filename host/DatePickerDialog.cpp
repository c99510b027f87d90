/*
 * Runs a modal date dialog whose edit holds the date as year/month/day, with the years optionally
 * reduced by RepublicOffset, and whose five step buttons rewrite that edit. The edit text is the
 * dialog's only date state: MoveBy parses it, steps it and writes it back through ShowDate,
 * falling back to today when it does not parse. OK checks the text through PickedDate and keeps
 * the dialog open on a bad date. PickDay reads PickedDate after OK and frees the dialog on every
 * path. TakeDay lets a script show a day and press OK.
 */
#include "host/DatePickerDialog.h"

#include <cmath>
#include <cstdio>

#include "platform/core/ScopeGuard.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/core/CodePage.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/InputSim.h"
#include "platform/ui/StdCtrls.h"
#include "platform/core/SysUtils.h"

namespace kw {

KW_BEGIN_CLASS(TfrmShellInputDay, TForm)
KW_END_CLASS(TfrmShellInputDay)

namespace {

constexpr int RepublicOffset = 1911;
constexpr int Margin = 8, ButtonWidth = 40, ButtonHeight = 25, WideButton = 75;

TButton* AddButton(TForm* form, const char* name, const char* captionUtf8, int left, int top, int width) {
    auto* button = new TButton(form);
    button->SetName(name);
    button->SetText(DesignText(captionUtf8));
    button->SetBounds(left, top, width, ButtonHeight);
    button->SetParent(form);
    return button;
}

// Year, month and day of a displayed date: "y/m/d" (also "-" or "."), or
// eight digits "YYYYMMDD".
bool ParseDisplayed(const std::string& text, bool republicYears, double& date) {
    const std::string t = Trim(text);
    int y = 0, m = 0, d = 0;
    char s1 = 0, s2 = 0;
    int used = 0;
    // Eight digits are read as "YYYYMMDD" without adding RepublicOffset, so "20240502" is a
    // Gregorian date even when the edit shows reduced years.
    if (t.size() == 8 && t.find_first_not_of("0123456789") == std::string::npos) return DayTextToDate(t, date);
    // The %n count must equal the text length, so trailing text as in "2024/5/2x" fails. Both
    // separators must be the same character, so "2024/5-2" is refused.
    if (std::sscanf(t.c_str(), "%d%c%d%c%d%n", &y, &s1, &m, &s2, &d, &used) != 5 ||
        used != static_cast<int>(t.size()) || s1 != s2 || (s1 != '/' && s1 != '-' && s1 != '.'))
        return false;
    // With reduced years, "113/05/02" gives 113 + 1911 = 2024 before encoding.
    if (republicYears) y += RepublicOffset;
    return TryEncodeDate(y, m, d, date);
}

}  // namespace

bool DayTextToDate(const std::string& day, double& date) {
    if (day.size() != 8 || day.find_first_not_of("0123456789") != std::string::npos) return false;
    return TryEncodeDate(std::stoi(day.substr(0, 4)), std::stoi(day.substr(4, 2)), std::stoi(day.substr(6, 2)), date);
}

TfrmShellInputDay::TfrmShellInputDay(TComponent* owner, const std::string& initial, bool republicYears)
    : TForm(owner), republicYears_(republicYears) {
    SetName("frmShellInputDay");
    Font()->SetCharset(GB2312_CHARSET);  // texts are design texts (code page 936)
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetText(DesignText("日期快手"));

    edit_ = new TEdit(this);
    edit_->SetName("edDate");
    edit_->SetBounds(Margin, Margin, 5 * ButtonWidth + 4 * Margin, 21);
    edit_->SetParent(this);

    // The button row starts one margin below the 21-pixel edit, at 8 + 21 + 8 = 37.
    const int row = Margin + 21 + Margin;
    int left = Margin;
    struct Step {
        const char* name;
        const char* caption;
        int days, months;
    };
    const Step steps[] = {{"btnPrevMonth", "<<", 0, -1},
                          {"btnPrevDay", "<", -1, 0},
                          {"btnToday", "今天", 0, 0},
                          {"btnNextDay", ">", 1, 0},
                          {"btnNextMonth", ">>", 0, 1}};
    for (const Step& step : steps) {
        auto* button = AddButton(this, step.name, step.caption, left, row, ButtonWidth);
        // Only the middle step has both deltas zero, and it shows today instead of moving the
        // date.
        if (step.days == 0 && step.months == 0)
            button->OnClick = [this](TObject*) { ShowDate(Date()); };
        else
            button->OnClick = [this, step](TObject*) { MoveBy(step.days, step.months); };
        left += ButtonWidth + Margin;
    }
    // After the loop, left is 8 + 5 × (40 + 8) = 248. This is the right edge from which OK and
    // Cancel are placed, and it is also the form width.
    const int width = left;
    const int bottom = row + ButtonHeight + Margin;
    // OK sits at 248 − 2 × 83 = 82 and Cancel at 248 − 75 − 8 = 165, so Cancel ends at 240, one
    // margin inside the form.
    auto* ok = AddButton(this, "btnOk", "确定", width - 2 * (WideButton + Margin), bottom, WideButton);
    ok->SetModalResult(mrOk);
    ok->SetDefault(true);
    ok->OnClick = [this](TObject*) { OkClick(); };
    auto* cancel = AddButton(this, "btnCancel", "取消", width - WideButton - Margin, bottom, WideButton);
    cancel->SetModalResult(mrCancel);
    cancel->SetCancel(true);
    SetBounds(0, 0, width, bottom + ButtonHeight + Margin);

    double date = 0;
    // An initial text that is no valid "YYYYMMDD" date shows today instead.
    ShowDate(DayTextToDate(initial, date) ? date : Date());
    SetActiveControl(edit_);
}

void TfrmShellInputDay::ShowDate(double date) {
    int y = 0, m = 0, d = 0;
    DecodeDate(date, y, m, d);
    char text[32];
    std::snprintf(text, sizeof text, "%d/%02d/%02d", republicYears_ ? y - RepublicOffset : y, m, d);
    edit_->SetText(text);
}

void TfrmShellInputDay::MoveBy(int days, int months) {
    double date = 0;
    if (!ParseDisplayed(edit_->Text(), republicYears_, date)) date = Date();
    // A month step goes through IncMonth. A day step adds whole days to the serial date.
    ShowDate(months ? IncMonth(date, months) : date + days);
}

void TfrmShellInputDay::OkClick() {
    // On a bad date the form's modal result is reset to mrNone, so the dialog stays open and focus
    // returns to the edit.
    if (!PickedDate().empty()) return;
    SetModalResult(mrNone);
    MessageDlg(DesignText("日期不正确!"), mtError, MsgDlgButtons({mbOK}));
    edit_->SetFocus();
}

std::string TfrmShellInputDay::PickedDate() const {
    double date = 0;
    // Dates before 1 January 1753 count as invalid. The floor drops any time-of-day fraction
    // before formatting.
    if (!ParseDisplayed(edit_->Text(), republicYears_, date) || date < EncodeDate(1753, 1, 1)) return "";
    return FormatDateTime("yyyymmdd", std::floor(date));
}

bool TfrmShellInputDay::TakeDay(const std::string& day) {
    double date = 0;
    if (!DayTextToDate(day, date)) return false;
    ShowDate(date);
    // The click runs OkClick, so a valid day before 1753 still shows the error and leaves the
    // dialog open.
    return ClickControl(*Find<TControl>("btnOk"));
}

std::string PickDay(const std::string& initial, bool republicYears) {
    auto* dialog = new TfrmShellInputDay(Application(), initial, republicYears);
    std::string picked;
    // The guard frees the dialog even when ShowModal or PickedDate throws. PickedDate is read
    // before the dialog is freed.
    ScopeExit freeDialog([dialog] { dialog->Free(); });
    if (dialog->ShowModal() == mrOk) picked = dialog->PickedDate();
    return picked;
}

}  // namespace kw
