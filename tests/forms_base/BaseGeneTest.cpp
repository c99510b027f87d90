/*
 * Exercises the base report form through a ProbeForm that records each HandleRequest call. A
 * FormTest fixture supplies the form, a host object, a scripted ui and a scratch folder. ui.Answer
 * queues the button for a dialog showing the given text. The tests follow the form's life:
 * Initialize reads the shell parameter array and connects. Then come program-code and help
 * derivation, the user-rights record, the message catalogue logs, received payloads, key handling,
 * loading and upgrading the server library, and the layout of the designed pages.
 */
#include "forms/base/BaseGene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/forms_base/BaseProbeForm.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Grids.h"
#include "platform/ui/ImgList.h"
#include "platform/ui/InputSim.h"
#include "platform/ui/Mask.h"
#include "platform/data/SocketConn.h"
#include "platform/os/DynLib.h"
#include "platform/ui/StdCtrls.h"
#include "controls/SelectPnl.h"
#include "tests/classlib/HeadlessFixture.h"
#include "tests/forms_base/FormFixture.h"
#include "tests/os/ScopedEnvironment.h"
#include "tests/outside/TestZip.h"

using namespace kw;
using namespace kw::testing;

namespace {

// A base form of KTXR58 that records the request hook.
class ProbeForm : public TfrmBaseProbe {
public:
    using TfrmBaseProbe::TfrmBaseProbe;
    // Modes passed to HandleRequest, in call order; the override returns true for every mode.
    std::vector<int> Requests;
    bool HandleRequest(int mode) override {
        Requests.push_back(mode);
        return true;
    }
};

class BaseGeneTest : public FormTest<ProbeForm> {
protected:
    // Keeps the form from freeing itself on a posted close request.
    void DropPostedClose() {
        // caNone cancels the close, so a step that posts a close leaves the form alive for the
        // assertions that follow.
        form->OnClose = [](TObject*, TCloseAction& action) { action = caNone; };
    }
};

}  // namespace

TEST_F(BaseGeneTest, InitializesFromTheShellParameters) {
    // A complete five-element parameter array initializes and connects. AppServer holds a dispatch
    // object and no message code is logged.
    ASSERT_TRUE(form->Initialize(ShellParams(5)));
    EXPECT_EQ(form->UserId, "DS");
    EXPECT_EQ(form->CompanyId, "DEMO");
    EXPECT_EQ(form->DatabaseName, "KWDEMO");
    EXPECT_EQ(form->ProgramCode, "KTXR58");
    EXPECT_EQ(form->ServerClassName, "KTXR58S.Class1");
    EXPECT_EQ(form->CompanyName, "Demo Co.");
    EXPECT_EQ(form->ProductId, 1);
    EXPECT_TRUE(form->LocalServer);
    EXPECT_TRUE(form->AppServer.isDispatch());
    EXPECT_EQ(form->ConditionCount, 1);
    EXPECT_TRUE(form->MessageCodes.empty());
}

TEST_F(BaseGeneTest, SecondInitializeIsRefusedAndChangesNothing) {
    ASSERT_TRUE(form->Initialize(ShellParams(5)));
    // A second call returns false and keeps the identity set by the first, even though every value
    // differs.
    EXPECT_FALSE(
        form->Initialize(Variant::ArrayOf({Variant("X"), Variant("OTHER"), Variant("DB"), Variant(0), Variant()})));
    EXPECT_EQ(form->CompanyId, "DEMO");
    EXPECT_EQ(form->UserId, "DS");
}

TEST_F(BaseGeneTest, ParametersWithoutElementFourFailTheConnection) {
    DropPostedClose();
    // Without element four, E;000038 is shown twice and then E;000006. Initialize returns false
    // with E;000006 in the code log.
    ui.Answer(mrOk, "MSG E;000038");
    ui.Answer(mrOk, "MSG E;000038");  // shown again by the connection step
    ui.Answer(mrOk, "MSG E;000006");
    EXPECT_FALSE(form->Initialize(ShellParams(4)));
    EXPECT_NE(form->MessageCodes.find("E;000006"), std::string::npos);
}

TEST_F(BaseGeneTest, FormNameMustRepeatTheProgramCode) {
    DropPostedClose();
    form->SetName("frmKtx58");  // characters 4-6 "Ktx" match "KTX" ignoring case
    ASSERT_TRUE(form->Initialize(ShellParams(5)));
    EXPECT_TRUE(form->AppServer.isDispatch());

    // A second form with its own module file and host shows the failing side. Its name's
    // characters 4-6 do not repeat the code, so it shows E;000036. Initialize still returns true,
    // yet no server connection is made.
    ProbeForm* other = CreateForm<ProbeForm>(nullptr);
    other->OnClose = [](TObject*, TCloseAction& action) { action = caNone; };
    other->SetModuleFileName("/opt/kwt/KTXR58C.so");
    other->HostObject = Variant(AutoRef(host));
    other->SetName("frmAbc58");
    ui.Answer(mrOk, "MSG E;000036");
    EXPECT_TRUE(other->Initialize(ShellParams(5)));
    EXPECT_FALSE(other->AppServer.isDispatch());  // no connection was made
    // This form was created with no owner, so the test frees it itself.
    other->Free();
}

TEST_F(BaseGeneTest, AFormThatClosesItselfIsNeverShown) {
    bool destroyed = false;
    bool shown = false;
    form->OnDestroy = [&destroyed](TObject*) { destroyed = true; };
    form->OnShow = [&shown](TObject*) { shown = true; };
    form->SetName("frmAbc58");
    // The mismatched name makes Initialize show E;000036 and post a close.
    ui.Answer(mrOk, "MSG E;000036");
    EXPECT_TRUE(form->Initialize(ShellParams(5)));
    form->Show();  // the shell shows what it created
    // Show leaves the form hidden because the close is already pending.
    EXPECT_FALSE(form->Visible());
    Application()->ProcessMessages();
    Application()->ProcessMessages();
    // Pumping messages runs the close, which frees the form before OnShow ever fires.
    EXPECT_TRUE(destroyed) << "the pending close frees the form";
    EXPECT_FALSE(shown);
    // The pointer is cleared only when the form really freed itself, so the fixture does not free
    // it again.
    if (destroyed) form = nullptr;
}

TEST_F(BaseGeneTest, HostWithoutVersionTypeRecordsTheErrorSilently) {
    // A bare dispatch object answers no VersionType. Initialize fails with no dialog queued,
    // logging the error text and the generic code E;-1.
    auto bare = std::make_shared<DispatchObject>("Bare.Host");
    form->HostObject = Variant(AutoRef(bare));
    EXPECT_FALSE(form->Initialize(ShellParams(5)));
    EXPECT_NE(form->MessageTexts.find("VersionType"), std::string::npos);
    EXPECT_EQ(form->MessageCodes, "E;-1; ");
}

TEST_F(BaseGeneTest, ProgramCodeComesFromTheModuleFileName) {
    struct Case {
        const char* file;
        const char* code;
        bool library;
    } cases[] = {
        {"/opt/kwt/KTXR58C.so", "KTXR58", true},  {"C:\\KWT\\KTXR58C.Dll", "KTXR58", true},
        {"/opt/kwt/ktxr58c.DLL", "ktxr58", true}, {"/opt/kwt/KTXR58X1.so", "KTXR58X", true},
        {"/opt/kwt/KT.so", "KT.so", true},  // at least six characters
    };
    // The code is the file stem minus its last character, with case kept and either slash style
    // accepted, so KTXR58X1 gives KTXR58X. A stem shorter than six characters keeps the whole file
    // name, as KT.so shows. Every file here counts as a library build.
    for (const auto& c : cases) {
        form->ModuleFileName = c.file;
        EXPECT_EQ(form->IsLibraryBuild(), c.library) << c.file;
        EXPECT_EQ(form->ProgramCodeFromFile(), c.code) << c.file;
    }
}

TEST_F(BaseGeneTest, ConditionCountAddsTheReservedSlotsOnce) {
    form->ReservedCount = 1;
    form->ConditionCount = 0;
    form->SetConditionCount(0);  // base: 0 + 1
    EXPECT_EQ(form->ConditionCount, 1);
    form->ReservedCount = 5;
    form->SetConditionCount(0);  // a layer with its reserved slots
    EXPECT_EQ(form->ConditionCount, 5);
    form->SetConditionCount(7);  // not above the reserved count yet: 7 + 5
    EXPECT_EQ(form->ConditionCount, 12);
    form->SetConditionCount(9);  // above it: the count stands alone
    EXPECT_EQ(form->ConditionCount, 9);
}

TEST_F(BaseGeneTest, HelpNumberFollowsTheProgramCode) {
    ASSERT_TRUE(form->Initialize(ShellParams(5)));
    struct Case {
        const char* code;
        const char* number;  // "" = no help
    } cases[] = {
        {"KTXR58", "12580000"}, {"COPB12", "13120000"}, {"INVAB3", "63B30000"},
        {"PURMR7", "82R70000"}, {"ACRX01", ""},         {"ACRAX1", ""},
    };
    // The number ends with the code's last two characters and four zeros; KTXR58 gives 1258 then
    // 0000. The leading digits are as listed. ACRX01 and ACRAX1 lead to no help call at all.
    for (const auto& c : cases) {
        // Clears the host's record so each case sees only its own calls.
        host->HelpCalls.clear();
        form->ProgramCode = c.code;
        form->ShowHelp();
        if (*c.number == '\0') {
            EXPECT_TRUE(host->HelpCalls.empty()) << c.code;
            continue;
        }
        ASSERT_EQ(host->HelpCalls.size(), 1u) << c.code;
        // The first argument is the code's first three characters, KTX for KTXR58.
        EXPECT_EQ(host->HelpCalls[0][0].toString(), std::string(c.code).substr(0, 3));
        EXPECT_EQ(host->HelpCalls[0][1].toString(), c.number) << c.code;
    }
}

// A late-bound call that fails as documented (the object raises an error) is
// the form's to record; a bug in it goes on to the application's handler.
TEST_F(BaseGeneTest, HelpCallErrorsAreRecordedAndBugsReachTheApplication) {
    // An EOleError from the host is logged in MessageTexts and kept from the application. A
    // std::logic_error passes on to Application()->OnException instead.
    ASSERT_TRUE(form->Initialize(ShellParams(5)));
    form->Show();
    struct Case {
        const char* name;
        std::function<void()> fault;
        bool recorded;
        bool handled;
    } cases[] = {
        {"refused call", [] { throw EOleError("help is not installed"); }, true, false},
        {"bug", [] { throw std::logic_error("help index out of order"); }, false, true},
    };
    for (const auto& c : cases) {
        form->RecordError("");
        host->HelpFault = c.fault;
        std::string handled;
        // The handler keeps the text of the escaped error. It is removed right after the key press
        // so later cases and tests use the default handling.
        Application()->OnException = [&](TObject*, const std::exception& e) { handled = e.what(); };
        // F1 on the shown form calls the host's help, which throws this case's fault.
        PressKey(VK_F1);
        Application()->OnException = nullptr;
        EXPECT_EQ(form->MessageTexts.find("help") != std::string::npos, c.recorded) << c.name;
        EXPECT_EQ(handled.find("help") != std::string::npos, c.handled) << c.name;
    }
}

TEST_F(BaseGeneTest, UserRightsRecord) {
    // Element 0 is skipped. Element 1 is a comma list: its first field is RightsField1, its second
    // and third are Y/N flags, and its fourth holds flag A at character 7 and flag B at character
    // 8 ("N" and "Y" here). Elements 3 to 5 give the web user and the limit text.
    const Variant rights = Variant::ArrayOf({
        Variant("ignored"),
        Variant("F1,Y,N,ABCDEFNY,F5,F6"),
        Variant("extra"),
        Variant("web7"),
        Variant("LIM"),
        Variant::ArrayOf({Variant(2), Variant("P"), Variant("Q")}),
    });
    form->ApplyUserRights(rights);
    EXPECT_EQ(form->RightsField1, "F1");
    EXPECT_TRUE(form->RightsFlag2);
    EXPECT_FALSE(form->RightsFlag3);
    EXPECT_FALSE(form->RightsFlagA);  // character 7 of f4 is "N"
    EXPECT_TRUE(form->RightsFlagB);
    EXPECT_EQ(form->WebUserId, "web7");
    // The limit text is element 4 followed by each item of element 5, each one ended by \x03.
    EXPECT_EQ(form->LimitText,
              u"LIM\x03"
              u"2\x03P\x03Q\x03");

    // A fourth field of only three characters has no characters 7 and 8, and these read as "N".
    form->ApplyUserRights(Variant::ArrayOf(
        {Variant(), Variant("F1,N,N,ABC"), Variant(), Variant(), Variant(""), Variant::ArrayOf({Variant(0)})}));
    EXPECT_FALSE(form->RightsFlagA);  // missing characters count as "N"
    EXPECT_FALSE(form->RightsFlagB);
}

// ---------------------------------------------------------------- Message catalogue

TEST_F(BaseGeneTest, SilentMessageIsLoggedButNotShown) {
    // A minus before the id keeps the message off the screen. The code is logged as passed, while
    // the text log drops the minus and appends the parameter.
    form->ShowCatalogMessages("I;-000004;abc");
    EXPECT_EQ(form->MessageCodes, "I;-000004;abc; ");
    EXPECT_EQ(form->MessageTexts, "MSG I;000004 abc; ");
    EXPECT_TRUE(ui.Shown().empty());
}

TEST_F(BaseGeneTest, TextShownTwiceIsLoggedOnce) {
    ui.Answer(mrOk, "MSG E;000005");
    ui.Answer(mrOk, "MSG E;000005");
    form->ShowCatalogMessages("E;000005");
    form->ShowCatalogMessages("E;000005");
    EXPECT_EQ(ui.Shown().size(), 2u);
    EXPECT_EQ(form->MessageCodes, "E;000005; E;000005; ");
    // Each show logs its code, but the identical text is logged once.
    EXPECT_EQ(form->MessageTexts, "MSG E;000005 ; ");
    // An empty message list clears both logs.
    form->ShowCatalogMessages("");
    EXPECT_TRUE(form->MessageCodes.empty());
    EXPECT_TRUE(form->MessageTexts.empty());
}

// Release 9 logs and shows nothing while Cancel has the focus (the user is
// leaving); release 7 does all the same.
TEST_F(BaseGeneTest, WhileCancelHasTheFocusOnlyRelease7LogsAndShows) {
    form->Show();
    form->btnCancel->SetFocus();
    // Only release 7 shows the dialog, so only it needs a queued answer. Release 9 leaves both
    // logs empty, even for RecordError.
    if (KWT_RELEASE == 7) ui.Answer(mrOk, "MSG E;000005");
    form->ShowCatalogMessages("E;000005");
    form->RecordError("boom");
    EXPECT_EQ(form->MessageCodes, KWT_RELEASE >= 9 ? "" : "E;000005; E;-1; ");
    EXPECT_EQ(ui.Shown().size(), KWT_RELEASE >= 9 ? 0u : 1u);
}

TEST_F(BaseGeneTest, CatalogueDialogButtonsDependOnTheCall) {
    bool hadCancel = true;
    // The answer looks for a Cancel component on the dialog before closing it with OK.
    ui.AnswerWith([&](TCustomForm& dialog) {
        hadCancel = dialog.FindComponent("Cancel") != nullptr;
        dialog.SetModalResult(mrOk);
    });
    form->ShowCatalogMessages("W;000003;a;b;c");
    // ShowCatalogMessages gives an OK-only dialog, while ShowCatalogDialog called with 0 adds
    // Cancel.
    EXPECT_FALSE(hadCancel);
    ui.AnswerWith([&](TCustomForm& dialog) {
        hadCancel = dialog.FindComponent("Cancel") != nullptr;
        dialog.SetModalResult(mrOk);
    });
    form->ShowCatalogDialog("W", "000003", 0, {Variant("a"), Variant("b"), Variant("c")});
    EXPECT_TRUE(hadCancel);
}

TEST_F(BaseGeneTest, WithoutHostTheCatalogueTextSaysSo) {
    form->HostObject = Variant();
    // With no host the text names the type and the id, including the \r and the trailing blank.
    EXPECT_EQ(form->GetCatalogText("E", "000006"), "Can not Get Message\rType= E, ID= 000006 ");
}

// ---------------------------------------------------------------- Received payloads

namespace {

// Builds [true, [mode, [apply, [captions, values]]]]. captions pairs the word Caption with
// componentName, and values holds the single value "v".
Variant Payload(int mode, bool apply, const std::string& componentName) {
    const Variant captions = Variant::ArrayOf({Variant::ArrayOf({Variant("Caption"), Variant(componentName)})});
    const Variant values = Variant::ArrayOf({captions, Variant::ArrayOf({Variant("v")})});
    return Variant::ArrayOf(
        {Variant(true), Variant::ArrayOf({Variant(mode), Variant::ArrayOf({Variant(apply), values})})});
}

}  // namespace

TEST_F(BaseGeneTest, ReceivedPayloadClicksOkOnlyWhenAsked) {
    ASSERT_TRUE(form->Initialize(ShellParams(5)));
    int clicks = 0;
    form->btnOk->OnClick = [&](TObject*) { ++clicks; };
    struct Case {
        int mode;
        int clicks;
        size_t requests;
    } cases[] = {{1, 1, 0}, {0, 0, 0}, {3, 0, 1}};
    for (const auto& c : cases) {
        clicks = 0;
        form->Requests.clear();
        form->ReceiveParams(Payload(c.mode, true, "edPrintDate"));
        EXPECT_EQ(clicks, c.clicks) << "mode " << c.mode;
        EXPECT_EQ(form->Requests.size(), c.requests) << "mode " << c.mode;
        EXPECT_EQ(form->ShowSubmitInfo, c.mode <= 1);
    }
}

TEST_F(BaseGeneTest, ReceivedValuesNamingMissingComponentsAreRefused) {
    ASSERT_TRUE(form->Initialize(ShellParams(5)));
    int clicks = 0;
    form->btnOk->OnClick = [&](TObject*) { ++clicks; };
    ui.Answer(mrOk, "MSG W;000014");
    // A component name the form lacks shows W;000014 and refuses the payload, so OK is not
    // clicked.
    form->ReceiveParams(Payload(1, true, "spNoSuchPanel"));
    EXPECT_EQ(clicks, 0);
    // When the second element is not an array, it is kept unchanged as ReceivedPayload.
    form->ReceiveParams(Variant::ArrayOf({Variant(true), Variant("not an array")}));
    EXPECT_EQ(form->ReceivedPayload.toString(), "not an array");
}

// ---------------------------------------------------------------- Keys

TEST_F(BaseGeneTest, PropertiesDialogNeedsExactlyCtrlAndAlt) {
    ASSERT_TRUE(form->Initialize(ShellParams(5)));
    form->Show();
    // Adding Shift to Ctrl+Alt+V opens nothing. Only exactly Ctrl+Alt+V asks the shell for the
    // module file's properties.
    PressKey('V', SS_CTRL | SS_ALT | SS_SHIFT);
    EXPECT_TRUE(ui.ShellCalls().empty());
    PressKey('V', SS_CTRL | SS_ALT);
    ASSERT_EQ(ui.ShellCalls().size(), 1u);
    EXPECT_EQ(ui.ShellCalls()[0].Verb, "properties");
    EXPECT_EQ(ui.ShellCalls()[0].File, "/opt/kwt/KTXR58C.so");
}

TEST_F(BaseGeneTest, CtrlTabAndCtrlPageKeysChangePages) {
    ASSERT_TRUE(form->Initialize(ShellParams(5)));
    form->Show();
    EXPECT_EQ(form->pgOption->ActivePageIndex(), 0);
    // Ctrl+Tab and Ctrl+PgDn go forward and Ctrl+PgUp goes back; neither wraps past an end.
    PressKey(VK_TAB, SS_CTRL);
    EXPECT_EQ(form->pgOption->ActivePageIndex(), 1);
    PressKey(VK_NEXT, SS_CTRL);  // already on the last page
    EXPECT_EQ(form->pgOption->ActivePageIndex(), 1);
    PressKey(VK_PRIOR, SS_CTRL);
    EXPECT_EQ(form->pgOption->ActivePageIndex(), 0);
}

TEST_F(BaseGeneTest, PageChangeFocusesTheEditOrListOfAPanelFirstOnThePage) {
    ASSERT_TRUE(form->Initialize(ShellParams(5)));
    auto* panel = new TSelectPanel(form);
    panel->SetParent(form->tsOption1);
    // Tab order 0 makes the panel the first control of the first page.
    panel->SetTabOrder(0);
    form->Show();
    for (const TSelectStyle style : {sp_Range, sp_Discrete}) {
        panel->SetStyle(style);
        form->pgOption->SetActivePageIndex(1);
        PressKey(VK_PRIOR, SS_CTRL);  // back to the first page, as a user does
        ASSERT_EQ(form->pgOption->ActivePageIndex(), 0);
        // A range panel gives focus to its begin edit, a discrete one to its list view.
        TWinControl* expected = style == sp_Range ? static_cast<TWinControl*>(panel->BeginEdit())
                                                  : static_cast<TWinControl*>(panel->ListView());
        EXPECT_EQ(form->ActiveControl(), expected) << (style == sp_Range ? "range" : "list");
    }
}

TEST_F(BaseGeneTest, EnterInAMemoBreaksLinesUntilTheThirdLine) {
    ASSERT_TRUE(form->Initialize(ShellParams(5)));
    auto* memo = new TMemo(form);
    memo->SetParent(form->tsOption1);
    memo->SetTabOrder(0);
    // Listing the memo as a page-end control lets Enter leave the page from it.
    form->PageEndControls().push_back(memo);
    form->Show();
    memo->SetFocus();
    memo->SetText("a\r\nb\r\nc");
    memo->SetCaretPos({0, 0});
    PressKey(VK_RETURN);
    EXPECT_EQ(form->pgOption->ActivePageIndex(), 0);
    EXPECT_EQ(memo->Lines()->Count(), 4);  // the memo took the line break
    // After the first break the lines are "", a, b and c, so index 2 is the third line, where
    // Enter moves on instead.
    memo->SetCaretPos({0, 2});
    PressKey(VK_RETURN);
    EXPECT_EQ(form->pgOption->ActivePageIndex(), 1);  // moved on to the next page
}

TEST_F(BaseGeneTest, EnterOnAPageEndControlOfTheLastPageDoesNothing) {
    ASSERT_TRUE(form->Initialize(ShellParams(5)));
    form->Show();
    form->pgOption->SetActivePageIndex(1);
    // A page-end control on the last page has no next page to reach, so Enter keeps both the page
    // and the focus.
    form->PageEndControls().push_back(form->edPrintDate);
    form->edPrintDate->SetFocus();
    PressKey(VK_RETURN);
    EXPECT_EQ(form->pgOption->ActivePageIndex(), 1);
    EXPECT_EQ(form->ActiveControl(), form->edPrintDate);
}

TEST_F(BaseGeneTest, EnterWalksTheCellsOfAGrid) {
    ASSERT_TRUE(form->Initialize(ShellParams(5)));
    auto* grid = new TStringGrid(form);
    grid->SetParent(form->tsOption1);
    // Three columns and two rows, with one fixed of each, leave cells (1,1) and (2,1) editable.
    grid->SetColCount(3);
    grid->SetRowCount(2);
    grid->SetFixedCols(1);
    grid->SetFixedRows(1);
    form->Show();
    grid->SetFocus();
    grid->SetCol(1);
    grid->SetRow(1);
    PressKey(VK_RETURN);
    EXPECT_EQ(grid->Col(), 2);  // one cell to the right
    PressKey(VK_RETURN);        // last column of the last row: a new row
    // Enter past the last editable cell appends a row and returns to column 1.
    EXPECT_EQ(grid->RowCount(), 3);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->Col(), 1);  // the first column that is not fixed
    EXPECT_EQ(form->ActiveControl(), grid);
}

TEST_F(BaseGeneTest, DateButtonAsksTheFormForTheLookupOfItsEdit) {
    ASSERT_TRUE(form->Initialize(ShellParams(5)));
    form->Show();
    form->pgOption->SetActivePageIndex(1);
    form->edPrintDate->SetText("2004/01/05");
    // No lookup window at this level: the date picker answers nothing and
    // F2 on the print date empties it (its date mask still shows the
    // separators), so the request reached that edit.
    auto* button = dynamic_cast<TControl*>(form->FindComponent("btnPrintDate"));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(ClickControl(*button));
    EXPECT_EQ(form->edPrintDate->Text(), form->BlankDate());
    EXPECT_EQ(form->ActiveControl(), form->edPrintDate);
}

// ---------------------------------------------------------------- Server library

TEST_F(BaseGeneTest, ServerLibraryIsCheckedWithTheShellByItsLowerCaseName) {
    ASSERT_TRUE(form->Initialize(ShellParams(5)));
    // The registry file points ServerPath at install. Its S_PKG folder holds a file named like the
    // server library that is not a loadable library.
    const std::filesystem::path install = folder / "inst";
    std::filesystem::create_directories(install / "S_PKG");
    {
        // The enclosing block closes both streams, so the files are complete before the form reads
        // them.
        std::ofstream(folder / "with-server.reg")
            << "[HKEY_LOCAL_MACHINE\\Software\\KWT\\Baton]\n\"ServerPath\"=\"" << install.string() << "\"\n";
        std::ofstream(install / "S_PKG" / ("KTXR58S" + std::string(LibraryExtension))) << "not a library";
    }
    ::setenv("KWT_REGISTRY", (folder / "with-server.reg").c_str(), 1);
    EXPECT_FALSE(form->RunServerLibrary("", "KTXR58", "", "DEMO", "DS", "", "R", "KWDEMO", Variant(), 0, ""))
        << "a file that cannot be loaded runs nothing";
    ASSERT_EQ(host->FileListCalls.size(), 1u);
    ASSERT_TRUE(host->FileListCalls[0].isArray());
    // The shell's file list is asked once, with the library name lowercased, before loading fails.
    EXPECT_EQ(host->FileListCalls[0][0].toString(), "ktxr58s" + std::string(LibraryExtension));
}

// With the upgrader switch on, an old copy of the server library is
// replaced from the zip in the server work folder before it is loaded; a
// failed download asks Abort or Retry, and Abort runs nothing.
TEST_F(BaseGeneTest, ServerLibraryIsBroughtUpToDateBeforeItIsLoaded) {
    ASSERT_TRUE(form->Initialize(ShellParams(5)));
    const std::filesystem::path install = folder / "inst";
    const std::filesystem::path server = folder / "srv" / "S_PKG";
    const std::string fileName = "KTXR58S" + std::string(LibraryExtension);
    std::filesystem::create_directories(install / "S_PKG");
    std::filesystem::create_directories(server);
    std::ofstream(folder / "upgrade.reg")
        << "[HKEY_LOCAL_MACHINE\\Software\\KWT\\Baton]\n\"ServerPath\"=\"" << install.string()
        << "\"\n[HKEY_LOCAL_MACHINE\\Software\\PQRS\\Quillon]\n\"GoAhead\"=\"1\"\n";
    ::setenv("KWT_REGISTRY", (folder / "upgrade.reg").c_str(), 1);
    const std::filesystem::path local = install / "S_PKG" / fileName;
    // The local copy is dated two days back while the server record's Modify stamp is now, so the
    // server copy counts as newer.
    std::ofstream(local) << "old copy";
    std::filesystem::last_write_time(local, std::filesystem::file_time_type::clock::now() - std::chrono::hours(48));
    // The record gives the server copy's time and path, in the tagged form the upgrader reads.
    host->FileListRecord = "<Modify>" + FormatDateTime("yyyymmddhhnnss", Now()) + "</Modify><Path>" +
                           (server / fileName).string() + "</Path>";

    // Downloads go under TMPDIR, so it points into the test folder.
    const ScopedEnv temp("TMPDIR", folder.string());
    // Asked for the folder that holds the library, and again when no folder
    // succeeded and the "S_PKG" folder is tried once more.
    ui.Answer(mrAbort, "DownLoad new file[");
    ui.Answer(mrAbort, "DownLoad new file[");
    EXPECT_FALSE(form->RunServerLibrary("", "KTXR58", "", "DEMO", "DS", "", "R", "KWDEMO", Variant(), 0, ""))
        << "no zip on the server: the download fails and Abort runs nothing";
    // Abort leaves the local copy untouched.
    EXPECT_EQ(ReadWholeFile(local.string()), "old copy");

    // With a zip holding the new copy, the download needs no dialog and replaces the local file,
    // though its content still cannot be loaded.
    ASSERT_TRUE(WriteZip((server / (fileName + ".zip")).string(), {{fileName, "new copy"}}));
    EXPECT_FALSE(form->RunServerLibrary("", "KTXR58", "", "DEMO", "DS", "", "R", "KWDEMO", Variant(), 0, ""))
        << "the new copy is no loadable library either";
    EXPECT_EQ(ReadWholeFile(local.string()), "new copy");
    // Both queued Abort answers were used up by the first run.
    EXPECT_EQ(ui.PendingAnswers(), 0u);
}

// The print-date edit keeps its designed place unless its label's text
// (longer in English than in Chinese) would reach it; then the edit and its
// date button move right of the label.
TEST_F(BaseGeneTest, TheSystemPageKeepsThePrintDateClearOfItsLabel) {
    struct Case {
        const char* label;
        std::string caption;
        bool designedPlace;
    };
    const Case cases[] = {{"short", DesignText("制表日期"), true}, {"long", "Print date of the report", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case starts from a fresh form so the previous case's layout does not carry over.
        if (form) form->Free();
        form = CreateForm<ProbeForm>(nullptr);
        auto* label = static_cast<TControl*>(form->FindComponent("lblToday"));
        auto* edit = static_cast<TControl*>(form->FindComponent("edPrintDate"));
        auto* button = static_cast<TControl*>(form->FindComponent("btnPrintDate"));
        form->Show();  // translates the form: the caption is set after it
        static_cast<TCustomLabel*>(label)->SetCaption(c.caption);
        static_cast<TPageControl*>(form->FindComponent("pgOption"))
            ->SetActivePage(static_cast<TTabSheet*>(form->FindComponent("tsOption2")));
        // The edit sits at least 4 pixels right of the label, and the button sits right of the
        // edit. Only the short caption leaves the edit at its designed Left of 60.
        EXPECT_GE(edit->Left(), label->Left() + label->Width() + 4);
        EXPECT_GE(button->Left(), edit->Left() + edit->Width());
        EXPECT_EQ(edit->Left() == 60, c.designedPlace);
    }
}

// The scheme pane's tool buttons and list have pictures of their own, so
// the buttons show icons rather than their captions.
TEST_F(BaseGeneTest, TheSchemePaneImageListsHoldTheirPictures) {
    auto* small = static_cast<TImageList*>(form->FindComponent("ImageList1"));
    auto* large = static_cast<TImageList*>(form->FindComponent("ImageList2"));
    ASSERT_TRUE(small && large);
    // The four tool buttons' pictures (from index 1), then the OK button's
    // two glyphs that the option layer of release 7 takes from here.
    EXPECT_EQ(small->Count(), 7);
    EXPECT_EQ(large->Count(), 1);
    for (const char* name : {"btnInsert", "btnOpen", "btnDelete", "ToolButton1"}) {
        auto* button = static_cast<TToolButton*>(form->FindComponent(name));
        // Each tool button's image index falls inside the small list.
        EXPECT_LT(button->ImageIndex(), small->Count()) << name;
    }
}
