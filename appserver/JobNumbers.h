// Job numbers: the day "YYYYMMDD" followed by the day's sequence, so that
// numbers sort as text in the order they were handed out and the first
// eight characters are always the date (the report number is built on them).
//
// The sequence takes six digits up to 999999. Past that it goes on with the
// digits "999999" followed by seven digits counting from 1 (up to 9999999),
// then "9999999" followed by eight digits, and so on: a number whose
// sequence is the longer always sorts after the shorter, so the series never
// runs out and never loses its order. Numbers stored before the longer forms
// existed read as they always did.
#pragma once

#include <cstdint>
#include <string>

#include "appserver/CompanyDb.h"

namespace kw {

// The sequence digits of the nth job of a day (n >= 1).
std::string JobSequenceText(int64_t n);
// The sequence of a number's digits after its date; -1 when they are not a
// sequence written by JobSequenceText.
int64_t JobSequenceOf(const std::string& digits);
// The next job number on the day today ("YYYYMMDD"), from the counter row
// JOBCOUNTER, which one statement moves on: connections and servers sharing
// the database never get the same number. Call it inside a write
// transaction: the row stays locked until the transaction ends, so numbers
// are committed in the order they increase. The latest day's series goes on
// when today is earlier than the last number's day, so numbers never repeat
// or go backwards. Without a counter row yet, the count starts after the
// last job in JOBS. Raises EDbError, or Exception when the day's numbers run
// out or the last stored number is not one this server writes.
std::string NextJobNo(TCompanyDb& db, const std::string& today);

}  // namespace kw
