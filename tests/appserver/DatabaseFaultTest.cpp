// A database failure at any statement of a server method: the method fails
// with the operation and the reason in words (the statement and the file go
// to the server's log only), and the database is as it was. The failure is
// injected at the first call, then the second, and so on until the method
// gets through.
#include <gtest/gtest.h>

#include <functional>
#include <mutex>

#include "appserver/DataText.h"
#include "appserver/JobStore.h"
#include "appserver/ReportCounter.h"
#include "appserver/ServerLog.h"
#include "platform/core/ScopeGuard.h"
#include "tests/appserver/AppServerClient.h"
#include "tests/appserver/FaultyCompanyDb.h"
#include "tests/appserver/SampleJobParams.h"

namespace kw::testing {
namespace {

const char* const DiskFailure = "the database's disk could not be read or written";

enum class TAnswer { ErrorText, JobNumber, Raises };

struct FaultCase {
    const char* label;
    const char* method;
    std::function<Args(const std::string& jobNo)> args;
    TAnswer answer;
    const char* operation;
};

Variant Scheme(const char* name, bool replace) {
    return Variant::ArrayOf({Data(name), Data("ZHANGWEI"), Data("20240115"), Data("KTXR58"), Data("a.Text;"),
                             Data("new value"), Variant(replace)});
}
Variant Key(const char* name) { return Variant::ArrayOf({Data(name), Data("ZHANGWEI"), Data("KTXR58")}); }

const FaultCase Cases[] = {
    {"insert", "InsertConTable", [](auto&) { return Args{Scheme("新方案", false)}; }, TAnswer::ErrorText,
     "save the scheme"},
    {"replace", "InsertConTable", [](auto&) { return Args{Scheme("月报", true)}; }, TAnswer::ErrorText,
     "save the scheme"},
    {"delete", "DeleteConTable", [](auto&) { return Args{Key("月报")}; }, TAnswer::ErrorText, "delete the scheme"},
    {"rename", "ChangeConName",
     [](auto&) {
         return Args{Key("月报"), Key("年报")};
     },
     TAnswer::ErrorText, "rename the scheme"},
    {"request", "Request", [](auto&) { return Args{Ktxr58JobParams()}; }, TAnswer::JobNumber, "submit the job"},
    {"request1", "Request1",
     [](auto&) {
         return Args{Ktxr58JobParams(), Data("PC-01")};
     },
     TAnswer::JobNumber, "submit the job"},
    {"status", "UpdateStatus1",
     [](const std::string& jobNo) {
         return Args{Data(jobNo), Data("done"), Variant::FromDate(45321.5)};
     },
     TAnswer::Raises, "record the job's run"},
    {"rights", "GetPower",
     [](auto&) {
         return Args{Variant::ArrayOf({Data("KWTDEMO"), Data("ZHANGWEI"), Data("KTXR58"), Data("")})};
     },
     TAnswer::Raises, "read the user's rights"},
};

// Everything the methods may change, as one text.
std::string Contents(TCompanyDb& db) {
    std::string text;
    for (const char* sql : {"SELECT * FROM CONSAVE ORDER BY NCONDITION, CREATOR, PROGRAMME",
                            "SELECT JOBNO, STATUS, USERID, ORIGIN, COMPUTER FROM JOBS ORDER BY JOBNO",
                            "SELECT JOBNO, SEQ, MESSAGES FROM JOBSTATUS ORDER BY JOBNO, SEQ"}) {
        for (const DbRow& row : db.Query(sql).rows) {
            for (const DbValue& value : row) text += DbText(value) + "|";
            text += "\n";
        }
        text += "--\n";
    }
    return text;
}

class DatabaseFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(DatabaseFault, AtEveryStatementLeavesTheDatabaseUnchangedAndAnswersInWords) {
    const FaultCase& c = GetParam();
    TTempFolder folder;
    const std::string path = folder.File("Company.db");
    std::string jobNo;
    {
        auto db = OpenCompanyDb(path);
        db->Execute("INSERT INTO CONSAVE VALUES ('月报', 'ZHANGWEI', '20240101', 'KTXR58', '', 'old value')");
        Variant params = Ktxr58JobParams();
        jobNo = TJobStore(*db).Submit(params, SummarizeJobParams(params), TJobOrigin::Queued, "");
    }
    std::mutex mutex;
    std::string log;
    SetServerLog([&](const std::string& line) {
        std::lock_guard<std::mutex> lock(mutex);
        log += line + "\n";
    });
    ScopeExit restoreLog([] { SetServerLog(nullptr); });

    bool through = false;
    for (int failAt = 1; failAt <= 40 && !through; ++failAt) {
        SCOPED_TRACE("failing call " + std::to_string(failAt));
        const std::string before = Contents(*OpenCompanyDb(path));
        auto faulty = std::make_unique<TFaultyCompanyDb>(OpenCompanyDb(path), failAt);
        TFaultyCompanyDb& db = *faulty;
        auto server = std::make_shared<TdmReportCounter>(std::move(faulty));
        Args args = c.args(jobNo);
        std::string failure;
        try {
            Variant answer = server->Invoke(c.method, args);
            if (c.answer == TAnswer::ErrorText) failure = Utf8Of(answer);
            if (c.answer == TAnswer::JobNumber && Utf8Of(answer) == "ERROR") {
                Args none;
                failure = Utf8Of(server->Invoke("ErrorDescript", none));
            }
        } catch (const EOleError& e) {
            ASSERT_EQ(c.answer, TAnswer::Raises) << e.what();
            failure = e.what();
        }
        if (!db.Failed()) {
            EXPECT_EQ(failure, "");
            through = true;
            break;
        }
        EXPECT_NE(failure.find(std::string("cannot ") + c.operation + ": " + DiskFailure), std::string::npos)
            << failure;
        EXPECT_EQ(failure.find("Company.db"), std::string::npos) << failure;
        EXPECT_EQ(failure.find('"'), std::string::npos) << failure;
        server.reset();
        EXPECT_EQ(Contents(*OpenCompanyDb(path)), before);
    }
    EXPECT_TRUE(through) << "the method never got through";
    EXPECT_NE(log.find("Company.db"), std::string::npos) << "the details were not logged:\n" << log;
}

INSTANTIATE_TEST_SUITE_P(Methods, DatabaseFault, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace kw::testing
