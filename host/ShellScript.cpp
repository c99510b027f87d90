/*
 * Parses the shell's script language into a list of TScriptAction. ParseScript reads line by line,
 * skips blanks and # comments, and hands each remaining line to ParseAction, which dispatches on
 * the first word and validates its argument. Keys go through ParseKeyName and answers through
 * ParseAnswer. Every parse error is an EScriptError, which ParseScript re-throws prefixed with the
 * script name and line number, so the first bad line stops the whole parse.
 */
#include "host/ShellScript.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <utility>

#include "host/DatePickerDialog.h"
#include "platform/core/SysUtils.h"

namespace kw {

namespace {

// Key names are matched case-insensitively by SameText; F1 to F12 are handled separately in
// ParseKeyName.
const std::pair<const char*, uint16_t> KeyNames[] = {
    {"Tab", VK_TAB},   {"Enter", VK_RETURN},  {"Esc", VK_ESCAPE},     {"Up", VK_UP},
    {"Down", VK_DOWN}, {"Left", VK_LEFT},     {"Right", VK_RIGHT},    {"Home", VK_HOME},
    {"End", VK_END},   {"Delete", VK_DELETE}, {"Backspace", VK_BACK},
};

// Prefixes stack in any order and may repeat; each one found is removed and ORed into the shift
// state.
const std::pair<const char*, TShiftState> ShiftNames[] = {{"Shift+", SS_SHIFT}, {"Ctrl+", SS_CTRL}, {"Alt+", SS_ALT}};

// Row numbers "0,2"; false unless every part is a number.
bool ParseRows(const std::string& text, std::vector<int>& rows) {
    size_t start = 0;
    // Uses <= so that a trailing comma yields an empty last part and fails: "0,2" gives 0 then 2,
    // "0," fails, and "" fails at once.
    while (start <= text.size()) {
        const size_t comma = std::min(text.find(',', start), text.size());
        const std::string part = Trim(text.substr(start, comma - start));
        // The six-digit limit keeps std::stoi from overflowing.
        if (part.empty() || part.find_first_not_of("0123456789") != std::string::npos || part.size() > 6) return false;
        rows.push_back(std::stoi(part));
        start = comma + 1;
    }
    return !rows.empty();
}

// The answer of an "answer" line.
void ParseAnswer(const std::string& argument, TScriptAction& action) {
    const size_t blank = argument.find(' ');
    const std::string first = argument.substr(0, blank),
                      rest = blank == std::string::npos ? "" : Trim(argument.substr(blank));
    if (SameText(first, "row") || SameText(first, "rows")) {
        if (!ParseRows(rest, action.Rows))
            throw EScriptError("\"answer " + first + "\" needs row numbers from 0, such as \"answer rows 0,2\"");
        if (SameText(first, "row") && action.Rows.size() != 1)
            throw EScriptError("\"answer row\" takes one row; \"answer rows\" several");
        action.Answer = TScriptAnswer::Rows;
    } else if (SameText(first, "day")) {
        double date = 0;
        // Besides converting with DayTextToDate, the day text must not sort before "17530101"; the
        // check compares strings, not numbers.
        if (!DayTextToDate(rest, date) || rest < "17530101")
            throw EScriptError("\"answer day\" needs a day as YYYYMMDD, not \"" + rest + "\"");
        action.Answer = TScriptAnswer::Day;
        action.Text = rest;
    } else if (SameText(argument, "cancel")) {
        action.Answer = TScriptAnswer::Cancel;
    } else if (!argument.empty() && rest.empty()) {
        action.Answer = TScriptAnswer::Button;
        action.Text = argument;
    } else {
        throw EScriptError("\"answer\" needs a button name, \"row N\", \"rows N,M\", \"cancel\" or \"day YYYYMMDD\"");
    }
}

// One line that is not blank and no comment.
TScriptAction ParseAction(const std::string& line) {
    const size_t blank = line.find_first_of(" \t");
    const std::string verb = line.substr(0, blank);
    // What follows the verb and one blank; typed text keeps its own blanks.
    const std::string raw = blank == std::string::npos ? "" : line.substr(blank + 1);
    const std::string argument = Trim(raw);
    TScriptAction action;
    auto needs = [&](const char* what) {
        if (argument.empty()) throw EScriptError("\"" + verb + "\" needs " + what);
    };
    if (verb == "focus" || verb == "click" || verb == "page") {
        needs("a component");
        action.Verb = verb == "focus" ? TScriptVerb::Focus : verb == "click" ? TScriptVerb::Click : TScriptVerb::Page;
        action.Text = argument;
    } else if (verb == "type") {
        // type checks raw rather than argument, so a line with only blanks after the verb still
        // types those blanks.
        if (raw.empty()) throw EScriptError("\"type\" needs a text");
        action.Verb = TScriptVerb::Type;
        action.Text = raw;
    } else if (verb == "key") {
        needs("a key name");
        action.Verb = TScriptVerb::Key;
        if (!ParseKeyName(argument, action.Key, action.Shift))
            throw EScriptError("unknown key \"" + argument + "\" (see kwshell --help)");
    } else if (verb == "answer") {
        needs("an answer");
        action.Verb = TScriptVerb::Answer;
        ParseAnswer(argument, action);
    } else if (verb == "dump") {
        if (!argument.empty()) throw EScriptError("\"dump\" takes nothing after it");
        action.Verb = TScriptVerb::Dump;
    } else if (verb == "expect-message") {
        needs("a message code such as E;000005");
        // Only the presence of a ';' is checked; the parts around it are not validated.
        if (argument.find(';') == std::string::npos)
            throw EScriptError("\"expect-message\" needs a message code such as E;000005, not \"" + argument + "\"");
        action.Verb = TScriptVerb::ExpectMessage;
        action.Text = argument;
    } else {
        throw EScriptError("unknown action \"" + verb + "\" (see kwshell --help)");
    }
    return action;
}

}  // namespace

bool ParseKeyName(const std::string& name, uint16_t& key, TShiftState& shift) {
    std::string rest = name;
    shift = 0;
    for (bool found = true; found;) {
        found = false;
        for (const auto& [prefix, state] : ShiftNames)
            if (rest.size() > std::string(prefix).size() &&
                SameText(rest.substr(0, std::string(prefix).size()), prefix)) {
                shift |= state;
                rest.erase(0, std::string(prefix).size());
                found = true;
            }
    }
    for (const auto& [keyName, code] : KeyNames)
        if (SameText(rest, keyName)) {
            key = code;
            return true;
        }
    // F followed by one or two digits read as 1 to 12: "F5" gives VK_F1 + 4, "F0" and "F13" fail
    // on range, and "F123" fails on length.
    if (rest.size() >= 2 && (rest[0] == 'F' || rest[0] == 'f') &&
        rest.find_first_not_of("0123456789", 1) == std::string::npos && rest.size() <= 3) {
        const int number = std::stoi(rest.substr(1));
        if (number < 1 || number > 12) return false;
        key = static_cast<uint16_t>(VK_F1 + number - 1);
        return true;
    }
    return false;
}

TShellScript ParseScript(std::istream& in, const std::string& name) {
    TShellScript script{name, {}};
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // Strips a Windows line ending so that CRLF scripts parse like LF ones.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string trimmed = TrimLeft(line);
        // A line is skipped when it is all whitespace or its first non-blank character is #; a #
        // later in the line is kept as text.
        if (Trim(trimmed).empty() || trimmed.front() == '#') continue;
        try {
            TScriptAction action = ParseAction(trimmed);
            // Line numbers count every physical line, skipped ones included, so errors at run time
            // can name the script line.
            action.Line = number;
            script.Actions.push_back(std::move(action));
        } catch (const EScriptError& e) {
            throw EScriptError(name + ":" + std::to_string(number) + ": " + e.what());
        }
    }
    return script;
}

TShellScript LoadScript(const std::string& file) {
    // "-" reads the script from standard input.
    if (file == "-") return ParseScript(std::cin, "-");
    std::ifstream in(file);
    if (!in) throw EScriptError(file + ": cannot be read");
    return ParseScript(in, file);
}

std::string ScriptHelp() {
    return "Script actions (--script FILE, one a line; blank lines and lines starting with # are ignored):\n"
           "  focus PATH          focus a component: a name, or a dotted path to a sub-control by\n"
           "                      component or property name (sp01.BeginEdit)\n"
           "  type TEXT           type the rest of the line into the focused control\n"
           "  key KEY             press Tab, Enter, Esc, F1..F12, Up, Down, Left, Right, Home, End,\n"
           "                      Delete or Backspace, optionally with Shift+, Ctrl+, Alt+ (Shift+Tab)\n"
           "  click PATH          click a control\n"
           "  page PATH           change to a tab sheet as by its tab\n"
           "  answer BUTTON       answer the next dialog with a button: Yes, No, OK, Cancel, or any\n"
           "                      button's name (OK also takes a dialog's btnOk)\n"
           "  answer row N        take row N (from 0) in the next lookup window\n"
           "  answer rows N,M     take several rows in the next lookup window\n"
           "  answer cancel       cancel the next dialog\n"
           "  answer day YYYYMMDD take the day in the next date picker\n"
           "  dump                print the active form as JSON, as --dump does\n"
           "  expect-message T;ID fail unless the next message dialog shows that catalogue message\n"
           "A dialog that comes with no answer queued takes the next lines as the user's input. An\n"
           "unknown action, a missing component, or a script that ends while a dialog waits fails\n"
           "the run (exit code 6) with a message naming the script line. Scripts run headless.\n";
}

}  // namespace kw
