// TfrmBaseGene: the value text of a condition scheme. A property list
// ("component.property;...") names the saved controls; the value text holds
// one line per entry, each ended by CR LF, so entries and lines stay paired
// even where an entry cannot be resolved. Properties are read and written by
// name through the type information. Date fields are kept as storage dates
// (moved by their dynamic date rule), year-month fields as "YYYYMM"; a
// selection panel's line continues with #3-separated fields of its value.
#include <functional>
#include <vector>

#include "controls/SelectPnl.h"
#include "forms/base/BaseGene.h"
#include "forms/base/FieldLists.h"
#include "platform/classes/TypInfo.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/StdCtrls.h"
#include "services/LibStrs.h"
#include "services/PropAccess.h"

namespace kw {

namespace {

// Separates the fields of one entry's line; a row list uses the two marks below instead, so the
// whole list stays a single field.
const std::string FieldMark(1, RuleFieldSeparator);  // #3
// Separates a row's caption from each of its sub-item texts.
const std::string SubItemMark = "\x01";
// Follows every row, the last one included, so two rows give row1, mark, row2, mark.
const std::string RowMark = "\x04";
const std::string LineEnd = "\r\n";

class ESchemeValueError : public Exception {
public:
    using Exception::Exception;
};

// Entries of a property list, each trimmed; the text after the last ";" is
// no entry.
std::vector<std::string> PropertyEntries(const std::string& propertyList) {
    std::vector<std::string> entries;
    // Empty entries are kept, not skipped, so each one still pairs with a line of the value text.
    for (std::string rest = propertyList; !rest.empty();) entries.push_back(Trim(SplitFirstField(rest, ";")));
    return entries;
}

struct TPropertyEntry {
    TComponent* Component = nullptr;
    std::string Property;
};

// Fields are numbered from 1, as every caller here counts them.
std::string Field(const std::string& line, int n) { return GetDelimitedField(line, FieldMark, n); }

// An integer of a stored text; a text that is no integer is damage.
int StoredInteger(const std::string& text) {
    int value = 0;
    // The text is trimmed before parsing, so " 12 " gives 12; the message quotes the text
    // untrimmed.
    if (!TryStrToInt(Trim(text), value)) throw ESchemeValueError("'" + text + "' is not a valid integer value");
    return value;
}

// A rule part of all "0" (count, mode and days) leaves its date alone.
bool RuleMoves(const std::string& rule, int countField, int modeField, int daysField) {
    // Only an exact "0" counts as zero: "00" or an empty field makes the part move its date.
    return !(Field(rule, countField) == "0" && Field(rule, modeField) == "0" && Field(rule, daysField) == "0");
}

// The date moved by the rule part that starts at its moving flag ("Y").
std::string MovedDate(const std::string& day, const std::string& rule, int flagField) {
    // From flagField the part reads the flag, a count (+1), a text handed on (+2), the mode (+3)
    // and days (+4); the begin part starts at field 3 and the end part at field 8.
    if (day.empty() || Field(rule, flagField) != "Y" || !RuleMoves(rule, flagField + 1, flagField + 3, flagField + 4))
        return day;
    // A count or days that is no integer throws ESchemeValueError, which neither DynamicValue nor
    // BuildValueText catches.
    return ResolveDynamicDate(day, StoredInteger(Field(rule, flagField + 1)), Field(rule, flagField + 2),
                              Field(rule, flagField + 3), StoredInteger(Field(rule, flagField + 4)));
}

}  // namespace

// ---------------------------------------------------------------- Rows

std::string TfrmBaseGene::RowsText(TSelectPanel* panel) {
    // Example: rows A (sub-item B) and C give A, sub mark, B, row mark, C, row mark; a panel with
    // no rows gives "".
    std::string text;
    TListItems* rows = panel->ListView()->Items();
    for (int i = 0; i < rows->Count(); ++i) {
        TListItem* row = rows->Item(i);
        text += row->Caption();
        TStrings* subItems = row->SubItems();
        for (int s = 0; s < subItems->Count(); ++s) text += SubItemMark + subItems->Strings(s);
        text += RowMark;
    }
    return text;
}

bool TfrmBaseGene::ParseRows(const std::string& line, TSelectPanel* panel, int fieldNo) {
    try {
        // Rows are cleared first, so a failure below leaves the panel empty or holding only the
        // rows read so far.
        panel->ClearRows();
        const std::string rows = Field(line, fieldNo);
        if (rows.empty()) return true;
        const int rowCount = CountDelimitedFields(rows, RowMark);
        for (int r = 1; r <= rowCount; ++r) {
            std::string rest = GetDelimitedField(rows, RowMark, r);
            std::vector<std::string> cells;
            while (!rest.empty()) cells.push_back(SplitFirstField(rest, SubItemMark));
            if (!cells.empty()) panel->AddRow(cells);
        }
        return true;
    } catch (const Exception&) {
        return false;
    }
}

// ---------------------------------------------------------------- Dynamic dates

std::string TfrmBaseGene::DynamicValue(TComponent* component) {
    // The first rule whose field 2 equals the component's name wins; with no rule list or no match
    // the value is "".
    std::string rule;
    for (int i = 0; DynamicDateRules && i < DynamicDateRules->Count() && rule.empty(); ++i)
        if (Field(DynamicDateRules->Strings(i), 2) == component->Name()) rule = DynamicDateRules->Strings(i);
    if (rule.empty()) return {};
    auto* panel = dynamic_cast<TSelectPanel*>(component);
    // A field 1 other than "0" stores one date, taken from a panel's begin edit or else the
    // component's Text property, and moved by the part at field 3.
    if (Field(rule, 1) != "0") {
        const std::string text = panel ? panel->BeginEdit()->Text() : GetTextProperty(component, "Text");
        return MovedDate(DisplayToStorage(text), rule, 3);
    }
    // A field 1 of "0" needs a panel: its begin and end dates are moved by the parts at fields 3
    // and 8 and joined by the field mark; any other component gives "".
    if (!panel) return {};
    return MovedDate(DisplayToStorage(panel->BeginEdit()->Text()), rule, 3) + FieldMark +
           MovedDate(DisplayToStorage(panel->EndEdit()->Text()), rule, 8);
}

// ---------------------------------------------------------------- Writing

std::string TfrmBaseGene::BuildValueText(const std::string& propertyList) {
    std::string text;
    // Every entry adds exactly one line ended by CR LF, an empty one when it cannot be resolved,
    // so RestoreScheme can take one line per entry.
    for (const std::string& entry : PropertyEntries(propertyList)) {
        const size_t dot = entry.find('.');
        const std::string name = Trim(entry.substr(0, dot));
        const std::string property = dot == std::string::npos ? std::string() : Trim(entry.substr(dot + 1));
        TComponent* component = name.empty() || property.empty() ? nullptr : FindComponent(name);
        if (!component) {
            text += LineEnd;
            continue;
        }
        const bool dateField = InFieldList(DateFields, name);
        const TPropInfo* prop = component->ClassInfo().FindProp(property);
        std::string line;
        if (!prop) {
            // Without a published property, only a combo box saves something, namely its item
            // index; other components get an empty line.
            if (auto* combo = dynamic_cast<TComboBox*>(component)) line = IntToStr(combo->ItemIndex());
        } else {
            switch (prop->Kind()) {
                case TTypeKind::Integer:
                case TTypeKind::Char:
                case TTypeKind::Set: line = IntToStr(prop->GetOrd(*component)); break;
                case TTypeKind::Enumeration: line = GetEnumProp(*component, *prop); break;
                case TTypeKind::Float: line = FloatToStr(prop->GetFloat(*component)); break;
                case TTypeKind::String:
                    // A date field is stored through its dynamic date rule and becomes "" when no
                    // rule matches.
                    if (dateField)
                        line = DynamicValue(component);
                    else if (InFieldList(YearMonthFields, name))
                        line = YearMonthToStorage(prop->GetStr(*component));
                    else
                        line = prop->GetStr(*component);
                    break;
                default: break;
            }
        }
        // RestoreScheme reads field 1 as the style name, such as "sp_Range", so a panel's listed
        // property has to yield that name for the line to restore.
        if (auto* panel = dynamic_cast<TSelectPanel*>(component)) {
            const std::string beginText = panel->BeginEdit()->Text(), endText = panel->EndEdit()->Text();
            switch (panel->Style()) {
                case sp_Range:
                    // Example, a non-date range from A01 to A99: sp_Range, mark, A01, mark, A99.
                    line += FieldMark + (dateField ? DynamicValue(panel) : beginText + FieldMark + endText);
                    break;
                case sp_Discrete: line += FieldMark + RowsText(panel); break;
                case sp_UserChoice:
                    // Field 2 holds True or False; True is followed by the two edit texts and
                    // False by the row list.
                    line += FieldMark + (panel->UserChoice() ? "True" + FieldMark + beginText + FieldMark + endText
                                                             : "False" + FieldMark + RowsText(panel));
                    break;
            }
        }
        text += line + LineEnd;
    }
    return text;
}

// ---------------------------------------------------------------- Reading

bool TfrmBaseGene::RestoreScheme(const std::string& propertyList, const std::string& values) {
    std::string lines = values;
    try {
        for (const std::string& entry : PropertyEntries(propertyList)) {
            // The line is taken before any entry is skipped, so skipped entries still use up their
            // line and later entries stay paired with theirs.
            const std::string line = SplitFirstField(lines, LineEnd);
            const size_t dot = entry.find('.');
            if (dot == std::string::npos) continue;
            const std::string name = Trim(entry.substr(0, dot)), property = Trim(entry.substr(dot + 1));
            TComponent* component = name.empty() || property.empty() ? nullptr : FindComponent(name);
            if (!component) continue;
            // BeforeRestoreValue runs for every resolved component; AfterRestoreValue is reached
            // only by non-panel components, since panels continue before it.
            BeforeRestoreValue(component, line);
            const bool dateField = InFieldList(DateFields, name);
            if (auto* panel = dynamic_cast<TSelectPanel*>(component)) {
                const std::string kind = Field(line, 1);
                if (kind == "sp_Range") {
                    if (dateField) SetDateMask(panel, false);
                    auto shown = [&](const std::string& stored) {
                        if (!dateField) return stored;
                        // A stored date is shown only when it has exactly eight characters; any
                        // other length, empty included, shows as "".
                        return stored.size() == 8 ? StorageToDisplay(stored) : std::string();
                    };
                    panel->BeginEdit()->SetText(shown(Field(line, 2)));
                    panel->EndEdit()->SetText(shown(Field(line, 3)));
                } else if (kind == "sp_Discrete") {
                    // A row list that fails to parse here ends the whole restore with false.
                    if (!ParseRows(line, panel, 2)) throw ESchemeValueError("parse spSaveValue error");
                } else if (kind == "sp_UserChoice") {
                    // A negative enum value means field 2 is no Boolean name, which ends the
                    // restore.
                    const int choice = TypeBoolean()->EnumValue(Field(line, 2));
                    if (choice < 0) throw ESchemeValueError("'" + Field(line, 2) + "' is not a Boolean value");
                    panel->SetUserChoice(choice != 0);
                    if (Field(line, 2) != "True") {
                        // Here the result of the row parse is not checked, so the restore goes on,
                        // unlike with sp_Discrete.
                        ParseRows(line, panel, 3);
                    } else {
                        panel->BeginEdit()->SetText(Field(line, 3));
                        panel->EndEdit()->SetText(Field(line, 4));
                    }
                }
                continue;
            }
            if (const TPropInfo* prop = component->ClassInfo().FindProp(property)) {
                const TTypeKind kind = prop->Kind();
                // A kind a line cannot hold: nothing after it is applied.
                if (kind == TTypeKind::Class || kind == TTypeKind::Method) return true;
                // A read-only property ends the restore; controls restored before it keep their
                // new values.
                if (!prop->Writable()) throw ESchemeValueError("the property " + entry + " cannot be written");
                switch (prop->Kind()) {
                    case TTypeKind::Integer:
                    case TTypeKind::Char:
                    case TTypeKind::Set: prop->SetOrd(*component, StoredInteger(line)); break;
                    case TTypeKind::Enumeration: SetEnumProp(*component, *prop, line); break;
                    case TTypeKind::Float: prop->SetFloat(*component, StrToFloat(line)); break;
                    case TTypeKind::String:
                        if (dateField) {
                            // Date fields set the mask with false and year-month fields with true
                            // before their text is set.
                            SetDateMask(component, false);
                            prop->SetStr(*component, StorageToDisplay(line));
                        } else if (InFieldList(YearMonthFields, name)) {
                            SetDateMask(component, true);
                            prop->SetStr(*component, YearMonthStorageToDisplay(line));
                        } else {
                            prop->SetStr(*component, line);
                        }
                        break;
                    default: break;
                }
            } else if (auto* combo = dynamic_cast<TComboBox*>(component)) {
                // A combo box without the named property gets its item index back, matching what
                // the writing side stored.
                combo->SetItemIndex(StoredInteger(line));
            }
            AfterRestoreValue(component, line);
        }
        return true;
    } catch (const Exception&) {
        // Nothing is rolled back: entries applied before the failing one keep their values.
        return false;
    }
}

}  // namespace kw
