// The shell's lookup window, validator and counter as the base condition
// form uses them: the lookup argument array, lookups placed into selection
// panels and edits, the date picker, value checks and counters.
#include <gtest/gtest.h>

#include "controls/SelectPnl.h"
#include "tests/forms_base/BaseProbeForm.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Mask.h"
#include "platform/ui/StdCtrls.h"
#include "tests/forms_base/FormFixture.h"

using namespace kw;
using namespace kw::testing;

namespace {

// Builds a one-dimensional variant array of strings, one cell per column, the shape in which the
// fake window answers rows and the checker keeps records.
Variant Row(std::initializer_list<const char*> columns) {
    std::vector<Variant> cells;
    for (const char* c : columns) cells.emplace_back(std::string(c));
    return Variant::ArrayOf(cells);
}

class LookupsTest : public FormTest<TfrmBaseProbe> {
protected:
    TSelectPanel* sp01 = nullptr;
    void SetUp() override {
        FormTest::SetUp();
        // Stops SetUp at once if initialisation fails, so no test body runs on a form that was
        // never initialised.
        ASSERT_TRUE(form->Initialize(ShellParams(5)));
        // Points the form's lookups at the fake host's window, which records each call in
        // LookupCalls and answers from LookupAnswer or PickedDay.
        form->LookupWindow = Variant(AutoRef(host->Window));
        // The selection panel is placed on the first option page before Show, so it is on the
        // shown form when the panel lookups run.
        sp01 = new TSelectPanel(form);
        sp01->SetName("sp01");
        sp01->SetParent(form->tsOption1);
        form->Show();
    }
    void TearDown() override {
        // The recorded arguments hold the host object, which holds the window.
        window().LookupCalls.clear();
        FormTest::TearDown();
    }
    FakeLookupWindow& window() { return *host->Window; }
};

TEST_F(LookupsTest, TheLookupArgumentArrayCarriesTheRequestAndTheUser) {
    Variant result;
    // The array does not follow the parameter order: the last argument "x" lands in slot 2 and the
    // flag in slot 3, ahead of "A0" in slot 4.
    form->LookupData("BOMMJ", "01", result, true, "A0", Variant("x"));
    ASSERT_EQ(window().LookupCalls.size(), 1u);
    const Variant& args = window().LookupCalls[0];
    // Release 7 sends neither the host object nor the user.
    ASSERT_EQ(args.high() - args.low() + 1, KWT_RELEASE >= 9 ? 19 : 17);
    EXPECT_EQ(args[0].toString(), "BOMMJ");
    EXPECT_EQ(args[1].toString(), "01");
    EXPECT_EQ(args[2].toString(), "x");
    EXPECT_TRUE(args[3].toBool());
    EXPECT_EQ(args[4].toString(), "A0");
    // Slots 5, 6, 8, 9 and 16 hold values the call did not pass, so the form fills them itself.
    EXPECT_EQ(args[5].toString(), "DEMO");
    EXPECT_EQ(args[6].toString(), "KWDEMO");
    EXPECT_EQ(args[8].toInt(), 1);
    EXPECT_FALSE(args[9].toBool());
    EXPECT_TRUE(args[16].toBool()) << "rights flag A";
#if KWT_RELEASE >= 9
    EXPECT_EQ(args[17].toString(), "Fake.Host") << "the host object";
    EXPECT_EQ(args[18].toString(), "DS");
#endif
}

TEST_F(LookupsTest, AMultipleLookupAddsRowsOfFourColumnsToThePanelsList) {
    sp01->SetStyle(sp_Discrete);
    // The third element is not a row and is skipped, so four answer elements give three items, and
    // each six-cell row keeps four columns: the caption plus three subitems.
    window().LookupAnswer =
        Variant::ArrayOf({Row({"A1", "B1", "C1", "D1", "E1", "F1"}), Row({"A2", "B2", "C2", "D2", "E2", "F2"}),
                          Variant("not a row"), Row({"A3", "B3", "C3", "D3", "E3", "F3"})});
    // false is passed for the multi-row flag, yet the last check finds the request multi-row
    // because the target is a list view.
    form->LookupIntoPanel(sp01->ListView(), "BOMMJ", "01", false, "", Variant());
    ASSERT_EQ(sp01->Items()->Count(), 3);
    EXPECT_EQ(sp01->Items()->Item(2)->Caption(), "A3");
    EXPECT_EQ(sp01->Items()->Item(2)->SubItems()->Count(), 3);
    EXPECT_TRUE(window().LookupCalls[0][3].toBool()) << "the list view asks for many rows";
}

TEST_F(LookupsTest, ResultsLandInTheEditsAsTheirShapeAndThePanelsJoiningSay) {
    struct Case {
        const char* Label;
        Variant Answer;
        bool UseDiscard;
        std::string Expected;
    };
    // An array of rows and a single row both give the first cell, and a plain value is taken
    // whole. With UseDiscard, "A","","B" comes out as "A-B" with the discard text between the
    // filled cells, and an empty answer leaves "kept" in the edit.
    const Case cases[] = {
        {"rows", Variant::ArrayOf({Row({"X", "Y"})}), false, "X"},
        {"one row", Row({"X", "Y"}), false, "X"},
        {"plain value", Variant("Z"), false, "Z"},
        {"joined", Variant::ArrayOf({Row({"A", "", "B"})}), true, "A-B"},
        {"cancelled", Variant(), false, "kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        sp01->SetUseDiscard(c.UseDiscard);
        sp01->SetDiscard("-");
        // Reset on every pass, so the cancelled case cannot pass on text left over from an earlier
        // case.
        sp01->BeginEdit()->SetText("kept");
        window().LookupAnswer = c.Answer;
        form->LookupIntoPanel(sp01->BeginEdit(), "BOMMJ", "01", false, "", Variant());
        EXPECT_EQ(sp01->BeginEdit()->Text(), c.Expected);
    }
}

TEST_F(LookupsTest, APanelLookupForAControlOutsideAPanelOnlySaysSo) {
    // Queues OK for a dialog whose text names TSelectPanel; an edit outside a panel gets that
    // dialog and sends no lookup.
    ui.Answer(mrOk, "TSelectPanel");
    form->LookupIntoPanel(form->edPrintDate, "BOMMJ", "01", false, "", Variant());
    EXPECT_TRUE(window().LookupCalls.empty());
}

TEST_F(LookupsTest, TheDatePickerShowsThePickedDayInTheDateStyleAndKeepsTheTextWhenCancelled) {
    // The picker answers with eight digits and the form shows them with slashes: 20040105 comes
    // out as 2004/01/05.
    window().PickedDay = "20040105";
    EXPECT_EQ(form->PickDate("20031231"), "2004/01/05");
    EXPECT_EQ(window().PickerCalls.back()[1].toString(), "20031231");
    EXPECT_FALSE(window().PickerCalls.back()[0].toBool()) << "style 1 counts years from 0";
    // An empty pick counts as cancelled and the given text comes back unchanged; because that text
    // held slashes, the picker was started with an eight-character day instead of it.
    window().PickedDay = "";
    EXPECT_EQ(form->PickDate("2003/12/31"), "2003/12/31");
    EXPECT_EQ(window().PickerCalls.back()[1].toString().size(), 8u) << "a shown date starts the picker on today";
}

#if KWT_RELEASE >= 9
TEST_F(LookupsTest, ValidateValueGivesTheWholeAnswerOrOneElement) {
    host->Checker->Records["CMSMS"] = Row({"Footer", "line 1", "line 2"});
    struct Case {
        int Index;
        Variant Expected;
    };
    // Index -1 asks for the whole record and index 1 for its second element; arrays are compared
    // by their first element, so both shapes can be compared as text.
    const Case cases[] = {{-1, Row({"Footer", "line 1", "line 2"})}, {1, Variant("line 1")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Index);
        Variant value;
        EXPECT_TRUE(form->ValidateValue("CMSMS", "01", "E", c.Index, value, Row({"1", "F01"})));
        EXPECT_EQ(VarToStr(value.isArray() ? value[value.low()] : value),
                  VarToStr(c.Expected.isArray() ? c.Expected[c.Expected.low()] : c.Expected));
    }
    Variant value("untouched");
    // The unknown name gets a message answered with OK, ValidateValue returns false, and value
    // keeps what it held.
    ui.Answer(mrOk, "MSG W;000004");
    EXPECT_FALSE(form->ValidateValue("NOSUCH", "01", "W", -1, value, Row({"1"})));
    EXPECT_EQ(value.toString(), "untouched");
}

TEST_F(LookupsTest, ValidateValueWithTheFocusOnCancelAsksNothing) {
    // With the focus on Cancel, validation reports success without asking the checker, so its call
    // count does not move.
    form->btnCancel->SetFocus();
    ASSERT_EQ(form->ActiveControl(), form->btnCancel);
    const int callsBefore = host->Checker->Calls;
    Variant value;
    EXPECT_TRUE(form->ValidateValue("NOSUCH", "01", "E", -1, value, Row({"1"})));
    EXPECT_EQ(host->Checker->Calls, callsBefore);
}

TEST_F(LookupsTest, CountersAreAskedByTheirUpperCaseName) {
    form->CounterService = Variant(AutoRef(host->Counter));
    host->Counter->CounterAnswer = Variant("0001");
    Variant result;
    // The lower-case name arrives at the counter upper-cased, and slot 2 of the call is an array
    // whose first element is "DEMO".
    form->GetCounter("bomno", Variant("x"), result);
    EXPECT_EQ(result.toString(), "0001");
    ASSERT_EQ(host->Counter->CounterCalls.size(), 1u);
    EXPECT_EQ(host->Counter->CounterCalls[0][0].toString(), "BOMNO");
    EXPECT_EQ(host->Counter->CounterCalls[0][2][0].toString(), "DEMO");
}
#endif

}  // namespace
