// Data texts from callers: every code page's bytes are checked, UTF-8 too,
// and a text that could not be answered back as it came (half a surrogate
// pair, a character code page 936 cannot hold) is refused with the reason.
#include <gtest/gtest.h>

#include "appserver/DataText.h"
#include "platform/core/CodePage.h"

namespace kw {
namespace {

struct TextCase {
    const char* label;
    Variant value;
    const char* utf8;     // what is stored, when accepted
    const char* refusal;  // part of the error, when refused
};

class DataText : public ::testing::TestWithParam<TextCase> {};

TEST_P(DataText, IsTakenAsUtf8OrRefusedWithTheReason) {
    const TextCase& c = GetParam();
    if (c.refusal == nullptr) {
        EXPECT_EQ(DataTextToUtf8(c.value, "the scheme name"), c.utf8);
        return;
    }
    try {
        const std::string stored = DataTextToUtf8(c.value, "the scheme name");
        ADD_FAILURE() << "taken as \"" << stored << "\"";
    } catch (const EArgumentError& e) {
        const std::string text = e.what();
        EXPECT_EQ(text.rfind("the scheme name ", 0), 0u) << text;
        EXPECT_NE(text.find(c.refusal), std::string::npos) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DataText,
    ::testing::Values(
        TextCase{"gbk_bytes", Variant(std::string("\xd4\xc2\xb1\xa8"), 936), "月报", nullptr},
        TextCase{"big5_bytes", Variant(std::string("\xa4\xeb\xb3\xf8"), 950), "月報", nullptr},
        TextCase{"utf8_bytes", Variant(std::string("\xe6\x9c\x88\xe6\x8a\xa5"), CP_UTF8), "月报", nullptr},
        TextCase{"wide", Variant(std::u16string(u"月报")), "月报", nullptr},
        TextCase{"wide_ascii", Variant(std::u16string(u"week")), "week", nullptr},
        TextCase{"invalid_gbk", Variant(std::string("\xd4"), 936), nullptr, "not valid text in code page 936"},
        TextCase{"invalid_utf8", Variant(std::string("a\xe6\x9c"), CP_UTF8), nullptr,
                 "not valid text in code page 65001"},
        TextCase{"utf8_surrogate", Variant(std::string("\xed\xa0\x80"), CP_UTF8), nullptr, "code page 65001"},
        TextCase{"utf8_overlong", Variant(std::string("\xc0\xaf"), CP_UTF8), nullptr, "code page 65001"},
        TextCase{"utf8_emoji", Variant(std::string("\xf0\x9f\x98\x80"), CP_UTF8), nullptr,
                 "the character U+1F600, which code page 936 cannot hold"},
        TextCase{"wide_lone_high_surrogate", Variant(std::u16string{u'a', char16_t(0xD83D)}), nullptr,
                 "half a surrogate pair (U+D83D) at character 2"},
        TextCase{"wide_lone_low_surrogate", Variant(std::u16string{char16_t(0xDE00), u'a'}), nullptr,
                 "half a surrogate pair (U+DE00) at character 1"},
        TextCase{"wide_korean", Variant(std::u16string(u"\uD55C")), nullptr,
                 "the character U+D55C, which code page 936 cannot hold"},
        TextCase{"number", Variant(12), nullptr, "must be a text"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace kw
