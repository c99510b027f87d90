/*
 * Tests ApplyDynamicDates, which takes a list of condition values, a schedule and date rules. It
 * returns the values with each rule's date moved relative to a run day. The helpers
 * ResolveDynamicDate and WeekEdgeDate are tested as well. Rule texts are built field by field with
 * RuleFieldSeparator: SingleRule fills one date's fields, and RangeRule fills a start and end
 * pair. Any bad rule turns the whole result into an empty text.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "services/LibStrs.h"

namespace kw {
namespace {

// Puts RuleFieldSeparator only between fields, never leading or trailing. No fields give the empty
// text.
std::string Rule(std::initializer_list<const char*> fields) {
    std::string rule;
    for (const char* field : fields) {
        if (!rule.empty()) rule += RuleFieldSeparator;
        rule += field;
    }
    return rule;
}

// A movable single date: fields 3..8, then the condition index.
std::string SingleRule(const char* moves, const char* count, const char* unit, const char* subMode, const char* days,
                       const char* base, const char* index) {
    return Rule({"1", "edDate", moves, count, unit, subMode, days, base, index});
}

// After the two leading fields come the start's move flag and four fields, then the end's move
// flag and four fields, then base D and the value index. A range therefore always resolves to day
// texts.
std::string RangeRule(const char* startMoves, std::initializer_list<const char*> start, const char* endMoves,
                      std::initializer_list<const char*> end, const char* index) {
    std::string rule = Rule({"0", "spDate", startMoves});
    for (const char* field : start) rule += RuleFieldSeparator + std::string(field);
    rule += RuleFieldSeparator + std::string(endMoves);
    for (const char* field : end) rule += RuleFieldSeparator + std::string(field);
    return rule + RuleFieldSeparator + "D" + RuleFieldSeparator + index;
}

// The rule list [1] values, [2] schedule, [3] rules ([0] count, [1..n]).
Variant RuleList(const Variant& values, const std::vector<std::string>& rules) {
    // Index 0 holds the rule count and the rules sit at 1..n.
    Variant ruleArray = Variant::Array(0, static_cast<int>(rules.size()));
    ruleArray[0] = static_cast<int>(rules.size());
    for (size_t i = 0; i < rules.size(); ++i) ruleArray[static_cast<int>(i) + 1] = rules[i];
    return Variant::ArrayOf(1, {values, Variant::ArrayOf({"Y", "08:00"}), ruleArray});
}

// Condition values [1..3]: a text, a date, a range.
Variant ConditionValues() {
    return Variant::ArrayOf(1, {"A001", "20000101", Variant::ArrayOf(1, {"20000101", "20001231"})});
}

// 7 January 2004 is a Wednesday.
const std::string RunDay = "20040107";

// The fields after the flag read as count, unit (0 weeks, 1 months), sub-mode and days. From
// Wednesday 20040107, count 1 in weeks plus 2 days gives 20040116. Count -1 in months plus 3 days
// gives 20031207, then 20031210. Sub-mode 1 goes to the month's first day or the week's Sunday,
// and sub-mode 2 to the last day or Saturday. Sub-mode 3 expects 20040207, one month on with the 9
// days not added. Base M yields year-month texts, and flag N keeps the old value.
TEST(DynamicDates, SingleRuleMovesTheDateWithTheRunDay) {
    const struct {
        const char* name;
        std::string rule;
        const char* date;
    } cases[] = {
        {"all zeros: the run day", SingleRule("Y", "0", "0", "0", "0", "D", "2"), "20040107"},
        {"weeks and days", SingleRule("Y", "1", "0", "0", "2", "D", "2"), "20040116"},
        {"days back", SingleRule("Y", "0", "0", "0", "-10", "D", "2"), "20031228"},
        {"months and days", SingleRule("Y", "-1", "1", "0", "3", "D", "2"), "20031210"},
        {"first day of last month", SingleRule("Y", "-1", "1", "1", "0", "D", "2"), "20031201"},
        {"last day of next month", SingleRule("Y", "1", "1", "2", "0", "D", "2"), "20040229"},
        {"a month on, other sub-mode", SingleRule("Y", "1", "1", "3", "9", "D", "2"), "20040207"},
        {"Sunday of this week", SingleRule("Y", "0", "0", "1", "0", "D", "2"), "20040104"},
        {"Saturday of next week", SingleRule("Y", "1", "0", "2", "0", "D", "2"), "20040117"},
        {"year-month base", SingleRule("Y", "-1", "1", "0", "0", "M", "2"), "200312"},
        {"year-month base, all zeros", SingleRule("Y", "0", "0", "0", "0", "M", "2"), "200401"},
        {"not moving", SingleRule("N", "5", "1", "0", "0", "D", "2"), "20000101"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Variant values = ApplyDynamicDates(RuleList(ConditionValues(), {c.rule}), RunDay);
        ASSERT_TRUE(values.isArray());
        EXPECT_EQ(VarToStr(values[2]), c.date);
        EXPECT_EQ(VarToStr(values[1]), "A001");
        // A rule touches only the value at its index: the text and the range stay as they were.
        EXPECT_EQ(values[3], ConditionValues()[3]);
    }
}

// Start and end each follow their own flag and fields. In "last month", the start goes to the
// first day of December and the end to its last day. An all-zero end is the run day itself. An N
// side keeps its old date even when its fields are filled in.
TEST(DynamicDates, RangeRuleMovesStartAndEndEachOnItsOwn) {
    const struct {
        const char* name;
        std::string rule;
        const char* start;
        const char* end;
    } cases[] = {
        {"last month", RangeRule("Y", {"-1", "1", "1", "0"}, "Y", {"-1", "1", "2", "0"}, "3"), "20031201", "20031231"},
        {"this week, end shortcut", RangeRule("Y", {"0", "0", "1", "0"}, "Y", {"0", "0", "0", "0"}, "3"), "20040104",
         "20040107"},
        {"start only", RangeRule("Y", {"0", "0", "0", "-7"}, "N", {"9", "1", "1", "0"}, "3"), "20031231", "20001231"},
        {"end only", RangeRule("N", {"9", "1", "1", "0"}, "Y", {"2", "0", "0", "0"}, "3"), "20000101", "20040121"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Variant values = ApplyDynamicDates(RuleList(ConditionValues(), {c.rule}), RunDay);
        ASSERT_TRUE(values.isArray());
        EXPECT_EQ(VarToStr(values[3][1]), c.start);
        EXPECT_EQ(VarToStr(values[3][2]), c.end);
        EXPECT_EQ(VarToStr(values[2]), "20000101");
    }
}

// Rules apply in list order, each to its own index. One day on moves index 2 to 20040108, and the
// next-month range covers February 2004, ending on the leap day 20040229.
TEST(DynamicDates, SeveralRulesApplyInTurn) {
    const Variant values = ApplyDynamicDates(
        RuleList(ConditionValues(), {SingleRule("Y", "0", "0", "0", "1", "D", "2"),
                                     RangeRule("Y", {"1", "1", "1", "0"}, "Y", {"1", "1", "2", "0"}, "3")}),
        RunDay);
    ASSERT_TRUE(values.isArray());
    EXPECT_EQ(VarToStr(values[2]), "20040108");
    EXPECT_EQ(VarToStr(values[3][1]), "20040201");
    EXPECT_EQ(VarToStr(values[3][2]), "20040229");
}

TEST(DynamicDates, NoRulesLeaveTheValuesAsTheyAre) {
    EXPECT_EQ(ApplyDynamicDates(RuleList(ConditionValues(), {}), RunDay), ConditionValues());
}

// With an empty run day, the moved date and the moved start both become empty, while the unmoved
// end keeps 20001231.
TEST(DynamicDates, WithoutARunDayMovedDatesComeOutEmpty) {
    const Variant values = ApplyDynamicDates(
        RuleList(ConditionValues(), {SingleRule("Y", "0", "0", "0", "0", "D", "2"),
                                     RangeRule("Y", {"-1", "1", "1", "0"}, "N", {"0", "0", "0", "0"}, "3")}),
        "");
    ASSERT_TRUE(values.isArray());
    EXPECT_EQ(VarToStr(values[2]), "");
    EXPECT_EQ(VarToStr(values[3][1]), "");
    EXPECT_EQ(VarToStr(values[3][2]), "20001231");
}

// A failure yields an empty String variant, never a partly moved array. The failing cases are:
// non-numeric fields, an index beyond the values even for an unmoved rule, and a range rule aimed
// at the text at index 1. So are a count larger than the rules present, no list at all, and a list
// holding only values.
TEST(DynamicDates, AnyBadRuleMakesTheWholeResultAnEmptyText) {
    const struct {
        const char* name;
        Variant ruleList;
    } cases[] = {
        {"non-numeric count", RuleList(ConditionValues(), {SingleRule("Y", "x", "0", "0", "0", "D", "2")})},
        {"non-numeric days", RuleList(ConditionValues(), {SingleRule("Y", "1", "0", "0", "", "D", "2")})},
        {"index beyond the values", RuleList(ConditionValues(), {SingleRule("N", "0", "0", "0", "0", "D", "9")})},
        {"non-numeric index", RuleList(ConditionValues(), {SingleRule("Y", "0", "0", "0", "0", "D", "b")})},
        {"range index on a text",
         RuleList(ConditionValues(), {RangeRule("Y", {"0", "0", "0", "0"}, "N", {"0", "0", "0", "0"}, "1")})},
        {"too few rules",
         [] {
             Variant list = RuleList(ConditionValues(), {SingleRule("Y", "0", "0", "0", "0", "D", "2")});
             // The count claims two rules while only one is present.
             list[3][0] = 2;
             return list;
         }()},
        {"no rule list", Variant()},
        {"no rules", Variant::ArrayOf(1, {ConditionValues()})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Variant result = ApplyDynamicDates(c.ruleList, RunDay);
        EXPECT_EQ(result.type(), VarType::String);
        EXPECT_EQ(VarToStr(result), "");
    }
}

// A six-character year-month moves by whole months only. From 200401, a count of -1 gives 200312
// with the 5 days ignored. 200412 plus one gives 200501, across the year end. An empty or
// seven-character base gives the empty text.
TEST(DynamicDates, ResolveDynamicDateMovesAYearMonthByMonthsOnly) {
    EXPECT_EQ(ResolveDynamicDate("200401", -1, "0", "1", 5), "200312");
    EXPECT_EQ(ResolveDynamicDate("200412", 1, "1", "2", 0), "200501");
    EXPECT_EQ(ResolveDynamicDate("", 1, "1", "0", 0), "");
    EXPECT_EQ(ResolveDynamicDate("2004013", 1, "1", "0", 0), "");  // neither a day nor a year-month
}

// Weeks start on Sunday. After shifting by whole weeks, mode 1 goes to that week's Sunday and mode
// 2 or empty to its Saturday. For example, -1 week with mode 2 from Wednesday 20040107 gives
// Saturday 20040103. A base already on the edge stays where it is, and a base that is not a day
// gives the empty text.
TEST(DynamicDates, WeekEdgeDateGoesToSundayOrSaturday) {
    const struct {
        const char* base;
        int weeks;
        const char* mode;
        const char* date;
    } cases[] = {
        {"20040107", 0, "1", "20040104"}, {"20040107", 0, "2", "20040110"},  {"20040107", 0, "", "20040110"},
        {"20040107", 1, "1", "20040111"}, {"20040107", -1, "2", "20040103"}, {"20040104", 0, "1", "20040104"},
        {"20040110", 0, "2", "20040110"}, {"20040230", 0, "1", ""},          {"", 0, "1", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.base) + " " + std::to_string(c.weeks) + " " + c.mode);
        EXPECT_EQ(WeekEdgeDate(c.base, c.weeks, c.mode), c.date);
    }
}

}  // namespace
}  // namespace kw
