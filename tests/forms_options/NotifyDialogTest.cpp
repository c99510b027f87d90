// The recipients dialog opened from an option form: the grid and its type
// list by portal mode, recipients written and read back, Cancel, the lookup
// of system users through the form and of portal users from a running
// kwweb, the grid's keys, and the notify button reading the portal settings.
#include <gtest/gtest.h>

#include "controls/BtChkBox.h"
#include "controls/F2Button.h"
#include "forms/dialogs/KwNotify.h"
#include "forms/dialogs/PortalUser.h"
#include "platform/core/CodePage.h"
#include "platform/ui/AlignGrid.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/InputSim.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/StdCtrls.h"
#include "tests/forms_base/FormFixture.h"
#include "tests/forms_options/OptProbeForm.h"
#include "tests/web/WebProcess.h"

namespace kw::testing {
namespace {

// The XML declaration that every expected recipients text starts with, so the tests can compare
// the whole string at once.
const std::string Prolog = "<?xml version=\"1.0\" encoding=\"GB2312\"?>";

// Each test gets an option probe form that is already initialized. A test opens one TfrmNotify
// owned by that form, and TearDown frees it.
class NotifyDialogTest : public FormTest<TfrmOptProbe> {
protected:
    // Tests that free the dialog themselves must set this back to nullptr. Otherwise TearDown
    // frees it a second time.
    TfrmNotify* dialog = nullptr;
    void SetUp() override {
        FormTest::SetUp();
        // ASSERT inside SetUp stops the test before any dialog is opened on a form that failed to
        // initialize.
        ASSERT_TRUE(form->Initialize(ShellParams(5)));
    }
    void TearDown() override {
        if (dialog) dialog->Free();
        FormTest::TearDown();
    }
    // With the empty defaults the dialog is out of portal mode, the same as the first case in the
    // portal-mode table below.
    TfrmNotify* Open(const std::string& portalFlag = "", const std::string& portalService = "") {
        dialog = CreateForm<TfrmNotify>(form, portalFlag, portalService);
        return dialog;
    }
    TStringAlignGrid* Grid() const { return dialog->grReceive; }
    // Writes cells from column 0 onward. Columns past the vector are left untouched, and the row
    // must already exist, which is why the callers size the grid first.
    void Fill(int row, std::vector<std::string> cells) {
        for (size_t col = 0; col < cells.size(); ++col) Grid()->SetCells(static_cast<int>(col), row, cells[col]);
    }
    // Always reads rcCellCount columns, so the expected vectors in the tests list every cell, the
    // three flag columns included.
    std::vector<std::string> Row(int row) const {
        std::vector<std::string> cells;
        for (int col = 0; col < rcCellCount; ++col) cells.push_back(Grid()->Cells(col, row));
        return cells;
    }
};

// A flag of "Y" without a service address still gives the system-user line. Only the flag together
// with an address switches the single type line to portal users. Each pass frees the dialog and
// nulls the pointer, so the next Open starts fresh and TearDown does not free it twice.
TEST_F(NotifyDialogTest, ThePortalModeKeepsOneTypeLineAndTheGridItsControls) {
    struct Case {
        const char* flag;
        const char* service;
        const char* line;
    };
    const Case cases[] = {{"", "", "1.系统用户"}, {"Y", "", "1.系统用户"}, {"Y", "http://portal", "5.Portal用户"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.flag) + " " + c.service);
        Open(c.flag, c.service);
        // Asserting the count first keeps Strings(0) from being read on an empty list.
        ASSERT_EQ(dialog->me01->Lines()->Count(), 1);
        EXPECT_EQ(dialog->me01->Lines()->Strings(0), DesignText(c.line));
        EXPECT_EQ(Grid()->PickList(rcType)->Count(), 1);
        EXPECT_EQ(Grid()->ColumnControl(rcCode), ccEditButton);
        EXPECT_EQ(Grid()->ColumnControl(rcType), ccPickList);
        EXPECT_EQ(Grid()->ColumnControl(rcEmail), ccCheckBox);
        EXPECT_EQ(Grid()->ColumnHint(rcCode), DesignText("[F2]系统用户开窗"));
        EXPECT_EQ(Grid()->Cells(rcCode, 0), DesignText("收件人"));
        dialog->Free();
        dialog = nullptr;
    }
}

// Row 2 is left empty and is skipped. The written elements are numbered in a row, so row 3 becomes
// R2. Msg joins the three flag columns, with a blank cell written as N. Row 1 has Y in the first
// flag, giving "YNN", and row 3 has Y in the last, giving "NNY". Mob and Mail appear only when
// filled, while Name is written even when empty. Read back, the grid has a header plus two rows,
// and each N comes back as an empty cell.
TEST_F(NotifyDialogTest, RowsOneAndThreeAreWrittenAsR1AndR2AndComeBack) {
    Open();
    dialog->LoadRecipients("N");
    Grid()->SetRowCount(4);
    Fill(1, {"DS", "Ding", "", "", "", "Y"});
    Fill(3, {"LM", "", "139", "lm@kw", "", "", "", "Y"});
    dialog->BitBtn1->Click();
    EXPECT_EQ(dialog->ModalResult(), mrOk);
    const std::string xml = dialog->RecipientsXml;
    EXPECT_EQ(xml, Prolog +
                       "<Root><R1 ID=\"DS\" Name=\"Ding\" Msg=\"YNN\"/>"
                       "<R2 ID=\"LM\" Name=\"\" Mob=\"139\" Mail=\"lm@kw\" Msg=\"NNY\"/></Root>");
    dialog->LoadRecipients(xml);
    ASSERT_EQ(Grid()->RowCount(), 3);
    EXPECT_EQ(Row(1), (std::vector<std::string>{"DS", "Ding", "", "", "", "Y", "", ""}));
    EXPECT_EQ(Row(2), (std::vector<std::string>{"LM", "", "139", "lm@kw", "", "", "", "Y"}));
}

// Out of portal mode, type 5 is not in the pick list. The loaded cell is empty, so OK writes no
// Type attribute at all.
TEST_F(NotifyDialogTest, APortalTypeOutsidePortalModeIsDroppedOnOk) {
    Open();
    dialog->LoadRecipients(Prolog + "<Root><R1 ID=\"DS\" Name=\"\" Type=\"5\" Msg=\"YNN\"/></Root>");
    EXPECT_EQ(Grid()->Cells(rcType, 1), "");
    dialog->BitBtn1->Click();
    EXPECT_EQ(dialog->RecipientsXml, Prolog + "<Root><R1 ID=\"DS\" Name=\"\" Msg=\"YNN\"/></Root>");
}

TEST_F(NotifyDialogTest, CancelGivesBackTheTextItWasOpenedWith) {
    const std::string text = Prolog + "<Root><R1 ID=\"DS\" Name=\"\" Type=\"1\" Msg=\"YNN\"/></Root>";
    // AnswerWith runs the lambda on the dialog when it is shown. Clicking BitBtn2 there cancels,
    // and EditNotifyRecipients then returns the text it was given, ignoring the edited cell.
    ui.AnswerWith([](TCustomForm& shown) {
        auto& notify = dynamic_cast<TfrmNotify&>(shown);
        notify.grReceive->SetCells(rcCode, 1, "CHANGED");
        notify.BitBtn2->Click();
    });
    EXPECT_EQ(EditNotifyRecipients(form, text, "", ""), text);

    // After OK the edited name is written. Type="1" survives because the system-user type is in
    // the list outside portal mode.
    ui.AnswerWith([](TCustomForm& shown) {
        auto& notify = dynamic_cast<TfrmNotify&>(shown);
        notify.grReceive->SetCells(rcName, 1, "Ding");
        notify.BitBtn1->Click();
    });
    EXPECT_EQ(EditNotifyRecipients(form, text, "", ""),
              Prolog + "<Root><R1 ID=\"DS\" Name=\"Ding\" Type=\"1\" Msg=\"YNN\"/></Root>");
}

// The lookup answers one row of five values. Code, name, mobile and mail take the first four, and
// the fifth is not used. The row also gets the system-user type and Y in the first flag column.
TEST_F(NotifyDialogTest, TheSystemUserLookupFillsTheCurrentRowOnlyFromTheCodeColumn) {
    host->Window->LookupAnswer = Variant::ArrayOf(
        {Variant::ArrayOf({Variant("LM"), Variant("Li Mei"), Variant("138"), Variant("lm@kw"), Variant("extra")})});
    Open();
    dialog->LoadRecipients("N");
    Grid()->SetRow(1);
    for (int col = rcName; col < rcCellCount; ++col) {
        Grid()->SetCol(col);
        Grid()->ClickEditButton();
    }
    // The loop has clicked the edit button in every column from rcName up, and none of those
    // clicks started a lookup.
    EXPECT_TRUE(host->Window->LookupCalls.empty()) << "the edit button of another column does nothing";
    Grid()->SetCol(rcCode);
    Grid()->ClickEditButton();
    ASSERT_EQ(host->Window->LookupCalls.size(), 1u);
    EXPECT_EQ(host->Window->LookupCalls[0][0].toString(), "KWTMA");
    EXPECT_EQ(host->Window->LookupCalls[0][1].toString(), "04");
    EXPECT_EQ(Row(1),
              (std::vector<std::string>{"LM", "Li Mei", "138", "lm@kw", DesignText("1.系统用户"), "Y", "", ""}));
}

// In portal mode without an address, the code button starts no system-user lookup and leaves the
// cell empty.
TEST_F(NotifyDialogTest, PortalModeWithoutAnAddressFindsNobody) {
    Open("Y", "");
    dialog->LoadRecipients("N");
    Grid()->SetRow(1);
    Grid()->SetCol(rcCode);
    Grid()->ClickEditButton();
    EXPECT_TRUE(host->Window->LookupCalls.empty());
    EXPECT_EQ(Grid()->Cells(rcCode, 1), "");
}

TEST_F(NotifyDialogTest, APortalUserIsPickedFromARunningPortal) {
    TWebProcess portal;
    Open("Y", portal.PortalAddress());
    dialog->LoadRecipients("N");
    Grid()->SetRow(1);
    Grid()->SetCol(rcCode);
    std::vector<std::string> listed;
    ui.AnswerWith([&](TCustomForm& shown) {
        auto& chooser = dynamic_cast<TfrmPortalUser&>(shown);
        // Row 0 of the chooser grid is its header, so listed[1] holds the first column of chooser
        // row 2, the row that is picked.
        for (int row = 1; row < chooser.grUser->RowCount(); ++row) listed.push_back(chooser.grUser->Cells(0, row));
        chooser.grUser->SetRow(2);
        chooser.BitBtn1->Click();
    });
    Grid()->ClickEditButton();
    // Guards the read of listed[1] below.
    ASSERT_GE(listed.size(), 2u);
    EXPECT_EQ(Grid()->Cells(rcCode, 1), listed[1]);
    EXPECT_FALSE(Grid()->Cells(rcName, 1).empty());
    EXPECT_EQ(Grid()->Cells(rcType, 1), DesignText("5.Portal用户"));
    EXPECT_EQ(Grid()->Cells(rcMessage, 1), "Y");
}

// Whether the portal process is down, answers with an error status or sends HTML, the same error
// box is expected and answered with OK. The code cell stays empty. The dialog is freed and nulled
// on each pass.
TEST_F(NotifyDialogTest, AFailingOrRefusingPortalIsReportedAndChangesNothing) {
    for (const char* mode : {"down", "status-error", "html"}) {
        SCOPED_TRACE(mode);
        TWebProcess portal(mode);
        Open("Y", portal.PortalAddress());
        dialog->LoadRecipients("N");
        Grid()->SetRow(1);
        Grid()->SetCol(rcCode);
        ui.Answer(mrOk, "Call portal webservice error!");
        Grid()->ClickEditButton();
        EXPECT_EQ(Grid()->Cells(rcCode, 1), "");
        dialog->Free();
        dialog = nullptr;
    }
}

// Two recipients make three rows with the header. Down on the last row (2) appends one row, giving
// 4, and moves to row 3. Ctrl+Delete on row 1 takes the count back to 3, and B moves up into row
// 1.
TEST_F(NotifyDialogTest, DownOnTheLastRowAddsOneAndCtrlDeleteRemovesTheCurrent) {
    Open();
    dialog->LoadRecipients(Prolog + "<Root><R1 ID=\"A\" Name=\"\"/><R2 ID=\"B\" Name=\"\"/></Root>");
    dialog->Show();
    Grid()->SetFocus();
    Grid()->SetRow(2);
    PressKey(VK_DOWN);
    EXPECT_EQ(Grid()->RowCount(), 4);
    EXPECT_EQ(Grid()->Row(), 3);
    Grid()->SetRow(1);
    PressKey(VK_DELETE, SS_CTRL);
    EXPECT_EQ(Grid()->RowCount(), 3);
    EXPECT_EQ(Grid()->Cells(rcCode, 1), "B");
}

// Clicking the notify button runs two SIMPLESQL queries, StartupPortal first and then Portal WS,
// before the dialog opens. The "N" answer lands in PortalFlag. The queries are compared as exact
// strings, trailing space included.
TEST_F(NotifyDialogTest, TheNotifyButtonReadsThePortalSettingsThenOpensTheDialog) {
    host->Counter->CounterAnswer = Variant::ArrayOf({Variant::ArrayOf({Variant("N")})});
    form->chkNotify->Click();
    const std::string before = form->NotifyXml;
    // The dialog is answered with Cancel, so the recipients stay as they were after the check box
    // was clicked.
    ui.Answer(mrCancel);
    form->btnNotify->Click();
    ASSERT_EQ(host->Counter->CounterCalls.size(), 2u);
    EXPECT_EQ(host->Counter->CounterCalls[0][0].toString(), "SIMPLESQL");
    EXPECT_EQ(host->Counter->CounterCalls[0][1][0].toString(),
              "SELECT MA003 FROM KWTINTMA WHERE MA001='StartupPortal' ");
    EXPECT_EQ(host->Counter->CounterCalls[1][1][0].toString(), "SELECT MA003 FROM KWTINTMA WHERE MA001='Portal WS' ");
    EXPECT_EQ(form->PortalFlag, "N");
    EXPECT_EQ(form->NotifyXml, before) << "Cancel keeps the recipients";
}

}  // namespace
}  // namespace kw::testing
