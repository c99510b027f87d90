/*
 * Keeps one process-wide clock state under a mutex: speed, the moment it was set, and the steady
 * time at that point. ServerClockNow answers the real Now at speed 1, otherwise that moment plus
 * real elapsed time times the speed, in days. MomentText and MomentOf convert moments to and from
 * stored text.
 */
#include "appserver/ServerClock.h"

#include <chrono>
#include <cstdio>
#include <mutex>

#include "platform/core/SysUtils.h"

namespace kw {

namespace {

struct TClockState {
    std::mutex Mutex;
    double Speed = 1;
    double StartMoment = 0;
    std::chrono::steady_clock::time_point StartReal;
};

TClockState& State() {
    static TClockState state;
    return state;
}

constexpr double SecondsPerDay = 86400.0;

}  // namespace

void SetServerClockSpeed(double speed) {
    TClockState& state = State();
    std::lock_guard<std::mutex> lock(state.Mutex);
    // A speed of zero or below falls back to real time.
    state.Speed = speed > 0 ? speed : 1;
    // Each speed change restarts from the real present moment.
    state.StartMoment = Now();
    state.StartReal = std::chrono::steady_clock::now();
}

double ServerClockSpeed() {
    TClockState& state = State();
    std::lock_guard<std::mutex> lock(state.Mutex);
    return state.Speed;
}

double ServerClockNow() {
    TClockState& state = State();
    std::lock_guard<std::mutex> lock(state.Mutex);
    if (state.Speed == 1) return Now();
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - state.StartReal).count() * state.Speed;
    // At speed 43200, 2 real seconds give 86400 seconds, which adds 1.0 day.
    return state.StartMoment + elapsed / SecondsPerDay;
}

std::string MomentText(double moment) { return FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", moment); }

double MomentOf(const std::string& text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millis = 0;
    // Fewer than six fields gives 0; missing milliseconds stay 0.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d.%3d", &year, &month, &day, &hour, &minute, &second,
                    &millis) < 6)
        return 0;
    double date = 0, time = 0;
    // A date or time out of range also gives 0.
    if (!TryEncodeDate(year, month, day, date) || !TryEncodeTime(hour, minute, second, millis, time)) return 0;
    return date + time;
}

}  // namespace kw
