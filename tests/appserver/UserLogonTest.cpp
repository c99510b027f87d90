// Logging on to kwappserver: a connection acts for the user whose secret it
// gave, and for no other user unless that user is an administrator; wrong
// secrets, unknown users and logons without a secret are refused in words
// that never quote the secret.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/ScopeGuard.h"
#include "platform/data/RpcClient.h"
#include "tests/appserver/AppServerClient.h"
#include "tests/appserver/SampleJobParams.h"

namespace kw::testing {
namespace {

// Holds non-ASCII characters, so the secret crosses "--set-password" and the logon as UTF-8 text.
const char* const ZhangSecret = "zhang-秘密-1";
const char* const LiSecret = "li-secret-2";
// The same wording is expected for a wrong secret and for an unknown user.
const char* const Refused = "the user name or the secret is not right";

// A scheme row for InsertConTable. Its element 5, "v", is later checked to show that LIMEI's
// scheme was not overwritten.
Variant Scheme(const char* name, const char* user) {
    return Variant::ArrayOf(
        {Data(name), Data(user), Data("20240115"), Data("KTXR58"), Data("a.Text;"), Data("v"), Variant(false)});
}
// Identifies one scheme, as DeleteConTable and ChangeConName take it.
Variant Key(const char* name, const char* user) { return Variant::ArrayOf({Data(name), Data(user), Data("KTXR58")}); }

// Two users with secrets on one server, each with a scheme and a job.
class UserLogon : public ::testing::Test {
protected:
    // Both secrets are stored before the server starts. Each user then logs on with its own secret
    // and creates one scheme and one job.
    void SetUp() override {
        std::string problem;
        // SetSecretWithServer appends to problem, so a failure message on the second call also
        // carries the first call's text.
        ASSERT_EQ(SetSecretWithServer(database, "ZHANGWEI", ZhangSecret, problem), 0) << problem;
        ASSERT_EQ(SetSecretWithServer(database, "LIMEI", LiSecret, problem), 0) << problem;
        server = std::make_unique<TServerProcess>(database, folder.File("server.log"));
        zhang = ConnectTcp(server->Port(), "ZHANGWEI", ZhangSecret);
        li = ConnectTcp(server->Port(), "LIMEI", LiSecret);
        ASSERT_EQ(Utf8Of(Call(*zhang, "InsertConTable", {Scheme("张的方案", "ZHANGWEI")})), "");
        ASSERT_EQ(Utf8Of(Call(*li, "InsertConTable", {Scheme("李的方案", "LIMEI")})), "");
        zhangJob = Utf8Of(Call(*zhang, "Request", {Ktxr58JobParams("ZHANGWEI")}));
        liJob = Utf8Of(Call(*li, "Request", {Ktxr58JobParams("LIMEI")}));
        // LIMEI's job must be real, because the "mark done" attempt targets it.
        ASSERT_NE(liJob, "ERROR");
    }

    // The error a call answers: its error text, ErrorDescript after "ERROR",
    // or the message it raises.
    std::string ErrorOf(TSocketConnection& connection, const std::string& method, Args args) {
        // A call can fail in three ways, and all of them are reduced to one string.
        try {
            const std::string answer = Utf8Of(Call(connection, method, args));
            if (answer == "ERROR") return Utf8Of(Call(connection, "ErrorDescript"));
            return answer;
        } catch (const EOleError& e) {
            return e.what();
        }
    }

    TTempFolder folder;
    std::string database = folder.File("Company.db");
    std::unique_ptr<TServerProcess> server;
    std::unique_ptr<TSocketConnection> zhang;
    std::unique_ptr<TSocketConnection> li;
    std::string zhangJob;
    std::string liJob;
};

TEST_F(UserLogon, OneUserCannotTouchAnotherUsersSchemesOrJobs) {
    // Each attempt's args receives liJob, so "mark done" can name LIMEI's real job. The other
    // attempts ignore it.
    struct Attempt {
        const char* label;
        const char* method;
        std::function<Args(const std::string& liJob)> args;
    };
    const Attempt attempts[] = {
        {"list", "LoadTable",
         [](auto&) {
             return Args{Variant::ArrayOf({Data("LIMEI"), Data("KTXR58")})};
         }},
        {"save", "InsertConTable", [](auto&) { return Args{Scheme("李的方案", "LIMEI")}; }},
        {"delete", "DeleteConTable", [](auto&) { return Args{Key("李的方案", "LIMEI")}; }},
        {"rename", "ChangeConName",
         [](auto&) {
             return Args{Key("李的方案", "LIMEI"), Key("新名", "LIMEI")};
         }},
        {"rights", "GetPower",
         [](auto&) {
             // Asks on behalf of DS, another user than ZHANGWEI, so it is refused the same way.
             return Args{Variant::ArrayOf({Data("KWTDEMO"), Data("DS"), Data("KTXR58"), Data("")})};
         }},
        {"submit", "Request", [](auto&) { return Args{Ktxr58JobParams("LIMEI")}; }},
        {"mark done", "UpdateStatus1",
         [](const std::string& job) {
             return Args{Data(job), Data("done"), Variant::FromDate(45321.5)};
         }},
    };
    // Each attempt is made on ZHANGWEI's connection. All of them must be refused with words naming
    // the connection's user.
    for (const Attempt& attempt : attempts) {
        const std::string error = ErrorOf(*zhang, attempt.method, attempt.args(liJob));
        EXPECT_NE(error.find("this connection acts for ZHANGWEI, who may not act for other users"), std::string::npos)
            << attempt.label << ": " << error;
    }
    // Nothing of LIMEI's changed; ZHANGWEI's own work goes on.
    Call(*li, "LoadTable", {Variant::ArrayOf({Data("LIMEI"), Data("KTXR58")})});
    Variant schemes = Call(*li, "AS_GetRecords", {Variant(SchemeProviderName)});
    // Exactly one scheme with its old name means the rename and delete were refused. Element 5
    // still "v" means the save was refused.
    ASSERT_EQ(schemes[1].array().size(), 1u);
    EXPECT_EQ(Utf8Of(schemes[1][0][0]), "李的方案");
    EXPECT_EQ(Utf8Of(schemes[1][0][5]), "v");
    // An empty answer means ZHANGWEI's own job was updated.
    EXPECT_TRUE(Call(*zhang, "UpdateStatus1", {Data(zhangJob), Data("done"), Variant::FromDate(45321.5)}).isEmpty());
    EXPECT_EQ(Utf8Of(Call(*zhang, "DeleteConTable", {Key("张的方案", "ZHANGWEI")})), "");
    // The administrator acts for others.
    auto admin = ConnectTcp(server->Port());
    Call(*admin, "LoadTable", {Variant::ArrayOf({Data("LIMEI"), Data("KTXR58")})});
    EXPECT_EQ(Call(*admin, "AS_GetRecords", {Variant(SchemeProviderName)})[1].array().size(), 1u);
}

TEST_F(UserLogon, WrongSecretsUnknownUsersAndMissingSecretsAreRefusedInWords) {
    // The cases are a wrong secret, an empty secret, an unknown user, and the administrator with
    // another user's secret.
    const std::pair<const char*, const char*> logons[] = {
        {"ZHANGWEI", "not-the-secret"}, {"ZHANGWEI", ""}, {"NOBODY", "whatever-secret"}, {"DS", LiSecret}};
    for (const auto& [user, secret] : logons) {
        try {
            ConnectTcp(server->Port(), user, secret);
            ADD_FAILURE() << user << " logged on with a wrong secret";
        } catch (const EOleError& e) {
            EXPECT_NE(std::string(e.what()).find(Refused), std::string::npos) << e.what();
            // An empty secret is skipped, because find("") matches at position 0 in any string.
            if (*secret) {
                EXPECT_EQ(std::string(e.what()).find(secret), std::string::npos) << e.what();
            }
        }
    }
    // Connected but not logged on, so opening the remote object must demand a user and secret.
    auto client = std::make_shared<TRpcClient>();
    client->Connect("127.0.0.1", server->Port());
    try {
        OpenRemoteObject(client, ReportCounterClassName);
        ADD_FAILURE() << "opened without logging on";
    } catch (const EOleError& e) {
        EXPECT_NE(std::string(e.what()).find("the user and the user's secret"), std::string::npos) << e.what();
    }
    const std::string log = server->Log();
    EXPECT_NE(log.find("logon refused: user NOBODY"), std::string::npos) << log;
    // This list includes the right secrets used in SetUp, so the log must hold no secret at all,
    // right or wrong.
    for (const char* secret : {"not-the-secret", "whatever-secret", LiSecret, ZhangSecret, TestAdministratorSecret})
        EXPECT_EQ(log.find(secret), std::string::npos) << "the log holds a secret:\n" << log;
}

TEST_F(UserLogon, AConnectionWithoutAUserOfItsOwnLogsOnWithTheProcesssDefault) {
    SetDefaultServerLogon("ZHANGWEI", ZhangSecret);
    // Clears the process-wide default even when an expectation fails, so later tests do not log on
    // as ZHANGWEI.
    ScopeExit noDefault([] { SetDefaultServerLogon("", ""); });
    TSocketConnection connection(nullptr);
    connection.SetServerName(ReportCounterClassName);
    connection.SetAddress("localhost");
    connection.SetPort(server->Port());
    connection.Open();
    // The refusal names ZHANGWEI, which shows the connection logged on with the default.
    EXPECT_NE(ErrorOf(connection, "DeleteConTable", {Key("李的方案", "LIMEI")}).find("acts for ZHANGWEI"),
              std::string::npos);
}

// No server runs here; "--set-password" works on the database file alone.
TEST(UserLogonSecrets, OnlyKnownUsersGetASecretAndNeverAnEmptyOne) {
    TTempFolder folder;
    std::string problem;
    EXPECT_EQ(SetSecretWithServer(folder.File("Company.db"), "NOBODY", "x", problem), 4);
    EXPECT_NE(problem.find("there is no user NOBODY"), std::string::npos) << problem;
    EXPECT_EQ(SetSecretWithServer(folder.File("Company.db"), "LIMEI", "", problem), 4);
    auto db = OpenCompanyDb(folder.File("Company.db"));
    // Neither refused call left a row behind.
    EXPECT_TRUE(db->Query("SELECT 1 FROM USERSECRETS WHERE USERID IN ('NOBODY', 'LIMEI')").empty());
    ASSERT_EQ(SetSecretWithServer(folder.File("Company.db"), "LIMEI", LiSecret, problem), 0) << problem;
    const std::string hash = DbText(db->Query("SELECT HASH FROM USERSECRETS WHERE USERID = 'LIMEI'").rows.at(0).at(0));
    // The stored value must be an argon2id hash string that does not contain the secret's text.
    EXPECT_EQ(hash.rfind("$argon2id$", 0), 0u) << hash;
    EXPECT_EQ(hash.find(LiSecret), std::string::npos);
}

}  // namespace
}  // namespace kw::testing
