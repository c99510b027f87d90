// The system's web objects of SystemWeb.so, created by class name as the
// report window creates them: the HTTP request against the web report site
// of kwweb, and the browser window, which opens its page through the report
// viewer command.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/core/Automation.h"
#include "platform/os/DynLib.h"
#include "tests/os/ScopedEnvironment.h"
#include "tests/web/WebProcess.h"

using namespace kw;
using namespace kw::testing;

namespace {

class SystemWeb : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(lib_.Load("SystemWeb.so")) << lib_.ErrorText(); }
    DynLib lib_;
};

TEST_F(SystemWeb, TheRequestTellsTheSitesAnswerAndRaisesWhenNoneCame) {
    TWebProcess web;
    // Cuts the portal address at its last '/' to get the site root, which the report page path is
    // appended to.
    const std::string site = web.PortalAddress().substr(0, web.PortalAddress().rfind('/'));
    AutoRef request = CreateOleObject("Msxml2.XMLHTTP");
    // The third argument false asks for a synchronous request; the next test expects true to be
    // refused.
    CallMethod(request, "open", {Variant("Get"), Variant(site + "/Server/ReportView.aspx?MainTable=NOSUCH"),
                                 Variant(false)});
    CallMethod(request, "send");
    // A missing report is expected to come back as status 404 with readyState 4, the finished
    // state, and a not-found text in the body, not as an exception.
    EXPECT_EQ(request->GetProperty("status").toInt(), 404);
    EXPECT_EQ(request->GetProperty("readyState").toInt(), 4);
    EXPECT_NE(VarToStr(request->GetProperty("responseText")).find("报表不存在"), std::string::npos);

    // With the process stopped no answer can come, so send must raise, and its message must name
    // the site.
    web.Stop();
    CallMethod(request, "open", {Variant("Get"), Variant(site + "/Server/ReportView.aspx"), Variant(false)});
    try {
        CallMethod(request, "send");
        FAIL() << "a site that is down answers nothing";
    } catch (const EOleError& e) {
        EXPECT_NE(std::string(e.what()).find(site), std::string::npos) << e.what();
    }
}

TEST_F(SystemWeb, TheRequestRefusesWhatItCannotDo) {
    AutoRef request = CreateOleObject("Msxml2.XMLHTTP");
    EXPECT_THROW(CallMethod(request, "send"), EOleError) << "not opened";
    EXPECT_THROW(CallMethod(request, "open", {Variant("Get"), Variant("http://127.0.0.1/"), Variant(true)}), EOleError)
        << "asynchronous";
    // Opening a file address succeeds; the scheme is refused only when send runs.
    CallMethod(request, "open", {Variant("Get"), Variant("file:///etc/passwd"), Variant(false)});
    EXPECT_THROW(CallMethod(request, "send"), EOleError) << "only http and https";
}

TEST_F(SystemWeb, TheBrowserWindowOpensItsAddressOnceVisible) {
    ScratchFolder folder;
    const std::string opened = folder.Path() + "opened.txt";
    // The viewer script appends each address it is given to opened.txt, one per line, so the file
    // records every call in order.
    const std::string viewer = folder.Write("viewer.sh", "#!/bin/sh\necho \"$1\" >> '" + opened + "'\n");
    ::chmod(viewer.c_str(), 0700);
    ScopedEnv command("KWT_REPORT_VIEWER", viewer);

    AutoRef browser = CreateOleObject("InternetExplorer.Application");
    browser->PutProperty("Width", Variant(1024));
    EXPECT_EQ(browser->GetProperty("Width").toInt(), 1024);
    CallMethod(browser, "Navigate", {Variant("http://site/a?x=1&y=2")});
    // Navigate before Visible is set only remembers the address. Making the window visible opens
    // it, and later Navigate calls open at once, giving both lines in order.
    EXPECT_EQ(ReadWholeFile(opened), "") << "not yet visible";
    browser->PutProperty("Visible", Variant(true));
    CallMethod(browser, "Navigate", {Variant("http://site/b")});
    EXPECT_EQ(ReadWholeFile(opened), "http://site/a?x=1&y=2\nhttp://site/b\n");
    EXPECT_EQ(VarToStr(browser->GetProperty("LocationURL")), "http://site/b");

    // Switches the viewer to the false command, whose failing exit is expected to raise from
    // Navigate.
    ScopedEnv failing("KWT_REPORT_VIEWER", std::string("false"));
    EXPECT_THROW(CallMethod(browser, "Navigate", {Variant("http://site/c")}), EOleError);
}

}  // namespace
