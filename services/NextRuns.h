// NextRuns: when a periodic job will run and with which condition values.
// From the schedule the option layer sends ([0] "Y", [1] the run time
// "HH:MM", [2] the cycle, [3] the range) the runs follow one another: every N
// days, every N weeks on the weekday, every M months on a day (the last day
// of a shorter month) or on the first to fourth or last weekday, or every N
// hours from the submission. The range ends them: never, after N runs (the
// first counts) or after the end date (runs on that day still happen). Each
// run's condition values are the submitted ones moved by the date rules to
// that run's day. The periodic page's preview and the server's runner both
// use this routine, so they cannot disagree.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Variant.h"

namespace kw {

struct TPlannedRun {
    double Start = 0;    // date and time of the run
    std::string RunDay;  // "YYYYMMDD"
    // The condition values moved for this run; an empty text when the rules
    // cannot be applied to them.
    Variant Values;
};

// Up to count runs from the first (fewer when the range ends sooner; none
// for a schedule that cannot be read). Submitted: when the job was handed
// over, the start of an every-N-hours cycle.
std::vector<TPlannedRun> NextRuns(const Variant& schedule, const Variant& dateRules, const Variant& values, int count,
                                  double submitted);

}  // namespace kw
