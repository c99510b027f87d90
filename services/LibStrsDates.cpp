// Date routines of LibStrs: the five date styles, day texts and date
// arithmetic.
#include "services/LibStrs.h"

#include <cctype>

#include "platform/core/SysUtils.h"
#include "services/LibStrsPrivate.h"

namespace kw {

namespace libstrs {

// Adding 1 keeps the whole day of MaxDateTime in range, while the following day is out.
bool InDateRange(double date) { return date >= MinDateTime && date < MaxDateTime + 1; }

// A date of 0 means no date and gives "" before any shift; a moved date out of range also gives
// "". With days 0, the call only range-checks and formats.
std::string ShiftedDayText(double date, double days) {
    if (date == 0) return {};
    const double moved = date + days;
    return InDateRange(moved) ? FormatDateTime("yyyymmdd", moved) : std::string();
}

}  // namespace libstrs

using libstrs::InDateRange;

namespace {

constexpr int MinYear = 1;
constexpr int MaxYear = 9999;

// Digits of text[pos, pos + length) as a number; 0 when any is not a digit.
int DigitsValue(const std::string& text, size_t pos, size_t length) {
    // Any non-digit makes the whole value 0, for example "20x4" gives 0 rather than 20, and
    // callers reject 0 as a part.
    int value = 0;
    for (size_t i = pos; i < pos + length; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return 0;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// Year, month and day of an 8-character day text; false for another length.
bool ReadDayText(const std::string& dayText, int& year, int& month, int& day) {
    // Length is the only check here; parts may come back 0, which DateFromYMDText rejects and
    // IsValidDate fails.
    if (dayText.size() != 8) return false;
    year = DigitsValue(dayText, 0, 4);
    month = DigitsValue(dayText, 4, 2);
    day = DigitsValue(dayText, 6, 2);
    return true;
}

// The first character of the separator text ("" for an empty one).
std::string WrittenSeparator(const std::string& separator) { return separator.substr(0, AnsiCharLength(separator)); }

std::string FormatStyled(int style, const std::string& separator, double date, bool withDay) {
    // The style check relies on dt_YYYYMMDD and dt_YYYMMDD being the lowest and highest style
    // values.
    if (date == 0 || style < dt_YYYYMMDD || style > dt_YYYMMDD || !InDateRange(date)) return {};
    try {
        int year = 0, month = 0, day = 0;
        DecodeDate(date, year, month, day);
        const Variant sep(WrittenSeparator(separator));
        switch (style) {
            case dt_YYYYMMDD:
                // Example: 5 March 2024 with "-" gives "2024-03-05", and without the day gives
                // "2024-03".
                return withDay ? Format("%.4d%s%.2d%s%.2d", {year, sep, month, sep, day})
                               : Format("%.4d%s%.2d", {year, sep, month});
            case dt_MMDDYYYY:
                return withDay ? Format("%.2d%s%.2d%s%.4d", {month, sep, day, sep, year})
                               : Format("%.2d%s%.4d", {month, sep, year});
            case dt_DDMMYYYY:
                return withDay ? Format("%.2d%s%.2d%s%.4d", {day, sep, month, sep, year})
                               : Format("%.2d%s%.4d", {month, sep, year});
            case dt_YYMMDD:
                // %.2d only sets a minimum width, so an offset year above 99 still prints all its
                // digits.
                year -= MinguoYearOffset;
                return withDay ? Format("%.2d%s%.2d%s%.2d", {year, sep, month, sep, day})
                               : Format("%.2d%s%.2d", {year, sep, month});
            default:  // dt_YYYMMDD
                year -= MinguoYearOffset;
                return withDay ? Format("%.3d%s%.2d%s%.2d", {year, sep, month, sep, day})
                               : Format("%.3d%s%.2d", {year, sep, month});
        }
    } catch (const std::exception&) {
        return {};
    }
}

// The day shortened until it exists in the month.
double EncodeClampedDate(int year, int month, int day) {
    const int lastDay = DaysInMonth(year, month);
    // Example: 31 January moved to February 2023 encodes 28 February, because lastDay is 28.
    return EncodeDate(year, month, day < lastDay ? day : lastDay);
}

}  // namespace

std::string FormatDateByStyle(int style, const std::string& separator, double date) {
    return FormatStyled(style, separator, date, true);
}

std::string FormatYearMonthByStyle(int style, const std::string& separator, double date) {
    return FormatStyled(style, separator, date, false);
}

double ParseDateByStyle(const std::string& text, int style, const std::string& separator) {
    // A text with fewer than three parts leaves the missing parts empty; StrToIntDef turns them
    // into -1, which the check below rejects. Text after a third separator is ignored.
    std::string rest = Trim(text);
    if (rest.empty()) return 0;
    int parts[3];
    for (int& part : parts) part = StrToIntDef(Trim(SplitFirstField(rest, separator)), -1);
    if (parts[0] <= 0 || parts[1] <= 0 || parts[2] <= 0) return 0;
    int year = 0, month = 0, day = 0;
    switch (style) {
        case dt_YYYYMMDD: year = parts[0], month = parts[1], day = parts[2]; break;
        case dt_MMDDYYYY: month = parts[0], day = parts[1], year = parts[2]; break;
        case dt_DDMMYYYY: day = parts[0], month = parts[1], year = parts[2]; break;
        case dt_YYMMDD:
        case dt_YYYMMDD:
            // A year above MaxYear is refused before the offset is added.
            if (parts[0] > MaxYear) return 0;
            year = parts[0] + MinguoYearOffset, month = parts[1], day = parts[2];
            break;
        default: return 0;
    }
    double firstOfMonth = 0;
    // Only the month must exist; the day is added as an offset. Example: style 1, "2023/02/30"
    // encodes 1 February 2023 and adds 29 days, giving 2 March 2023. Month 13 fails here and gives
    // 0.
    if (!TryEncodeDate(year, month, 1, firstOfMonth)) return 0;
    // A day beyond the end of the month rolls into the following months.
    const double date = firstOfMonth + (static_cast<double>(day) - 1);
    return InDateRange(date) ? date : 0;
}

double DateFromYMDText(const std::string& dayText) {
    int year = 0, month = 0, day = 0;
    // A part of 0, which is also what a non-digit part reads as, gives 0; TryEncodeDate refuses
    // days that do not exist, such as "20230230".
    if (!ReadDayText(dayText, year, month, day) || year == 0 || month == 0 || day == 0) return 0;
    double date = 0;
    return TryEncodeDate(year, month, day, date) ? date : 0;
}

bool IsValidDateText(const std::string& dayText) {
    if (dayText.empty()) return true;
    int year = 0, month = 0, day = 0;
    // Non-digit parts read as 0 and so fail IsValidDate.
    if (!ReadDayText(dayText, year, month, day) || !IsValidDate(year, month, day)) return false;
#if KWT_RELEASE >= 9
    // The range the company database's date columns hold.
    return dayText >= "17530101" && dayText <= "99991231";
#else
    return true;
#endif
}

std::string AddToDateText(const Variant& date, const std::string& unit, int amount) {
    try {
        double start = 0;
        // A text is read only as an 8-character day text, so any other text gives start 0 and then
        // "". Variants that are neither text nor date give "" at once.
        if (date.isText()) {
            start = DateFromYMDText(date.toString());
        } else if (date.type() == VarType::Date) {
            start = date.toDate();
        } else {
            return {};
        }
        // The unit must be a single character, so "Day" is refused rather than read as "D".
        if (start == 0 || !InDateRange(start) || unit.size() != 1) return {};

        int year = 0, month = 0, day = 0;
        DecodeDate(start, year, month, day);
        double moved = 0;
        switch (std::toupper(static_cast<unsigned char>(unit[0]))) {
            // Days shift the date directly, without the clamping that months and years use.
            case 'D': return libstrs::ShiftedDayText(start, amount);
            case 'M': {
                // Months are counted from year 0 in 64 bits, so a large amount does not overflow.
                // Example: November 2023 plus 2 gives total 2023*12+11+2 = 24289; 24289/12 = 2024
                // and 24289%12 = 1, so January 2024.
                const int64_t total = int64_t{year} * 12 + month + amount;
                int64_t newYear = total / 12;
                int64_t newMonth = total % 12;
                // A remainder of 0 means December of the year before: December 2023 plus 0 gives
                // total 24288, which becomes month 12 of 2023.
                if (newMonth == 0) newMonth = 12, newYear -= 1;
                if (newYear < MinYear || newYear > MaxYear) return {};
                moved = EncodeClampedDate(static_cast<int>(newYear), static_cast<int>(newMonth), day);
                break;
            }
            case 'Y': {
                const int64_t newYear = int64_t{year} + amount;
                if (newYear < MinYear || newYear > MaxYear) return {};
                // 29 February plus one year clamps to 28 February.
                moved = EncodeClampedDate(static_cast<int>(newYear), month, day);
                break;
            }
            default: return {};
        }
        // Passing 0 days only range-checks and formats the moved date.
        return libstrs::ShiftedDayText(moved, 0);
    } catch (const std::exception&) {
        return {};
    }
}

int DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    // Example: (2024, 2) gives 29, while (2023, 2) takes 28 from the table.
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

}  // namespace kw
