// The report layer: the outputs and date style, the per-program footer and
// sign-off with their checks, the header entries and reserved positions, the
// query and design buttons by server and rights, the direct query without a
// log, the web report's address and the shell's commands.
#include "forms/report/BaseRpt.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "controls/F2Button.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/ui/Mask.h"
#include "platform/core/CodePage.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/StdCtrls.h"
#include "tests/forms_base/FormFixture.h"
#include "tests/forms_base/RecordingServer.h"

namespace kw::testing {

// A report window of KTXR58 on the report layer alone, with one condition of
// its own.
class TfrmRptProbe : public TfrmBaseRpt {
    KW_CLASS(TfrmRptProbe)
public:
    // The probe adds nothing to construction, so every field and control comes from the report
    // layer, and the tests see that layer's own behaviour.
    explicit TfrmRptProbe(TComponent* owner) : TfrmBaseRpt(owner) {}
    // With one condition of its own, slot 1 belongs to the probe and the report layer's four
    // reserved entries follow at 2 to 5, which the header test checks.
    void DefineProgram() override {
        TfrmBaseRpt::DefineProgram();
        SetConditionCount(1);
    }
    // Slot 1 is filled before the base call, so the base only has to add the reserved captions
    // after it.
    bool FillConditionCaptions(Variant& captions, int offset) override {
        captions[1] = Variant::ArrayOf({Variant("Item"), Variant("edItem")});
        return TfrmBaseRpt::FillConditionCaptions(captions, offset);
    }
    bool FillConditionValues(Variant& values, int offset) override {
        values[1] = Variant("A001");
        return TfrmBaseRpt::FillConditionValues(values, offset);
    }
};

// Creatable registration lets the fixture build the probe by its class like any other form.
KW_BEGIN_CLASS(TfrmRptProbe, TfrmBaseRpt)
b.Creatable();
KW_END_CLASS(TfrmRptProbe)

namespace {

// Two blocks of six: footer id, lock flag, an empty entry and three lines, then the same for the
// sign-off. The first test shows "N" locking the footer block and "Y" leaving the sign-off block
// editable.
const Variant FooterDefaults = Variant::ArrayOf({Variant("F01"), Variant("N"), Variant(""), Variant("line 1"),
                                                 Variant("line 2"), Variant("line 3"), Variant("S01"), Variant("Y"),
                                                 Variant(""), Variant("sign 1"), Variant("sign 2"), Variant("sign 3")});

class BaseRptTest : public FormTest<TfrmRptProbe> {
protected:
    // Records the checker must return have to be set before Start, because Initialize loads the
    // defaults. The fixed print date gives the reserved date slot a known value.
    void Start() {
        ASSERT_TRUE(form->Initialize(ShellParams(5)));
        form->edPrintDate->SetText("2025/03/04");
    }
};

// The footer's "N" disables its button and makes its lines read-only. The sign-off's "Y" keeps its
// button and boxes open.
TEST_F(BaseRptTest, TheProgramsDefaultsFillTheBlocksAndLockWhatMayNotChange) {
    host->Checker->Records["CMSMT"] = FooterDefaults;
    Start();
    EXPECT_EQ(form->edNoteID->Text(), "F01");
    EXPECT_EQ(form->edNote3->Text(), "line 3");
    EXPECT_EQ(form->edSignIn1->Text(), "sign 1");
    EXPECT_FALSE(form->btnNote->Enabled());
    EXPECT_TRUE(form->edNote1->ReadOnly());
    EXPECT_TRUE(form->btnSignIn->Enabled());
    EXPECT_FALSE(form->edSignIn1->ReadOnly());
}

TEST_F(BaseRptTest, WithoutDefaultsBothBlocksStayEditableAndEmpty) {
    Start();
    EXPECT_EQ(form->edNoteID->Text(), "");
    EXPECT_TRUE(form->btnNote->Enabled());
    EXPECT_FALSE(form->edNoteID->ReadOnly());
    EXPECT_FALSE(form->edSignIn3->ReadOnly());
}

// Under these system settings the date-style list holds three entries and selects none. Slot 4,
// the style entry, then goes out as 0 with an empty text.
TEST_F(BaseRptTest, WithoutTheMinguoCalendarAUserInItsStyleSendsNoStyle) {
    host->Counter->SysInfo = {{"Sys001", "4"}, {"Sys002", "/"}, {"SYS026", "2"}};
    Start();
    EXPECT_EQ(form->cboDateType->Items()->Count(), 3);
    EXPECT_EQ(form->cboDateType->ItemIndex(), -1);
    ASSERT_TRUE(form->CollectParameters());
    const Variant& style = form->JobParams[2][4];
    EXPECT_EQ(style[0].toInt(), 0);
    EXPECT_EQ(style[1].toString(), "");
}

// The HTML click together with the default output brings the output flags to 3 in header entry 13.
// The values follow the slot order set by the probe: 2 is the sign-off, 3 the footer (its id at 2,
// third line at 5), 4 the date style, and 5 the print date with its slashes removed.
TEST_F(BaseRptTest, TheHeaderAndTheReservedPositionsCarryTheReportsSettings) {
    host->Checker->Records["CMSMT"] = FooterDefaults;
    Start();
    form->chkHTML->Click();
    form->chkNoteEPPrint->SetChecked(true);
    ASSERT_TRUE(form->CollectParameters());
    const Variant& header = form->JobParams[0];
    ASSERT_EQ(header.high(), 14);
    EXPECT_EQ(header[13].toInt(), 3);
    EXPECT_EQ(header[14].toString(), "");
    const Variant& captions = form->JobParams[1];
    const Variant& values = form->JobParams[2];
    ASSERT_EQ(values.high(), 5) << "one own condition and four reserved";
    EXPECT_EQ(captions[2][1].toString(), "grpSignIn");
    EXPECT_EQ(captions[3][1].toString(), "grpNote");
    EXPECT_EQ(captions[4][1].toString(), "cboDateType");
    EXPECT_EQ(captions[5][1].toString(), "edPrintDate");
    EXPECT_EQ(values[3][2].toString(), "F01");
    EXPECT_TRUE(values[3][1].toBool());
    EXPECT_EQ(values[3][5].toString(), "line 3");
    EXPECT_EQ(values[2][2].toString(), "S01");
    EXPECT_EQ(values[4][0].toInt(), 1);
    EXPECT_EQ(values[5].toString(), "20250304");
}

// The HTML click and the view click leave the flags at 2. The second HTML click would leave no
// output at all, so the message is answered and the flags stay at 2. The header then carries that
// 2.
TEST_F(BaseRptTest, ClearingEveryOutputKeepsTheLastChoice) {
    Start();
    form->chkHTML->Click();
    form->chkView->Click();
    EXPECT_EQ(form->OutputFlags, 2);
    ui.Answer(mrOk, "MSG I;000005");
    form->chkHTML->Click();
    EXPECT_EQ(form->OutputFlags, 2);
    ASSERT_TRUE(form->CollectParameters());
    EXPECT_EQ(form->JobParams[0][13].toInt(), 2);
}

// Calls counts the checker's lookups. An id is only checked against the value it had on the last
// enter.
TEST_F(BaseRptTest, TheFooterIdIsCheckedOnlyWhenItChanged) {
    Start();
    const int before = host->Checker->Calls;
    form->edNoteID->OnEnter(form->edNoteID);
    form->edNoteID->OnExit(form->edNoteID);
    EXPECT_EQ(host->Checker->Calls, before) << "an unchanged id is not checked";

    // The id is entered while empty. The exit then sees "X9" as changed, answers the warning, and
    // clears both the id and the lines.
    form->edNoteID->SetText("");
    form->edNoteID->OnEnter(form->edNoteID);
    form->edNoteID->SetText("X9");
    ui.Answer(mrOk, "MSG W;000004");
    form->edNoteID->OnExit(form->edNoteID);
    EXPECT_EQ(form->edNoteID->Text(), "");
    EXPECT_EQ(form->edNote1->Text(), "") << "an unknown footer empties the block";

    host->Checker->Records["CMSMS"] = Variant::ArrayOf({Variant("F02"), Variant("a"), Variant("b"), Variant("c")});
    // With no enter since the last exit, the reference is still the empty id. "F02" therefore
    // counts as changed and is looked up, filling the lines from CMSMS.
    form->edNoteID->SetText("F02");
    form->edNoteID->OnExit(form->edNoteID);
    EXPECT_EQ(form->edNote2->Text(), "b");

    // No warning is queued here, so an empty id must clear the lines without showing one.
    form->edNoteID->OnEnter(form->edNoteID);
    form->edNoteID->SetText("");
    form->edNoteID->OnExit(form->edNoteID);
    EXPECT_EQ(form->edNote1->Text(), "") << "an empty id clears the lines without a warning";
}

TEST_F(BaseRptTest, QueryAndDesignNeedTheServerHereAndQueryTheRight) {
    struct Case {
        const char* label;
        bool local;
        bool queryRefused;
        bool query, design;
    };
    // An ADMMB record with "Y" in its fourth entry refuses the query. A missing record allows it.
    // Design depends only on the server being local, and the web design button stays enabled in
    // all three cases.
    const Case cases[] = {{"server here", true, false, true, true},
                          {"query refused", true, true, false, true},
                          {"server elsewhere", false, false, false, false}};
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The ADMMB record is set or removed on every pass, so a refusal from one case does not
        // carry over into the next.
        form->LocalServer = c.local;
        if (c.queryRefused)
            host->Checker->Records["ADMMB"] = Variant::ArrayOf({Variant(""), Variant(""), Variant(""), Variant("Y")});
        else
            host->Checker->Records.erase("ADMMB");
        form->btnPeriod->Click();
        form->btnPeriod->Click();  // the states are set again when periodic mode ends
        EXPECT_EQ(form->btnQuery->Enabled(), c.query);
        EXPECT_EQ(form->btnDesign->Enabled(), c.design);
        EXPECT_TRUE(form->btnWebDesign->Enabled());
    }
}

TEST_F(BaseRptTest, ADirectQueryWithoutALogSendsNothingToTheServer) {
    Start();
    // Request1 is the registration call seen in the design test. A direct query without a log must
    // make none.
    auto server = RecordServerCalls(form);
    form->WantLog = false;
    // Without the program's server library the run reports why in the log,
    // which the query shows.
    ui.Answer(mrOk, "KTXR58S");
    form->btnQuery->Click();
    EXPECT_EQ(std::count(server->Calls.begin(), server->Calls.end(), "Request1"), 0);
    EXPECT_TRUE(form->btnQuery->Enabled()) << "enabled again when the action ends";
}

// The user and company ids contain "&" and a space, which the address carries as %26 and %20.
TEST_F(BaseRptTest, TheWebReportAddressEncodesItsValuesInTheirOrder) {
    Start();
    form->UserId = "D&S";
    form->CompanyId = "A B";
    // MainTable joins the program id, the given key "20260105000012" and its report number
    // "202601050001". SendKey is the given moment written as year, month, day, hour, minute and
    // second: 20260105090807.
    const std::string address =
        form->WebReportAddress("http://web/site", "20260105000012", EncodeDate(2026, 1, 5) + EncodeTime(9, 8, 7, 0));
    EXPECT_EQ(address,
              "http://web/site/Server/ReportView.aspx?UserID=D%26S&CompanyID=A%20B&DbName=KWDEMO&Culture=zh-CHS"
              "&ReportID=KTXR58&ExtName=&MainTable=KTXR5820260105000012202601050001&IsPageBreak='N'"
              "&SendKey=20260105090807");
    EXPECT_EQ(TfrmBaseRpt::ReportNumber("20260105000012"), "202601050001");
}

// The empty code page falls to the same culture as 950.
TEST(WebReportCulture, FollowsTheUiCodePage) {
    const std::pair<const char*, const char*> cases[] = {
        {"437", "en"}, {"936", "zh-CHS"}, {"950", "zh-CHT"}, {"", "zh-CHT"}};
    for (const auto& [codePage, culture] : cases) EXPECT_EQ(TfrmBaseRpt::WebReportCulture(codePage), culture) << codePage;
}

// The answer queued here is the message shown when the queue manager fails to start. The job is
// still registered once and its status updated once.
TEST_F(BaseRptTest, DesignRegistersTheJobAndSaysWhenTheQueueManagerCannotStart) {
    Start();
    auto server = RecordServerCalls(form);
    ui.Answer(mrOk, "启动队列管理员失败");
    form->btnDesign->Click();
    EXPECT_EQ(std::count(server->Calls.begin(), server->Calls.end(), "Request1"), 1);
    EXPECT_EQ(std::count(server->Calls.begin(), server->Calls.end(), "UpdateStatus1"), 1);
    EXPECT_EQ(form->ResultCode, 1) << "registered like a submission";
    EXPECT_TRUE(form->btnDesign->Enabled());
}

// The system's web objects as the web report meets them: the request and
// the browser window record what they are asked and fail when told to.
struct TWebObjects {
    // These switches make the fake send or Navigate throw, so the fallbacks can be reached.
    bool FetchFails = false, BrowserFails = false;
    // The open entry is written as "<method> <address>", so the web test strips the leading "Get "
    // to recover the address.
    std::vector<std::string> Requests;                  // "<method> <address>", then "send"
    // Property puts are recorded in order, so the test can check both the values the window gets
    // and the sequence they are set in.
    std::vector<std::pair<std::string, Variant>> Puts;  // the browser's properties as set
    std::string Navigated;
} web;

class TFakeRequest : public DispatchObject {
public:
    // The third argument of open is the async flag. A false value means send returns only after
    // the answer.
    TFakeRequest() : DispatchObject("Msxml2.XMLHTTP") {
        AddMethod("open", [](Args& args) {
            EXPECT_FALSE(args[2].toBool()) << "the fetch waits for the answer";
            web.Requests.push_back(VarToStr(args[0]) + " " + VarToStr(args[1]));
            return Variant();
        });
        AddMethod("send", [](Args&) {
            web.Requests.push_back("send");
            if (web.FetchFails) throw EOleError("send: Could not connect to server");
            return Variant();
        });
    }
};

class TFakeBrowser : public DispatchObject {
public:
    TFakeBrowser() : DispatchObject("InternetExplorer.Application") {
        for (const char* name : {"Visible", "Left", "Top", "Height", "Width", "MenuBar", "AddressBar", "ToolBar"})
            AddProperty(name, nullptr, [name](const Variant& value) { web.Puts.emplace_back(name, value); });
        AddMethod("Navigate", [](Args& args) {
            if (web.BrowserFails) throw EOleError("Navigate: the browser did not open");
            web.Navigated = VarToStr(args[0]);
            return Variant();
        });
    }
};

// Creating either class by name now yields the fake, so the form's web report drives these
// recorders and not the system's objects.
AutoClassRegistrar requestRegistrar("Msxml2.XMLHTTP", [] { return std::make_shared<TFakeRequest>(); });
AutoClassRegistrar browserRegistrar("InternetExplorer.Application", [] { return std::make_shared<TFakeBrowser>(); });

TEST_F(BaseRptTest, TheWebReportFetchesTheAddressOnceThenOpensItInABrowserWindow) {
    struct Case {
        bool fetchFails, browserFails;
        const char* opened;  // "window", "desktop" or "none"
    };
    // CMSMA supplies the base address the web report is built on.
    host->Checker->Records["CMSMA"] = Variant::ArrayOf({Variant("http://web/site")});
    Start();
    // Three outcomes. Both objects working opens the window. A failing browser leaves the address
    // to the desktop shell. A failing fetch opens nothing and shows a message.
    for (const Case& c : {Case{false, false, "window"}, Case{false, true, "desktop"}, Case{true, false, "none"}}) {
        SCOPED_TRACE(c.opened);
        // The recorder is global, so it is reset at the start of each case to keep earlier calls
        // out.
        web = TWebObjects();
        web.FetchFails = c.fetchFails;
        web.BrowserFails = c.browserFails;
        ui.ClearShown();
        const size_t shellCalls = ui.ShellCalls().size();
        if (c.fetchFails) ui.Answer(mrOk, "web报表网址配置不正确或无法访问！");
        form->btnWebDesign->Click();
        EXPECT_EQ(form->ProgramKind, "R") << "the web kind lasts only while the report is generated";

        // Every case must fetch exactly once: one open and one send. That holds even when the
        // fetch fails, since the throw comes from send.
        ASSERT_EQ(web.Requests.size(), 2u);
        const std::string address = web.Requests[0].substr(4);
        EXPECT_TRUE(web.Requests[0].starts_with("Get http://web/site/Server/ReportView.aspx?UserID=DS&"))
            << web.Requests[0];
        EXPECT_NE(address.find("&MainTable=KTXR58" + form->ResultValue.toString()), std::string::npos) << address;
        EXPECT_EQ(web.Requests[1], "send");

        // Navigated is only set by a successful Navigate. A new shell call with no Navigate means
        // the desktop opened the address.
        const std::string opened =
            !web.Navigated.empty() ? "window" : ui.ShellCalls().size() > shellCalls ? "desktop" : "none";
        EXPECT_EQ(opened, c.opened);
        if (opened == "window") {
            EXPECT_EQ(web.Navigated, address);
            // The window is placed at 0,0 with a size of 1024×720, made visible, and shown without
            // its menu, address and tool bars.
            const std::vector<std::pair<std::string, Variant>> placed = {
                {"Visible", Variant(true)},   {"Left", Variant(0)},         {"Top", Variant(0)},
                {"Height", Variant(720)},     {"Width", Variant(1024)},     {"MenuBar", Variant(false)},
                {"AddressBar", Variant(false)}, {"ToolBar", Variant(false)}};
            ASSERT_EQ(web.Puts.size(), placed.size());
            for (size_t i = 0; i < placed.size(); ++i) {
                EXPECT_EQ(web.Puts[i].first, placed[i].first);
                EXPECT_EQ(VarToStr(web.Puts[i].second), VarToStr(placed[i].second)) << placed[i].first;
            }
        }
        if (opened == "desktop") {
            EXPECT_EQ(ui.ShellCalls().back().File, address);
        }
        // The message keeps its own text and then adds the text of the exception thrown by send.
        if (c.fetchFails) {
            ASSERT_FALSE(ui.Shown().empty());
            EXPECT_NE(ui.Shown().back().Text.find("Could not connect to server"), std::string::npos)
                << "the reason follows the text: " << ui.Shown().back().Text;
        }
    }
}

// Command 4 runs the query even though the button is disabled. With no log wanted, it needs the
// same queued answer as the direct query.
TEST_F(BaseRptTest, AQueryCommandRunsEvenOnADisabledButtonAndCloses) {
    Start();
    form->WantLog = false;
    form->btnQuery->SetEnabled(false);
    ui.Answer(mrOk, "KTXR58S");
    form->HandleRequest(4);
}

}  // namespace
}  // namespace kw::testing
