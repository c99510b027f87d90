// The KTXR58 form: its condition slots 1-6, the item lookup and the date
// pickers on F2, Enter on its last box, the item code's length, and what
// release 7 makes otherwise: the item lookup's key, the page height and the
// controls it does not have.
#include "forms/report/Ktxr58CF.h"

#include <gtest/gtest.h>

#include "controls/BtChkBox.h"
#include "controls/SelectPnl.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/InputSim.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Mask.h"
#include "platform/ui/StdCtrls.h"
#include "tests/forms_base/FormFixture.h"

namespace kw::testing {
namespace {

const std::string RangeMark = "\x04", ListMark = "\x05";

class Ktxr58Test : public FormTest<TfrmKtxr58> {
protected:
    // Every test starts from an initialized form with a fixed print date, so slot results do not
    // depend on today's date.
    void SetUp() override {
        FormTest::SetUp();
        ASSERT_TRUE(form->Initialize(ShellParams(5)));
        form->edPrintDate->SetText("2025/03/04");
    }
    // Slot values of the job, indexed from 1 by condition as in the captions.
    const Variant& Values() const { return form->JobParams[2]; }
};

// The dates are entered end first. The sent range comes out ordered regardless. Unchecking chk06
// turns its slot into "N".
TEST_F(Ktxr58Test, TheSlotsCarryTheConditions) {
    form->sp01->BeginEdit()->SetText("A001");
    form->sp01->EndEdit()->SetText("A099");
    form->sp02->BeginEdit()->SetText("2025/06/30");
    form->sp02->EndEdit()->SetText("2025/01/01");
    form->chk06->SetChecked(false);
    ASSERT_TRUE(form->CollectParameters());
    const Variant& captions = form->JobParams[1];
    ASSERT_EQ(captions.high(), 10) << "six own conditions and four reserved";
    EXPECT_EQ(captions[1][1].toString(), "sp01");
    EXPECT_EQ(captions[5][1].toString(), "me05");
    EXPECT_EQ(Values()[1][0].toString(), RangeMark);
    EXPECT_EQ(Values()[1][1].toString(), "A001");
    EXPECT_EQ(Values()[1][2].toString(), "A099");
    EXPECT_EQ(Values()[2][1].toString(), "20250101") << "the dates in order";
    EXPECT_EQ(Values()[2][2].toString(), "20250630");
    EXPECT_EQ(Values()[4].toString(), "N");
    EXPECT_EQ(Values()[5].toString(), "") << "no valid date";
    EXPECT_EQ(Values()[6].toString(), "N");
    // Header entry 3 carries 10, the same number as the captions' last index: six own conditions
    // and four reserved.
    EXPECT_EQ(form->JobParams[0][3].toInt(), 10);
}

// In list style, the slot starts with ListMark instead of RangeMark, and each row goes out as its
// own array at positions 1, 2 and so on.
TEST_F(Ktxr58Test, ParentItemsInListFormAreSentAsTheirRows) {
    form->sp01->SetUserChoice(false);
    form->sp01->SetStyle(sp_Discrete);
    form->sp01->AddRow({"A001"});
    form->sp01->AddRow({"B002"});
    ASSERT_TRUE(form->CollectParameters());
    EXPECT_EQ(Values()[1][0].toString(), ListMark);
    EXPECT_EQ(Values()[1][1][0].toString(), "A001");
    EXPECT_EQ(Values()[1][2][0].toString(), "B002");
}

// With no parent items given, the answered error stops the OK. ResultCode stays at 0.
TEST_F(Ktxr58Test, WithoutParentItemsTheJobIsRefused) {
    ui.Answer(mrOk, "MSG E;000037");
    form->Show();
    form->btnOk->Click();
    EXPECT_EQ(form->ResultCode, 0) << "nothing was submitted";
}

// F2 on the item box calls the lookup with key "01", using BOMMJ from release 9 and BOMMI before.
// F2 on a date box opens the picker and writes the picked day in slash form.
TEST_F(Ktxr58Test, F2OpensTheItemLookupOrTheDatePicker) {
    host->Window->PickedDay = "20250315";
    form->Show();
    form->LookupOnControl(VK_F2, form->sp01->BeginEdit());
    ASSERT_EQ(host->Window->LookupCalls.size(), 1u);
    EXPECT_EQ(host->Window->LookupCalls[0][0].toString(), KWT_RELEASE >= 9 ? "BOMMJ" : "BOMMI");
    EXPECT_EQ(host->Window->LookupCalls[0][1].toString(), "01");
    form->LookupOnControl(VK_F2, form->sp02->EndEdit());
    EXPECT_EQ(host->Window->PickerCalls.size(), 1u);
    EXPECT_EQ(form->sp02->EndEdit()->Text(), "2025/03/15");
}

// chk06 is the last box on the condition page, so Enter moves on to the next page.
TEST_F(Ktxr58Test, EnterOnTheLastBoxMovesToTheSystemPage) {
    form->Show();
    form->chk06->SetFocus();
    PressKey(VK_RETURN);
    EXPECT_EQ(form->pgOption->ActivePage(), form->tsOption2);
}

TEST_F(Ktxr58Test, ItemCodesTakeTwentyCharacters) {
    EXPECT_EQ(form->sp01->BeginEdit()->MaxLength(), 20);
    EXPECT_EQ(form->sp01->EndEdit()->MaxLength(), 20);
}

// Release 7 pages are 451 high instead of 444. The condition pane must follow the page control's
// height in both releases.
TEST_F(Ktxr58Test, ThePagesAreSevenPixelsTallerInRelease7) {
    form->Show();
    EXPECT_EQ(form->tsOption1->Height(), KWT_RELEASE >= 9 ? 444 : 451);
    EXPECT_EQ(form->pnlCondition->Height(), form->pgOption->Height()) << "the scheme pane grows with the pages";
}

TEST_F(Ktxr58Test, Release7LacksTheControlsOfTheRecipientsTheHourlyCycleAndTheWebReport) {
    for (const char* name : {"chkNotify", "btnNotify", "rbEveryHour", "pnEveryHour", "edEveryHour", "btnWebDesign"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(form->FindComponent(name) != nullptr, KWT_RELEASE >= 9);
    }
}

// Form texts create components by class name: release 7 registers no
// labelled edits and of the dialogs only the running window.
TEST(Ktxr58Classes, Release7RegistersNoLabelledEditsAndOnlyTheRunningWindow) {
    for (const char* name : {"TKwEdit", "TKwDBEdit", "TKwBtnDBEdit", "TfrmKWDialog", "TfrmNotify", "TfrmPortalUser"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(GetClass(name) != nullptr, KWT_RELEASE >= 9);
    }
    EXPECT_NE(GetClass("TfrmRunningWinC"), nullptr);
}

}  // namespace
}  // namespace kw::testing
