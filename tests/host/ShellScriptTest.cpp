// kwshell --script: actions run against the shown form, answers to its
// dialogs, and failures that name the script line.
#include <gtest/gtest.h>

#include <sstream>

#include "host/ShellScript.h"
#include "tests/host/HostTestSupport.h"

namespace kw::testing {
namespace {

// Each test gets its own demo installation, so scripts, schemes and error paths never carry over
// from another test.
class ShellScriptTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(demo.Ready()); }

    // Runs kwshell with --trace and the script (written to a file) against the module.
    ShellOutcome RunScript(const std::string& script, const std::string& module = KWT_HOST_TEST_MODULE) {
        // The script always lands in run.script inside the installation; the failure test expects
        // that path, followed by ":line:", at the start of each message.
        const std::string file = demo.Write("run.script", script);
        return RunCommand(std::string(KWT_HOST_KWSHELL) + " --trace --module " + module + " --script " + file,
                          demo.Path() + "stderr.txt");
    }
    // The fake module supplies btnCheck, btnDay, btnLookup and edChosen, which most scripts here
    // drive.
    ShellOutcome RunFake(const std::string& script) { return RunScript(script, KWT_HOST_FAKE_MODULE); }

    DemoInstallation demo;
};

// The "text" of a component in a dump.
std::string DumpedText(const std::string& dump, const std::string& name) {
    // The entry is found by its opening {"name":"…", and its "text" is the first one after that
    // point.
    const size_t entry = dump.find("{\"name\":\"" + name + "\"");
    if (entry == std::string::npos) return "(no " + name + ")";
    const size_t text = dump.find("\"text\":", entry);
    if (text == std::string::npos) return "(no text)";
    // Adding 7 skips the 7 characters of "text": (quote, t, e, x, t, quote, colon), so start lands
    // on either null or the value's opening quote.
    const size_t start = text + 7;
    if (dump.compare(start, 4, "null") == 0) return "null";
    // The value runs from just after the opening quote up to the next quote; for example,
    // "text":"A001" gives A001.
    return dump.substr(start + 1, dump.find('"', start + 1) - start - 1);
}

TEST_F(ShellScriptTest, APrintDateTypedOnTheSystemPageShowsInTheDump) {
    if (!KWT_HOST_REAL_MODULE) GTEST_SKIP() << "the print date belongs to the module's form";
    ShellOutcome run = RunScript("page tsOption2\nfocus edPrintDate\ntype 2026/01/05\ndump\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(DumpedText(run.out, "edPrintDate"), "2026/01/05") << run.out;
    EXPECT_NE(run.err.find("EVENT 304"), std::string::npos) << "the run ends after the script: " << run.err;
}

TEST_F(ShellScriptTest, TheDatePickerTakesTheDayAnsweredOrWorkedByTheNextLines) {
    struct Case {
        const char* script;
        const char* picked;
    };
    // The fake picker opens on 20040131. "answer day" supplies the day outright; with no answer
    // the next lines work the picker, so btnNextDay then btnOk gives 20040201. Cancel leaves
    // edChosen empty, and OK keeps the opening day. Comment lines and blank lines are skipped.
    const Case cases[] = {
        {"answer day 20260105\nclick btnDay\ndump\n", "20260105"},
        {"# worked as a person would, after a blank line\n\nclick btnDay\nclick btnNextDay\nclick btnOk\ndump\n",
         "20040201"},
        {"answer cancel\nclick btnDay\ndump\n", ""},
        {"answer OK\nclick btnDay\ndump\n", "20040131"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ShellOutcome run = RunFake(c.script);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(DumpedText(run.out, "edChosen"), c.picked) << run.out;
    }
}

TEST_F(ShellScriptTest, AnswersAndExpectedMessagesFollowTheDialogs) {
    struct Case {
        const char* script;
        const char* result;
    };
    // Yes closes the form through btnCheck with result 1 and CHECKED. No or cancel leaves the form
    // open, so btnCancel closes it with result 2 and an empty value, hence the trailing blank in
    // "RESULT 2 ".
    const Case cases[] = {
        {"expect-message W;000004\nanswer Yes\nclick btnCheck\n", "RESULT 1 CHECKED"},
        {"answer No\nclick btnCheck\nclick btnCancel\n", "RESULT 2 "},
        // No answer queued: the dialog takes the next line as the user's input.
        {"click btnCheck\nclick Yes\n", "RESULT 1 CHECKED"},
        {"answer cancel\nclick btnCheck\nclick btnCancel\n", "RESULT 2 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ShellOutcome run = RunFake(c.script);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.out.find(c.result), std::string::npos) << run.out;
    }
}

TEST_F(ShellScriptTest, RowsTakenInTheLookupWindowReachTheForm) {
    // The row indices are taken in the order given, so 2,0 puts row 2's code first in edChosen.
    ShellOutcome run = RunFake("answer rows 2,0\nclick btnLookup\ndump\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(DumpedText(run.out, "edChosen"), "FG-DK01,FG-CH01") << run.out;

    ShellOutcome filtered = RunFake("click btnLookup\ntype dk\nkey Down\nclick btnOk\ndump\n");
    EXPECT_EQ(filtered.exitCode, 0) << filtered.err;
    EXPECT_EQ(DumpedText(filtered.out, "edChosen"), "FG-DK02") << "typing narrows the rows: " << filtered.out;

    // Enter takes the highlighted row as btnOk does, and the typed filter text must match in the
    // screen's code page.
    ShellOutcome chinese = RunFake("click btnLookup\ntype 总成\nkey Down\nkey Enter\ndump\n");
    EXPECT_EQ(chinese.exitCode, 0) << chinese.err;
    EXPECT_EQ(DumpedText(chinese.out, "edChosen"), "SA-BASE01") << "typed in the screen's code page: " << chinese.out;
}

TEST_F(ShellScriptTest, AProblemFailsTheRunNamingItsLine) {
    struct Case {
        const char* script;
        const char* says;
    };
    const Case cases[] = {
        {"dump\n\n# a comment\njump 3\n", ":4: unknown action \"jump\""},
        {"key F13\n", ":1: unknown key \"F13\""},
        {"answer day 20260230\n", ":1: \"answer day\" needs a day as YYYYMMDD"},
        {"dump\nfocus edNoSuch\n", ":2: no component \"edNoSuch\" on the form"},
        {"page btnOk\n", ":1: \"btnOk\" is a TButton, not a tab sheet"},
        {"focus btnOk\nclick btnCheck\n", ":2: the script ended while the dialog"},
        {"answer row 0\nclick btnCheck\n", ":1: the answer does not fit the dialog"},
        {"answer Maybe\nclick btnCheck\n", ":1: the answer does not fit the dialog"},
        {"expect-message E;000005\nanswer Yes\nclick btnCheck\n",
         ":1: expected the message E;000005, but the dialog shown was W;000004"},
        {"expect-message W;000004\n", ":1: the message W;000004 was never shown"},
        {"answer Yes\n", ":1: no dialog came for this answer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ShellOutcome run = RunFake(c.script);
        EXPECT_EQ(run.exitCode, 6);
        EXPECT_NE(run.err.find(demo.Path() + "run.script" + c.says), std::string::npos) << run.err;
    }
    EXPECT_EQ(RunFake("dump\njump\n").out, "") << "a script that cannot be read runs no line";
    // No module is given; the run fails on reading the script, before any form is involved.
    ShellOutcome missing = RunCommand(std::string(KWT_HOST_KWSHELL) + " --script " + demo.Path() + "nowhere.script",
                                      demo.Path() + "stderr.txt");
    EXPECT_EQ(missing.exitCode, 6);
    EXPECT_NE(missing.err.find("nowhere.script: cannot be read"), std::string::npos) << missing.err;
}

TEST_F(ShellScriptTest, AScriptOnStandardInput) {
    // A script path of "-" reads the script from standard input.
    ShellOutcome run = RunCommand(
        "printf 'dump\\n' | " + std::string(KWT_HOST_KWSHELL) + " --module " + KWT_HOST_FAKE_MODULE + " --script -",
        demo.Path() + "stderr.txt");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // rfind with position 0 is a prefix test: the dump must begin the output.
    EXPECT_EQ(run.out.rfind("{\"form\": {\"name\":\"frmKtxr58\"", 0), 0u) << run.out;
}

TEST(ShellScriptKeys, NamesWithModifiers) {
    struct Case {
        const char* name;
        uint16_t key;
        TShiftState shift;
    };
    // Names match regardless of case, modifiers join the key with "+", and function keys run from
    // F1 to F12.
    const Case cases[] = {{"Tab", VK_TAB, 0},        {"shift+tab", VK_TAB, SS_SHIFT},
                          {"Enter", VK_RETURN, 0},   {"Esc", VK_ESCAPE, 0},
                          {"F1", VK_F1, 0},          {"Ctrl+Alt+F12", VK_F12, SS_CTRL | SS_ALT},
                          {"Backspace", VK_BACK, 0}, {"Delete", VK_DELETE, 0}};
    for (const Case& c : cases) {
        uint16_t key = 0;
        TShiftState shift = 0;
        ASSERT_TRUE(ParseKeyName(c.name, key, shift)) << c.name;
        EXPECT_EQ(key, c.key) << c.name;
        EXPECT_EQ(shift, c.shift) << c.name;
    }
    uint16_t key = 0;
    TShiftState shift = 0;
    // These are rejected: F0 and F13 fall outside F1 to F12, a modifier has no key after it or
    // stands alone, "Hyper" is not a modifier, and the name is empty. key and shift are shared
    // across the calls because only the result is checked.
    for (const char* wrong : {"F0", "F13", "Shift+", "Hyper+Tab", "", "Shift"})
        EXPECT_FALSE(ParseKeyName(wrong, key, shift)) << wrong;
}

TEST(ShellScriptParse, TypedTextKeepsItsBlanks) {
    // Leading blanks and the \r are dropped, and only the one blank after "type" separates action
    // from text. So "  type  A 1 \r" gives " A 1 ", and "0, 2" tolerates the blank after the
    // comma.
    std::istringstream in("  type  A 1 \r\nanswer rows 0, 2\n");
    const TShellScript script = ParseScript(in, "s");
    ASSERT_EQ(script.Actions.size(), 2u);
    EXPECT_EQ(script.Actions[0].Text, " A 1 ");
    EXPECT_EQ(script.Actions[1].Rows, (std::vector<int>{0, 2}));
    EXPECT_EQ(script.Actions[1].Line, 2);
}

// The field checks of a condition form driven as a user would: an
// impossible date left behind gives E;000005, OK with an empty required
// panel gives E;000037; a script expecting another message fails.
TEST_F(ShellScriptTest, ScriptedInputMeetsTheDateAndRequiredFieldChecks) {
    if (!KWT_HOST_REAL_MODULE) GTEST_SKIP() << "the checks belong to the module's form";
    struct Case {
        const char* Label;
        const char* Script;
        int ExitCode;
    };
    // expect-message must come before the step that brings up the dialog. In the first case,
    // moving focus to sp01.BeginEdit leaves the impossible date 20041305 behind in sp02, and that
    // move is what raises E;000005. A mismatched expectation fails with exit code 6.
    const Case cases[] = {
        {"impossible date",
         "focus sp02.BeginEdit\ntype 20041305\nanswer OK\nexpect-message E;000005\nfocus sp01.BeginEdit\n", 0},
        {"empty required panel", "answer OK\nexpect-message E;000037\nclick btnOk\n", 0},
        {"another message expected", "answer OK\nexpect-message E;000005\nclick btnOk\n", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        ShellOutcome run = RunScript(c.Script, KWT_HOST_CHECKS_MODULE);
        EXPECT_EQ(run.exitCode, c.ExitCode) << run.err;
    }
}

// A scheme saved in one run of the shell, named in the scheme dialog, comes
// back in the next: the second run opens it from the list and its controls
// hold what the first typed.
TEST_F(ShellScriptTest, ASchemeSavedInOneRunIsOpenedInTheNext) {
    if (!KWT_HOST_REAL_MODULE) GTEST_SKIP() << "the schemes belong to the module's form";
    ShellOutcome saved = RunScript(
        "focus sp01.BeginEdit\ntype A001\nfocus sp01.EndEdit\ntype Z999\nfocus edNote\ntype hello\nclick btnInsert\n"
        "focus edConName\ntype scripted\nclick btnOk\n",
        KWT_HOST_SCHEMES_MODULE);
    ASSERT_EQ(saved.exitCode, 0) << saved.err;

    // The second run uses the same installation, so the scheme saved by the first run is in the
    // list that key Down moves through before btnOpen.
    ShellOutcome opened = RunScript("focus lstCondition\nkey Down\nclick btnOpen\ndump\n", KWT_HOST_SCHEMES_MODULE);
    ASSERT_EQ(opened.exitCode, 0) << opened.err;
    EXPECT_EQ(DumpedText(opened.out, "edNote"), "hello") << opened.out;
    EXPECT_EQ(DumpedText(opened.out, "BeginEdit"), "A001") << opened.out;
    EXPECT_EQ(DumpedText(opened.out, "EndEdit"), "Z999") << opened.out;
}

}  // namespace
}  // namespace kw::testing
