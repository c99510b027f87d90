/*
 * Works out a stored job's runs from its parameter array. Header entries (from the array's first
 * element) give the kind, the run mode and the planned moment. Periodic jobs take their runs from
 * NextRuns, which is asked for one more run than the highest slot needed and then indexed by slot.
 */
#include "appserver/RunPlan.h"

#include <vector>

#include "platform/core/SysUtils.h"
#include "services/NextRuns.h"

namespace kw {

namespace {

constexpr int RunModeQueued = 0;
constexpr int RunModeAtTime = 2;

// A missing entry, or a header that is not an array, gives a static empty variant, so the returned
// reference outlives the call.
const Variant& HeaderEntry(const Variant& params, int entry) {
    static const Variant none;
    const Variant& header = params[params.low()];
    if (!header.isArray() || header.low() > entry || header.high() < entry) return none;
    return header[entry];
}

// The schedule's runs up to slot `last`, from its first.
std::vector<TPlannedRun> RunsThrough(const Variant& params, int last) {
    return NextRuns(params[3], params[4], params[2], last + 1, HeaderEntry(params, 7).toDate());
}

}  // namespace

bool IsPeriodicJob(const Variant& params) {
    if (!params.isArray() || params.high() != 4) return false;
    const std::string kind = VarToStr(HeaderEntry(params, 9));
    // Periodic when UpperCase changes the kind: "r" is periodic, while "R" and "" are not.
    return !kind.empty() && kind != UpperCase(kind);
}

bool IsQueuedJob(const Variant& params) {
    const Variant& mode = HeaderEntry(params, 10);
    return !IsPeriodicJob(params) && (mode.isEmpty() || mode.toInt() == RunModeQueued);
}

double OneOffStart(const Variant& params, double submitted) {
    const Variant& mode = HeaderEntry(params, 10);
    // Only run mode 2 with a date or double in entry 11 uses that moment; every other case starts
    // at submission.
    if (mode.isNumeric() && mode.toInt() == RunModeAtTime) {
        const Variant& start = HeaderEntry(params, 11);
        if (start.type() == VarType::Date || start.type() == VarType::Double) return start.toDate();
    }
    return submitted;
}

std::optional<TRunSlot> PeriodicSlot(const Variant& params, int slot) {
    std::vector<TPlannedRun> runs = RunsThrough(params, slot);
    if (static_cast<int>(runs.size()) <= slot) return std::nullopt;
    TPlannedRun& run = runs[slot];
    TRunSlot result{slot, run.Start, params, run.RunDay};
    result.Params[2] = run.Values;
    return result;
}

int LatestDueSlot(const Variant& params, int slot, double now) {
    // Look ahead in growing steps: a schedule of years of daily runs is
    // read once, not once per slot.
    for (int ahead = 8;; ahead *= 4) {
        // The window reaches 8, 32, 128, ... runs past slot. From slot 0 with runs 1 to 5 due, 5
        // is below 8 and is returned. With all 8 due, the window grows unless the schedule gave
        // fewer runs than asked.
        const std::vector<TPlannedRun> runs = RunsThrough(params, slot + ahead);
        int latest = slot;
        for (int k = slot + 1; k < static_cast<int>(runs.size()) && runs[k].Start <= now; ++k) latest = k;
        const bool scheduleEnded = static_cast<int>(runs.size()) <= slot + ahead;
        if (latest < slot + ahead || scheduleEnded) return latest;
    }
}

Variant RunParams(const Variant& params, int slot) {
    if (!IsPeriodicJob(params)) return params;
    std::optional<TRunSlot> run = PeriodicSlot(params, slot);
    if (!run) throw Exception("the job's schedule has no run " + std::to_string(slot + 1));
    const Variant& values = run->Params[2];
    // An empty text in the values is how the date rules report that they could not move them.
    if (values.isText() && VarToStr(values).empty())
        throw Exception("the date rules cannot move the job's condition values to " + run->RunDay);
    return run->Params;
}

}  // namespace kw
