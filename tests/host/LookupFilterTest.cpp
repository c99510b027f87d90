// The lookup window's filter: code or name, without regard to case, never
// half of a double-byte character (texts in code page 936, the system's).
#include <gtest/gtest.h>

#include "host/LookupFilter.h"
#include "platform/core/CodePage.h"

namespace kw::testing {
namespace {

TEST(LookupFilter, CodeOrNameWithoutRegardToCaseAndNeverHalfACharacter) {
    TLookupFilter filter;
    // "\x81\x61" is one double-byte character whose second byte is "a".
    filter.Assign({"FG-CH01", "fg-dk01", "SA-BASE01", "X1", "X2"},
                  {DesignText("人体工学办公椅"), DesignText("电动升降办公桌"), "", "\x81\x61", DesignText("椅椅")});
    struct Case {
        std::string typed;
        std::vector<int> rows;
    };
    const Case cases[] = {
        {"", {0, 1, 2, 3, 4}},
        {"fg", {0, 1}},
        {"Dk", {1}},
        {"a", {2}},  // not the second byte of "\x81\x61"
        {DesignText("办公"), {0, 1}},
        {DesignText("旃"), {}},  // the bytes across 办 and 公
        {DesignText("我"), {}},  // the bytes across 椅 and 椅
        {DesignText("椅"), {0, 4}},
        {"\xb0", {0, 1, 2, 3, 4}},  // a character still being typed is none yet
        {"fg\xb0", {0, 1}},
        {"nothing", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(filter.Matching(c.typed), c.rows) << c.typed;
    EXPECT_EQ(filter.Count(), 5);
}

TEST(LookupFilter, UpperCaseLeavesDoubleByteCharactersWhole) {
    EXPECT_EQ(AnsiUpperAscii("ab\x81\x61z"), "AB\x81\x61Z");
}

}  // namespace
}  // namespace kw::testing
