/*
 * Reads and writes date rule texts and keeps the editor rows in step with the selected condition's
 * rule. The free functions split a rule at the separator, turn a row into its five-field part,
 * load a part back into a row and enable a row's controls from its box and mode. TDateRuleEditor
 * pairs the combo box's item index with the same index in the rule list: LoadSelected fills the
 * rows with loading_ set, so BoxClicked, ModeChanged and ValueChanged ask for no store meanwhile,
 * and Store rebuilds the selected rule from the rows. The editing flag is the form's own, held by
 * reference.
 */
#include "forms/options/DateRuleEditor.h"

#include "controls/KwSpin.h"
#include "platform/core/Exception.h"
#include "platform/core/ScopeGuard.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "services/LibStrs.h"

namespace kw {

namespace {

const std::string Separator(1, RuleFieldSeparator);
constexpr int AddDaysMode = 0;

// Blank or non-numeric text gives index 0.
int IndexField(const std::string& text) { return StrToIntDef(Trim(text), 0); }

}  // namespace

// Adjacent separators give an empty field and an empty rule gives one empty field, so the result
// always has at least one entry.
std::vector<std::string> RuleFields(const std::string& rule) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t end = rule.find(RuleFieldSeparator, start);
        fields.push_back(rule.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return fields;
        start = end + 1;
    }
}

std::string JoinRuleFields(const std::vector<std::string>& fields) {
    std::string rule;
    for (size_t i = 0; i < fields.size(); ++i) rule += (i ? Separator : "") + fields[i];
    return rule;
}

std::vector<std::string> RulePartOf(const TRuleEditorRow& row) {
    return {row.Moves->Checked() ? "Y" : "N", Trim(row.Count->Text()), std::to_string(row.Unit->ItemIndex()),
            std::to_string(row.Mode->ItemIndex()), Trim(row.Days->Text())};
}

// Fields past the end read as empty, so a short rule loads count and days "0" and both indexes 0.
// A range rule's begin part starts at field 2 and its end part at field 7.
void LoadRulePart(const TRuleEditorRow& row, const std::vector<std::string>& fields, size_t first) {
    const auto field = [&](size_t i) { return first + i < fields.size() ? fields[first + i] : std::string(); };
    row.Moves->SetChecked(field(0) == "Y");
    row.Count->SetText(Trim(field(1)).empty() ? "0" : Trim(field(1)));
    row.Unit->SetItemIndex(IndexField(field(2)));
    row.Mode->SetItemIndex(IndexField(field(3)));
    row.Days->SetText(Trim(field(4)).empty() ? "0" : Trim(field(4)));
}

void EnableRulePart(const TRuleEditorRow& row) {
    const bool moves = row.Moves->Checked();
    row.Count->SetEnabled(moves);
    row.Unit->SetEnabled(moves);
    row.Mode->SetEnabled(moves);
    // Days stay enabled only in mode index 0; the other modes need no day count.
    row.Days->SetEnabled(moves && row.Mode->ItemIndex() == AddDaysMode);
}

void ResetRulePart(const TRuleEditorRow& row) {
    row.Moves->SetChecked(false);
    row.Count->SetText("0");
    row.Unit->SetItemIndex(0);
    row.Mode->SetItemIndex(0);
    row.Days->SetText("0");
    EnableRulePart(row);
}

std::string RangeRule(const std::string& name, const TRuleEditorRow& begin, const TRuleEditorRow& end) {
    std::vector<std::string> fields = {"0", name};
    for (const TRuleEditorRow* row : {&begin, &end})
        for (std::string& field : RulePartOf(*row)) fields.push_back(std::move(field));
    fields.push_back("D");
    return JoinRuleFields(fields);
}

std::string SingleRule(const std::string& name, const TRuleEditorRow& row) {
    std::vector<std::string> fields = {"1", name};
    for (std::string& field : RulePartOf(row)) fields.push_back(std::move(field));
    fields.push_back("D");
    return JoinRuleFields(fields);
}

bool IsRangeRule(const std::string& rule) { return GetDelimitedField(rule, Separator, 1) == "0"; }

// A single rule with eight fields gives back eight: its kind and name, the first row's five fields
// and its last field. The end row is read only when the stored rule is a range rule.
std::string RebuiltRule(const std::string& stored, const TRuleEditorRow& first, const TRuleEditorRow& end) {
    const std::vector<std::string> old = RuleFields(stored);
    std::vector<std::string> fields = {old.size() > 0 ? old[0] : "", old.size() > 1 ? old[1] : ""};
    for (std::string& field : RulePartOf(first)) fields.push_back(std::move(field));
    if (IsRangeRule(stored))
        for (std::string& field : RulePartOf(end)) fields.push_back(std::move(field));
    fields.push_back(old.empty() ? "D" : old.back());
    return JoinRuleFields(fields);
}

// ---------------------------------------------------------------- the editor

TDateRuleEditor::TDateRuleEditor(TComboBox* conditions, TStringList* rules, TPanel* rangePanel, TPanel* singlePanel,
                                 TRuleEditorRow begin, TRuleEditorRow end, TRuleEditorRow single, bool& editing)
    : conditions_(conditions), rules_(rules), rangePanel_(rangePanel), singlePanel_(singlePanel), begin_(begin),
      end_(end), single_(single), editing_(editing) {}

// The guard clears loading_ on every exit, so clicks raised by the reset are not taken as the
// user's.
void TDateRuleEditor::Reset() {
    loading_ = true;
    ScopeExit loaded([this] { loading_ = false; });
    for (const TRuleEditorRow* row : {&begin_, &end_, &single_}) ResetRulePart(*row);
}

void TDateRuleEditor::LoadSelected() {
    editing_ = false;
    const int index = conditions_->ItemIndex();
    // With no list or no valid selection the rows keep their values, but editing_ has already been
    // cleared.
    if (!rules_ || index < 0 || index >= rules_->Count()) return;
    const std::string rule = rules_->Strings(index);
    const std::vector<std::string> fields = RuleFields(rule);
    loading_ = true;
    ScopeExit loaded([this] { loading_ = false; });
    const bool range = IsRangeRule(rule);
    rangePanel_->SetVisible(range);
    if (range) {
        LoadRulePart(begin_, fields, 2);
        LoadRulePart(end_, fields, 7);
        EnableRulePart(begin_);
        EnableRulePart(end_);
    } else {
        LoadRulePart(single_, fields, 2);
        EnableRulePart(single_);
    }
    // The two panels are shown exclusively, so only the row set matching the rule's kind is
    // visible.
    singlePanel_->SetVisible(!range);
}

bool TDateRuleEditor::BoxClicked(const TRuleEditorRow& row) {
    EnableRulePart(row);
    return !loading_;
}

bool TDateRuleEditor::ModeChanged(const TRuleEditorRow& row) {
    EnableRulePart(row);
    return editing_ && !loading_;
}

bool TDateRuleEditor::ValueChanged() const { return editing_ && !loading_; }

void TDateRuleEditor::Store() {
    const int index = conditions_->ItemIndex();
    // Skipped while loading, so half-loaded rows are never written back over the stored rule.
    if (!rules_ || index < 0 || index >= rules_->Count() || loading_) return;
    const std::string stored = rules_->Strings(index);
    const bool range = IsRangeRule(stored);
    // For a single rule end_ is passed but RebuiltRule reads it only for a range rule.
    rules_->Put(index, RebuiltRule(stored, range ? begin_ : single_, end_));
    rangePanel_->SetVisible(range);
    singlePanel_->SetVisible(!range);
}

}  // namespace kw
