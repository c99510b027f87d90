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
class TPanel;
class TStringList;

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

// The rule editor of a list of date conditions: the conditions in a combo
// box, their rules one per item in Rules, a panel with the begin and end rows
// for a range condition and one with the row of a single date. Editing is
// the form's flag "the user is in the editor": changes of counts, units and
// modes are stored only then, and a box clicked by the user always.
class TDateRuleEditor {
public:
    TDateRuleEditor(TComboBox* conditions, TStringList* rules, TPanel* rangePanel, TPanel* singlePanel,
                    TRuleEditorRow begin, TRuleEditorRow end, TRuleEditorRow single, bool& editing);

    const TRuleEditorRow& Begin() const { return begin_; }
    const TRuleEditorRow& End() const { return end_; }
    const TRuleEditorRow& Single() const { return single_; }

    // Every row unticked, at 0 and the first unit and mode.
    void Reset();
    // The selected condition's rule into the rows, its panel shown; the
    // caller stores the rule then.
    void LoadSelected();
    // A row's box, mode or value changed: true when the rule is to be
    // stored now.
    bool BoxClicked(const TRuleEditorRow& row);
    bool ModeChanged(const TRuleEditorRow& row);
    bool ValueChanged() const;
    // The selected condition's rule rebuilt from the rows.
    void Store();

private:
    TComboBox* conditions_;
    TStringList* rules_;
    TPanel* rangePanel_;
    TPanel* singlePanel_;
    TRuleEditorRow begin_, end_, single_;
    bool& editing_;
    // Set while a rule is loaded, so the boxes' clicks are not the user's.
    bool loading_ = false;
};

}  // namespace kw
