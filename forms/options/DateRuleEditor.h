// DateRuleEditor: the rows of controls that state a dynamic date rule (a
// box that makes the date move, a count of weeks or months, the unit, the
// mode "add days" / "first day" / "last day" and the days), and the rule
// texts they read and write: a range rule "0" name + begin part + end part +
// "D", a single rule "1" name + part + "D", fields joined by #3.
#pragma once

#include <string>
#include <vector>

namespace kw {

class TCheckBox;
class TComboBox;
class TKwSpinEdit;

struct TRuleEditorRow {
    TCheckBox* Moves = nullptr;
    TKwSpinEdit* Count = nullptr;
    TComboBox* Unit = nullptr;
    TComboBox* Mode = nullptr;
    TKwSpinEdit* Days = nullptr;
};

// The fields of a rule text (the last one "D" included).
std::vector<std::string> RuleFields(const std::string& rule);
std::string JoinRuleFields(const std::vector<std::string>& fields);

// The five fields of a rule part from a row: "Y"/"N", count, unit index,
// mode index, days.
std::vector<std::string> RulePartOf(const TRuleEditorRow& row);
// Puts the five fields from First on into the row's controls.
void LoadRulePart(const TRuleEditorRow& row, const std::vector<std::string>& fields, size_t first);
// The row's controls are enabled while its box is ticked, the days only
// for the mode "add days".
void EnableRulePart(const TRuleEditorRow& row);
// Resets a row: unticked, counts and days 0, first unit and mode.
void ResetRulePart(const TRuleEditorRow& row);

// A new rule for a range condition (a selection panel) or a single date
// condition (an edit) named Name, from the editor rows.
std::string RangeRule(const std::string& name, const TRuleEditorRow& begin, const TRuleEditorRow& end);
std::string SingleRule(const std::string& name, const TRuleEditorRow& row);
// Rule rebuilt from the editor: kind, name and the last field carried over
// from the stored rule, the parts from the rows (the end row only for a
// range rule).
std::string RebuiltRule(const std::string& stored, const TRuleEditorRow& first, const TRuleEditorRow& end);
bool IsRangeRule(const std::string& rule);

}  // namespace kw
