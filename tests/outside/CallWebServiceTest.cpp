/*
 * Tests the CallWebService library end to end. Each test loads it by file name, sets the GBK
 * system code page, starts a local web process, and calls the exported CallWebServiceFx with an
 * address, a fixed method name, a request and an answer file path in a scratch folder. Success is
 * judged from the answer file's content. Failures must leave the scratch folder empty and put a
 * reason into CallWebServiceLastError. A parameterized suite drives the failure modes of the web
 * process.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/CodePage.h"
#include "platform/os/DynLib.h"
#include "tests/TestNames.h"
#include "tests/web/WebProcess.h"

using namespace kw;
using namespace kw::testing;

namespace {

// A user-list request with an empty password; every test sends this same text, so only the server
// mode changes the outcome.
const std::string UserListRequest =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Request><Access><Authentication user=\"ds\" password=\"\"/>"
    "</Access><RequestContent/></Request>";

// Loads the library by name, as the module does, and calls it with an
// answer file in a scratch folder.
class CallWebService : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(lib_.Load("CallWebService.so")) << lib_.ErrorText();
        // The answers are checked in GBK, so the system code page is set before any call.
        SetSystemCodePage(CP_GBK);
    }

    // True when the answer file was written; answer gets its content.
    bool Call(const std::string& address, const std::string& request, std::string& answer) {
        auto call = lib_.Function<void(const char*, const char*, const char*, const char*)>("CallWebServiceFx");
        EXPECT_NE(call, nullptr);
        call(address.c_str(), "PORTAL.getAllUser", request.c_str(), answerFile_.c_str());
        answer = ReadWholeFile(answerFile_);
        // The file is read before its existence is checked; a missing file reads as an empty
        // string, so answer is empty on failure.
        return std::filesystem::exists(answerFile_);
    }

    std::string LastError() { return lib_.Function<const char*()>("CallWebServiceLastError")(); }

    bool FolderIsEmpty() const { return std::filesystem::is_empty(folder_.Path()); }

    DynLib lib_;
    ScratchFolder folder_;
    // Members are built in declaration order, so this runs after folder_ exists; moving it above
    // folder_ would read an unset path.
    std::string answerFile_ = folder_.Path() + "~Lumen_answer.tmp";
};

TEST_F(CallWebService, WritesTheAnswerInTheSystemCodePage) {
    TWebProcess web;
    std::string answer;
    ASSERT_TRUE(Call(web.PortalAddress(), UserListRequest, answer)) << LastError();
    EXPECT_EQ(LastError(), "");
    EXPECT_NE(answer.find("<Status code=\"0\""), std::string::npos) << answer;
    EXPECT_NE(answer.find("value=\"" + Utf8ToCodePage("张伟", CP_GBK) + "\""), std::string::npos) << answer;
}

TEST_F(CallWebService, WritesAnHtmlAnswerAsItCame) {
    TWebProcess web("html");
    std::string answer;
    ASSERT_TRUE(Call(web.PortalAddress(), UserListRequest, answer)) << LastError();
    EXPECT_TRUE(answer.starts_with("<!DOCTYPE html>")) << answer;
}

struct FailureCase {
    const char* label;
    std::string mode;  // "" for a stopped kwweb: nothing listens
    int delayMs;
    std::string reason;
};

class CallWebServiceFailure : public CallWebService, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(CallWebServiceFailure, LeavesNoAnswerFileAndSaysWhy) {
    const FailureCase& failure = GetParam();
    // Shortens the library's wait to 500 ms, so the slow case, delayed 3000 ms, times out quickly.
    ScopedEnv patience("KWT_WEBSERVICE_TIMEOUT_MS", "500");
    TWebProcess web(failure.mode.empty() ? "normal" : failure.mode, failure.delayMs);
    // An empty mode starts a normal process and then stops it, so nothing listens at its address;
    // this produces the connect failure.
    if (failure.mode.empty()) web.Stop();
    std::string answer;
    EXPECT_FALSE(Call(web.PortalAddress(), UserListRequest, answer));
    EXPECT_TRUE(FolderIsEmpty());
    EXPECT_NE(LastError().find(failure.reason), std::string::npos) << LastError();
}

INSTANTIATE_TEST_SUITE_P(Cases, CallWebServiceFailure,
                         ::testing::Values(FailureCase{"portal down", "down", 0, "HTTP status 503"},
                                           FailureCase{"nothing listening", "", 0, "connect"},
                                           FailureCase{"slower than the time-out", "slow", 3000, "timed out"},
                                           FailureCase{"answer of several megabytes", "huge", 0,
                                                       "larger than 4194304 bytes and was refused"}),
                         [](const auto& info) { return TestNameOf(info.param.label); });

TEST_F(CallWebService, AnAddressThatIsNotHttpIsRefused) {
    std::string answer;
    EXPECT_FALSE(Call("file:///etc/passwd", UserListRequest, answer));
    EXPECT_NE(LastError().find("file"), std::string::npos) << LastError();
    EXPECT_FALSE(Call("", UserListRequest, answer));
    EXPECT_NE(LastError().find("no service address"), std::string::npos) << LastError();
    EXPECT_TRUE(FolderIsEmpty());
}

}  // namespace
