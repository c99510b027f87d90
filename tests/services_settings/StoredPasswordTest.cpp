/*
 * Tests the two-way text encoding of stored passwords: known encodings, round trips over every
 * byte value, the empty-password marker, a dangling trailing digit, and what a stored text that is
 * not hexadecimal decodes to and writes to the alert log.
 */
#include "services/BatonINI.h"

#include <gtest/gtest.h>

#include "services/LogUtils.h"
#include "tests/services_settings/SettingsTestSupport.h"

namespace kw {
namespace {

using testing::InstallationTest;

TEST(StoredPasswordTest, KnownEncodingRotatesEachByteByItsPosition) {
    // 'A' = 0x41 rotated right by 1..7, 0, 1 bits.
    EXPECT_EQ(EncodeStoredPassword("AAAAAAAAA"), "A05028140A058241A0");
    EXPECT_EQ(DecodeStoredPassword("A05028140A058241A0"), "AAAAAAAAA");
    EXPECT_EQ(DecodeStoredPassword("a05028140a058241a0"), "AAAAAAAAA");
}

TEST(StoredPasswordTest, RoundTrips) {
    std::string everyByte;
    for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
    for (const std::string& password : {std::string("sa"), std::string("P@ss w0rd!"), everyByte, std::string("x")}) {
        const std::string stored = EncodeStoredPassword(password);
        // Each byte becomes two hex digits, so the stored text is always twice the length of the
        // password, whatever byte values it holds.
        EXPECT_EQ(stored.size(), password.size() * 2);
        EXPECT_EQ(DecodeStoredPassword(stored), password);
    }
}

TEST(StoredPasswordTest, EmptyPasswordIsStoredAsTheMarker) {
    const std::string stored = EncodeStoredPassword("");
    // An empty password is not stored as empty text: it becomes the encoding of the fixed marker,
    // so its length is twice the marker's.
    EXPECT_EQ(stored.size(), 2 * std::string("MG_Kdm_StFmmrBbbt_NwoAvnqJydzPkYhrdl").size());
    EXPECT_EQ(DecodeStoredPassword(stored), "");
    // Both the encoded marker and a stored text that is itself empty decode to an empty password.
    EXPECT_EQ(DecodeStoredPassword(""), "");
}

TEST(StoredPasswordTest, TrailingSingleDigitIsIgnored) {
    // Only whole digit pairs are decoded: "ab" encodes to 4 digits, a fifth single digit is
    // dropped, and a lone digit gives an empty result.
    EXPECT_EQ(DecodeStoredPassword(EncodeStoredPassword("ab") + "7"), "ab");
    EXPECT_EQ(DecodeStoredPassword("7"), "");
}

class BadStoredPasswordTest : public InstallationTest {};

TEST_F(BadStoredPasswordTest, NonHexadecimalPairGivesErrorTextAndReport) {
    // The registry is given a client folder so that the report of the failed decoding is written
    // under client/Log, where the test reads it.
    SetRegistry(RegValue("ClientPath", Folder("client")));
    for (const char* stored : {"A0ZZ", "A0-1", "+1", "A0 1"})
        EXPECT_EQ(DecodeStoredPassword(stored), "KW_Say_Password_Error") << stored;

    const auto lines =
        LogTexts(Folder("client/Log/Alert_NorvexGenerator_" + FormatDateTime("yyyymmdd", Now()) + ".log"));
    ASSERT_GE(lines.size(), 6u);
    const std::string dashes(34, '-');
    // The header line names the failing routine in its encoded form, between two runs of 34
    // dashes.
    EXPECT_EQ(lines[0], dashes + " on " + EncodeStoredPassword("DecodeSQLSa") + " " + dashes);
    EXPECT_EQ(lines[1], DesignText("讯息信息:"));
    // The exception line keeps its trailing carriage return.
    EXPECT_EQ(lines[2], "Exception is EConvertError\r");
    // rfind with position 0 is a prefix test: only the start of the message line is fixed.
    EXPECT_EQ(lines[3].rfind("Message 01: ", 0), 0u) << lines[3];
    EXPECT_EQ(lines[4], "ErrorMessage Count: 1");
    EXPECT_EQ(lines[5], "Programer Message: " + DesignText("解析 Sa 时发生错误!"));
}

}  // namespace
}  // namespace kw
