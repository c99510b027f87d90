// Job numbers go on past 999,999 a day: still sorted as text in the order
// handed out, still starting with the date, and numbers stored in the six-
// digit form go on as before. On either engine the counter row hands each
// number out once, also to connections asking at the same moment.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <thread>

#include "appserver/JobNumbers.h"
#include "platform/core/Exception.h"
#include "tests/appserver/Engines.h"

namespace kw::testing {
namespace {

struct NextCase {
    const char* label;
    const char* last;  // the last job stored before the counter started, "" for none
    const char* today;
    const char* next;  // nullptr: refused
};

const NextCase NextCases[] = {
    {"first ever", "", "20261213", "20261213000001"},
    {"same day", "20261213000041", "20261213", "20261213000042"},
    {"new day", "20261212999999", "20261213", "20261213000001"},
    {"clock behind the last number", "20261214000007", "20261213", "20261214000008"},
    {"past six digits", "20261213999999", "20261213", "202612139999990000001"},
    {"within seven digits", "202612139999990000001", "20261213", "202612139999990000002"},
    {"past seven digits", "202612139999999999999", "20261213", "20261213999999999999900000001"},
    {"a last number this server never writes", "20261213x", "20261213", nullptr},
};

class JobNumbers : public ::testing::TestWithParam<std::tuple<TEngine, NextCase>> {
protected:
    void SetUp() override {
        if (const std::string why = EngineMissing(std::get<0>(GetParam())); !why.empty()) GTEST_SKIP() << why;
        location_ = NewDatabaseOn(std::get<0>(GetParam()), folder_);
    }
    TTempFolder folder_;
    std::string location_;
};

TEST_P(JobNumbers, NextNumber) {
    const NextCase& c = std::get<1>(GetParam());
    auto db = OpenCompanyDb(location_);
    if (*c.last)
        db->Execute("INSERT INTO JOBS (JOBNO, SUBMITTED, ORIGIN, PARAMS) VALUES (?, '2026-12-01 00:00:00.000', 'Q', ?)",
                    {std::string(c.last), DbBlob{"x"}});
    TDbTransaction transaction(*db);
    if (!c.next) {
        EXPECT_THROW(NextJobNo(*db, c.today), Exception);
        return;
    }
    EXPECT_EQ(NextJobNo(*db, c.today), c.next);
    // The counter goes on from there, whatever is stored meanwhile.
    const std::string after = NextJobNo(*db, c.today);
    EXPECT_EQ(after.substr(0, 8), std::string(c.next).substr(0, 8));
    EXPECT_EQ(JobSequenceOf(after.substr(8)), JobSequenceOf(std::string(c.next).substr(8)) + 1);
    transaction.Commit();
}

INSTANTIATE_TEST_SUITE_P(Days, JobNumbers, ::testing::Combine(AllEngines, ::testing::ValuesIn(NextCases)),
                         [](const auto& info) {
                             std::string name =
                                 EngineName(std::get<0>(info.param)) + "_" + std::get<1>(info.param).label;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

class JobNumbersShared : public ::testing::TestWithParam<TEngine> {
protected:
    void SetUp() override {
        if (const std::string why = EngineMissing(GetParam()); !why.empty()) GTEST_SKIP() << why;
    }
};

// Connections of their own, each taking numbers in transactions of its own.
TEST_P(JobNumbersShared, ConnectionsAskingAtOnceNeverGetTheSameNumber) {
    TTempFolder folder;
    const std::string location = NewDatabaseOn(GetParam(), folder);
    OpenCompanyDb(location);
    constexpr int Connections = 4;
    constexpr int Each = 50;
    std::vector<std::vector<std::string>> taken(Connections);
    std::vector<std::thread> threads;
    for (int t = 0; t < Connections; ++t)
        threads.emplace_back([&, t] {
            auto db = OpenCompanyDb(location);
            for (int i = 0; i < Each; ++i) {
                TDbTransaction transaction(*db);
                taken[t].push_back(NextJobNo(*db, "20261213"));
                transaction.Commit();
            }
        });
    for (std::thread& thread : threads) thread.join();
    std::set<std::string> all;
    for (const auto& numbers : taken) {
        EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
        all.insert(numbers.begin(), numbers.end());
    }
    EXPECT_EQ(all.size(), static_cast<size_t>(Connections * Each));
    EXPECT_EQ(*all.rbegin(), "20261213" + JobSequenceText(Connections * Each));
}

INSTANTIATE_TEST_SUITE_P(Engines, JobNumbersShared, AllEngines,
                         [](const auto& info) { return EngineName(info.param); });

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
}

}  // namespace
}  // namespace kw::testing
