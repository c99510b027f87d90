// The clock the job runner plans and starts runs by: the server's local
// time, or, for trying out schedules and for tests, a clock that starts at
// the present moment and runs a given number of times faster (a speed of
// 43,200 passes a day every two seconds). Moments are date-times (days since
// 1899-12-30) and, in the database, texts "yyyy-mm-dd hh:nn:ss.zzz" that
// sort as the moments do.
#pragma once

#include <string>

namespace kw {

// Sets the speed of the runner's clock from now on (1: real time).
void SetServerClockSpeed(double speed);
double ServerClockSpeed();
// The runner's present moment.
double ServerClockNow();

// A moment as stored: "yyyy-mm-dd hh:nn:ss.zzz".
std::string MomentText(double moment);
// A stored moment; 0 for a text that is none.
double MomentOf(const std::string& text);

}  // namespace kw
