// A company database at an older schema version is brought up to date when
// it is opened, on either engine, keeping its data; a SQLite file made before
// versions were kept counts as version 1. The upgrade is one transaction: one
// that fails leaves the database as it was. Connections opening a new
// database at the same moment fill it once.
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <mutex>
#include <thread>

#include "appserver/CompanySchema.h"
#include "appserver/JobNumbers.h"
#include "tests/appserver/Engines.h"
#include "tests/appserver/OlderSchema.h"

namespace kw::testing {
namespace {

// Statements run past the company database's own connections, which would
// upgrade what they open: answers the first column of the first row.
std::string Raw(TEngine engine, const std::string& location, const std::string& sql) {
    std::string answer;
    if (engine == TEngine::SQLite) {
        sqlite3* db = nullptr;
        sqlite3_open(location.c_str(), &db);
        auto first = [](void* out, int, char** values, char**) {
            if (static_cast<std::string*>(out)->empty() && values[0]) *static_cast<std::string*>(out) = values[0];
            return 0;
        };
        const int rc = sqlite3_exec(db, sql.c_str(), first, &answer, nullptr);
        sqlite3_close(db);
        if (rc != SQLITE_OK) throw std::runtime_error("cannot run " + sql);
        return answer;
    }
    PGconn* conn = PQconnectdb(location.c_str());
    PGresult* result = PQexec(conn, sql.c_str());
    const ExecStatusType status = PQresultStatus(result);
    if (status == PGRES_TUPLES_OK && PQntuples(result) > 0) answer = PQgetvalue(result, 0, 0);
    PQclear(result);
    PQfinish(conn);
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) throw std::runtime_error("cannot run " + sql);
    return answer;
}

// How many of the objects that schema versions 2 and 3 brought, and the
// latest schema keeps, the database holds.
constexpr int UpgradeObjects = 9;
int ObjectsOfUpgrades(TEngine engine, const std::string& location) {
    const std::string names =
        "('CONSAVE_BY_CREATOR', 'USERSECRETS', 'JOBRUNS', 'USERNOTICES', 'JOBCOUNTER', 'JOBS_TO_PLAN', "
        "'JOBRUNS_QUEUE', 'JOBRUNS_AT_MOMENT', 'JOBRUNS_RUNNING')";
    return std::stoi(Raw(engine, location,
                         engine == TEngine::SQLite ? "SELECT COUNT(*) FROM sqlite_master WHERE name IN " + names
                                                   : "SELECT COUNT(*) FROM pg_class WHERE UPPER(relname) IN " + names));
}

class CompanySchema : public ::testing::TestWithParam<TEngine> {
protected:
    void SetUp() override {
        if (const std::string why = EngineMissing(GetParam()); !why.empty()) GTEST_SKIP() << why;
        location_ = NewDatabaseOn(GetParam(), folder_);
    }

    // Turns the database back into what version 1 held, with a scheme and
    // the job numbered 20261213000041: a SQLite file as it was before
    // versions were kept, a PostgreSQL database marked as version 1.
    void MakeVersionOne() {
        auto db = OpenCompanyDb(location_);
        db->Execute("INSERT INTO CONSAVE VALUES ('月报', 'ZHANGWEI', '20240101', 'KTXR58', 'a.text;', 'v')");
        UndoSchemaVersionThree(*db);
        db->Execute("INSERT INTO JOBS (JOBNO, SUBMITTED, ORIGIN, PARAMS) VALUES ('20261213000041', '', 'Q', ?)",
                    {DbBlob{"x"}});
        for (const char* drop : {"DROP INDEX CONSAVE_BY_CREATOR", "DROP TABLE USERNOTICES", "DROP TABLE JOBRUNS",
                                 "DROP TABLE USERSECRETS", "DROP TABLE JOBCOUNTER"})
            db->Execute(drop);
        db->Execute(GetParam() == TEngine::SQLite ? "DROP TABLE SCHEMAVERSION"
                                                  : "UPDATE SCHEMAVERSION SET VERSION = 1");
    }

    TTempFolder folder_;
    std::string location_;
};

TEST_P(CompanySchema, AnOlderDatabaseIsUpgradedWhenOpenedAndKeepsItsData) {
    MakeVersionOne();
    ASSERT_EQ(ObjectsOfUpgrades(GetParam(), location_), 0);
    auto db = OpenCompanyDb(location_);
    EXPECT_EQ(ObjectsOfUpgrades(GetParam(), location_), UpgradeObjects);
    EXPECT_EQ(DbInt(db->Query("SELECT MAX(VERSION) FROM SCHEMAVERSION").rows.at(0).at(0)), CompanySchemaVersion());
    EXPECT_EQ(DbText(db->Query("SELECT VCONDITION FROM CONSAVE WHERE NCONDITION = '月报'").rows.at(0).at(0)), "v");
    // A queued job without runs is still to plan.
    EXPECT_EQ(DbInt(db->Query("SELECT FIRSTRUN FROM JOBS WHERE JOBNO = '20261213000041'").rows.at(0).at(0)), 0);
    TDbTransaction transaction(*db);
    EXPECT_EQ(NextJobNo(*db, "20261213"), "20261213000042");
}

// The files of the release before versions were kept already hold the job
// runner's tables (made at open, without a version): the upgrade keeps them
// and their rows, adds the job counter, and counts a job whose first run is
// planned as planned.
TEST_P(CompanySchema, AFileWithTheRunnersTablesButNoVersionIsUpgraded) {
    {
        auto db = OpenCompanyDb(location_);
        UndoSchemaVersionThree(*db);
        db->Execute("INSERT INTO JOBS (JOBNO, SUBMITTED, ORIGIN, PARAMS) VALUES ('20261213000041', '', 'Q', ?)",
                    {DbBlob{"x"}});
        db->Execute(
            "INSERT INTO JOBRUNS (JOBNO, RUNNO, SLOT, QUEUED, PLANNED, STATE) "
            "VALUES ('20261213000041', 1, 0, 1, '', 'D')");
        db->Execute("DROP TABLE JOBCOUNTER");
        db->Execute(GetParam() == TEngine::SQLite ? "DROP TABLE SCHEMAVERSION"
                                                  : "UPDATE SCHEMAVERSION SET VERSION = 1");
    }
    ASSERT_EQ(ObjectsOfUpgrades(GetParam(), location_), 4);
    auto db = OpenCompanyDb(location_);
    EXPECT_EQ(ObjectsOfUpgrades(GetParam(), location_), UpgradeObjects);
    EXPECT_EQ(DbText(db->Query("SELECT STATE FROM JOBRUNS WHERE JOBNO = '20261213000041'").rows.at(0).at(0)), "D");
    EXPECT_EQ(DbInt(db->Query("SELECT FIRSTRUN FROM JOBS WHERE JOBNO = '20261213000041'").rows.at(0).at(0)), 1);
    TDbTransaction transaction(*db);
    EXPECT_EQ(NextJobNo(*db, "20261213"), "20261213000042");
}

TEST_P(CompanySchema, AnUpgradeThatFailsLeavesTheDatabaseAsItWas) {
    MakeVersionOne();
    // An object of that name is in the way of the upgrade's last table.
    Raw(GetParam(), location_, "CREATE TABLE JOBCOUNTER (OTHER TEXT)");
    try {
        OpenCompanyDb(location_);
        ADD_FAILURE() << "the upgrade went through";
    } catch (const EDbError& e) {
        EXPECT_NE(std::string(e.what()).find("COMPANYUPGRADE02"), std::string::npos) << e.what();
    }
    EXPECT_EQ(ObjectsOfUpgrades(GetParam(), location_), 1) << "only the table in the way";
    Raw(GetParam(), location_, "DROP TABLE JOBCOUNTER");
    OpenCompanyDb(location_);
    EXPECT_EQ(ObjectsOfUpgrades(GetParam(), location_), UpgradeObjects);
}

TEST_P(CompanySchema, ADatabaseOfANewerVersionIsRefused) {
    OpenCompanyDb(location_)->Execute("UPDATE SCHEMAVERSION SET VERSION = 99");
    try {
        OpenCompanyDb(location_);
        ADD_FAILURE() << "a newer database was opened";
    } catch (const EDbError& e) {
        EXPECT_EQ(e.Failure(), TDbFailure::CannotOpen);
        EXPECT_NE(std::string(e.what()).find("schema version 99, newer than this program's"), std::string::npos)
            << e.what();
    }
}

TEST_P(CompanySchema, ConnectionsOpeningANewDatabaseAtOnceFillItOnce) {
    std::vector<std::thread> openers;
    std::mutex mutex;
    std::vector<std::string> failures;
    for (int i = 0; i < 4; ++i)
        openers.emplace_back([&] {
            try {
                OpenCompanyDb(location_);
            } catch (const EDbError& e) {
                std::lock_guard<std::mutex> lock(mutex);
                failures.push_back(e.what());
            }
        });
    for (std::thread& opener : openers) opener.join();
    EXPECT_TRUE(failures.empty()) << failures.at(0);
    auto db = OpenCompanyDb(location_);
    EXPECT_EQ(DbInt(db->Query("SELECT COUNT(*) FROM KWTMA").rows.at(0).at(0)), 3);
    EXPECT_EQ(DbInt(db->Query("SELECT COUNT(*) FROM SCHEMAVERSION").rows.at(0).at(0)), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, CompanySchema, AllEngines, [](const auto& info) { return EngineName(info.param); });

}  // namespace
}  // namespace kw::testing
