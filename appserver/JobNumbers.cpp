#include "appserver/JobNumbers.h"

#include "platform/core/Exception.h"

namespace kw {

namespace {

constexpr size_t DayDigits = 8;
constexpr size_t FirstWidth = 6;
// Widths beyond this would pass what an int64 counts.
constexpr size_t LastWidth = 17;

int64_t AllNines(size_t width) {
    int64_t nines = 0;
    for (size_t i = 0; i < width; ++i) nines = nines * 10 + 9;
    return nines;
}

// Writes the counter row that follows the last stored job; a connection that
// writes it at the same moment as another keeps the other's.
void StartJobCounter(TCompanyDb& db);

}  // namespace

std::string JobSequenceText(int64_t n) {
    std::string text;
    size_t width = FirstWidth;
    // Each full width is spent as its run of nines before the next begins.
    while (n > AllNines(width)) {
        if (width == LastWidth) throw Exception("no job numbers left for the day");
        n -= AllNines(width);
        text += std::string(width, '9');
        ++width;
    }
    const std::string digits = std::to_string(n);
    return text + std::string(width - digits.size(), '0') + digits;
}

int64_t JobSequenceOf(const std::string& digits) {
    if (digits.find_first_not_of("0123456789") != std::string::npos) return -1;
    int64_t base = 0;
    size_t at = 0;
    size_t width = FirstWidth;
    while (digits.size() - at > width) {
        if (width == LastWidth || digits.compare(at, width, std::string(width, '9')) != 0) return -1;
        base += AllNines(width);
        at += width;
        ++width;
    }
    if (digits.size() - at != width) return -1;
    return base + std::stoll(digits.substr(at));
}

namespace {

void StartJobCounter(TCompanyDb& db) {
    const DbRows last = db.Query("SELECT MAX(JOBNO) FROM JOBS");
    const std::string lastNo = DbText(last.rows.at(0).at(0));
    std::string day;
    int64_t sequence = 0;
    if (!lastNo.empty()) {
        sequence = lastNo.size() > DayDigits ? JobSequenceOf(lastNo.substr(DayDigits)) : -1;
        if (sequence < 0) throw Exception("the last job number " + lastNo + " is not one this server writes");
        day = lastNo.substr(0, DayDigits);
    }
    db.Execute("INSERT INTO JOBCOUNTER (ONLYROW, DAY, SEQ) VALUES (1, ?, ?) ON CONFLICT (ONLYROW) DO NOTHING",
               {day, sequence});
}

}  // namespace

std::string NextJobNo(TCompanyDb& db, const std::string& today) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        const DbRows moved = db.Query(
            "UPDATE JOBCOUNTER SET SEQ = CASE WHEN DAY >= ? THEN SEQ + 1 ELSE 1 END, "
            "DAY = CASE WHEN DAY >= ? THEN DAY ELSE ? END RETURNING DAY, SEQ",
            {today, today, today});
        if (!moved.empty()) return DbText(moved.rows[0][0]) + JobSequenceText(DbInt(moved.rows[0][1]));
        StartJobCounter(db);
    }
    throw EDbError("the job counter cannot be started");
}

}  // namespace kw
