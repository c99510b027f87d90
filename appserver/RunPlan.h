// RunPlan: when the runs of a stored job are due and with which parameters.
// A one-off job runs once: a queued one (run mode 0) in submission order as
// soon as a queue worker is free, one to run at once (1) when it is stored,
// one at a given time (2) at header entry 11. A periodic job (program kind
// in lower case, schedule [3] and date rules [4]) runs at the slots of its
// schedule (services/NextRuns.h, the routine the periodic page's preview
// shows), each with the stored condition values moved by the date rules to
// that run's day.
#pragma once

#include <optional>
#include <string>

#include "platform/core/Variant.h"

namespace kw {

// The periodic shape: 0..4 with the program kind of header entry 9 in lower case.
bool IsPeriodicJob(const Variant& params);
// Queued jobs wait for a queue worker instead of a moment.
bool IsQueuedJob(const Variant& params);

struct TRunSlot {
    int Slot = 0;        // from 0, in the schedule's order
    double Start = 0;    // planned moment
    Variant Params;      // the job parameter array for this run (values the empty text when the rules cannot move them)
    std::string RunDay;  // "YYYYMMDD"
};

// The planned moment of a one-off job submitted at submitted.
double OneOffStart(const Variant& params, double submitted);
// Slot `slot` of a periodic job's schedule; none when the schedule has
// ended before it.
std::optional<TRunSlot> PeriodicSlot(const Variant& params, int slot);
// The last slot from `slot` on whose moment has come at now (slot itself
// when the next one has not): runs missed while the server was down are run
// once, not once per missed slot.
int LatestDueSlot(const Variant& params, int slot, double now);
// The parameters a run passes on: the stored ones, with the moved values
// for a periodic run. Raises Exception when the date rules cannot move them
// or the schedule has no such slot.
Variant RunParams(const Variant& params, int slot);

}  // namespace kw
