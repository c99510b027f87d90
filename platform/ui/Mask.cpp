/*
 * Parses an edit mask into a row of input and literal positions, converts between the text shown
 * in the box and the value the program reads, and drives a masked edit box with those rules.
 * TEditMaskRules first reads the trailing ";" fields for the save-literals flag and the blank
 * character. It then turns each mask character into a Position that holds its literal flag, its
 * character and a case mode. EditTextOf builds the shown text from a value and TextOf reverses it,
 * while Normalize forces literals and length back into place. TCustomMaskEdit keeps the rules in
 * rules_, rebuilds them when the mask changes, and edits the text one position at a time for
 * typing, Delete and Backspace.
 */
#include "platform/ui/Mask.h"

#include <cctype>

#include "platform/ui/Backend.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/core/SysUtils.h"

namespace kw {

// ---------------------------------------------------------------- mask rules

TEditMaskRules::TEditMaskRules(const std::string& editMask) {
    // The last two unescaped ";" separate the save flag and the blank character.
    std::vector<size_t> separators;
    // A backslash skips the next character, so an escaped ";" is not a separator. In "99\;9;1;_"
    // the separators are at 5 and 7, giving mask "99\;9", save "1" and blank '_'.
    for (size_t i = 0; i < editMask.size(); ++i) {
        if (editMask[i] == '\\') {
            ++i;
            continue;
        }
        if (editMask[i] == ';') separators.push_back(i);
    }
    std::string mask = editMask;
    if (separators.size() >= 2) {
        size_t first = separators[separators.size() - 2], second = separators.back();
        mask = editMask.substr(0, first);
        std::string save = editMask.substr(first + 1, second - first - 1);
        // The save flag is false only when it starts with '0'; an empty flag keeps literals.
        saveLiterals_ = save.empty() || save[0] != '0';
        // The blank comes from the character after the last separator; if nothing follows, blank_
        // keeps its existing value.
        if (second + 1 < editMask.size()) blank_ = editMask[second + 1];
    } else if (separators.size() == 1) {
        size_t first = separators.back();
        mask = editMask.substr(0, first);
        std::string save = editMask.substr(first + 1);
        saveLiterals_ = save.empty() || save[0] != '0';
    }
    // The case mode is 0 for unchanged, 1 for upper (after '>') and 2 for lower (after '<'); "<>"
    // returns to 0. The mode applies to each following input position until it changes.
    int caseMode = 0;
    for (size_t i = 0; i < mask.size(); ++i) {
        char c = mask[i];
        switch (c) {
            // '!' takes no position; it makes values fill from the right in AddEditFormat and
            // RemoveEditFormat.
            case '!': reverse_ = true; continue;
            case '>': caseMode = 1; continue;
            case '<':
                if (i + 1 < mask.size() && mask[i + 1] == '>') {
                    caseMode = 0;
                    ++i;
                } else {
                    caseMode = 2;
                }
                continue;
            case '\\':
                // An escaped character becomes a literal; a lone trailing backslash adds nothing.
                if (i + 1 < mask.size()) positions_.push_back({true, mask[++i], 0});
                continue;
            case 'L':
            case 'l':
            case 'A':
            case 'a':
            case 'C':
            case 'c':
            case '0':
            case '9':
            case '#': positions_.push_back({false, c, caseMode}); continue;
            // '/' and ':' take the locale separators from FormatSettings, '_' becomes a literal
            // space, and any other character is a literal as written.
            case '/': positions_.push_back({true, FormatSettings().DateSeparator, 0}); continue;
            case ':': positions_.push_back({true, FormatSettings().TimeSeparator, 0}); continue;
            case '_': positions_.push_back({true, ' ', 0}); continue;
            default: positions_.push_back({true, c, 0}); continue;
        }
    }
}

bool TEditMaskRules::Required(int index) const {
    char m = positions_[index].Char;
    // Only 'L', 'A', 'C' and '0' must be filled; 'l', 'a', 'c', '9' and '#' may stay blank.
    return !positions_[index].Literal && (m == 'L' || m == 'A' || m == 'C' || m == '0');
}

bool TEditMaskRules::Accepts(int index, char& ch) const {
    const Position& p = positions_[index];
    if (p.Literal) return false;
    unsigned char u = static_cast<unsigned char>(ch);
    // Bytes at 0x80 or above count as letters, and case conversion touches only ASCII. ch is
    // in-out and receives the case-adjusted character.
    bool letter = std::isalpha(u) || u >= 0x80;
    bool digit = std::isdigit(u);
    bool ok = false;
    switch (p.Char) {
        case 'L': ok = letter; break;
        case 'l': ok = letter || ch == ' '; break;
        case 'A': ok = letter || digit; break;
        case 'a': ok = letter || digit || ch == ' '; break;
        case 'C':
        // Any byte from 32 up passes, so only control characters are refused.
        case 'c': ok = u >= 32 || u >= 0x80; break;
        case '0': ok = digit; break;
        case '9': ok = digit || ch == ' '; break;
        case '#': ok = digit || ch == ' ' || ch == '+' || ch == '-'; break;
        default: break;
    }
    if (ok && p.Case == 1 && u < 0x80) ch = static_cast<char>(std::toupper(u));
    if (ok && p.Case == 2 && u < 0x80) ch = static_cast<char>(std::tolower(u));
    return ok;
}

std::string TEditMaskRules::EmptyEditText() const {
    std::string out;
    // Literals keep their character, and every input position shows blank_.
    for (const Position& p : positions_) out += p.Literal ? p.Char : blank_;
    return out;
}

// Keeps only input positions and reads blank_ past the end of editText. It trims blanks from the
// end, or from the start under '!', and turns the blanks left inside into spaces. With mask
// "000-00", blank '_' and edit "12_-4_", the inputs are "12_4_", which becomes "12_4" and then "12
// 4".
std::string TEditMaskRules::RemoveEditFormat(const std::string& editText) const {
    std::string result;
    for (int i = 0; i < Length(); ++i)
        if (!positions_[i].Literal) result += i < static_cast<int>(editText.size()) ? editText[i] : blank_;
    if (reverse_) {
        size_t lead = 0;
        while (lead < result.size() && result[lead] == blank_) ++lead;
        result.erase(0, lead);
    } else {
        while (!result.empty() && result.back() == blank_) result.pop_back();
    }
    for (char& c : result)
        if (c == blank_) c = ' ';
    return result;
}

std::string TEditMaskRules::AddEditFormat(const std::string& value, bool active) const {
    const char empty = active ? blank_ : ' ';
    int inputs = 0;
    for (const Position& p : positions_) inputs += p.Literal ? 0 : 1;
    // Under "!" the value fills the last positions.
    size_t skip = 0;
    // With five inputs and value "42" under '!', skip is 3, so "42" lands in the last two inputs.
    // Characters beyond the last input are dropped.
    if (reverse_ && static_cast<int>(value.size()) < inputs) skip = inputs - value.size();
    std::string out;
    size_t j = 0, slot = 0;
    for (const Position& p : positions_) {
        if (p.Literal) {
            out += p.Char;
            continue;
        }
        char c = empty;
        if (slot++ >= skip && j < value.size()) {
            c = value[j++];
            // A space or a missing character becomes the blank when active is true, and a space
            // when the text is for the stored value.
            if (c == ' ') c = empty;
            if (p.Case == 1) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            if (p.Case == 2) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        out += c;
    }
    return out;
}

// Used when literals are saved, so the value may already contain them. A matching literal in the
// value is consumed; otherwise the mask literal is still written.
std::string TEditMaskRules::PadInputLiterals(const std::string& value) const {
    std::string out;
    size_t j = 0;
    for (int i = 0; i < Length(); ++i) {
        const Position& p = positions_[i];
        if (p.Literal) {
            if (j < value.size() && value[j] == p.Char) ++j;
            out += p.Char;
            continue;
        }
        // A field typed shorter than the mask: the next literal ends it.
        int nextLiteral = i + 1;
        while (nextLiteral < Length() && !positions_[nextLiteral].Literal) ++nextLiteral;
        // With mask "99-99" and value "1-23", the '-' after '1' ends the first field early, giving
        // "1_-23".
        if (j >= value.size() || (nextLiteral < Length() && value[j] == positions_[nextLiteral].Char)) {
            out += blank_;
            continue;
        }
        char c = value[j++];
        out += c == ' ' ? blank_ : c;
    }
    return out;
}

std::string TEditMaskRules::TextOf(const std::string& editText) const {
    std::string stripped = RemoveEditFormat(editText);
    // With saved literals the value keeps them, and blanks become spaces; otherwise only the
    // stripped input characters are returned.
    return saveLiterals_ ? AddEditFormat(stripped, false) : stripped;
}

std::string TEditMaskRules::EditTextOf(const std::string& text) const {
    // Normalize then fixes the length and the literals.
    return Normalize(saveLiterals_ ? PadInputLiterals(text) : AddEditFormat(text, true));
}

// The result always has exactly Length() characters. Literals come from the mask, missing inputs
// become blank_, spaces become blank_, and extra characters are dropped.
std::string TEditMaskRules::Normalize(const std::string& editText) const {
    std::string out;
    for (int i = 0; i < Length(); ++i) {
        const Position& p = positions_[i];
        if (p.Literal) {
            out += p.Char;
        } else {
            char c = i < static_cast<int>(editText.size()) ? editText[i] : blank_;
            out += c == ' ' ? blank_ : c;
        }
    }
    return out;
}

// Stops at the first required position that is blank or past the end and reports it in failedAt;
// on success failedAt is -1.
bool TEditMaskRules::Validate(const std::string& editText, int& failedAt) const {
    for (int i = 0; i < Length(); ++i)
        if (Required(i) && (i >= static_cast<int>(editText.size()) || editText[i] == blank_)) {
            failedAt = i;
            return false;
        }
    failedAt = -1;
    return true;
}

std::string FormatMaskText(const std::string& editMask, const std::string& value) {
    TEditMaskRules rules(editMask);
    // Rules that report Empty() pass the value through unchanged; otherwise the value makes a
    // round trip through the edit text.
    if (rules.Empty()) return value;
    return rules.TextOf(rules.EditTextOf(value));
}

// ---------------------------------------------------------------- masked edit

KW_BEGIN_CLASS(TCustomMaskEdit, TCustomEdit)
KW_END_CLASS(TCustomMaskEdit)

TCustomMaskEdit::TCustomMaskEdit(TComponent* owner) : TCustomEdit(owner) {}

void TCustomMaskEdit::SetEditMask(const std::string& mask) {
    // The mask string is compared as given, so setting the same mask keeps the current text.
    if (mask == editMask_) return;
    // The typed characters move into the new mask; literals are rebuilt.
    std::string typed = IsMasked() ? rules_.RemoveEditFormat(EditText()) : EditText();
    // typed was read with the old rules, so it has to be taken before rules_ is replaced.
    editMask_ = mask;
    rules_ = TEditMaskRules(mask);
    TCustomEdit::SetText(IsMasked() ? rules_.Normalize(rules_.AddEditFormat(typed, true)) : typed);
}

void TCustomMaskEdit::SetEditText(const std::string& text) {
    // Even text set directly goes through Normalize, so literals cannot be overwritten.
    TCustomEdit::SetText(IsMasked() ? rules_.Normalize(text) : text);
}

std::string TCustomMaskEdit::Text() const {
    std::string edit = TCustomEdit::Text();
    return IsMasked() ? rules_.TextOf(edit) : edit;
}

void TCustomMaskEdit::SetText(const std::string& text) {
    if (!IsMasked()) {
        TCustomEdit::SetText(text);
        return;
    }
    TCustomEdit::SetText(rules_.EditTextOf(text));
}

int TCustomMaskEdit::NextInput(int from) const {
    // A negative from is clamped to 0; -1 means no input position at or after from.
    for (int i = std::max(from, 0); i < rules_.Length(); ++i)
        if (!rules_.IsLiteral(i)) return i;
    return -1;
}

int TCustomMaskEdit::PreviousInput(int from) const {
    // from is clamped to the last position; -1 means no input at or before it.
    for (int i = std::min(from, rules_.Length() - 1); i >= 0; --i)
        if (!rules_.IsLiteral(i)) return i;
    return -1;
}

// Indexing edit[i] relies on the edit text being exactly Length() long, which Normalize keeps.
// Each character goes to the next input at or after the caret, and the first refused character
// beeps and stops, keeping what was placed. With mask "00-00" and the caret at 2, typing "5" fills
// position 3 and moves the caret to 4.
void TCustomMaskEdit::TypeInsert(const std::string& text) {
    if (!IsMasked()) {
        TCustomEdit::TypeInsert(text);
        return;
    }
    if (ReadOnly()) return;
    std::string edit = EditText();
    int start = SelStart();
    // A selection is emptied first.
    for (int i = start; i < start + SelLength() && i < rules_.Length(); ++i)
        if (!rules_.IsLiteral(i)) edit[i] = rules_.Blank();
    int pos = start;
    for (char c : text) {
        int at = NextInput(pos);
        if (at < 0 || !rules_.Accepts(at, c)) {
            Backend().Beep();
            break;
        }
        edit[at] = c == ' ' ? rules_.Blank() : c;
        pos = at + 1;
    }
    int caret = NextInput(pos);
    SetEditText(edit);
    // When no input position remains, the caret goes to the end.
    SetSelStart(caret < 0 ? rules_.Length() : caret);
}

void TCustomMaskEdit::KeyDown(uint16_t& key, TShiftState shift) {
    if (!IsMasked() || key != VK_DELETE) {
        TCustomEdit::KeyDown(key, shift);
        return;
    }
    // In read-only mode Delete ends here and never reaches TCustomEdit::KeyDown.
    if (ReadOnly()) return;
    std::string edit = EditText();
    // With no selection, only the single position at the caret is cleared; literals are skipped
    // and the caret stays put.
    int end = SelLength() > 0 ? SelStart() + SelLength() : SelStart() + 1;
    for (int i = SelStart(); i < end && i < rules_.Length(); ++i)
        if (!rules_.IsLiteral(i)) edit[i] = rules_.Blank();
    int caret = SelStart();
    SetEditText(edit);
    SetSelStart(caret);
}

void TCustomMaskEdit::KeyPress(char& ch) {
    // Character 8 is Backspace; every other character goes to the base class.
    if (!IsMasked() || ch != 8) {
        TCustomEdit::KeyPress(ch);
        return;
    }
    if (ReadOnly()) return;
    std::string edit = EditText();
    // With no selection, the nearest input before the caret is cleared and the caret moves onto
    // it; if there is none, nothing changes.
    int at = SelLength() > 0 ? -1 : PreviousInput(SelStart() - 1);
    if (SelLength() > 0) {
        for (int i = SelStart(); i < SelStart() + SelLength() && i < rules_.Length(); ++i)
            if (!rules_.IsLiteral(i)) edit[i] = rules_.Blank();
        at = SelStart();
    } else if (at >= 0) {
        edit[at] = rules_.Blank();
    } else {
        return;
    }
    SetEditText(edit);
    SetSelStart(at);
}

void TCustomMaskEdit::ValidateEdit() {
    int at;
    if (IsMasked() && !rules_.Validate(EditText(), at)) {
        // The caret is moved to the first missing required position before EDBEditError is thrown.
        SetSelStart(at);
        throw EDBEditError("Invalid input value.  Use escape key to abandon changes");
    }
}

void TCustomMaskEdit::DoExit() {
    // Only modified text is validated. A throw here skips TCustomEdit::DoExit.
    if (IsMasked() && Modified()) ValidateEdit();
    TCustomEdit::DoExit();
}

KW_BEGIN_CLASS(TMaskEdit, TCustomMaskEdit)
b.Prop("EditMask", &TMaskEdit::EditMask, &TMaskEdit::SetEditMask);
// Text is registered with the masked Text and SetText, so streamed values pass through EditTextOf
// and TextOf.
b.Prop("Text", TypeCaption(), &TMaskEdit::Text, &TMaskEdit::SetText);
b.Prop("MaxLength", &TMaskEdit::MaxLength, &TMaskEdit::SetMaxLength);
b.Prop("ReadOnly", &TMaskEdit::ReadOnly, &TMaskEdit::SetReadOnly);
b.Prop("CharCase", &TMaskEdit::CharCase, &TMaskEdit::SetCharCase);
b.Prop("AutoSelect", &TMaskEdit::AutoSelect, &TMaskEdit::SetAutoSelect);
b.Prop("ImeName", TypeImeName(), &TMaskEdit::ImeName, &TMaskEdit::SetImeName);
b.Prop("PasswordChar", &TMaskEdit::PasswordChar, &TMaskEdit::SetPasswordChar);
b.Event("OnChange", "TNotifyEvent", &TMaskEdit::OnChange);
b.Creatable();
KW_END_CLASS(TMaskEdit)

TMaskEdit::TMaskEdit(TComponent* owner) : TCustomMaskEdit(owner) {}

}  // namespace kw
