// kwappserver --import-sqlite moves a company's data from its SQLite file
// into a new company database, on either engine: schemes, jobs (whose
// numbers go on after the last), secrets, web report tables, the changes to
// the seed; whole or not at all, and never into a database in use.
#include <gtest/gtest.h>

#include "appserver/JobNumbers.h"
#include "appserver/JobParams.h"
#include "appserver/JobStore.h"
#include "appserver/UserLogon.h"
#include "platform/core/SysUtils.h"
#include "tests/appserver/Engines.h"
#include "tests/appserver/SampleJobParams.h"

namespace kw::testing {
namespace {

// Each case runs once per engine and is skipped when that engine is not available.
class CompanyDbCopy : public ::testing::TestWithParam<TEngine> {
protected:
    void SetUp() override {
        if (const std::string why = EngineMissing(GetParam()); !why.empty()) GTEST_SKIP() << why;
        // The source is always a SQLite file in the temporary folder; only the target depends on
        // the engine.
        file_ = folder_.File("Old.db");
        auto db = OpenCompanyDb(file_);
        // A saved condition is added and a seed row removed, so the import must carry both
        // additions and removals.
        db->Execute("INSERT INTO CONSAVE VALUES ('月报', 'ZHANGWEI', '20240101', 'KTXR58', 'a.text;', '值')");
        db->Execute("DELETE FROM KWTMA WHERE MA001 = 'LIMEI'");
        SetUserSecret(*db, "DS", "ds-secret");
        TJobStore store(*db);
        // Three queued jobs; the last number is kept to check that the target's numbering
        // continues after it.
        for (int i = 0; i < 3; ++i)
            lastJob_ = store.Submit(params_, SummarizeJobParams(params_), TJobOrigin::Queued, "");
        // A web report table outside the fixed schema, with one row.
        db->Execute("CREATE TABLE \"KTXR58WEB0001\" (SEQ INTEGER PRIMARY KEY, KIND TEXT, AMOUNT REAL)");
        db->Execute("INSERT INTO \"KTXR58WEB0001\" (KIND, AMOUNT) VALUES ('TITLE', 1.25)");
        target_ = NewDatabaseOn(GetParam(), folder_, "New.db");
    }

    // Returns kwappserver's exit code; output and errors receive what it wrote.
    int Import(std::string& output, std::string& errors) {
        return RunAppServer({"--database", target_, "--import-sqlite", file_}, output, errors);
    }

    TTempFolder folder_;
    std::string file_;
    std::string target_;
    std::string lastJob_;
    const Variant params_ = Ktxr58JobParams();
};

TEST_P(CompanyDbCopy, TheCompanysDataMovesIntoANewDatabase) {
    std::string output, errors;
    ASSERT_EQ(Import(output, errors), 0) << errors;
    EXPECT_NE(output.find("JOBS: 3 rows"), std::string::npos) << output;
    EXPECT_NE(output.find("KTXR58WEB0001: 1 rows"), std::string::npos) << output;
    EXPECT_NE(output.find("into "), std::string::npos) << output;

    auto db = OpenCompanyDb(target_);
    EXPECT_EQ(DbText(db->Query("SELECT VCONDITION FROM CONSAVE WHERE NCONDITION = '月报'").rows.at(0).at(0)), "值");
    // The removed seed row must stay removed in the target.
    EXPECT_TRUE(db->Query("SELECT 1 FROM KWTMA WHERE MA001 = 'LIMEI'").empty()) << "the seed came back";
    EXPECT_TRUE(CheckUserSecret(*db, "DS", "ds-secret"));
    auto job = TJobStore(*db).Find(lastJob_);
    ASSERT_TRUE(job);
    EXPECT_TRUE(job->Params == params_);
    const DbRow web = db->Query("SELECT KIND, AMOUNT FROM \"KTXR58WEB0001\"").rows.at(0);
    EXPECT_EQ(DbText(web[0]), "TITLE");
    EXPECT_EQ(DbReal(web[1]), 1.25);
    TDbTransaction transaction(*db);
    // The target's next job number must come after the imported ones.
    const std::string next = NextJobNo(*db, FormatDateTime("yyyymmdd", Now()));
    EXPECT_GT(next, lastJob_);
}

TEST_P(CompanyDbCopy, ACopyIsRefusedInWordsAndLeavesTheTargetAsItWas) {
    std::string output, errors;
    // The first import fills the target, so importing into it again must be refused.
    ASSERT_EQ(Import(output, errors), 0) << errors;
    const struct {
        const char* label;
        std::string file;
        const char* reason;
    } cases[] = {
        {"into a database in use", file_, "already holds data of its own (JOBS)"},
        {"from no file", folder_.File("Missing.db"), "there is no SQLite company database file"},
    };
    for (const auto& c : cases) {
        // Each refusal exits with code 5 and gives its reason in words.
        EXPECT_EQ(RunAppServer({"--database", target_, "--import-sqlite", c.file}, output, errors), 5) << c.label;
        EXPECT_NE(errors.find(c.reason), std::string::npos) << c.label << ": " << errors;
    }
    // After both refusals the target still holds exactly the three imported jobs.
    EXPECT_EQ(DbInt(OpenCompanyDb(target_)->Query("SELECT COUNT(*) FROM JOBS").rows.at(0).at(0)), 3);
}

// Cases are named after their engine.
INSTANTIATE_TEST_SUITE_P(Targets, CompanyDbCopy, AllEngines, [](const auto& info) { return EngineName(info.param); });

}  // namespace
}  // namespace kw::testing
