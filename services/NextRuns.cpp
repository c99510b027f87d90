/*
 * Lists the planned runs of a periodic job from its schedule. Every-N-hours runs step from the
 * submission time. Other cycles find the first run day with FirstRunDate, then compute each run k
 * directly from that first day through RunDayAt rather than from the previous run. The loop stops
 * at count, at the range's run limit, at the end date, or at a day outside the calendar. Each
 * run's values come from ApplyDynamicDates for that run's day, and a read failure keeps the runs
 * already built.
 */
#include "services/NextRuns.h"

#include <algorithm>

#include "platform/core/SysUtils.h"
#include "services/LibStrs.h"
#include "services/LibStrsPrivate.h"

namespace kw {

namespace {

// These values are those stored in cycle[0] and range[1].
enum TCycleKind { ckDays = 0, ckWeeks = 1, ckMonths = 2, ckHours = 3 };
enum TRangeKind { rkNoEnd = 0, rkRuns = 1, rkEndDate = 2 };
constexpr int OnDayOfMonth = 0;

// A blank or non-numeric value reads as 0.
int IntOf(const Variant& value) { return StrToIntDef(Trim(VarToStr(value)), 0); }

// The day of run k (from 0) of a day-based cycle, from the first run day.
std::string RunDayAt(const Variant& cycle, const std::string& firstDay, int k) {
    const double first = DateFromYMDText(firstDay);
    const Variant& detail = cycle[1];
    switch (cycle[0].toInt()) {
        // For example every 3 days, run k=2 is the first day + 6.
        case ckDays: return libstrs::ShiftedDayText(first, static_cast<double>(IntOf(detail)) * k);
        case ckWeeks: return libstrs::ShiftedDayText(first, 7.0 * IntOf(detail[0]) * k);
        case ckMonths: {
            const int months = IntOf(detail[1]) * k;
            // The weekday occurrence is recomputed in each target month, so it never drifts with
            // the first run's day.
            if (detail[0].toInt() != OnDayOfMonth)
                return libstrs::WeekdayOccurrence(first, months, IntOf(detail[2]), IntOf(detail[3]));
            // The wanted day, not the first run's (which a short month may
            // have moved to its last day).
            const std::string month =
                AddToDateText(Variant::FromDate(DateFromYMDText(firstDay.substr(0, 6) + "01")), "M", months);
            if (month.empty()) return {};
            int year = 0, monthNo = 0, day = 0;
            DecodeDate(DateFromYMDText(month), year, monthNo, day);
            const int wanted = std::min(IntOf(detail[2]), DaysInMonth(year, monthNo));
            return month.substr(0, 6) + Format("%.2d", {wanted});
        }
        default: return {};
    }
}

// The time of day of "HH:MM", as a fraction of a day.
double RunTime(const std::string& text) {
    // A missing or non-numeric field reads as 0, and the clamps turn "25:70" into 23:59.
    const int hour = StrToIntDef(GetDelimitedField(text, ":", 1), 0);
    const int minute = StrToIntDef(GetDelimitedField(text, ":", 2), 0);
    return EncodeTime(std::clamp(hour, 0, 23), std::clamp(minute, 0, 59), 0, 0);
}

}  // namespace

std::vector<TPlannedRun> NextRuns(const Variant& schedule, const Variant& dateRules, const Variant& values, int count,
                                  double submitted) {
    std::vector<TPlannedRun> runs;
    try {
        const Variant& cycle = schedule[2];
        const Variant& range = schedule[3];
        const int rangeKind = range[1].toInt();
        // A negative run limit becomes 0, which gives no runs; any other range is limited only by
        // count.
        const int maxRuns = rangeKind == rkRuns ? std::max(IntOf(range[2]), 0) : count;
        // YYYYMMDD texts of equal length compare in date order, which the text comparison below
        // relies on.
        const std::string endDay = rangeKind == rkEndDate ? VarToStr(range[2]) : std::string();
        const bool hourly = cycle[0].toInt() == ckHours;
        const double hours = hourly ? StrToFloat(Trim(VarToStr(cycle[1]))) : 0;
        // !(hours > 0) also rejects a NaN interval, which would otherwise give runs at an
        // undefined time.
        if (hourly && !(hours > 0)) return runs;
        const std::string firstDay = hourly ? std::string() : FirstRunDate(VarToStr(range[0]), cycle);
        if (!hourly && firstDay.empty()) return runs;
        const double timeOfDay = hourly ? 0 : RunTime(VarToStr(schedule[1]));
        for (int k = 0; k < std::min(count, maxRuns); ++k) {
            TPlannedRun run;
            if (hourly) {
                // For example with 1.5 hours, run k=4 starts 6 hours (0.25 day) after submitted.
                run.Start = submitted + k * hours / 24.0;
                run.RunDay = FormatDateTime("yyyymmdd", run.Start);
            } else {
                run.RunDay = RunDayAt(cycle, firstDay, k);
                // A day outside the calendar ends the list, because later runs would be farther
                // out.
                if (run.RunDay.empty()) break;
                run.Start = DateFromYMDText(run.RunDay) + timeOfDay;
            }
            // A run on the end day itself is kept; the first later one ends the list.
            if (!endDay.empty() && run.RunDay > endDay) break;
            run.Values = ApplyDynamicDates(Variant::ArrayOf(1, {values, schedule, dateRules}), run.RunDay);
            runs.push_back(std::move(run));
        }
    } catch (const Exception&) {
        // A schedule that cannot be read has the runs read so far.
    }
    return runs;
}

}  // namespace kw
