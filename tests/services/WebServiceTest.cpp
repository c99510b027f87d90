/*
 * Calls CallWebService against a test web process that plays the portal in different modes.
 * Answers must arrive as GBK text carrying the portal's users. An answer the portal gave reaches
 * the caller even when PortalAnswerAccepted refuses it. Failures raise EWebServiceError naming the
 * reason and the method, and leave response empty. In every case no "~Lumen_" answer file may
 * remain in the TMPDIR folder.
 */
#include "services/WebService.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/CodePage.h"
#include "platform/core/SysUtils.h"
#include "services/LibStrs.h"
#include "services/PortalUserList.h"
#include "services/XmlUtils.h"
#include "tests/TestNames.h"
#include "tests/web/WebProcess.h"

namespace kw {
namespace {

using testing::ScopedEnv;
using testing::ScratchFolder;
using testing::TWebProcess;

// Answer files go to a temporary folder of the test's own, so that what is
// left behind can be seen.
class WebService : public ::testing::Test {
protected:
    // The expected user names are GBK bytes, so the system code page is set before each test.
    void SetUp() override { SetSystemCodePage(CP_GBK); }

    // No answer file, whole or in part, is left in the temporary folder
    // (which also holds the folder of the test's kwweb).
    bool NoAnswerFileLeft() const {
        // Only the folder's top level is scanned, for names starting with "~Lumen_", the prefix
        // WebServiceResponseFileName uses.
        for (const auto& entry : std::filesystem::directory_iterator(temp_.Path()))
            if (entry.path().filename().string().starts_with("~Lumen_")) return false;
        return true;
    }

    // Members are built in order: temp_ exists before tempDir_ points TMPDIR at it. They are
    // destroyed in reverse, so TMPDIR is restored before the folder goes.
    ScratchFolder temp_;
    ScopedEnv tempDir_{"TMPDIR", temp_.Path()};
    // A 2000 ms limit is below the 5000 ms delay of the "slow" case, so that case must time out.
    ScopedEnv patience_{"KWT_WEBSERVICE_TIMEOUT_MS", "2000"};
};

TEST_F(WebService, PortalUsersArriveInTheCodePageAndTheAnswerFileGoes) {
    TWebProcess web;
    // Preset to show CallWebService replaces the content instead of appending to it.
    std::string response = "left over";
    CallWebService(web.PortalAddress(), PortalUserMethod, BuildPortalUserRequest("ds", "DEMO", PortalLocale("936")),
                   response);

    pugi::xml_document answer = LoadXmlTextNormalized(response);
    std::string description;
    EXPECT_TRUE(PortalAnswerAccepted(answer, description));
    // The name for chen&co holds <, > and quotes, so the answer's XML escaping must be undone
    // while the text ends up as GBK bytes.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"chen&co", Utf8ToCodePage("陈 <外部> \"顾问\"", CP_GBK)},
        {"ds", Utf8ToCodePage("系统管理员", CP_GBK)},
        {"wangfang", Utf8ToCodePage("王芳", CP_GBK)},
        {"zhangwei", Utf8ToCodePage("张伟", CP_GBK)}};
    EXPECT_EQ(PortalUsersOf(answer), expected);
    EXPECT_TRUE(NoAnswerFileLeft());
}

TEST_F(WebService, UserAndCompanyWithMarkupCharactersStillGetTheList) {
    TWebProcess web;
    std::string response;
    // The user holds every markup character inside GBK text, and the company holds quotes and
    // brackets. The portal must still read the request and list all four users.
    const std::string user = Utf8ToCodePage("陈\"<&>'", CP_GBK);
    CallWebService(web.PortalAddress(), PortalUserMethod, BuildPortalUserRequest(user, "R&D \"<1>\"", "ch_US"),
                   response);
    pugi::xml_document answer = LoadXmlTextNormalized(response);
    std::string description;
    EXPECT_TRUE(PortalAnswerAccepted(answer, description)) << response;
    EXPECT_EQ(PortalUsersOf(answer).size(), 4u);
}

struct AnswerCase {
    const char* mode;
    bool parses;
    std::string description;
};

class WebServiceAnswer : public WebService, public ::testing::WithParamInterface<AnswerCase> {};

// An answer the portal did give reaches the caller as it came; the check of
// the answer refuses the ones without the status "0".
TEST_P(WebServiceAnswer, ReachesTheCallerAndIsRefused) {
    TWebProcess web(GetParam().mode);
    std::string response;
    CallWebService(web.PortalAddress(), PortalUserMethod, BuildPortalUserRequest("ds", "DEMO", "zh_CN"), response);
    // Even the HTML answer is handed over whole, not dropped.
    EXPECT_FALSE(response.empty());
    pugi::xml_document answer = LoadXmlTextNormalized(response);
    EXPECT_EQ(static_cast<bool>(answer.document_element()), GetParam().parses) << response;
    std::string description;
    EXPECT_FALSE(PortalAnswerAccepted(answer, description));
    EXPECT_EQ(description, GetParam().description);
    EXPECT_TRUE(NoAnswerFileLeft());
}

INSTANTIATE_TEST_SUITE_P(Modes, WebServiceAnswer,
                         ::testing::Values(AnswerCase{"status-error", true,
                                                      "The portal refuses requests at the moment"},
                                           AnswerCase{"no-status", true, ""}, AnswerCase{"html", false, ""}),
                         [](const auto& info) { return testing::TestNameOf(info.param.mode); });

struct FailureCase {
    const char* mode;
    int delayMs;
    std::string reason;
};

class WebServiceFailure : public WebService, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(WebServiceFailure, RaisesWithTheReasonAndLeavesNoFile) {
    // delayMs is passed to the web process; only the slow case uses a nonzero delay.
    TWebProcess web(GetParam().mode, GetParam().delayMs);
    std::string response = "left over";
    try {
        CallWebService(web.PortalAddress(), PortalUserMethod, BuildPortalUserRequest("ds", "DEMO", "zh_CN"), response);
        ADD_FAILURE() << "no error raised";
    } catch (const EWebServiceError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().reason), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find(PortalUserMethod), std::string::npos) << error.what();
    }
    // The response is cleared on failure even though it began as "left over".
    EXPECT_EQ(response, "");
    EXPECT_TRUE(NoAnswerFileLeft());
}

INSTANTIATE_TEST_SUITE_P(Modes, WebServiceFailure,
                         ::testing::Values(FailureCase{"down", 0, "HTTP status 503"},
                                           FailureCase{"slow", 5000, "timed out"}, FailureCase{"huge", 0, "refused"}),
                         [](const auto& info) { return testing::TestNameOf(info.param.mode); });

TEST_F(WebService, AnswerFileIsNamedByTheMillisecond) {
    // 2026-12-13 06:05:09.007 gives 20261213060509007: four digits for the year, two each for
    // month, day, hour, minute and second, and three for milliseconds.
    const double moment = EncodeDate(2026, 12, 13) + EncodeTime(6, 5, 9, 7);
    EXPECT_EQ(WebServiceResponseFileName(moment), LongTempFolder() + "~Lumen_20261213060509007.tmp");
    // LongTempFolder is the canonical path of TMPDIR plus a trailing "/", so links in the scratch
    // path are resolved.
    EXPECT_EQ(LongTempFolder(), std::filesystem::canonical(temp_.Path()).string() + "/");
}

}  // namespace
}  // namespace kw
