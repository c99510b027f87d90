// Job numbers go on past 999,999 a day: still sorted as text in the order
// handed out, still starting with the date, and numbers stored in the six-
// digit form go on as before.
#include <gtest/gtest.h>

#include "appserver/JobNumbers.h"
#include "platform/core/Exception.h"

namespace kw {
namespace {

struct NextCase {
    const char* label;
    const char* last;
    const char* today;
    const char* next;
};

class JobNumbers : public ::testing::TestWithParam<NextCase> {};

TEST_P(JobNumbers, NextNumber) { EXPECT_EQ(JobNoAfter(GetParam().last, GetParam().today), GetParam().next); }

INSTANTIATE_TEST_SUITE_P(
    Days, JobNumbers,
    ::testing::Values(NextCase{"first ever", "", "20261213", "20261213000001"},
                      NextCase{"same day", "20261213000041", "20261213", "20261213000042"},
                      NextCase{"new day", "20261212999999", "20261213", "20261213000001"},
                      NextCase{"clock behind the last number", "20261214000007", "20261213", "20261214000008"},
                      NextCase{"past six digits", "20261213999999", "20261213", "202612139999990000001"},
                      NextCase{"within seven digits", "202612139999990000001", "20261213", "202612139999990000002"},
                      NextCase{"past seven digits", "202612139999999999999", "20261213",
                               "20261213999999999999900000001"}),
    [](const auto& info) {
        std::string name = info.param.label;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

TEST(JobNumbersOrder, SequencesSortAsTextInTheirOrderAcrossEveryWidth) {
    const int64_t around[] = {1,        2,        999998,   999999,    1000000,   1000001,  10999997,
                              10999998, 10999999, 11000000, 110999996, 110999997, 110999998};
    for (size_t i = 0; i + 1 < std::size(around); ++i) {
        const std::string a = JobSequenceText(around[i]);
        const std::string b = JobSequenceText(around[i + 1]);
        EXPECT_LT(a, b) << around[i];
        EXPECT_EQ(JobSequenceOf(a), around[i]);
    }
    EXPECT_EQ(JobSequenceText(999999), "999999");
    EXPECT_EQ(JobSequenceOf("1234567"), -1);  // seven digits that do not follow the nines
    EXPECT_EQ(JobSequenceOf("12345"), -1);
    EXPECT_THROW(JobNoAfter("20261213x", "20261213"), Exception);
}

}  // namespace
}  // namespace kw
