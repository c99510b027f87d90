/*
 * Tests the LibStrs helpers that treat dates as eight-character YYYYMMDD texts: converting to a
 * date value, validating, moving by years, months or days, and counting days in a month. Date
 * results are compared through DayText, so a conversion that yields 0 shows up as the empty text.
 */
#include <gtest/gtest.h>

#include "platform/core/SysUtils.h"
#include "services/LibStrs.h"
#include "tests/libstrs/DayText.h"

namespace kw {
namespace {

using test::DayText;

// The text must be exactly eight digits forming a real calendar day. Year 0000 fails while 0001
// converts. Wrong lengths, non-digits and impossible days such as 20040230 or 20030229 all give 0.
TEST(DayTexts, DateFromYMDTextNeedsEightCharactersOfARealDay) {
    const struct {
        const char* text;
        const char* date;  // day text of the result, "" for 0
    } cases[] = {
        {"20040229", "20040229"},
        {"00010101", "00010101"},
        {"99991231", "99991231"},
        {"17521231", "17521231"},  // below the valid range, still a date
        {"20040230", ""},
        {"20030229", ""},
        {"20041301", ""},
        {"20040001", ""},
        {"20040100", ""},
        {"00000101", ""},
        {"2004022", ""},
        {"200402290", ""},
        {"2004ab01", ""},
        {"2004-1-1", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DayText(DateFromYMDText(c.text)), c.date);
    }
}

// Release 9 also keeps a day within "17530101".."99991231"; release 7 takes
// any calendar day.
TEST(DayTexts, IsValidDateTextChecksCalendarAndRange) {
    const struct {
        const char* text;
        bool valid9, valid7;
    } cases[] = {
        {"", true, true},
        {"17530101", true, true},
        {"99991231", true, true},
        {"20040229", true, true},
        {"17521231", false, true},
        {"00010101", false, true},
        {"00000101", false, false},
        {"20040230", false, false},
        {"20030229", false, false},
        {"20041301", false, false},
        {"20040100", false, false},
        {"abcdefgh", false, false},
        {"2004+2+1", false, false},
        // Only whole day texts: a seven- or nine-character text is no day.
        {"2004021", false, false},
        {"200402011", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // KWT_RELEASE picks the column: release 9 and later expect valid9, earlier releases expect
        // valid7. The empty text passes in both.
        EXPECT_EQ(IsValidDateText(c.text), KWT_RELEASE >= 9 ? c.valid9 : c.valid7);
    }
}

// Month and year moves clamp to the target month's last day. For example, 20040131 plus one M
// lands in February 2004, which has 29 days, so the result is 20040229. Units are one letter, Y, M
// or D, in either case. Any other unit, a text that is not a day, or a result outside
// 00010101..99991231 gives the empty text.
TEST(DayTexts, AddToDateTextMovesByUnit) {
    const struct {
        const char* date;
        const char* unit;
        int amount;
        const char* result;
    } cases[] = {
        {"20040131", "M", 1, "20040229"},  // shortened to the month's last day
        {"20040229", "Y", 1, "20050228"},
        {"20041231", "M", -12, "20031231"},
        {"20041215", "M", 1, "20050115"},
        {"20040115", "M", -1, "20031215"},
        {"20040115", "M", -13, "20021215"},
        {"20041231", "M", 0, "20041231"},
        {"20040331", "m", -1, "20040229"},  // any case
        {"20041231", "D", 1, "20050101"},
        {"20040301", "d", -1, "20040229"},
        {"20000229", "y", 4, "20040229"},
        {"20000229", "Y", 100, "21000228"},
        {"20040131", "W", 1, ""},  // unknown unit
        {"20040131", "MM", 1, ""},
        {"20040131", "", 1, ""},
        {"20040230", "D", 1, ""},  // not a date
        {"", "D", 1, ""},
        {"99991231", "D", 1, ""},  // beyond the calendar
        {"00010101", "D", -1, ""},
        {"99991215", "M", 1, ""},
        {"20040131", "Y", -2004, ""},
        {"20040131", "M", -2147483647, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.date) + " " + c.unit + " " + std::to_string(c.amount));
        EXPECT_EQ(AddToDateText(Variant(c.date), c.unit, c.amount), c.result);
    }
}

// Only texts, including wide ones, and date-typed variants are taken. A date value's time part is
// dropped, so 31 January plus 0.75 still moves one day to 20040201. Date 0, plain numbers (even
// ones holding a date), empty and null all give the empty text.
TEST(DayTexts, AddToDateTextTakesTextsAndDateValuesOnly) {
    const double date = EncodeDate(2004, 1, 31);
    EXPECT_EQ(AddToDateText(Variant(u"20040131"), "M", 1), "20040229");
    EXPECT_EQ(AddToDateText(Variant::FromDate(date), "M", 1), "20040229");
    EXPECT_EQ(AddToDateText(Variant::FromDate(date + 0.75), "D", 1), "20040201");
    EXPECT_EQ(AddToDateText(Variant::FromDate(0), "D", 1), "");
    EXPECT_EQ(AddToDateText(Variant(date), "D", 1), "");  // a plain number is no date
    EXPECT_EQ(AddToDateText(Variant(38017), "D", 1), "");
    EXPECT_EQ(AddToDateText(Variant(), "D", 1), "");
    EXPECT_EQ(AddToDateText(Variant::Null(), "D", 1), "");
}

// 1900 is not a leap year and 2000 is, by the century rule. Months outside 1..12 give 0.
TEST(DayTexts, DaysInMonthFollowsTheGregorianLeapRule) {
    const struct {
        int year, month, days;
    } cases[] = {
        {1900, 2, 28}, {2000, 2, 29},  {2004, 2, 29},  {2003, 2, 28}, {2004, 1, 31}, {2004, 4, 30}, {2004, 6, 30},
        {2004, 9, 30}, {2004, 11, 30}, {2004, 12, 31}, {2004, 13, 0}, {2004, 0, 0},  {2004, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month));
        EXPECT_EQ(DaysInMonth(c.year, c.month), c.days);
    }
}

}  // namespace
}  // namespace kw
