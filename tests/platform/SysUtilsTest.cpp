/*
 * Tests the SysUtils text and date helpers mostly through tables of input and expected output,
 * each run in a loop that tags a failure with its input. Format takes a format string and a vector
 * of Variant arguments and converts each argument by its specifier. The other tests cover number
 * parsing, float text, dates as day counts, FormatDateTime letters, trimming and case, and
 * code-page-aware search. The date-text and AnsiPos tests change process-wide state (the format
 * settings and the system code page) and put the saved value back at their end.
 */
#include "platform/core/SysUtils.h"

#include <gtest/gtest.h>

#include "platform/core/CodePage.h"

using namespace kw;

// Precision on %d pads with zeros to a digit count that leaves out the sign, so -5 with %.2d gives
// -05. %f defaults to two decimals (1.5 gives 1.50). %* takes the width from the next argument, so
// 4 then 7 prints three spaces and 7. %1: picks an argument by index. %n adds thousands separators
// and two decimals.
TEST(Format, Specifiers) {
    struct Case {
        std::string format;
        std::vector<Variant> args;
        std::string expected;
    } cases[] = {
        {"%.4d%s%.2d%s%.2d", {2004, "/", 2, "/", 9}, "2004/02/09"},
        {"%.3d", {93}, "093"},
        {"%.2d", {-5}, "-05"},
        {"%.2d", {123}, "123"},  // precision is a minimum
        {"[%5s|%-5s]", {"ab", "cd"}, "[   ab|cd   ]"},
        {"%.2s", {"abcdef"}, "ab"},
        {"%x %X %.4x", {255, 255, 10}, "ff FF 000a"},
        {"%f %.3f %.0f", {1.5, 2.0, 2.5}, "1.50 2.000 2"},
        {"%n", {1234567.891}, "1,234,567.89"},
        {"%d%%", {50}, "50%"},
        {"%*d", {4, 7}, "   7"},
        {"%1:s %0:s", {"a", "b"}, "b a"},
        {"%d", {int64_t{1} << 40}, "1099511627776"},
    };
    for (const auto& c : cases) EXPECT_EQ(Format(c.format, c.args), c.expected) << c.format;
}

// Each case must raise EConvertError. The cases are an argument whose type does not match its
// specifier (text or a double for %d, an integer for %s or %f), a missing argument, an unknown
// letter and a lone % at the end.
TEST(Format, SpecifierThatDoesNotFitRaises) {
    struct Case {
        std::string format;
        std::vector<Variant> args;
    } cases[] = {
        {"%d", {"abc"}}, {"%s", {5}}, {"%f", {5}}, {"%d", {}}, {"%q", {1}}, {"abc%", {}}, {"%d", {1.5}},
    };
    for (const auto& c : cases) EXPECT_THROW(Format(c.format, c.args), EConvertError) << c.format;
}

// The cases show fifteen significant digits. 1/3 prints fifteen threes and the fifteen-digit
// 123456789012345 stays plain, while 1e15 needs sixteen digits and switches to exponent form.
// Small values stay plain down to 0.0001 and switch at 0.00001.
TEST(FloatToStr, DefaultConversion) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {{0, "0"},
                 {1, "1"},
                 {-2.5, "-2.5"},
                 {0.1, "0.1"},
                 {1.0 / 3, "0.333333333333333"},
                 {123456789012345.0, "123456789012345"},
                 {1e15, "1E15"},
                 {0.0001, "0.0001"},
                 {0.00001, "1E-5"},
                 {1.5e-7, "1.5E-7"}};
    for (const auto& c : cases) EXPECT_EQ(FloatToStr(c.value), c.text) << c.value;
}

// StrToInt trims surrounding spaces and reads a leading $ as hex, so $1F is 31. Trailing junk,
// empty text and a value beyond the int range raise; StrToIntDef returns its default instead.
TEST(Numbers, StrToIntAndDefaults) {
    EXPECT_EQ(StrToInt(" 42 "), 42);
    EXPECT_EQ(StrToInt("-7"), -7);
    EXPECT_EQ(StrToInt("$1F"), 31);
    EXPECT_THROW(StrToInt("4x"), EConvertError);
    EXPECT_THROW(StrToInt(""), EConvertError);
    EXPECT_THROW(StrToInt("99999999999"), EConvertError);
    EXPECT_EQ(StrToIntDef("abc", -1), -1);
    double d;
    EXPECT_TRUE(TryStrToFloat("1.25e2", d));
    EXPECT_DOUBLE_EQ(d, 125);
    EXPECT_FALSE(TryStrToFloat("1.2.3", d));
    EXPECT_FALSE(TryStrToFloat("", d));
}

TEST(Dates, DayCountStartsAtEndOf1899) {
    EXPECT_DOUBLE_EQ(EncodeDate(1899, 12, 30), 0);
    EXPECT_DOUBLE_EQ(EncodeDate(1900, 1, 1), 2);
    EXPECT_DOUBLE_EQ(EncodeDate(2000, 1, 1), 36526);
    EXPECT_DOUBLE_EQ(EncodeDate(1753, 1, 1), -53688);
    int y, m, d;
    DecodeDate(EncodeDate(9999, 12, 31), y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, 99991231);
    // The fraction is the time of day, so -53688.5 is half a day into 1753-01-01. Decoding must
    // cut the fraction toward zero, because rounding down to -53689 would give the day before.
    DecodeDate(-53688.5, y, m, d);  // negative day counts keep their date
    EXPECT_EQ(y * 10000 + m * 100 + d, 17530101);
}

TEST(Dates, InvalidPartsAreRefused) {
    double date;
    // 1900 is refused and 2000 accepted because a century year is a leap year only when it divides
    // by 400.
    EXPECT_FALSE(TryEncodeDate(2003, 2, 29, date));
    EXPECT_TRUE(TryEncodeDate(2000, 2, 29, date));
    EXPECT_FALSE(TryEncodeDate(1900, 2, 29, date));
    EXPECT_FALSE(TryEncodeDate(2004, 13, 1, date));
    EXPECT_FALSE(TryEncodeDate(0, 1, 1, date));
    EXPECT_THROW(EncodeDate(2004, 4, 31), EConvertError);
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
}

TEST(Dates, WeekdaysAndMonthArithmetic) {
    EXPECT_EQ(DayOfWeek(EncodeDate(2026, 12, 11)), 6);  // a Friday
    EXPECT_EQ(DayOfWeek(EncodeDate(1899, 12, 30)), 7);
    // IncMonth keeps the day unless the target month is shorter. January 31 plus one month clamps
    // to February 29 in the leap year 2004.
    EXPECT_DOUBLE_EQ(IncMonth(EncodeDate(2004, 1, 31), 1), EncodeDate(2004, 2, 29));
    EXPECT_DOUBLE_EQ(IncMonth(EncodeDate(2004, 12, 31), -12), EncodeDate(2003, 12, 31));
    EXPECT_EQ(DaysInAMonth(2100, 2), 28);
    // Month 0 yields 0 days rather than raising.
    EXPECT_EQ(DaysInAMonth(2004, 0), 0);
}

// zzz pads milliseconds to three digits (42 gives 042), single letters drop the leading zero,
// quoted text is copied as it stands, and ddd and mmm give short day and month names.
TEST(Dates, FormatDateTimeLetters) {
    const double t = EncodeDate(2004, 3, 7) + EncodeTime(9, 5, 3, 42);
    struct Case {
        const char* format;
        const char* text;
    } cases[] = {
        {"YYYYMMDD", "20040307"}, {"YYYY/MM/DD hh:nn:ss:zzz", "2004/03/07 09:05:03:042"},
        {"yy-m-d", "04-3-7"},     {"hh:mm", "09:05"},  // m after h means minutes
        {"'day' dd", "day 07"},   {"ddd mmm", "Sun Mar"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatDateTime(c.format, t), c.text) << c.format;
}

TEST(Dates, SettingsDriveDateTextBothWays) {
    // FormatSettings() returns the shared settings by reference. A copy is taken here and assigned
    // back at the end so that later tests see the defaults.
    auto saved = FormatSettings();
    FormatSettings().ShortDateFormat = "dd-mm-yyyy";
    FormatSettings().DateSeparator = '-';
    EXPECT_EQ(DateToStr(EncodeDate(2004, 3, 7)), "07-03-2004");
    // Parsing follows the same ShortDateFormat and accepts an optional time after a space.
    EXPECT_DOUBLE_EQ(StrToDateTime("07-03-2004"), EncodeDate(2004, 3, 7));
    EXPECT_DOUBLE_EQ(StrToDateTime("07-03-2004 10:30"), EncodeDate(2004, 3, 7) + EncodeTime(10, 30, 0, 0));
    double v;
    // Text in another order or with another separator is refused, not guessed.
    EXPECT_FALSE(TryStrToDateTime("2004/03/07", v));
    EXPECT_FALSE(TryStrToDateTime("aa-bb-cccc", v));
    FormatSettings() = saved;
}

// Trim strips bytes at or below space at both ends, control characters included, and keeps the
// inner space.
TEST(Text, TrimTakesControlCharacters) {
    EXPECT_EQ(Trim(" \t\x03"
                   "ab c\x01 "),
              "ab c");
    EXPECT_EQ(UpperCase("ab\xb0\xa1z"), "AB\xb0\xa1Z");  // double-byte text untouched
    EXPECT_TRUE(SameText("Caption", "CAPTION"));
    EXPECT_EQ(StringReplaceAll("a,b,,c", ",", ";"), "a;b;;c");
}

// Searching double-byte text: a trail byte that looks like the needle is no
// match, and a lead byte standing alone before a line end or a field mark
// (text that is not valid in the code page) does not hide it.
TEST(Text, AnsiPosStepsOverDoubleByteCharactersOnly) {
    // The search depends on the system code page, so the test sets it and restores the saved one
    // afterwards.
    const int saved = SystemCodePage();
    SetSystemCodePage(CP_GBK);
    struct Case {
        std::string text, needle;
        size_t found;
    } cases[] = {
        {"\xD6\xD0;x", ";", 2},
        {"\x95\\\\", "\\", 2},  // 0x95 0x5C is one character
        {"ab\xBF\r\n2\r\n", "\r\n", 3},
        {"\x81\x03" "b", "\x03", 1},
        {"\xD6\xD0", "\xD0", std::string::npos},
    };
    // Results are zero-based byte offsets, with npos when the needle only appears as the trail
    // byte of a character.
    for (const Case& c : cases) EXPECT_EQ(AnsiPos(c.text, c.needle), c.found) << c.text;
    SetSystemCodePage(saved);
}
