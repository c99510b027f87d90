// The option layer against the report counter of this process: the header
// entries of each run-time choice, OK with the server's answer (job number,
// "ERROR", an exception), the OK drop-down and its glyphs, Cancel, who is
// told (release 9: the notification text a ticked box starts with; release
// 7: the ways of telling as a number), the merging of required fields and
// the places of the system-options page.
#include <gtest/gtest.h>

#include <algorithm>

#include "controls/BtChkBox.h"
#include "controls/F2Button.h"
#include "controls/KwRadioButton.h"
#include "controls/KwSpin.h"
#include "forms/options/BaseOpt.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/core/SysUtils.h"
#include "platform/data/SocketConn.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/ImgList.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "tests/forms_base/FormFixture.h"
#include "tests/forms_base/RecordingServer.h"
#include "tests/forms_options/OptProbeForm.h"

namespace kw::testing {

namespace {

class BaseOptTest : public FormTest<TfrmOptProbe> {
protected:
    void SetUp() override {
        FormTest::SetUp();
        // Every test starts from an initialized form with a print date already given.
        ASSERT_TRUE(form->Initialize(ShellParams(5)));
        form->edPrintDate->SetText("2025/03/04");
    }
    // The first element of the job parameters; the tests read its entries 9 to 12.
    const Variant& Header() const { return form->JobParams[0]; }
    // OK pressed, with the answer that its message box is expected to get.
    void PressOk(const std::string& expectedMessage) {
        // The answer is queued before the click because the message box is shown while the click
        // runs.
        ui.Answer(mrOk, expectedMessage);
        form->btnOk->Click();
    }
};

TEST_F(BaseOptTest, TheHeaderCarriesTheRunModeAndTheStartTime) {
    struct Case {
        // A member pointer, so each case clicks its own radio button on the form.
        TKwRadioButton* TfrmOptProbe::*Choice;
        int Mode;
    };
    const Case cases[] = {{&TfrmOptProbe::rdoQueue, 0}, {&TfrmOptProbe::rdoRealTime, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Mode);
        (form->*c.Choice)->Click();
        // Taken just before collecting, so the start time can be checked against this moment.
        const double before = Now();
        ASSERT_TRUE(form->CollectParameters());
        // A high() of 12 means thirteen entries, 0 to 12.
        ASSERT_EQ(Header().high(), 12);
        EXPECT_EQ(Header()[9].toString(), "R");
        EXPECT_EQ(Header()[10].toInt(), c.Mode);
        // One second expressed in days, the unit of the date-time value, so a start time up to a
        // second earlier than the reading still passes.
        EXPECT_GE(Header()[11].toDouble(), before - 1.0 / 86400) << "submitted now";
        // Release 9 sends an empty notification text, release 7 the number 1.
        EXPECT_EQ(Header()[12], KWT_RELEASE >= 9 ? Variant("") : Variant(1)) << "nobody is told";
        // The time panel stays disabled for the queue and real-time choices.
        EXPECT_FALSE(form->pnlTime->Enabled());
    }
}

TEST_F(BaseOptTest, AGivenTimeJobStartsAtTheDateAndTheThreeTimeFields) {
    struct Case {
        int Style;
        const char* Date;
        int Hour, Minute, Second;
    };
    // Each date text is 5 January 2026 written in its style's order, so every case expects
    // 20260105 with its own time.
    const Case cases[] = {{1, "2026/01/05", 7, 30, 0}, {2, "01/05/2026", 23, 59, 59}, {3, "05/01/2026", 0, 0, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Date);
        // The server's system info gives the date style and separator, and GetSysInfo reads it
        // again so edDate is taken in that style.
        host->Counter->SysInfo = {{"Sys001", std::to_string(c.Style)}, {"Sys002", "/"}};
        form->GetSysInfo("");
        form->rdoExceptTime->Click();
        EXPECT_TRUE(form->pnlTime->Enabled());
        form->edDate->SetText(c.Date);
        form->edHour->SetValue(c.Hour);
        form->edMin->SetValue(c.Minute);
        form->edSec->SetValue(c.Second);
        ASSERT_TRUE(form->CollectParameters());
        // Mode 2 marks a job that starts at a given time.
        EXPECT_EQ(Header()[10].toInt(), 2);
        EXPECT_EQ(FormatDateTime("yyyymmdd hh:nn:ss", Header()[11].toDouble()),
                  "20260105 " + FormatDateTime("hh:nn:ss", EncodeTime(c.Hour, c.Minute, c.Second, 0)));
    }
}

TEST_F(BaseOptTest, AnImpossibleRunDateStopsTheJobWithTheDateMessage) {
    form->rdoExceptTime->Click();
    form->edDate->SetText("2026/13/05");
    // The argument is the text of I/000009 followed by that of I/000010; the
    // test host's catalogue texts hold a ";" themselves, which ends the
    // argument after "MSG I".
    ui.Answer(mrOk, "MSG E;000005 MSG I");
    EXPECT_FALSE(form->CollectParameters());
    // The failed check leaves JobParams as it was, not an array.
    EXPECT_FALSE(form->JobParams.isArray()) << "no array is built";
}

TEST_F(BaseOptTest, StayingOpenAfterOkSubmitsTwiceAndKeepsTheSecondNumber) {
    auto server = RecordServerCalls(form);
    form->edItem->SetText("A001");
    ui.Answer(mrOk, "MSG I;000004");
    // The menu item submits once and switches the window to stay open; its message box is answered
    // first.
    dynamic_cast<TMenuItem*>(form->FindComponent("miOKNoExit"))->Click();
    EXPECT_FALSE(form->CloseAfterSubmit);
    const std::string first = form->ResultValue.toString();
    // The second submission goes through OK while the window stays open.
    PressOk("MSG I;000004 ");
    const std::string second = form->ResultValue.toString();
    EXPECT_EQ(std::count(server->Calls.begin(), server->Calls.end(), "Request"), 2);
    EXPECT_FALSE(first.empty());
    // Each submission gets its own job number, and the second message names the second one.
    EXPECT_NE(first, second);
    EXPECT_EQ(form->ResultCode, 1);
    ASSERT_EQ(ui.Shown().size(), 2u);
    EXPECT_NE(ui.Shown()[1].Text.find(second), std::string::npos) << ui.Shown()[1].Text;
    EXPECT_TRUE(form->JobParams[0][1].isText()) << "the array stays wide text after the request";
}

TEST_F(BaseOptTest, ARefusedOrFailingRequestShowsTheServerDescriptionAndStaysOpen) {
    auto server = RecordServerCalls(form);
    // The request answers error, and the description call supplies the text appended to the
    // message.
    server->Refuse["Request"] = "error";
    server->Refuse["ErrorDescript"] = "the job table is locked";
    PressOk("MSG E;000013 the job table is locked");
    // Failure leaves ResultCode at 0 and no result value.
    EXPECT_EQ(form->ResultCode, 0);
    EXPECT_TRUE(form->ResultValue.isEmpty());
}

TEST_F(BaseOptTest, CancelSaysSoToTheShell) {
    form->btnCancel->Click();
    // 2 is the code the shell gets for Cancel.
    EXPECT_EQ(form->ResultCode, 2);
}

#if KWT_RELEASE >= 9
TEST_F(BaseOptTest, ATickedNotificationStartsWithTheCurrentUserAlone) {
    // The & in the id must come out escaped as &amp;.
    form->UserId = "D&S";
    EXPECT_FALSE(form->btnNotify->Enabled());
    form->chkNotify->Click();
    EXPECT_TRUE(form->btnNotify->Enabled());
    ASSERT_TRUE(form->CollectParameters());
    // A freshly ticked box names the current user as the only recipient, with type 5 and the first
    // channel on.
    EXPECT_EQ(Header()[12].toString(),
              "<?xml version=\"1.0\" encoding=\"GB2312\"?><Root><R1 ID=\"D&amp;S\" Name=\"\" Type=\"5\" "
              "Msg=\"YNN\"/></Root>");

    form->chkNotify->Click();
    EXPECT_FALSE(form->btnNotify->Enabled());
    ASSERT_TRUE(form->CollectParameters());
    EXPECT_EQ(Header()[12].toString(), "") << "an unticked box sends nothing";
    EXPECT_FALSE(form->NotifyXml.empty()) << "and keeps the text";

    form->chkNotify->Click();
    form->Initialize(ShellParams(5));  // refused a second time, but the recipients go all the same
    ASSERT_TRUE(form->chkNotify->Checked());
    ASSERT_TRUE(form->CollectParameters());
    EXPECT_EQ(Header()[12].toString(), "");
}
#else
TEST_F(BaseOptTest, TheWaysOfTellingTravelAsANumber) {
    struct Case {
        bool Message, Pager;
        int Entry;
    };
    // Neither box gives 1, message alone 2, pager alone 3 and both 4.
    const Case cases[] = {{false, false, 1}, {true, false, 2}, {false, true, 3}, {true, true, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Entry);
        form->chkAlarm->SetChecked(c.Message);
        form->chkKwPager->SetChecked(c.Pager);
        ASSERT_TRUE(form->CollectParameters());
        EXPECT_EQ(Header()[12], Variant(c.Entry));
    }
}
#endif

// The OK button shows whether the window closes after a submission (as it
// does from the start) or stays open: release 9 takes the glyph from a
// hidden button, release 7 from the form's image list at the menu item's
// image index.
TEST_F(BaseOptTest, TheOkGlyphFollowsTheDropDownChoice) {
    auto server = RecordServerCalls(form);
    struct Case {
        const char* Item;  // clicked, or nullptr for the glyph at the start
        const char* Holder;
        const char* Shown;
        int ImageIndex;
    };
    // At the start the glyph matches the exit item, image index 5 and btnOK02; after miOKNoExit it
    // matches image index 6 and btnOK01.
    const Case cases[] = {{nullptr, "btnOK02", "miOKExit", 5}, {"miOKNoExit", "btnOK01", "miOKNoExit", 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Shown);
        if (c.Item) {
            ui.Answer(mrOk, "MSG I;000004");
            dynamic_cast<TMenuItem*>(form->FindComponent(c.Item))->Click();
        }
        TBitmap expected;
        // A plain if on the release value, so both branches must compile in every release.
        if (KWT_RELEASE >= 9) {
            expected.Assign(dynamic_cast<TBitBtn*>(form->FindComponent(c.Holder))->Glyph());
        } else {
            EXPECT_EQ(dynamic_cast<TMenuItem*>(form->FindComponent(c.Shown))->ImageIndex(), c.ImageIndex);
            ASSERT_TRUE(form->pmOKExit->Images()->GetBitmap(c.ImageIndex, expected));
        }
        // Compared by bitmap content through SameAs.
        EXPECT_TRUE(form->btnOk->Glyph()->SameAs(expected));
    }
}

TEST_F(BaseOptTest, TheRunDateIsRequiredOnlyWhileAGivenTimeIsChosenAndTheFormsOwnFieldsStay) {
    form->SetRequiredFields("edItem");
    form->rdoExceptTime->Click();
    // Choosing a given time puts edDate in front of the form's own edItem.
    EXPECT_EQ(form->RequiredFields, "edDate,edItem");
    form->rdoQueue->Click();
    // Leaving the given time takes edDate out again.
    EXPECT_EQ(form->RequiredFields, "edItem");
    form->rdoExceptTime->Click();
    // Declaring the form's fields again while a given time is chosen appends edDate after them
    // instead of losing it.
    form->SetRequiredFields("edItem");
    EXPECT_EQ(form->RequiredFields, "edItem,edDate") << "the layer's own fields survive the form's declaration";
}

TEST_F(BaseOptTest, TheSystemPageIsLaidOutAtItsPlaces) {
    form->ArrangeSystemPage();
    EXPECT_EQ(form->grpGenTime->Left(), 8);
    EXPECT_EQ(form->grpGenTime->Top(), 41);
    EXPECT_EQ(form->pnlTime->Left(), 15);
    EXPECT_EQ(form->edSec->Left(), 130);
#if KWT_RELEASE >= 9
    EXPECT_EQ(form->chkNotify->Top(), 162);
    EXPECT_EQ(form->chkNotify->TabOrder(), 2);
    // The notify button sits further right when the interface code page is 437.
    EXPECT_EQ(form->btnNotify->Left(), form->UICodePage() == "437" ? 160 : 108);
    EXPECT_FALSE(form->grpAlarm->Visible()) << "release 9 tells through the recipients";
#else
    EXPECT_EQ(form->grpAlarm->Left(), 10);
    EXPECT_EQ(form->grpAlarm->Top(), 162);
    EXPECT_EQ(form->grpAlarm->TabOrder(), 2);
    EXPECT_TRUE(form->grpAlarm->Visible());
#endif
    // These are lower bounds only, so the page may grow with its contents.
    EXPECT_GE(form->Height(), 275);
    EXPECT_GE(form->Width(), 340);
}

TEST_F(BaseOptTest, SchemesKeepTheFirstPageButNotTheLayersPages) {
    // Only the first page's edItem is saved in schemes; none of the layer's own controls appear in
    // the list.
    EXPECT_EQ(form->SavedPropertyList, "edItem.text;");
    EXPECT_TRUE(form->pnlCondition->Visible());
}

}  // namespace
}  // namespace kw::testing
