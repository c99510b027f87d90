#include <gtest/gtest.h>
#include <httplib.h>

#include <pugixml.hpp>

#include "appserver/CompanyDb.h"
#include "tests/TestNames.h"
#include "tests/web/WebProcess.h"

namespace kw::testing {
namespace {

// A well-formed user-list request for user "ds"; the normal case and the unknown-method refusal
// both send it, so a change to it touches both.
const std::string UserListRequest =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Request><Access><Authentication user=\"ds\" password=\"\"/>"
    "<Organization name=\"DEMO\"/></Access><RequestContent/></Request>";

// The method goes out in quotes, which the server strips before matching; the slow test sends it
// without quotes, so both forms get exercised.
httplib::Result Post(const TWebProcess& web, const std::string& method, const std::string& body) {
    httplib::Client client("127.0.0.1", web.Port());
    return client.Post("/portal", {{"SOAPAction", "\"" + method + "\""}}, body, "text/xml; charset=UTF-8");
}

// When there is no Status element, the null node gives an empty code, which is what the no-status
// mode expects.
std::string StatusCode(const pugi::xml_document& answer) {
    return answer.select_node("//Status[@code]").node().attribute("code").value();
}

// The expected users come from the database seeded at startup and arrive in USERID order; the
// "chen&co" entry checks that &, <, > and quotes survive as XML attribute values.
TEST(KwWeb, UserListAnswersEveryPortalUserWithStatusZero) {
    TWebProcess web;
    httplib::Result reply = Post(web, "PORTAL.getAllUser", UserListRequest);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    pugi::xml_document answer;
    ASSERT_TRUE(answer.load_string(reply->body.c_str()));
    EXPECT_EQ(StatusCode(answer), "0");

    // Each Record gives one (Id, Name) pair, kept in document order so that the order of the list
    // is compared too.
    std::vector<std::pair<std::string, std::string>> users;
    for (const pugi::xpath_node& record : answer.select_nodes("//Record"))
        users.emplace_back(record.node().select_node("Field[@name='Id']").node().attribute("value").value(),
                           record.node().select_node("Field[@name='Name']").node().attribute("value").value());
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"chen&co", "陈 <外部> \"顾问\""}, {"ds", "系统管理员"}, {"wangfang", "王芳"}, {"zhangwei", "张伟"}};
    EXPECT_EQ(users, expected);
    // After SIGTERM, kwweb exits 0 once it has stopped by signal, so a nonzero code here means a
    // crash or the 20 s kill.
    EXPECT_EQ(web.Stop(), 0);
}

// One refused request: label names the generated test, and code is the Status code expected in the
// answer.
struct RefusalCase {
    const char* label;
    std::string method;
    std::string body;
    std::string code;
};

class KwWebRefusal : public ::testing::TestWithParam<RefusalCase> {};

// A refusal is still XML answered with HTTP 200, with a non-empty Description and no Record at
// all.
TEST_P(KwWebRefusal, AnswersStatusWithDescription) {
    TWebProcess web;
    httplib::Result reply = Post(web, GetParam().method, GetParam().body);
    ASSERT_TRUE(reply);
    pugi::xml_document answer;
    ASSERT_TRUE(answer.load_string(reply->body.c_str())) << reply->body;
    EXPECT_EQ(StatusCode(answer), GetParam().code);
    EXPECT_STRNE(answer.select_node("//Status[@Description]").node().attribute("Description").value(), "");
    EXPECT_FALSE(answer.select_node("//Record"));
}

// The method is checked before the body, so the first case gets code 1 even though its body is
// valid; the second body leaves Access unclosed, so it does not parse (2); the third parses but
// has an empty user (3).
INSTANTIATE_TEST_SUITE_P(Cases, KwWebRefusal,
                         ::testing::Values(RefusalCase{"unknown method", "PORTAL.getAllGroups", UserListRequest, "1"},
                                           RefusalCase{"request not XML", "PORTAL.getAllUser",
                                                       "<Request><Access><Authentication user=\"ds\"/></Request>", "2"},
                                           RefusalCase{
                                               "request naming no user", "PORTAL.getAllUser",
                                               "<Request><Access><Authentication user=\"\"/></Access></Request>", "3"}),
                         [](const auto& info) { return TestNameOf(info.param.label); });

// Expected behaviour of one mode: minimumSize is a lower bound on the body, and lengthAnnounced
// says whether a Content-Length header should be there.
struct ModeCase {
    const char* mode;
    int httpStatus;
    bool isXml;
    std::string statusCode;  // "" for no Status element
    size_t minimumSize;
    bool lengthAnnounced = true;
};

class KwWebMode : public ::testing::TestWithParam<ModeCase> {};

TEST_P(KwWebMode, MisbehavesAsAsked) {
    const ModeCase& mode = GetParam();
    TWebProcess web(mode.mode);
    httplib::Result reply = Post(web, "PORTAL.getAllUser", UserListRequest);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, mode.httpStatus);
    EXPECT_GE(reply->body.size(), mode.minimumSize);
    EXPECT_EQ(reply->has_header("Content-Length"), mode.lengthAnnounced);
    pugi::xml_document answer;
    // The down body is plain text and the HTML page leaves <br> unclosed, so neither parses as
    // XML.
    EXPECT_EQ(static_cast<bool>(answer.load_buffer(reply->body.data(), reply->body.size())), mode.isXml);
    if (mode.isXml) {
        EXPECT_EQ(StatusCode(answer), mode.statusCode);
    }
}

// The huge mode must pass 8 MiB and is the only one sent in chunks, so it is the only case with no
// Content-Length.
INSTANTIATE_TEST_SUITE_P(Modes, KwWebMode,
                         ::testing::Values(ModeCase{"down", 503, false, "", 1}, ModeCase{"html", 200, false, "", 1},
                                           ModeCase{"status-error", 200, true, "9", 1},
                                           ModeCase{"no-status", 200, true, "", 1},
                                           ModeCase{"huge", 200, true, "0", 8 * 1024 * 1024, false}),
                         [](const auto& info) { return TestNameOf(info.param.mode); });

// The server waits 3 s before answering, well past the client's 0.3 s read timeout, so the call
// fails with a read error.
TEST(KwWeb, SlowModeKeepsTheCallerWaitingBeyondItsPatience) {
    TWebProcess web("slow", 3000);
    httplib::Client client("127.0.0.1", web.Port());
    client.set_read_timeout(0, 300000);  // 0.3 s
    httplib::Result reply =
        client.Post("/portal", {{"SOAPAction", "PORTAL.getAllUser"}}, UserListRequest, "text/xml; charset=UTF-8");
    EXPECT_FALSE(reply);
    EXPECT_EQ(reply.error(), httplib::Error::Read);
    // The stop signal ends the pending wait at once, so the server exits 0 instead of being killed
    // when the 20 s run out.
    EXPECT_EQ(web.Stop(), 0);  // a waiting answer does not hold the stop up
}

// One command line and its expected exit code; printed is a substring looked for in stdout and
// stderr together.
struct CommandLineCase {
    const char* label;
    std::vector<std::string> arguments;
    int exitCode;
    std::string printed;  // found in stdout or stderr
};

class KwWebCommandLine : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(KwWebCommandLine, ExitsWithItsCode) {
    std::string output;
    std::string errors;
    EXPECT_EQ(RunWebOnce(GetParam().arguments, output, errors), GetParam().exitCode);
    EXPECT_NE((output + errors).find(GetParam().printed), std::string::npos) << output << errors;
}

// 105 is the code CLI11 gives for the rejected --mode value; --listen without a port fails the
// HOST:PORT split (3); a file under /proc/none cannot be opened as a database (2).
INSTANTIATE_TEST_SUITE_P(
    Cases, KwWebCommandLine,
    ::testing::Values(
        CommandLineCase{"help lists the modes", {"--help"}, 0, "normal,down,slow,html,status-error,no-status,huge"},
        CommandLineCase{"unknown mode", {"--port", "0", "--database", "x.db", "--mode", "sleepy"}, 105, "sleepy"},
        CommandLineCase{"listen without port", {"--listen", "127.0.0.1", "--database", "x.db"}, 3, "HOST:PORT"},
        CommandLineCase{
            "database that cannot be opened", {"--port", "0", "--database", "/proc/none/Company.db"}, 2, "kwweb:"}),
    [](const auto& info) { return TestNameOf(info.param.label); });

// Registered, the portal names itself in the company's integration settings,
// where the clients' notify button reads them.
TEST(KwWeb, RegisteringTurnsPortalUsersOnAndNamesTheAddress) {
    // Registration happens before kwweb prints its listening line, and the constructor waits for
    // that line, so the settings are already written when it returns.
    TWebProcess portal("normal", 0, {"--register"});
    auto db = OpenCompanyDb(portal.DatabasePath());
    // Ordered by MA001, 'Portal WS' comes before 'StartupPortal', so row 0 holds the address and
    // row 1 holds "Y".
    const DbRows settings =
        db->Query("SELECT MA001, MA003 FROM KWTINTMA WHERE MA001 IN ('StartupPortal', 'Portal WS') ORDER BY MA001");
    ASSERT_EQ(settings.rows.size(), 2u);
    EXPECT_EQ(DbText(settings.rows[0][1]), portal.PortalAddress());
    EXPECT_EQ(DbText(settings.rows[1][1]), "Y");
    const DbRows site = db->Query("SELECT SITE_URL FROM WEBREPORTCONFIG WHERE CONFIG_ID = 1");
    ASSERT_EQ(site.rows.size(), 1u);
    // The web report site is stored without the "/portal" suffix.
    EXPECT_EQ(DbText(site.rows[0][0]) + "/portal", portal.PortalAddress());
}

// The web report site shows the rows a web report run wrote, with its
// conditions, and says plainly when a report does not exist.
TEST(KwWeb, TheReportPageShowsTheRowsOfAWebReportOrSaysItIsMissing) {
    TWebProcess web;
    {
        // The connection lives only for this block, so it is closed before the page is requested.
        auto db = OpenCompanyDb(web.DatabasePath());
        db->Execute(
            "CREATE TABLE KTXR58J1R1 (SEQ INTEGER PRIMARY KEY, PARENT TEXT, PARENT_NAME TEXT, PARENT_SPEC TEXT, "
            "LINE_NO TEXT, COMPONENT TEXT, COMPONENT_NAME TEXT, COMPONENT_SPEC TEXT, UNIT TEXT, QUANTITY REAL, "
            "SCRAP_RATE REAL, EFFECTIVE_FROM TEXT, EFFECTIVE_UNTIL TEXT, REMARK TEXT)");
        db->Execute("CREATE TABLE KTXR58J1R1_HEAD (SEQ INTEGER PRIMARY KEY, KIND TEXT, CAPTION TEXT, VALUE TEXT)");
        db->Execute(
            "INSERT INTO KTXR58J1R1_HEAD (KIND, CAPTION, VALUE) VALUES ('TITLE', '', '产品结构明细表'), "
            "('CONDITION', '选择品号', 'A001 ~ A099')");
        db->Execute(
            "INSERT INTO KTXR58J1R1 (PARENT, PARENT_NAME, COMPONENT, COMPONENT_NAME, QUANTITY) VALUES "
            "('A001', '办公桌', 'B100', '桌面板 <大>', 1)");
    }
    httplib::Client client("127.0.0.1", web.Port());
    // The handler reads only MainTable; the other query parameters do not change the page.
    const auto shown = client.Get("/Server/ReportView.aspx?UserID=DS&MainTable=KTXR58J1R1&IsPageBreak='N'");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->status, 200);
    // The condition line joins caption and value with a full-width colon, and the component name
    // must come back with its angle brackets escaped.
    for (const char* text : {"产品结构明细表", "选择品号：A001 ~ A099", "办公桌", "桌面板 &lt;大&gt;"})
        EXPECT_NE(shown->body.find(text), std::string::npos) << text;

    // The first table does not exist, so its query fails; the second contains ';', so the name
    // check rejects it before any query runs. Both give 404.
    for (const char* table : {"KTXR58NONE", "KTXR58J1R1;DROP"}) {
        SCOPED_TRACE(table);
        const auto missing = client.Get(std::string("/Server/ReportView.aspx?MainTable=") + table);
        ASSERT_TRUE(missing);
        EXPECT_EQ(missing->status, 404);
        EXPECT_NE(missing->body.find("报表不存在"), std::string::npos);
    }
}

}  // namespace
}  // namespace kw::testing
