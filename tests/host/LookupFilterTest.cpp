// The lookup window's rows and filter: code or name, without regard to
// case, never half of a double-byte character (texts in code page 936, the
// system's).
#include <gtest/gtest.h>

#include "host/LookupFilter.h"
#include "host/LookupRows.h"
#include "platform/core/CodePage.h"

namespace kw::testing {
namespace {

TEST(LookupRows, ColumnsJoinedInTheDesignCodePageWithTheirKeys) {
    const std::vector<std::vector<std::string>> rows = {
        {"FG-CH01", "人体工学椅", "网背", "PCS"}, {"桌", "a\nb"}, {"X"}, {}};
    const TLookupRows shown = MakeLookupRows(rows, {0, 1, 2, 3});
    ASSERT_EQ(shown.Texts.size(), 4u);
    EXPECT_EQ(shown.Texts[0], DesignText("FG-CH01 | 人体工学椅 | 网背 | PCS"));
    EXPECT_EQ(shown.Texts[1], DesignText("桌 | a b")) << "a row shows on one line";
    EXPECT_EQ(shown.Texts[2], "X");
    EXPECT_EQ(shown.Texts[3], "");
    struct Expected {
        size_t codeEnd, nameBegin, nameEnd;
    };
    const Expected keys[] = {{7, 10, 20}, {2, 5, 8}, {1, 1, 1}, {0, 0, 0}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(shown.Keys[i].CodeEnd, keys[i].codeEnd) << i;
        EXPECT_EQ(shown.Keys[i].NameBegin, keys[i].nameBegin) << i;
        EXPECT_EQ(shown.Keys[i].NameEnd, keys[i].nameEnd) << i;
    }
    const TLookupRows heads = MakeLookupRows(rows, {1, 0}, 2);
    EXPECT_EQ(heads.Texts, (std::vector<std::string>{DesignText("桌 | a b"), DesignText("FG-CH01 | 人体工学椅")}))
        << "the rows asked for, in that order, cut to two columns";
}

TEST(LookupFilter, CodeOrNameWithoutRegardToCaseAndNeverHalfACharacter) {
    // 乤 is a double-byte character whose second byte is "a" (81 61).
    TLookupFilter filter;
    filter.Assign(MakeLookupRows({{"FG-CH01", "人体工学办公椅"},
                                  {"fg-dk01", "电动升降办公桌", "SPEC"},
                                  {"SA-BASE01", ""},
                                  {"X1", "乤"},
                                  {"X2", "椅椅"}},
                                 {0, 1, 2, 3, 4}));
    struct Case {
        std::string typed;
        std::vector<int> rows;
    };
    const Case cases[] = {
        {"", {0, 1, 2, 3, 4}},
        {"fg", {0, 1}},
        {"Dk", {1}},
        {"a", {2}},    // not the second byte of 乤
        {"spec", {}},  // neither code nor name
        {"01 |", {}},  // across code and name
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
