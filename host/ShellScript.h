// Scripts for kwshell (--script): one action a line (focus, type, key,
// click, page, answer, dump, expect-message; ScriptHelp() tells each), run
// in order once the form is shown, through the same input path as a
// person's keys and clicks. This unit reads a script into actions and says
// what is wrong with a line; ShellScriptRun.h runs them. Blank lines and
// lines starting with "#" are ignored.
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
