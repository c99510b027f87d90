// The job table of kwshell --jobs: words for the states and kinds, moments
// to the second, outputs by file name or the error, and columns that line
// up on a terminal when a text holds wide Chinese characters.
#include <gtest/gtest.h>

#include "host/JobTable.h"

namespace kw {
namespace {

TEST(JobTable, TerminalWidthCountsWideCharactersTwice) {
    struct Case {
        const char* text;
        size_t width;
        const char* what;
    };
    const Case cases[] = {
        {"", 0, "nothing"},
        {"KTXR58", 6, "ASCII"},
        {"报表", 4, "Chinese"},
        {"報表KT", 6, "Chinese and ASCII"},
        {"Ａ1", 3, "a full-width letter"},
        {"ｶ", 1, "a half-width katakana"},
        {"e\xcc\x81", 1, "e and a combining acute accent"},
        {"\xff!", 2, "a byte that starts no character takes a column"},
        {"\xe6\x8a", 2, "a character cut short"},
    };
    for (const Case& c : cases) EXPECT_EQ(TerminalWidth(c.text), c.width) << c.what;
}

// A job with no run planned or ended.
TJobView Job(const char* jobNo, const char* program, const char* kind, int runMode, const char* status) {
    TJobView job;
    job.JobNo = jobNo;
    job.ProgramCode = program;
    job.ProgramKind = kind;
    job.RunMode = runMode;
    job.Status = status;
    return job;
}

TEST(JobTable, ColumnsLineUpWhateverTheCharacters) {
    std::vector<TJobView> jobs = {
        Job("20240115000004", "KTXR58", "R", 0, "W"), Job("20240115000002", "物料清单", "r", 2, "W"),
        Job("20240115000001", "KTXR58", "R", 1, "D"), Job("20240115000003", "KTXR58", "R", 2, "C"),
        Job("20240115000005", "KTXR58", "R", 0, "W")};
    jobs[4].MadeAtDesk = true;
    jobs[0].NextPlanned = "2024-01-15 08:00:00.000";
    jobs[1].NextPlanned = "2024-01-16 06:30:00.000";
    jobs[1].LastState = "F";
    jobs[1].LastEnded = "2024-01-15 06:30:02.000";
    jobs[1].LastError = "报表库\n无法载入";
    jobs[2].LastState = "D";
    jobs[2].LastEnded = "2024-01-15 08:00:05.000";
    jobs[2].LastFiles = {"/srv/Reports/20240115000001/KTXR58_1.pdf", "/srv/Reports/20240115000001/KTXR58_1.html"};
    EXPECT_EQ(
        JobTableText(jobs),
        "JOB             PROGRAM   KIND        STATUS     NEXT RUN             LAST RUN                    OUTPUTS\n"
        "20240115000004  KTXR58    R queued    waiting    2024-01-15 08:00:00  -                           -\n"
        "20240115000002  物料清单  r periodic  waiting    2024-01-16 06:30:00  failed 2024-01-15 06:30:02  "
        "error: 报表库 无法载入\n"
        "20240115000001  KTXR58    R at once   done       -                    done 2024-01-15 08:00:05    "
        "KTXR58_1.pdf, KTXR58_1.html\n"
        "20240115000003  KTXR58    R timed     cancelled  -                    -                           -\n"
        "20240115000005  KTXR58    R at desk   on record  -                    -                           -\n");
}

}  // namespace
}  // namespace kw
