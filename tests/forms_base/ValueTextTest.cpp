// The value text of a condition scheme: every kind of saved control written
// and restored, the panel lines and rows, dates kept as storage dates and
// moved by their dynamic rules, and damaged texts that stop the restore
// without undoing what was applied before.
#include <gtest/gtest.h>

#include "controls/SelectPnl.h"
#include "tests/forms_base/BaseProbeForm.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/core/CodePage.h"
#include "platform/core/ScopeGuard.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Mask.h"
#include "platform/ui/StdCtrls.h"
#include "tests/forms_base/FormFixture.h"

using namespace kw;
using namespace kw::testing;

namespace {

// A component with a floating-point property, which no standard control of
// the forms has.
class TGaugeProbe : public TComponent {
    KW_CLASS(TGaugeProbe)
public:
    using TComponent::TComponent;
    // Ratio is a plain public field behind the getter and setter, so the tests set and read it
    // directly while the value text reaches it only through the property registered below.
    double Ratio = 0;
    double GetRatio() const { return Ratio; }
    void SetRatio(double value) { Ratio = value; }
};

}  // namespace

// Registering Ratio with its getter and setter lets the entry gauge.ratio resolve even though the
// list writes the name in lower case, and makes the gauge the one floating-point value in the
// scheme, written as -1.25.
KW_BEGIN_CLASS(TGaugeProbe, TComponent)
b.Creatable();
b.Prop("Ratio", &TGaugeProbe::GetRatio, &TGaugeProbe::SetRatio);
KW_END_CLASS(TGaugeProbe)

namespace {

// Delimiters as the expected texts use them: F separates the fields of a panel line and of a
// dynamic date rule, S separates a row's caption from its sub-items and the sub-items from each
// other, and R closes every row including the last, while each entry's line ends with CR LF.
const std::string F = "\x03", S = "\x01", R = "\x04";

// Rows of a panel as caption and sub-items.
std::vector<std::vector<std::string>> RowsOf(TSelectPanel* panel) {
    // Reads the panel's list view item by item rather than through the panel, giving the caption
    // first and every sub-item after it in stored order, exactly as a restore or AddRow left them.
    std::vector<std::vector<std::string>> rows;
    TListItems* items = panel->ListView()->Items();
    for (int i = 0; i < items->Count(); ++i) {
        std::vector<std::string> row{items->Item(i)->Caption()};
        for (int s = 0; s < items->Item(i)->SubItems()->Count(); ++s)
            row.push_back(items->Item(i)->SubItems()->Strings(s));
        rows.push_back(row);
    }
    return rows;
}

// Every pointer is filled in SetUp after the form is initialized; the property lists below name
// these controls by the names given there, so renaming one breaks those lists.
class ValueTextTest : public FormTest<TfrmBaseProbe> {
protected:
    TEdit* edName = nullptr;
    TComboBox* cbKind = nullptr;
    TRadioGroup* rgOrder = nullptr;
    TCheckBox* chkOpen = nullptr;
    TRadioButton* rbWide = nullptr;
    TSelectPanel* spRange = nullptr;
    TSelectPanel* spList = nullptr;
    TSelectPanel* spChoice = nullptr;
    TSelectPanel* spDates = nullptr;
    TMaskEdit* meDay = nullptr;
    TMaskEdit* meMonth = nullptr;
    TGaugeProbe* gauge = nullptr;

    void SetUp() override {
        FormTest::SetUp();
        // The form is initialized before any control is placed; if this fails, the fatal assertion
        // ends SetUp and gtest skips the test body.
        ASSERT_TRUE(form->Initialize(ShellParams(5)));
        edName = Place<TEdit>("edName");
        cbKind = Place<TComboBox>("cbKind");
        // Three items, so the index 2 that FillEveryKind sets is in range; rgOrder gets two items
        // for its index 1.
        cbKind->Items()->SetText("A\nB\nC");
        rgOrder = Place<TRadioGroup>("rgOrder");
        rgOrder->Items()->SetText("Up\nDown");
        chkOpen = Place<TCheckBox>("chkOpen");
        rbWide = Place<TRadioButton>("rbWide");
        // spRange and spDates keep the panel's default style, which the expected text writes as
        // sp_Range; spList and spChoice are switched to the other two kinds.
        spRange = Place<TSelectPanel>("spRange");
        spList = Place<TSelectPanel>("spList");
        spList->SetStyle(sp_Discrete);
        spChoice = Place<TSelectPanel>("spChoice");
        spChoice->SetStyle(sp_UserChoice);
        spDates = Place<TSelectPanel>("spDates");
        meDay = Place<TMaskEdit>("meDay");
        meMonth = Place<TMaskEdit>("meMonth");
        // The gauge is no control, so it is created with the form as owner and named by hand; that
        // name is what the entry gauge.ratio looks up.
        gauge = new TGaugeProbe(form);
        gauge->SetName("gauge");
        // Only spDates and meDay are date fields, written as eight-digit storage dates and moved
        // by their rules; meMonth is a year-month field and goes out as six digits, so 2025/07
        // becomes 202507.
        form->SetDateFields("spDates,meDay");
        form->YearMonthFields = "meMonth";
    }
    // Rules are appended to the form's list; tests that need one rule alone clear the list first.
    void AddRule(const std::string& rule) { form->DynamicDateRules->Add(rule); }
    // One value of its own in every control and the rules of the date fields.
    void FillEveryKind() {
        // The name holds ';' and '.', the same characters that split entries, and component from
        // property, in a property list, so the round trip shows a value is not cut at them.
        edName->SetText(DesignText("物料 A;B.C"));
        cbKind->SetItemIndex(2);
        rgOrder->SetItemIndex(1);
        chkOpen->SetChecked(true);
        rbWide->SetChecked(true);
        spRange->BeginEdit()->SetText("A001");
        spRange->EndEdit()->SetText("Z999");
        spList->AddRow({"caption1", "a", "b"});
        spList->AddRow({"caption2", "c", "d"});
        // User choice is turned off before the row is added, and the line then writes the field
        // False followed by the rows.
        spChoice->SetUserChoice(false);
        spChoice->AddRow({DesignText("甲"), "x"});
        spDates->BeginEdit()->SetText("2025/05/15");
        spDates->EndEdit()->SetText("2025/06/30");
        meDay->SetText("2025/05/15");
        meMonth->SetText("2025/07");
        gauge->Ratio = -1.25;
        // A range rule starts with 0 and carries two groups of five fields after the name, one for
        // the begin and one for the end; both groups are unticked (N), so the dates are stored as
        // shown, 20250515 and 20250630.
        AddRule("0" + F + "spDates" + F + "N" + F + "0" + F + "0" + F + "0" + F + "0" + F + "N" + F + "0" + F + "0" +
                F + "0" + F + "0" + F + "D");
        // A single-date rule starts with 1 and has one group; it is unticked as well, so meDay is
        // stored as 20250515.
        AddRule("1" + F + "meDay" + F + "N" + F + "0" + F + "0" + F + "0" + F + "0" + F + "D");
    }
    // Everything back to its start.
    void ClearEveryKind() {
        // Each value is set away from what FillEveryKind gave it (index 0 against 2 and 1, user
        // choice on against off), so a restore that skipped any control is caught; the dynamic
        // date rules are left in place so that rewriting produces the same dates.
        edName->SetText("");
        cbKind->SetItemIndex(0);
        rgOrder->SetItemIndex(0);
        chkOpen->SetChecked(false);
        rbWide->SetChecked(false);
        for (TSelectPanel* panel : {spRange, spDates}) {
            panel->BeginEdit()->SetText("");
            panel->EndEdit()->SetText("");
        }
        spList->ClearRows();
        spChoice->ClearRows();
        spChoice->SetUserChoice(true);
        meDay->SetText("");
        meMonth->SetText("");
        gauge->Ratio = 0;
    }
    // Besides the values, the date and year-month fields must get the form's masks back and show
    // their dates with slashes again.
    void ExpectEveryKindRestored() {
        EXPECT_EQ(edName->Text(), DesignText("物料 A;B.C"));
        EXPECT_EQ(cbKind->ItemIndex(), 2);
        EXPECT_EQ(rgOrder->ItemIndex(), 1);
        EXPECT_TRUE(chkOpen->Checked());
        EXPECT_TRUE(rbWide->Checked());
        EXPECT_EQ(spRange->BeginEdit()->Text(), "A001");
        EXPECT_EQ(spRange->EndEdit()->Text(), "Z999");
        EXPECT_EQ(RowsOf(spList),
                  (std::vector<std::vector<std::string>>{{"caption1", "a", "b"}, {"caption2", "c", "d"}}));
        EXPECT_FALSE(spChoice->UserChoice());
        EXPECT_EQ(RowsOf(spChoice), (std::vector<std::vector<std::string>>{{DesignText("甲"), "x"}}));
        EXPECT_EQ(spDates->BeginEdit()->Text(), "2025/05/15");
        EXPECT_EQ(spDates->EndEdit()->Text(), "2025/06/30");
        EXPECT_EQ(meDay->Text(), "2025/05/15");
        EXPECT_EQ(meMonth->Text(), "2025/07");
        EXPECT_EQ(meDay->EditMask(), form->DateMask());
        EXPECT_EQ(meMonth->EditMask(), form->YearMonthMask());
        EXPECT_DOUBLE_EQ(gauge->Ratio, -1.25);
    }
};

// One entry per control, written as component.property and ended by ';'; every panel is named by
// .style whatever its kind, and the written text has one CR LF line per entry, in this order.
const char* const EveryKind =
    "edName.text;cbKind.itemindex;rgOrder.itemindex;chkOpen.checked;rbWide.checked;spRange.style;"
    "spList.style;spChoice.style;spDates.style;meDay.text;meMonth.text;gauge.ratio;";

TEST_F(ValueTextTest, EveryKindOfControlIsWrittenAndRestoredEqual) {
    FillEveryKind();
    const std::string text = form->BuildValueText(EveryKind);
    // Booleans are written True and False, indices as numbers, each panel as its style name
    // followed by F-separated fields, rows each closed by R, storage dates without slashes and the
    // float as -1.25.
    EXPECT_EQ(text, DesignText("物料 A;B.C") + "\r\n2\r\n1\r\nTrue\r\nTrue\r\n" + "sp_Range" + F + "A001" + F +
                        "Z999\r\n" + "sp_Discrete" + F + "caption1" + S + "a" + S + "b" + R + "caption2" + S + "c" + S +
                        "d" + R + "\r\n" + "sp_UserChoice" + F + "False" + F + DesignText("甲") + S + "x" + R + "\r\n" +
                        "sp_Range" + F + "20250515" + F + "20250630\r\n" + "20250515\r\n202507\r\n-1.25\r\n");

    ClearEveryKind();
    // ClearEveryKind has reset every value, so each expectation below can be met by the restore
    // alone.
    ASSERT_TRUE(form->RestoreScheme(EveryKind, text));
    ExpectEveryKindRestored();
    // Writing again after the restore must give the identical text, which checks the round trip in
    // both directions.
    EXPECT_EQ(form->BuildValueText(EveryKind), text);
}

TEST_F(ValueTextTest, EveryKindOfControlComesBackEqualFromASchemeStoredOnTheServer) {
    FillEveryKind();
    const std::string text = form->BuildValueText(EveryKind);
    ASSERT_TRUE(form->SaveScheme(EveryKind, DesignText("全部"), false));
    ClearEveryKind();
    // Reloading the list must show exactly the one scheme just saved.
    ASSERT_TRUE(form->LoadSchemeList());
    ASSERT_EQ(form->lstCondition->Items()->Count(), 1);
    form->lstCondition->SetSelected(form->lstCondition->Items()->Item(0));
    // Selecting the only item and clicking the open button, looked up by name, must restore the
    // same values as a direct RestoreScheme does.
    dynamic_cast<TControl*>(form->FindComponent("btnOpen"))->Click();
    ExpectEveryKindRestored();
    EXPECT_EQ(form->BuildValueText(EveryKind), text);
}

TEST_F(ValueTextTest, UserChoiceInRangeModeKeepsItsShownTexts) {
    spChoice->SetUserChoice(true);
    spChoice->BeginEdit()->SetText("B1");
    spChoice->EndEdit()->SetText("B9");
    const std::string text = form->BuildValueText("spChoice.style;");
    // In range mode the line holds True followed by the shown begin and end texts instead of rows.
    EXPECT_EQ(text, "sp_UserChoice" + F + "True" + F + "B1" + F + "B9\r\n");
    // The panel is moved away from both saved states, so the restore must set the mode and the
    // begin text back itself.
    spChoice->SetUserChoice(false);
    spChoice->BeginEdit()->SetText("");
    ASSERT_TRUE(form->RestoreScheme("spChoice.style;", text));
    EXPECT_TRUE(spChoice->UserChoice());
    EXPECT_EQ(spChoice->BeginEdit()->Text(), "B1");
    EXPECT_EQ(spChoice->EndEdit()->Text(), "B9");
    EXPECT_EQ(spChoice->Style(), sp_UserChoice);
}

TEST_F(ValueTextTest, EntriesAndLinesStayPairedAroundAMissingComponent) {
    edName->SetText("first");
    chkOpen->SetChecked(true);
    const std::string props = "edName.text;gone.text;chkOpen.checked;";
    const std::string text = form->BuildValueText(props);
    // The missing component still gets its empty line, so chkOpen's True stays on the third line
    // and the restore below pairs it with the third entry.
    EXPECT_EQ(text, "first\r\n\r\nTrue\r\n");
    // Unresolvable entries of every shape still have their line.
    EXPECT_EQ(form->BuildValueText("noDot;.text;edName.;edName.Nothing;"), "\r\n\r\n\r\n\r\n");

    edName->SetText("");
    chkOpen->SetChecked(false);
    // The empty second line is passed over because gone names no component, and the restore
    // carries on to chkOpen.
    ASSERT_TRUE(form->RestoreScheme(props, text));
    EXPECT_EQ(edName->Text(), "first");
    EXPECT_TRUE(chkOpen->Checked());
}

TEST_F(ValueTextTest, RestoreHooksRunAroundEachAppliedValueButNotForPanels) {
    // Records every hook call with the component's name and the raw line handed to it.
    struct THooked : TfrmBaseProbe {
        using TfrmBaseProbe::TfrmBaseProbe;
        std::vector<std::string> calls;
        void BeforeRestoreValue(TComponent* c, const std::string& v) override {
            calls.push_back("before " + c->Name() + "=" + v);
        }
        void AfterRestoreValue(TComponent* c, const std::string& v) override {
            calls.push_back("after " + c->Name() + "=" + v);
        }
    };
    // A bare form with no owner that is never initialized; ScopeExit frees it on every way out of
    // the test, including a failed ASSERT.
    auto* hooked = new THooked(nullptr);
    ScopeExit freeForm([hooked] { hooked->Free(); });
    auto* edit = new TEdit(hooked);
    edit->SetName("edA");
    auto* panel = new TSelectPanel(hooked);
    panel->SetName("spA");
    // The panel's line reaches the hook whole, style name and F-separated fields together.
    ASSERT_TRUE(hooked->RestoreScheme("edA.text;spA.style;", "v\r\nsp_Range" + F + "1" + F + "2\r\n"));
    // The edit gets both hooks in order, the panel only the before hook.
    EXPECT_EQ(hooked->calls,
              (std::vector<std::string>{"before edA=v", "after edA=v", "before spA=sp_Range" + F + "1" + F + "2"}));
}

struct DamageCase {
    const char* Name;
    std::string Properties;
    std::string Values;
    bool Result;
    const char* NameAfter;  // edName's text afterwards (applied before the damage)
    int KindAfter;          // cbKind's item index afterwards
};

TEST_F(ValueTextTest, DamagedTextsStopTheRestoreAndKeepWhatWasApplied) {
    // Each case starts from an empty edName and cbKind at 0. A damaged line returns false and
    // leaves every later entry unapplied; edName.Font returns true yet stops before cbKind; a bare
    // sp_Range line returns true and the restore goes on, so cbKind becomes 1; an unknown panel
    // kind is skipped and n8 still lands in edName.
    const DamageCase cases[] = {
        {"unknown enumeration name", "edName.text;chkOpen.checked;cbKind.itemindex;", "n1\r\nMaybe\r\n2\r\n", false,
         "n1", 0},
        {"number that does not convert", "edName.text;cbKind.itemindex;", "n2\r\ntwo\r\n", false, "n2", 0},
        {"float that does not convert", "edName.text;gauge.ratio;cbKind.itemindex;", "n3\r\n1,5x\r\n1\r\n", false, "n3",
         0},
        {"unknown user choice", "edName.text;spChoice.style;cbKind.itemindex;",
         "n4\r\nsp_UserChoice" + F + "Perhaps\r\n1\r\n", false, "n4", 0},
        {"fewer lines than entries: an empty number", "edName.text;cbKind.itemindex;", "n5\r\n", false, "n5", 0},
        {"a property of another kind ends the restore", "edName.text;edName.Font;cbKind.itemindex;", "n6\r\nx\r\n2\r\n",
         true, "n6", 0},
        {"range line without its fields", "spRange.style;edName.text;cbKind.itemindex;", "sp_Range\r\nn7\r\n1\r\n",
         true, "n7", 1},
        {"unknown panel kind is left alone", "spRange.style;edName.text;", "sp_Other" + F + "x\r\nn8\r\n", true, "n8",
         0},
    };
    for (const DamageCase& c : cases) {
        // SCOPED_TRACE attaches the case's name to any failure inside this iteration.
        SCOPED_TRACE(c.Name);
        // The cases share one form, so both checked controls are reset before each one.
        edName->SetText("");
        cbKind->SetItemIndex(0);
        EXPECT_EQ(form->RestoreScheme(c.Properties, c.Values), c.Result);
        EXPECT_EQ(edName->Text(), c.NameAfter);
        EXPECT_EQ(cbKind->ItemIndex(), c.KindAfter);
    }
}

TEST_F(ValueTextTest, RowsTextJoinsSubItemsAndEndsEveryRow) {
    // Rows placed as they are, without the list's padding of sub-items.
    TListItems* items = spList->ListView()->Items();
    // The first item gets two sub-items and the second none, so the text puts S before each of a
    // and b and closes caption2 with R alone.
    TListItem* first = items->Add();
    first->SetCaption("caption1");
    first->SubItems()->Add("a");
    first->SubItems()->Add("b");
    items->Add()->SetCaption("caption2");
    EXPECT_EQ(form->RowsText(spList), "caption1" + S + "a" + S + "b" + R + "caption2" + R);
    spList->ClearRows();
    // With no rows the text is empty, not a lone R.
    EXPECT_EQ(form->RowsText(spList), "");
}

TEST_F(ValueTextTest, RowListsWithEmptyRowsAndBareCaptions) {
    // The existing row shows that ParseRows replaces the panel's rows rather than adding to them.
    spList->AddRow({"old"});
    // Empty rows between the R marks are dropped, leaving only solo.
    ASSERT_TRUE(form->ParseRows("sp_Discrete" + F + R + R + "solo" + R + R, spList, 2));
    EXPECT_EQ(RowsOf(spList), (std::vector<std::vector<std::string>>{{"solo"}}));
    // A line holding the style name alone leaves the panel with no rows.
    ASSERT_TRUE(form->ParseRows("sp_Discrete", spList, 2));
    EXPECT_TRUE(RowsOf(spList).empty());
    // Rows come back in their stored order, not sorted.
    ASSERT_TRUE(form->RestoreScheme("spList.style;", "sp_Discrete" + F + "b" + S + "2" + R + "a" + S + "1" + R));
    EXPECT_EQ(RowsOf(spList), (std::vector<std::vector<std::string>>{{"b", "2"}, {"a", "1"}}));
}

TEST_F(ValueTextTest, ARangeOfAnotherDateFieldThatIsNoStorageDateRestoresEmpty) {
    // 2025/1/1 is no eight-digit storage date, so the begin comes back as the form's blank date,
    // while 20250131 is shown as 2025/01/31 and the panel gets the date mask.
    ASSERT_TRUE(form->RestoreScheme("spDates.style;", "sp_Range" + F + "2025/1/1" + F + "20250131\r\n"));
    EXPECT_EQ(spDates->BeginEdit()->Text(), form->BlankDate());
    EXPECT_EQ(spDates->EndEdit()->Text(), "2025/01/31");
    EXPECT_EQ(spDates->EditMask(), form->DateMask());
}

// A name that is only part of a date field's name is no date field: its
// text is kept as it is.
TEST_F(ValueTextTest, OnlyWholeNamesOfTheDateListAreDateFields) {
    // me is the start of both meDay and meMonth; matching by prefix would treat ABC as a date and
    // write it differently.
    auto* me = Place<TEdit>("me");
    me->SetText("ABC");
    EXPECT_EQ(form->BuildValueText("me.text;"), "ABC\r\n");
}

struct RuleCase {
    const char* Name;
    std::string Rule;  // fields 3 onwards of the rule of meDay
    const char* Shown;
    const char* Stored;
};

TEST_F(ValueTextTest, ASingleDateIsStoredAsMovedByItsRule) {
    // Worked from the shown dates: 2025/05/15 back one month to its first day is 20250401;
    // 2025/01/15 on one month to its last day is 20250228; seventeen days after 2025/05/15 is
    // 20250601; 2025/05/15 is a Thursday, so the Sunday of its week is 20250511. An untick (N)
    // leaves the date as shown whatever its counts, and a blank mask text is stored empty.
    const RuleCase cases[] = {
        {"not moved", "N" + F + "-1" + F + "1" + F + "1" + F + "0", "2025/05/15", "20250515"},
        {"all zero leaves it", "Y" + F + "0" + F + "1" + F + "0" + F + "0", "2025/05/15", "20250515"},
        {"first day of last month", "Y" + F + "-1" + F + "1" + F + "1" + F + "0", "2025/05/15", "20250401"},
        {"last day of next month", "Y" + F + "1" + F + "1" + F + "2" + F + "0", "2025/01/15", "20250228"},
        {"two weeks and three days on", "Y" + F + "2" + F + "0" + F + "0" + F + "3", "2025/05/15", "20250601"},
        {"Sunday of this week", "Y" + F + "0" + F + "0" + F + "1" + F + "0", "2025/05/15", "20250511"},
        {"a blank date stays blank", "Y" + F + "-1" + F + "1" + F + "1" + F + "0", "    /  /  ", ""},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The list is cleared each time so that meDay has exactly the rule of this case.
        form->DynamicDateRules->Clear();
        AddRule("1" + F + "meDay" + F + c.Rule + F + "D");
        meDay->SetText(c.Shown);
        EXPECT_EQ(form->BuildValueText("meDay.text;"), std::string(c.Stored) + "\r\n");
    }
    // Without a rule a date field is stored empty.
    form->DynamicDateRules->Clear();
    EXPECT_EQ(form->BuildValueText("meDay.text;"), "\r\n");
}

TEST_F(ValueTextTest, ARangeMovesItsBeginAndEndByTheirOwnParts) {
    // Begin: first day of last month; end: not ticked.
    AddRule("0" + F + "spDates" + F + "Y" + F + "-1" + F + "1" + F + "1" + F + "0" + F + "N" + F + "1" + F + "1" + F +
            "2" + F + "0" + F + "D");
    spDates->BeginEdit()->SetText("2025/05/15");
    spDates->EndEdit()->SetText("2025/05/20");
    // The ticked begin moves from 2025/05/15 to the first of the previous month, while the
    // unticked end stays 20250520.
    EXPECT_EQ(form->BuildValueText("spDates.style;"), "sp_Range" + F + "20250401" + F + "20250520\r\n");
    // DynamicValue gives only the two dates joined by F, without the style name or the line end.
    EXPECT_EQ(form->DynamicValue(spDates), "20250401" + F + "20250520");
    // A blank begin stays blank while the end moves.
    form->DynamicDateRules->Clear();
    AddRule("0" + F + "spDates" + F + "Y" + F + "-1" + F + "1" + F + "1" + F + "0" + F + "Y" + F + "1" + F + "1" + F +
            "2" + F + "0" + F + "D");
    spDates->BeginEdit()->SetText("");
    // The end, now ticked, moves from 2025/05/20 to the last day of the next month, 20250630, and
    // the empty begin leaves an empty field before F.
    EXPECT_EQ(form->DynamicValue(spDates), F + "20250630");
}

TEST_F(ValueTextTest, ABadCountInARuleFailsTheWriting) {
    // The count x does not convert, so writing throws an Exception instead of producing a line.
    AddRule("1" + F + "meDay" + F + "Y" + F + "x" + F + "1" + F + "1" + F + "0" + F + "D");
    meDay->SetText("2025/05/15");
    EXPECT_THROW(form->BuildValueText("meDay.text;"), Exception);
}

// Texts are bytes of the screen code page; the delimiters (#1, #3, #4, CR
// LF) are below every trail byte of the double-byte code pages, so the
// bytes of each come back as they were written.
TEST_F(ValueTextTest, TextsOfEveryCodePageComeBackByteForByte) {
    // Two double-byte pages and one single-byte page; ScopeExit restores the system page even if
    // an assertion ends the test early.
    const int codePages[] = {936, 950, 437};
    const int before = SystemCodePage();
    ScopeExit restore([before] { SetSystemCodePage(before); });
    for (int codePage : codePages) {
        SCOPED_TRACE(codePage);
        SetSystemCodePage(codePage);
        // Each text is converted from UTF-8 into the page under test, so the controls hold that
        // page's bytes.
        const std::string text =
            codePage == 437 ? Utf8ToCodePage("Größe ½", 437) : Utf8ToCodePage("許功蓋 物料表", codePage);
        edName->SetText(text);
        // AddRow appends, so the rows are cleared before each page to keep exactly one row.
        spList->ClearRows();
        spList->AddRow({text, text});
        const std::string props = "edName.text;spList.style;";
        const std::string values = form->BuildValueText(props);
        edName->SetText("");
        spList->ClearRows();
        ASSERT_TRUE(form->RestoreScheme(props, values));
        EXPECT_EQ(edName->Text(), text);
        EXPECT_EQ(RowsOf(spList), (std::vector<std::vector<std::string>>{{text, text}}));
    }
}

}  // namespace
