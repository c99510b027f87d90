// Scripts for kwshell (--script): one action a line, run in order once the
// form is shown, through the same input path as a person's keys and clicks.
// This unit reads a script into actions and says what is wrong with a line;
// ShellScriptRun.h runs them.
//
//   focus PATH        focus a component: a name, or a dotted path to a
//                     sub-control by component or property name
//                     (sp01.BeginEdit)
//   type TEXT         type the text (the rest of the line) into the focus
//   key KEY           press a key: Tab, Enter, Esc, F1..F12, Up, Down,
//                     Left, Right, Home, End, Delete, Backspace, with
//                     optional Shift+, Ctrl+, Alt+ in front (Shift+Tab)
//   click PATH        click a control
//   page PATH         change to a page (a tab sheet) as by its tab
//   answer BUTTON     answer the next dialog with its button (Yes, No, OK,
//                     Cancel, or any button's name)
//   answer row N      take row N (from 0) in the next lookup window;
//   answer rows N,M   several rows
//   answer cancel     cancel the next dialog
//   answer day YYYYMMDD  take the day in the next date picker
//   dump              print the active form as JSON (as --dump does)
//   expect-message T;ID  the next message dialog must show this catalogue
//                     message (E;000005), else the run fails
//
// Blank lines and lines starting with "#" are ignored. A dialog that comes
// without an answer queued for it takes the next lines as the user's input.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "platform/core/Exception.h"
#include "platform/ui/Keyboard.h"

namespace kw {

// A script that cannot be read, or a line that is no action.
class EScriptError : public Exception {
public:
    using Exception::Exception;
};

enum class TScriptVerb { Focus, Type, Key, Click, Page, Answer, Dump, ExpectMessage };
enum class TScriptAnswer { Button, Rows, Cancel, Day };

struct TScriptAction {
    int Line = 0;
    TScriptVerb Verb = TScriptVerb::Dump;
    // The component path, the typed text (UTF-8), the button name, the day
    // or the message code.
    std::string Text;
    uint16_t Key = 0;
    TShiftState Shift = 0;
    TScriptAnswer Answer = TScriptAnswer::Button;
    std::vector<int> Rows;
};

struct TShellScript {
    std::string Name;  // the file, or "-" for standard input
    std::vector<TScriptAction> Actions;
};

// Reads a script; raises EScriptError naming the first line that is no
// action ("NAME:LINE: ...").
TShellScript ParseScript(std::istream& in, const std::string& name);
// The script in a file, or on standard input for "-".
TShellScript LoadScript(const std::string& file);

// A key name as scripts write it ("Shift+F2"); false when it is none.
bool ParseKeyName(const std::string& name, uint16_t& key, TShiftState& shift);

// The actions as kwshell --help lists them.
std::string ScriptHelp();

}  // namespace kw
