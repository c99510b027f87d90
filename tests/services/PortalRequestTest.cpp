/*
 * Checks the builder of the portal user request. The locale is chosen from a code page, plain
 * values give one fixed byte layout, and only the user and company values are escaped. Parsing the
 * result back must give the same user and company, an empty password, and exactly two
 * Authentication attributes, for values with ampersands, angle brackets, quotes or GBK bytes.
 */
#include "services/PortalRequest.h"

#include <gtest/gtest.h>

#include "platform/core/CodePage.h"
#include "services/XmlUtils.h"
#include "tests/TestNames.h"

namespace kw {
namespace {

TEST(PortalRequest, LocaleFollowsTheCodePage) {
    // Code page 936 maps to zh_CN and 950 to zh_TW, while 437 and the empty string both fall back
    // to ch_US.
    EXPECT_EQ(PortalLocale("936"), "zh_CN");
    EXPECT_EQ(PortalLocale("950"), "zh_TW");
    EXPECT_EQ(PortalLocale("437"), "ch_US");
    EXPECT_EQ(PortalLocale(""), "ch_US");
}

TEST(PortalRequest, PlainValuesGiveThePortalsLayoutByteForByte) {
    // The expected text fixes the spacing between elements, the empty password and source, and the
    // LUMEN application name, so any change to them breaks this comparison.
    EXPECT_EQ(BuildPortalUserRequest("DS", "DEMO", "ch_US"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Request>   <Access>     "
              "<Authentication user=\"DS\" password=\"\"/>     <Connection application=\"LUMEN\" source=\"\"/>     "
              "<Organization name=\"DEMO\"/>     <Locale language=\"ch_US\"/>   </Access>   <RequestContent/> "
              "</Request>");
}

struct ValueCase {
    const char* label;
    std::string user;
    std::string company;
};

class PortalRequestValues : public ::testing::TestWithParam<ValueCase> {};

// The request stays one well-formed document whose user and company read
// back exactly as given, with no attribute added by a value.
TEST_P(PortalRequestValues, ReadBackUnchanged) {
    const std::string request = BuildPortalUserRequest(GetParam().user, GetParam().company, "zh_CN");
    pugi::xml_document document = LoadXmlText(request);
    pugi::xml_node authentication = document.select_node("/Request/Access/Authentication").node();
    ASSERT_TRUE(authentication) << request;
    EXPECT_EQ(GetXmlAttribute(authentication, "user"), GetParam().user);
    EXPECT_EQ(GetXmlAttribute(authentication, "password"), "");
    // Counting attributes catches a user such as ds" password="guess, which would otherwise close
    // the user attribute and add its own password.
    EXPECT_EQ(std::distance(authentication.attributes_begin(), authentication.attributes_end()), 2);
    EXPECT_EQ(GetXmlAttribute(document.select_node("//Organization").node(), "name"), GetParam().company);
}

// Test names come from each label through TestNameOf. The GB case turns UTF-8 literals into GBK
// bytes, so escaping must leave multi-byte sequences untouched.
INSTANTIATE_TEST_SUITE_P(Cases, PortalRequestValues,
                         ::testing::Values(ValueCase{"ampersand", "R&D", "A&B"}, ValueCase{"less than", "a<b", "<Co>"},
                                           ValueCase{"double quote adding an attribute", "ds\" password=\"guess",
                                                     "DEMO"},
                                           ValueCase{"single quote", "o'brien", "O'Neil & Sons"},
                                           ValueCase{"GB name with ampersand", Utf8ToCodePage("张&伟", CP_GBK),
                                                     Utf8ToCodePage("演示公司", CP_GBK)}),
                         [](const auto& info) { return testing::TestNameOf(info.param.label); });

TEST(PortalRequest, OnlyTheValuesAreEscaped) {
    // The > in "R&D>" stays as is while & and " are replaced, and the spaces after each element
    // are left unchanged.
    const std::string request = BuildPortalUserRequest("R&D>", "A\"B", "zh_TW");
    EXPECT_NE(request.find("<Authentication user=\"R&amp;D>\" password=\"\"/> "), std::string::npos) << request;
    EXPECT_NE(request.find("<Organization name=\"A&quot;B\"/> "), std::string::npos) << request;
}

}  // namespace
}  // namespace kw
