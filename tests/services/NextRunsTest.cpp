// The runs of a periodic schedule: each cycle kind with its month ends,
// leap days and weekday occurrences, the three ways a range ends, and the
// condition values moved to each run's day.
#include "services/NextRuns.h"

#include <gtest/gtest.h>

#include "platform/core/SysUtils.h"
#include "services/LibStrs.h"

namespace kw {
namespace {

// F is one RuleFieldSeparator character, and it joins the fields of the condition rule string in
// the condition-values test.
const std::string F(1, RuleFieldSeparator);

// Builds the schedule array that NextRuns reads: a leading "Y", the run time as "hh:nn", the
// cycle, then the range, always in that order.
Variant Schedule(const std::string& runTime, const Variant& cycle, const Variant& range) {
    return Variant::ArrayOf({Variant("Y"), Variant(runTime), cycle, range});
}
// A cycle is its kind number paired with a detail. The tests give the detail as a string for day
// intervals, an array for weeks and months, and a plain number of hours for kind 3.
Variant Cycle(int kind, const Variant& detail) { return Variant::ArrayOf({Variant(kind), detail}); }
Variant Detail(std::vector<Variant> items) { return Variant::ArrayOf(std::move(items)); }
// The range is its start day with end kind 0, which TheRangeEndsTheRuns shows means no end; kind 1
// takes a run count and kind 2 a last day.
Variant NoEnd(const std::string& start) { return Variant::ArrayOf({Variant(start), Variant(0)}); }
// A rule list whose leading count is 0, so no condition value is moved.
Variant NoRules() { return Variant::ArrayOf({Variant(0)}); }

// Reduces runs to their "yyyymmdd" RunDay strings, so a whole expected list can be compared in one
// EXPECT_EQ.
std::vector<std::string> Days(const std::vector<TPlannedRun>& runs) {
    std::vector<std::string> days;
    for (const TPlannedRun& run : runs) days.push_back(run.RunDay);
    return days;
}

// One table row: the label shown by SCOPED_TRACE, the cycle, the range's start day, and the
// expected days, whose count is also how many runs are asked for.
struct CycleCase {
    const char* label;
    Variant cycle;
    const char* start;
    std::vector<std::string> days;
};

TEST(NextRuns, EachCycleKindFollowsItsCalendar) {
    // Month ends are clamped: the 31st gives 20260228 in February 2026, and the 30th gives
    // 20240229 in leap 2024 but 20250228 in 2025, returning to the 30th in March. Every 3 days
    // from 20260227 crosses February's 28 days into 20260302. The fortnightly Friday case starts
    // from Thursday 20260514, yet its first run is 20260522, then every 14 days.
    const CycleCase cases[] = {
        {"every 3 days", Cycle(0, Variant("3")), "20260227", {"20260227", "20260302", "20260305", "20260308"}},
        {"every 2 weeks on Friday from a Thursday",
         Cycle(1, Detail({Variant("2"), Variant(5)})),
         "20260514",
         {"20260522", "20260605", "20260619", "20260703"}},
        {"monthly on the 31st",
         Cycle(2, Detail({Variant(0), Variant("1"), Variant("31")})),
         "20260115",
         {"20260131", "20260228", "20260331", "20260430"}},
        {"monthly on the 30th in a leap year",
         Cycle(2, Detail({Variant(0), Variant("1"), Variant("30")})),
         "20240115",
         {"20240130", "20240229", "20240330"}},
        {"monthly on the 30th in a common year",
         Cycle(2, Detail({Variant(0), Variant("1"), Variant("30")})),
         "20250115",
         {"20250130", "20250228", "20250330"}},
        {"monthly on the second Tuesday",
         Cycle(2, Detail({Variant(1), Variant("1"), Variant(1), Variant(2)})),
         "20260101",
         {"20260113", "20260210", "20260310", "20260414"}},
        // The first run falls in the cycle's first interval as the first-run
        // rule places it; the others follow every 2 months.
        {"every 2 months on the last Sunday",
         Cycle(2, Detail({Variant(1), Variant("2"), Variant(4), Variant(0)})),
         "20260101",
         {"20260222", "20260426", "20260628", "20260830"}},
    };
    for (const CycleCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The values array has one value "x" after its leading 1. Asking for exactly c.days.size()
        // runs means a surplus run would go unseen. The final 0 is the submission moment.
        const auto runs = NextRuns(Schedule("06:30", c.cycle, NoEnd(c.start)), NoRules(),
                                   Variant::ArrayOf(1, {Variant("x")}), static_cast<int>(c.days.size()), 0);
        EXPECT_EQ(Days(runs), c.days);
        // Asserted before runs[0] is read, so an empty result ends this case instead of indexing
        // past the end.
        ASSERT_FALSE(runs.empty());
        // The first run's Start joins its day with the schedule's 06:30 run time.
        EXPECT_EQ(FormatDateTime("yyyymmdd hh:nn", runs[0].Start), c.days[0] + " 06:30");
    }
}

TEST(NextRuns, EveryNHoursCountsFromTheSubmission) {
    // Submitted at 22:00 on 20261231 with a 1.5-hour cycle: runs[1] is 23:30 and runs[2] is 01:00
    // on 20270101. The run time "00:00" plays no part in these times, and RunDay follows each
    // run's own date across the year end.
    const double submitted = EncodeDate(2026, 12, 31) + EncodeTime(22, 0, 0, 0);
    const auto runs =
        NextRuns(Schedule("00:00", Cycle(3, Variant(1.5)), NoEnd("20261231")), NoRules(), Variant(), 3, submitted);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(FormatDateTime("yyyymmdd hh:nn", runs[1].Start), "20261231 23:30");
    EXPECT_EQ(FormatDateTime("yyyymmdd hh:nn", runs[2].Start), "20270101 01:00");
    EXPECT_EQ(runs[2].RunDay, "20270101");
}

TEST(NextRuns, TheRangeEndsTheRuns) {
    const Variant daily = Cycle(0, Variant("1"));
    struct Case {
        const char* label;
        Variant range;
        size_t count;
    };
    // Daily runs from 20260101 with 10 asked for. No end gives all 10, and a count of "3" stops at
    // 3. An end day of 20260105 gives days 1 to 5, so 5 runs. An end day before the start gives
    // none.
    const Case cases[] = {
        {"no end", NoEnd("20260101"), 10},
        {"after 3 runs", Variant::ArrayOf({Variant("20260101"), Variant(1), Variant("3")}), 3},
        {"end date, its day included", Variant::ArrayOf({Variant("20260101"), Variant(2), Variant("20260105")}), 5},
        {"end before the first run", Variant::ArrayOf({Variant("20260101"), Variant(2), Variant("20251231")}), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(NextRuns(Schedule("08:00", daily, c.range), NoRules(), Variant(), 10, 0).size(), c.count);
    }
}

TEST(NextRuns, EachRunMovesTheConditionValuesToItsDay) {
    // Condition 1 moves to the first day of the month before the run.
    const Variant rules = Variant::ArrayOf(
        {Variant(1), Variant("1" + F + "me01" + F + "Y" + F + "-1" + F + "1" + F + "1" + F + "0" + F + "D" + F + "1")});
    // The values are indexed from 1, as Values[1] and Values[2] show. Monthly runs on the 15th
    // from 20260301 give runs[0] 20260201 (for March) and runs[2] 20260401 (for May), while value
    // 2 has no rule and stays "kept".
    const Variant values = Variant::ArrayOf(1, {Variant("20260101"), Variant("kept")});
    const auto runs =
        NextRuns(Schedule("08:00", Cycle(2, Detail({Variant(0), Variant("1"), Variant("15")})), NoEnd("20260301")),
                 rules, values, 3, 0);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].Values[1].toString(), "20260201");
    EXPECT_EQ(runs[2].Values[1].toString(), "20260401");
    EXPECT_EQ(runs[2].Values[2].toString(), "kept");
}

TEST(NextRuns, AScheduleThatCannotBeReadHasNoRuns) {
    // An empty schedule gives no runs, and so do an hourly cycle of "0" and a range start that is
    // not a date.
    EXPECT_TRUE(NextRuns(Variant(), NoRules(), Variant(), 5, 0).empty());
    EXPECT_TRUE(
        NextRuns(Schedule("08:00", Cycle(3, Variant("0")), NoEnd("20260101")), NoRules(), Variant(), 5, 0).empty());
    EXPECT_TRUE(
        NextRuns(Schedule("08:00", Cycle(0, Variant("1")), NoEnd("notadate")), NoRules(), Variant(), 5, 0).empty());
}

}  // namespace
}  // namespace kw
