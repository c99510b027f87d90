/*
 * Covers the portal user list at the XML level. It builds the request as the request tests do,
 * accepts or refuses an answer by its Status elements, and reads (Id, Name) pairs from Record
 * elements. Answers go through LoadXmlTextNormalized first, so text that is not XML reaches
 * PortalAnswerAccepted and PortalUsersOf as an empty document.
 */
#include "services/PortalUserList.h"

#include <gtest/gtest.h>

#include "platform/core/CodePage.h"
#include "services/XmlUtils.h"
#include "tests/TestNames.h"

namespace kw {
namespace {

TEST(PortalUserList, LocaleFollowsTheCodePage) {
    // Code page 936 maps to zh_CN and 950 to zh_TW, while 437 and the empty string both fall back
    // to ch_US.
    EXPECT_EQ(PortalLocale("936"), "zh_CN");
    EXPECT_EQ(PortalLocale("950"), "zh_TW");
    EXPECT_EQ(PortalLocale("437"), "ch_US");
    EXPECT_EQ(PortalLocale(""), "ch_US");
}

TEST(PortalUserList, PlainValuesGiveThePortalsLayoutByteForByte) {
    // The expected text fixes the spacing between elements, the empty password and source, and the
    // LUMEN application name byte for byte.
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

class PortalUserListRequest : public ::testing::TestWithParam<ValueCase> {};

// The request stays one well-formed document whose user and company read
// back exactly as given, with no attribute added by a value.
TEST_P(PortalUserListRequest, ReadBackUnchanged) {
    const std::string request = BuildPortalUserRequest(GetParam().user, GetParam().company, "zh_CN");
    pugi::xml_document document = LoadXmlText(request);
    pugi::xml_node authentication = document.select_node("/Request/Access/Authentication").node();
    ASSERT_TRUE(authentication) << request;
    EXPECT_EQ(GetXmlAttribute(authentication, "user"), GetParam().user);
    EXPECT_EQ(GetXmlAttribute(authentication, "password"), "");
    // Exactly two attributes means a quote inside the user value could not open a second password
    // attribute.
    EXPECT_EQ(std::distance(authentication.attributes_begin(), authentication.attributes_end()), 2);
    EXPECT_EQ(GetXmlAttribute(document.select_node("//Organization").node(), "name"), GetParam().company);
}

// The GB case passes GBK bytes holding an ampersand, so escaping must work byte-wise without
// breaking the multi-byte characters.
INSTANTIATE_TEST_SUITE_P(Cases, PortalUserListRequest,
                         ::testing::Values(ValueCase{"ampersand", "R&D", "A&B"}, ValueCase{"less than", "a<b", "<Co>"},
                                           ValueCase{"double quote adding an attribute", "ds\" password=\"guess",
                                                     "DEMO"},
                                           ValueCase{"single quote", "o'brien", "O'Neil & Sons"},
                                           ValueCase{"GB name with ampersand", Utf8ToCodePage("张&伟", CP_GBK),
                                                     Utf8ToCodePage("演示公司", CP_GBK)}),
                         [](const auto& info) { return testing::TestNameOf(info.param.label); });

TEST(PortalUserList, OnlyTheValuesAreEscaped) {
    const std::string request = BuildPortalUserRequest("R&D>", "A\"B", "zh_TW");
    EXPECT_NE(request.find("<Authentication user=\"R&amp;D>\" password=\"\"/> "), std::string::npos) << request;
    EXPECT_NE(request.find("<Organization name=\"A&quot;B\"/> "), std::string::npos) << request;
}

// One answer text with the expected acceptance and the description that PortalAnswerAccepted
// writes back.
struct AnswerCase {
    const char* label;
    std::string answer;
    bool accepted;
    std::string description;
};

class PortalUserListAnswer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(PortalUserListAnswer, IsAcceptedOnlyWithStatusZero) {
    // Preset to "left over" so each case shows the description is overwritten, ending empty when
    // no Status has a Description.
    std::string description = "left over";
    EXPECT_EQ(PortalAnswerAccepted(LoadXmlTextNormalized(GetParam().answer), description), GetParam().accepted);
    EXPECT_EQ(description, GetParam().description);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PortalUserListAnswer,
    ::testing::Values(AnswerCase{"status zero", "<Response><Status code=\"0\" Description=\"OK\"/></Response>", true,
                                 "OK"},
                      AnswerCase{"status other than zero",
                                 "<Response><Status code=\"9\" Description=\"Refused\"/></Response>", false, "Refused"},
                      AnswerCase{"first status counts",
                                 "<R><S><Status code=\"0\"/></S><Status code=\"1\" Description=\"x\"/></R>", true, "x"},
                      AnswerCase{"description from another status than the code",
                                 "<R><Status Description=\"Busy\"/><Status code=\"2\"/></R>", false, "Busy"},
                      AnswerCase{"no status element", "<Response><Content><Record/></Content></Response>", false, ""},
                      AnswerCase{"an HTML page", "<html><body><p>Down<br></p></body></html>", false, ""},
                      AnswerCase{"empty answer", "", false, ""}),
    [](const auto& info) { return testing::TestNameOf(info.param.label); });

TEST(PortalUserList, UsersComeFromTheRecordsFieldsInOrder) {
    // Records are found inside Content and also nested in Group, and fields are matched by name in
    // any order. The pairs are (Id, Name) in record order, a record without Name gives "", and
    // &amp; reads back as &.
    pugi::xml_document answer = LoadXmlTextNormalized(
        "<Response><Status code=\"0\"/><Content>"
        "<Record><Field name=\"Name\" value=\"Wang\"/><Field name=\"Id\" value=\"w1\"/></Record>"
        "<Record><Field name=\"Id\" value=\"z2\"/></Record>"
        "<Group><Record><Field name=\"Id\" value=\"c&amp;3\"/><Field name=\"Name\" value=\"C\"/></Record></Group>"
        "</Content></Response>");
    const std::vector<std::pair<std::string, std::string>> expected = {{"w1", "Wang"}, {"z2", ""}, {"c&3", "C"}};
    EXPECT_EQ(PortalUsersOf(answer), expected);
    // "N" is not XML, so the loaded document is empty and gives no users.
    EXPECT_TRUE(PortalUsersOf(LoadXmlText("N")).empty());
}

}  // namespace
}  // namespace kw
