// Helpers shared by the LibStrs source files only.
#pragma once

#include <string>

namespace kw::libstrs {

// True for dates from 1 January 0001 to 31 December 9999.
bool InDateRange(double date);
// "YYYYMMDD" of date + days; "" when date is 0 or the result is outside the
// calendar.
std::string ShiftedDayText(double date, double days);
// Occurrence 0..3 (first to fourth) or 4 (last) of a weekday (0 = Sunday)
// in the month reached by moving start by step months; "" outside the
// calendar.
std::string WeekdayOccurrence(double start, int step, int occurrence, int weekday);

}  // namespace kw::libstrs
