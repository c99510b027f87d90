// The periodic schedule of the option layer: switching periodic mode, the
// page's date conditions and their rules, the schedule and date-rule arrays
// of the job with the values moved to the first run, the header's start
// time, the corrections on exit and the end-date check.
#include <gtest/gtest.h>

#include <array>

#include "controls/KwRadioButton.h"
#include "controls/KwSpin.h"
#include "controls/SelectPnl.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Grids.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Mask.h"
#include "platform/ui/StdCtrls.h"
#include "services/LibStrs.h"
#include "tests/forms_base/FormFixture.h"
#include "tests/forms_options/OptProbeForm.h"

namespace kw::testing {
namespace {

// A one-character string of the rule separator, used to build the expected rule texts field by
// field.
const std::string F(1, RuleFieldSeparator);

// The option probe with two date conditions of its own: a single date
// (meRun, slot 2) and a date range (spDates, slot 3).
class TPeriodProbe : public TfrmOptProbe {
public:
    using TfrmOptProbe::TfrmOptProbe;
    TMaskEdit* meRun = nullptr;
    TSelectPanel* spDates = nullptr;
    // Adds a single-date mask edit and a range panel on the first page and declares both as date
    // fields. ConditionCount is zeroed before it is set to 3.
    void DefineProgram() override {
        TfrmOptProbe::DefineProgram();
        meRun = new TMaskEdit(this);
        meRun->SetName("meRun");
        meRun->SetParent(tsOption1);
        spDates = new TSelectPanel(this);
        spDates->SetName("spDates");
        spDates->SetParent(tsOption1);
        spDates->SetText("Dates");
        SetDateFields("meRun,spDates");
        ConditionCount = 0;
        SetConditionCount(3);
    }
    // Fills slots 2 and 3 before the base fills slot 1, then passes on the base's result.
    bool FillConditionCaptions(Variant& captions, int offset) override {
        captions[2] = Variant::ArrayOf({Variant("Run day"), Variant("meRun")});
        captions[3] = Variant::ArrayOf({Variant("Dates"), Variant("spDates")});
        return TfrmOptProbe::FillConditionCaptions(captions, offset);
    }
    // Slot 2 holds meRun's text converted to storage form, and PutDateRange writes the range into
    // slot 3. These values become JobParams[2] in the job test, where slot 1, the empty edItem,
    // stays "".
    bool FillConditionValues(Variant& values, int offset) override {
        values[2] = Variant(DisplayToStorage(meRun->Text()));
        PutDateRange(spDates->BeginEdit()->Text(), spDates->EndEdit()->Text(), values, 3);
        return TfrmOptProbe::FillConditionValues(values, offset);
    }
};

// The date probe whose single date stands at two captions positions (2 and
// 3), the range having none.
class TTwiceProbe : public TPeriodProbe {
public:
    using TPeriodProbe::TPeriodProbe;
    // The parent fills its slots first. Slot 3 is then overwritten with meRun, which leaves the
    // range panel without a caption position, so its rule carries no position.
    bool FillConditionCaptions(Variant& captions, int offset) override {
        const bool filled = TPeriodProbe::FillConditionCaptions(captions, offset);
        captions[3] = Variant::ArrayOf({Variant("Run day again"), Variant("meRun")});
        return filled;
    }
};

template <class Probe>
class PeriodicFixture : public FormTest<Probe> {
protected:
    using FormTest<Probe>::form;
    void SetUp() override {
        FormTest<Probe>::SetUp();
        ASSERT_TRUE(form->Initialize(FormTest<Probe>::ShellParams(5)));
        form->edPrintDate->SetText("2025/03/04");
        form->Show();
    }
    // Each click toggles periodic mode, as the on/off/on sequences in the tests show.
    void SwitchPeriodic() { form->btnPeriod->Click(); }
    // dynamic_cast gives nullptr for a missing component or one that is not a TControl, so SetText
    // needs a name that exists.
    TControl* Find(const char* name) { return dynamic_cast<TControl*>(form->FindComponent(name)); }
    void SetText(const char* name, const std::string& text) { Find(name)->SetText(text); }
};

using PeriodicTest = PeriodicFixture<TPeriodProbe>;
using PeriodicWithoutDatesTest = PeriodicFixture<TfrmOptProbe>;
using PeriodicTwiceTest = PeriodicFixture<TTwiceProbe>;

// With edItem empty, the first switch shows the message and leaves periodic mode off. Once
// periodic mode is on, its three fields are put in front of the form's own required field.
// Switching off takes them out again and leaves "edItem".
TEST_F(PeriodicTest, SwitchingOnShowsThePageForcesAGivenTimeAndDeclaresItsFields) {
    form->SetRequiredFields("edItem");
    ui.Answer(mrOk, "MSG E;000037");
    SwitchPeriodic();
    EXPECT_FALSE(form->PeriodicMode()) << "an empty required field keeps periodic mode off";
    form->edItem->SetText("A001");
    SwitchPeriodic();
    EXPECT_TRUE(form->PeriodicMode());
    EXPECT_TRUE(form->tsPeriodOption->TabVisible());
    EXPECT_EQ(form->pgOption->ActivePage(), form->tsPeriodOption);
    EXPECT_FALSE(form->grpGenTime->Enabled());
    EXPECT_TRUE(form->rdoExceptTime->Checked());
    EXPECT_EQ(form->meStartDate->Text(), FormatDateByStyle(1, "/", Date()));
    EXPECT_EQ(form->RequiredFields, "meDay,meStartDate,edDate,edItem");

    SwitchPeriodic();
    EXPECT_FALSE(form->tsPeriodOption->TabVisible());
    EXPECT_TRUE(form->grpGenTime->Enabled());
    EXPECT_TRUE(form->rdoQueue->Checked());
    EXPECT_EQ(form->RequiredFields, "edItem") << "the periodic fields go, the form's own stay";
}

// The combo lists the date conditions in caption order. The single date's rule starts with 1 and
// has one group of N,0,0,0,0. The range's rule starts with 0 and has two such groups, begin and
// end, before the trailing D. The first condition is selected, so the edit panel is shown rather
// than the range panel.
TEST_F(PeriodicTest, TheFormsDateConditionsGetARuleEach) {
    SwitchPeriodic();
    ASSERT_EQ(form->cbocondition->Items()->Count(), 2);
    EXPECT_EQ(form->cbocondition->Items()->Strings(0), "Run day");
    EXPECT_EQ(form->cbocondition->Items()->Strings(1), "Dates");
    EXPECT_TRUE(form->gbDynamicFields->Enabled());
    EXPECT_EQ(form->DateRules->Strings(0),
              "1" + F + "meRun" + F + "N" + F + "0" + F + "0" + F + "0" + F + "0" + F + "D");
    EXPECT_EQ(form->DateRules->Strings(1), "0" + F + "spDates" + F + "N" + F + "0" + F + "0" + F + "0" + F + "0" + F +
                                               "N" + F + "0" + F + "0" + F + "0" + F + "0" + F + "D");
    EXPECT_TRUE(form->pnEdit->Visible());
    EXPECT_FALSE(form->pnSp->Visible());
}

// With no date fields the rules part of the job is a one-element array holding the count 0, and
// the job still has indexes 0 to 4.
TEST_F(PeriodicWithoutDatesTest, AFormWithoutDateConditionsSendsNoRules) {
    SwitchPeriodic();
    EXPECT_FALSE(form->gbDynamicFields->Enabled());
    EXPECT_EQ(form->cbocondition->Items()->Count(), 0);
    ASSERT_TRUE(form->CollectParameters());
    ASSERT_EQ(form->JobParams.high(), 4);
    EXPECT_EQ(form->JobParams[4].high(), 0);
    EXPECT_EQ(form->JobParams[4][0].toInt(), 0);
}

// meRun gets a rule for each caption position, ending in D followed by its position (2 or 3). The
// range has no position, so the count is 2.
TEST_F(PeriodicTwiceTest, ADateAtTwoCaptionPositionsGetsARuleForEach) {
    SwitchPeriodic();
    EXPECT_EQ(form->cbocondition->Items()->Count(), 3) << "two for meRun, one for the range";
    ASSERT_TRUE(form->CollectParameters());
    const Variant& rules = form->JobParams[4];
    ASSERT_EQ(rules[0].toInt(), 2) << "the range has no position to move";
    EXPECT_TRUE(rules[1].toString().ends_with(F + "D" + F + "2"));
    EXPECT_TRUE(rules[2].toString().ends_with(F + "D" + F + "3"));
}

// Selecting the range condition shows its panel. Ticking the begin row enables its day count.
// After count -1 and index 1 in both combos, the begin group reads Y,-1,1,1,0, and index 1 in the
// second combo disables seDay_B2.
TEST_F(PeriodicTest, TheEditorStoresTheRuleOfTheSelectedCondition) {
    SwitchPeriodic();
    form->cbocondition->SetItemIndex(1);
    form->cbocondition->OnChange(form->cbocondition);
    EXPECT_TRUE(form->pnSp->Visible());
    form->spChangeDate_B->Click();  // the user ticks the begin row
    auto* count = dynamic_cast<TKwSpinEdit*>(form->FindComponent("seDay_B1"));
    EXPECT_TRUE(count->Enabled());
    count->OnEnter(count);
    count->SetText("-1");
    dynamic_cast<TComboBox*>(form->FindComponent("cboDay_B1"))->SetItemIndex(1);
    dynamic_cast<TComboBox*>(form->FindComponent("cboDay_B1"))->OnChange(nullptr);
    auto* mode = dynamic_cast<TComboBox*>(form->FindComponent("cboDay_B2"));
    mode->SetItemIndex(1);
    mode->OnChange(mode);
    EXPECT_FALSE(dynamic_cast<TKwSpinEdit*>(form->FindComponent("seDay_B2"))->Enabled()) << "days only for add";
    EXPECT_EQ(form->DateRules->Strings(1), "0" + F + "spDates" + F + "Y" + F + "-1" + F + "1" + F + "1" + F + "0" + F +
                                               "N" + F + "0" + F + "0" + F + "0" + F + "0" + F + "D");
    // Back to the first condition and again to the second: the rule loads.
    form->cbocondition->SetItemIndex(0);
    form->cbocondition->OnChange(form->cbocondition);
    // The first condition's rule was left at N, so loading it clears the tick.
    EXPECT_FALSE(form->edChangeDate->Checked());
    form->cbocondition->SetItemIndex(1);
    form->cbocondition->OnChange(form->cbocondition);
    // Going back to the range reloads its stored rule into the editor, tick and count alike.
    EXPECT_TRUE(form->spChangeDate_B->Checked());
    EXPECT_EQ(count->Text(), "-1");
}

TEST_F(PeriodicTest, TheJobCarriesTheScheduleTheRulesAndValuesMovedToTheFirstRun) {
    SwitchPeriodic();
    form->meStartDate->SetText("2026/05/14");
    form->sePeriodHour->SetValue(6);
    form->sePeriodMin->SetValue(5);
    form->rdoEveryWeek->SetChecked(true);
    form->meWeek->SetText("2");
    form->cboDayofWeek->SetItemIndex(5);  // Friday
    form->rbCycleRang_2->SetChecked(true);
    form->meCycleRang_2->SetText("3");
    // The single date moves to the run day itself: ticked, 0 weeks, add 0 days.
    form->edChangeDate->Click();
    form->meRun->SetText("2026/01/01");
    form->spDates->BeginEdit()->SetText("2026/01/01");
    form->spDates->EndEdit()->SetText("2026/01/31");

    ASSERT_TRUE(form->CollectParameters());
    const Variant& job = form->JobParams;
    ASSERT_EQ(job.high(), 4);
    // Every 2 weeks on Friday from Thursday 14 May: Friday of the week after.
    EXPECT_EQ(form->FirstRunDay, "20260522");
    // The first run's date-time joins the first run day with the 06:05 set in the hour and minute
    // spins.
    EXPECT_EQ(FormatDateTime("yyyymmdd hh:nn:ss", job[0][11].toDouble()), "20260522 06:05:00");
    EXPECT_EQ(job[0][10].toInt(), 2);
    const Variant& schedule = job[3];
    EXPECT_EQ(schedule[0].toString(), "Y");
    EXPECT_EQ(schedule[1].toString(), "06:05");
    EXPECT_EQ(schedule[2][0].toInt(), 1);
    // The schedule keeps meWeek's text and the combo index 5, and schedule[3] keeps the start date
    // as yyyymmdd and the run count "3".
    EXPECT_EQ(schedule[2][1][0].toString(), "2");
    EXPECT_EQ(schedule[2][1][1].toInt(), 5);
    EXPECT_EQ(schedule[3][0].toString(), "20260514");
    EXPECT_EQ(schedule[3][1].toInt(), 1);
    EXPECT_EQ(schedule[3][2].toString(), "3");
    const Variant& rules = job[4];
    ASSERT_EQ(rules[0].toInt(), 2);
    // The ticked single date has a rule of Y with zeros, and its caption position 2 is added after
    // D.
    EXPECT_EQ(rules[1].toString(),
              "1" + F + "meRun" + F + "Y" + F + "0" + F + "0" + F + "0" + F + "0" + F + "D" + F + "2");
    EXPECT_TRUE(rules[2].toString().ends_with(F + "D" + F + "3"));
    EXPECT_EQ(job[2][2].toString(), "20260522") << "moved to the first run";
    EXPECT_EQ(job[2][1].toString(), "") << "a value without a rule stays";
}

#if KWT_RELEASE >= 9
// An hourly job takes its first run from the current time. The check allows one second, 1.0/86400
// of a day, before the call. There is no first run day, so the moved date value is empty, and the
// fractional hours 1.5 reach the schedule unchanged.
TEST_F(PeriodicTest, AnHourlyJobStartsNowAndItsMovedDatesAreEmpty) {
    SwitchPeriodic();
    form->rbEveryHour->SetChecked(true);
    SetText("edEveryHour", "1.5");
    form->edChangeDate->Click();
    form->meRun->SetText("2026/01/01");
    const double before = Now();
    ASSERT_TRUE(form->CollectParameters());
    EXPECT_GE(form->JobParams[0][11].toDouble(), before - 1.0 / 86400);
    EXPECT_EQ(form->FirstRunDay, "");
    EXPECT_DOUBLE_EQ(form->JobParams[3][2][1].toDouble(), 1.5);
    EXPECT_EQ(form->JobParams[2][2].toString(), "");
}
#endif

// Values typed and then left are corrected as follows. A zero or non-numeric day becomes 1. The
// month day is held between 1 and 31, so 40 becomes 31. An empty run count becomes 1, a
// non-numeric spin 0, an empty hour 0, and a zero hour interval 1. OnExit is called directly
// because no real focus change happens.
TEST_F(PeriodicTest, FieldsAreCorrectedOnExit) {
    struct Case {
        const char* name;
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {
        {"meDay", "0", "1"},
        {"meDay", "x", "1"},
        {"meDay", "12", "12"},
        {"meMonth_D", "40", "31"},
        {"meMonth_D", "0", "1"},
        {"meMonth_D", "31", "31"},
        {"meCycleRang_2", "", "1"},
        {"seDay_B1", "x", "0"},
        {"sePeriodHour", "", "0"},
#if KWT_RELEASE >= 9
        {"edEveryHour", "0", "1"},
        {"edEveryHour", "2.5", "2.5"},
#endif
    };
    SwitchPeriodic();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " '" + c.typed + "'");
        auto* control = dynamic_cast<TWinControl*>(form->FindComponent(c.name));
        control->SetText(c.typed);
        control->OnExit(control);
        EXPECT_EQ(control->Text(), c.kept);
    }
}

#if KWT_RELEASE >= 9
// A key set to 0 by OnKeyPress is refused. A point is taken only after a digit and only once.
// Letters are refused, while digits and backspace pass.
TEST_F(PeriodicTest, TheHourFieldTakesOnePointAfterADigit) {
    struct Case {
        const char* text;
        char key;
        bool taken;
    };
    const Case cases[] = {{"", '.', false},  {"1", '.', true}, {"1.5", '.', false},
                          {"1", 'a', false}, {"1", '7', true}, {"1", '\b', true}};
    SwitchPeriodic();
    auto* hours = dynamic_cast<TCustomEdit*>(form->FindComponent("edEveryHour"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " + '" + c.key + "'");
        hours->SetText(c.text);
        char key = c.key;
        hours->OnKeyPress(hours, key);
        EXPECT_EQ(key != 0, c.taken);
    }
}
#endif

// The end date is compared with the start as a date in the user's style:
// LaterEnd sorts before the start as text but is later, EarlierEnd the
// other way round.
class EndDateTest : public PeriodicTest, public ::testing::WithParamInterface<std::array<const char*, 4>> {};

// The host's system info gives the date style and the "/" separator, and GetSysInfo reads them
// before periodic mode starts. The later end must pass and the earlier one must set CheckFailed
// after the error box.
TEST_P(EndDateTest, AnEndDateBeforeTheStartIsRefusedComparedAsDates) {
    const auto [style, start, laterEnd, earlierEnd] = GetParam();
    host->Counter->SysInfo = {{"Sys001", style}, {"Sys002", "/"}};
    form->GetSysInfo("");
    SwitchPeriodic();
    form->rbCycleRang_3->SetChecked(true);
    form->meStartDate->SetText(start);
    form->meEndDate->SetText(laterEnd);
    form->meEndDate->OnExit(form->meEndDate);
    EXPECT_FALSE(form->CheckFailed);
    form->meEndDate->SetText(earlierEnd);
    ui.Answer(mrOk, "MSG E;100082");
    form->meEndDate->OnExit(form->meEndDate);
    EXPECT_TRUE(form->CheckFailed);
}

// In the first set the month comes first: 01/05/2026 sorts before 12/01/2025 as text but is the
// later date. The second set puts the day first, as 30/11/2025 shows.
INSTANTIATE_TEST_SUITE_P(Styles, EndDateTest,
                         ::testing::Values(std::array<const char*, 4>{"2", "12/01/2025", "01/05/2026", "11/30/2025"},
                                           std::array<const char*, 4>{"3", "30/11/2025", "01/12/2025", "29/11/2025"}));

// Switching off and on keeps the monthly cycle and day 20 but resets the start to today. With a
// start of 21 May and day 20, the first run falls on 20 June. The page change handler writes that
// date into edDate and copies the hour.
TEST_F(PeriodicTest, SwitchingOffAndOnKeepsTheCycleAndShowsTheFirstRunOnTheSystemPage) {
    SwitchPeriodic();
    form->rdoEveryMonth->SetChecked(true);
    form->meMonth_D->SetText("20");
    form->meStartDate->SetText("2026/05/21");
    SwitchPeriodic();
    SwitchPeriodic();
    EXPECT_TRUE(form->rdoEveryMonth->Checked());
    EXPECT_EQ(form->meMonth_D->Text(), "20");
    EXPECT_EQ(form->meStartDate->Text(), FormatDateByStyle(1, "/", Date())) << "the start is today again";
    EXPECT_EQ(form->CycleFields, "meMonth_M1,meMonth_D,meStartDate");

    form->meStartDate->SetText("2026/05/21");
    form->pgOption->SetActivePage(form->tsOption2);
    form->pgOption->OnChange(form->pgOption);
    EXPECT_EQ(form->edDate->Text(), "2026/06/20");
    EXPECT_EQ(form->edHour->Text(), form->sePeriodHour->Text());
}

// Monthly on day 31 from 14 May at 07:00 gives three runs: 31 May, 30 June (June has only 30 days)
// and 31 July. The single date moves to each run's day. The range has no ticked rule, so its
// column stays empty, and row 0 holds the condition names.
TEST_F(PeriodicTest, ThePreviewListsTheNextRunsWithTheirMovedDates) {
    SwitchPeriodic();
    form->meStartDate->SetText("2026/05/14");
    form->sePeriodHour->SetValue(7);
    form->rdoEveryMonth->SetChecked(true);
    form->meMonth_D->SetText("31");
    form->rbCycleRang_2->SetChecked(true);
    form->meCycleRang_2->SetText("3");
    form->edChangeDate->Click();  // the single date moves to each run's day
    form->meRun->SetText("2026/01/01");
    std::vector<std::vector<std::string>> shown;
    std::string note;
    ui.AnswerWith([&](TCustomForm& dialog) {
        auto* grid = dynamic_cast<TStringGrid*>(dialog.FindComponent("grRuns"));
        for (int row = 0; row < grid->RowCount(); ++row) shown.push_back(grid->Rows(row));
        note = dynamic_cast<TLabel*>(dialog.FindComponent("lblNote"))->Caption();
        dynamic_cast<TControl*>(dialog.FindComponent("btnClose"))->Click();
    });
    dynamic_cast<TControl*>(form->FindComponent("btnPreview"))->Click();
    ASSERT_EQ(shown.size(), 4u) << "a header and three runs";
    EXPECT_EQ(shown[0][1], "Run day");
    EXPECT_EQ(shown[1], (std::vector<std::string>{"2026/05/31 07:00", "2026/05/31", ""}));
    EXPECT_EQ(shown[2][0], "2026/06/30 07:00");
    EXPECT_EQ(shown[3][1], "2026/07/31");
    EXPECT_NE(note.find("3"), std::string::npos) << "the range ends after three runs";
}

}  // namespace
}  // namespace kw::testing
