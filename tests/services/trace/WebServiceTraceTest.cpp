// Run with "T" as the program's last parameter (tests/services/CMakeLists.txt):
// the web-service call then pauses with a message before the library runs.
#include <gtest/gtest.h>

#include "platform/core/CodePage.h"
#include "platform/core/SysUtils.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/os/SystemInfo.h"
#include "services/PortalUserList.h"
#include "services/WebService.h"
#include "tests/web/WebProcess.h"

namespace kw {
namespace {

TEST(WebServiceTrace, LastParameterTShowsThePauseThenCalls) {
    ASSERT_EQ(UpperCase(ParamStr(ParamCount())), "T") << "this program is run with T as its last parameter";
    SetSystemCodePage(CP_GBK);
    testing::TWebProcess web;
    Headless().ClearShown();
    Headless().Answer(mrOk, "跟踪测试中断");

    std::string response;
    CallWebService(web.PortalAddress(), PortalUserMethod, BuildPortalUserRequest("ds", "DEMO", "zh_CN"), response);

    ASSERT_EQ(Headless().Shown().size(), 1u);
    EXPECT_EQ(Headless().Shown()[0].Text, "跟踪测试中断!可在此时设置Dll之Modules。点\"OK\"继续。");
    EXPECT_EQ(Headless().PendingAnswers(), 0u);
    EXPECT_NE(response.find("<Status code=\"0\""), std::string::npos) << response;
}

}  // namespace
}  // namespace kw
