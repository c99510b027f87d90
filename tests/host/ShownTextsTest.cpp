// What a person reads on the desktop, taken from the widgets themselves
// (kwshell --dump on Qt's offscreen platform), in each language of the
// screen and on systems of each code page: every text must be decoded by
// the code page its bytes are in.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>

#include "tests/host/HostTestSupport.h"

namespace kw::testing {
namespace {

struct Expected {
    const char* Language;
    const char* PrintDate;   // lblToday
    const char* SystemPage;  // the tab of tsOption2
    const char* DateHint;    // edPrintDate's tool tip
    const char* LargeIcons;  // menu item N7
    const char* Title;       // the window title, unless a Big5 system made it Big5
    const char* BeginWord;   // the begin label of the first selection panel
};

const Expected Languages[] = {
    {"CHS", "制表日期", "系统选项", "[F2]日期快手", "大型图标(&G)", "产品结构明细表[科维办公家具(演示)有限公司]", "起"},
    {"CHT", "製表日期", "系統選項", "[F2]日期快手", "大型圖示(&G)", "产品结构明细表[科维办公家具(演示)有限公司]", "起"},
    {"ENG", "Print date", "System options", "[F2] Pick a date", "Lar&ge icons",
     "Bill of Materials Listing[科维办公家具(演示)有限公司]", "From"},
};

struct Case {
    Expected Screen;
    const char* SystemCodePage;
    std::string Name() const { return std::string(Screen.Language) + "_system" + SystemCodePage; }
};

std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (const Expected& e : Languages)
        for (const char* acp : {"936", "950", "437"}) cases.push_back({e, acp});
    return cases;
}

// The "shown" text or hint of a named component in the dump; "null" when
// the widget shows none, "(missing)" when the dump has no such entry.
std::string Shown(const std::string& dump, const std::string& name, const char* field) {
    const std::regex entry("\\{\"name\":\"" + name +
                           "\"[^\\n]*\"shown\":\\{\"text\":(null|\"[^\"]*\"),\"hint\":(null|\"[^\"]*\")\\}");
    std::smatch match;
    if (!std::regex_search(dump, match, entry)) return "(missing)";
    std::string value = match[std::string(field) == "text" ? 1 : 2];
    return value == "null" ? value : value.substr(1, value.size() - 2);
}

class ShownTextsTest : public ::testing::TestWithParam<Case> {};

TEST_P(ShownTextsTest, TheWidgetsShowEveryTextInItsOwnCodePage) {
    if (!KWT_HOST_DESKTOP || !KWT_HOST_REAL_MODULE) GTEST_SKIP() << "needs the desktop backend and the module";
    const Case& c = GetParam();
    DemoInstallation demo(c.Screen.Language);
    ASSERT_TRUE(demo.Ready());
    ScopedEnv offscreen("QT_QPA_PLATFORM", "offscreen"), acp("KWT_ACP", c.SystemCodePage);
    FILE* pipe = popen((std::string(KWT_HOST_KWSHELL) + " --dump 2>/dev/null").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string dump;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) dump.append(buffer, n);
    ASSERT_EQ(pclose(pipe), 0) << dump;

    EXPECT_EQ(Shown(dump, "lblToday", "text"), c.Screen.PrintDate);
    EXPECT_EQ(Shown(dump, "tsOption2", "text"), c.Screen.SystemPage);
    EXPECT_EQ(Shown(dump, "edPrintDate", "hint"), c.Screen.DateHint);
    EXPECT_EQ(Shown(dump, "N7", "text"), c.Screen.LargeIcons);
    EXPECT_EQ(Shown(dump, "BeginLabel", "text"), c.Screen.BeginWord);
    // The title is Big5 exactly when a Big5 system had the converter make it
    // so; it reads the same either way.
    const std::string title = Shown(dump, "frmKtxr58", "text");
    const bool traditional = std::string(c.SystemCodePage) == "950" && std::string(c.Screen.Language) != "ENG";
    EXPECT_EQ(title, traditional ? "產品結構明細表[科維辦公傢俱(演示)有限公司]" : c.Screen.Title);
}

INSTANTIATE_TEST_SUITE_P(Screens, ShownTextsTest, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.Name(); });

}  // namespace
}  // namespace kw::testing
