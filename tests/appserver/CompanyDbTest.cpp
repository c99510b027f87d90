// A new company database is created, configured and seeded once, on either
// engine; the seed holds what the shell's services and the server read.
// Values keep their kind, statements can be held to a time limit, and the
// prepared statements kept are bounded.
#include <gtest/gtest.h>

#include <chrono>
#include <limits>

#include "appserver/CompanyDb.h"
#include "appserver/CompanySchema.h"
#include "appserver/StatementCache.h"
#include "tests/appserver/Engines.h"
#include "tests/appserver/OlderSchema.h"

namespace kw::testing {
namespace {

int64_t Count(TCompanyDb& db, const std::string& sql, const std::vector<DbValue>& params = {}) {
    return DbInt(db.Query(sql, params).rows.at(0).at(0));
}

// The same kind and the same value, to the bit.
bool Same(const DbValue& a, const DbValue& b) {
    if (a.index() != b.index()) return false;
    if (auto integer = std::get_if<int64_t>(&a)) return *integer == std::get<int64_t>(b);
    if (auto real = std::get_if<double>(&a)) return *real == std::get<double>(b);
    return DbBytes(a) == DbBytes(b);
}

class CompanyDb : public ::testing::TestWithParam<TEngine> {
protected:
    void SetUp() override {
        if (const std::string why = EngineMissing(GetParam()); !why.empty()) GTEST_SKIP() << why;
    }
    std::string NewDatabase(const std::string& file = "Company.db") { return NewDatabaseOn(GetParam(), folder_, file); }
    TTempFolder folder_;
};

TEST_P(CompanyDb, ANewDatabaseIsConfiguredAndSeededOnce) {
    const std::string location = NewDatabase("sub/Company.db");  // missing folders are made
    {
        auto db = OpenCompanyDb(location);
        EXPECT_EQ(db->Dialect(), EngineName(GetParam()));
        if (GetParam() == TEngine::SQLite) {
            EXPECT_EQ(DbText(db->Query("PRAGMA journal_mode").rows[0][0]), "wal");
            EXPECT_EQ(Count(*db, "PRAGMA foreign_keys"), 1);
            EXPECT_TRUE(db->Query("PRAGMA foreign_key_check").empty());
        } else {
            EXPECT_EQ(DbText(db->Query("SHOW server_encoding").rows[0][0]), "UTF8");
        }
        EXPECT_EQ(Count(*db, "SELECT MAX(VERSION) FROM SCHEMAVERSION"), CompanySchemaVersion());
        db->Execute("DELETE FROM KWTINTMA WHERE MA001 = ?", {std::string("MailServer")});
    }
    auto again = OpenCompanyDb(location);
    EXPECT_EQ(Count(*again, "SELECT COUNT(*) FROM KWTINTMA WHERE MA001 = 'MailServer'"), 0) << "seeded twice";
    EXPECT_EQ(Count(*again, "SELECT COUNT(*) FROM KWTMA"), 3);
}

struct SeedCase {
    const char* label;
    const char* sql;
    int64_t expected;
};

TEST_P(CompanyDb, TheDemoCompanyHasWhatTheFormsAskFor) {
    auto db = OpenCompanyDb(NewDatabase());
    const SeedCase cases[] = {
        {"date style 1", "SELECT COUNT(*) FROM SYSINFO WHERE INFO_KEY = 'Sys001' AND INFO_VALUE = '1'", 1},
        {"date separator", "SELECT COUNT(*) FROM SYSINFO WHERE INFO_KEY = 'Sys002' AND INFO_VALUE = '/'", 1},
        {"program KTXR58 registered", "SELECT COUNT(*) FROM ADMMB WHERE MB001 = 'KTXR58'", 1},
        {"footer and sign-off defaults of KTXR58", "SELECT COUNT(*) FROM CMSMT WHERE MT001 = 'KTXR58'", 1},
        {"footers and sign-offs", "SELECT COUNT(DISTINCT MS001) FROM CMSMS", 2},
        {"a few dozen items", "SELECT COUNT(*) >= 36 FROM INVMB", 1},
        {"parents that are components too (multi-level)",
         "SELECT COUNT(DISTINCT MC001) >= 5 FROM BOMMC WHERE MC001 IN (SELECT MD003 FROM BOMMD)", 1},
        {"second-level lines below the ergonomic chair",
         "SELECT COUNT(*) FROM BOMMD A JOIN BOMMD B ON B.MD001 = A.MD003 WHERE A.MD001 = 'FG-CH01'", 10},
        {"components outside the standard cost", "SELECT COUNT(*) > 0 FROM BOMMD WHERE MD008 = 'N'", 1},
        {"portal setting", "SELECT COUNT(*) FROM KWTINTMA WHERE MA001 = 'StartupPortal'", 1},
        {"every message in two languages", "SELECT COUNT(*) FROM MESSAGES WHERE TEXT_CHS = '' OR TEXT_ENG = ''", 0},
    };
    for (const SeedCase& c : cases) EXPECT_EQ(Count(*db, c.sql), c.expected) << c.label;

    const char* shown[] = {"E000001", "E000005", "E000006", "E000013", "E000015", "E000016", "E000030",
                           "E000036", "E000037", "E000038", "E100082", "I000003", "I000004", "I000005",
                           "I000008", "I000009", "I000010", "I000011", "R100235", "R100236", "R200235",
                           "W000002", "W000003", "W000004", "W000014"};
    for (const char* code : shown)
        EXPECT_EQ(Count(*db, "SELECT COUNT(*) FROM MESSAGES WHERE MSG_TYPE || MSG_ID = ?", {std::string(code)}), 1)
            << code;
}

TEST_P(CompanyDb, TransactionsRollBackUnlessCommittedAndConstraintsHold) {
    auto db = OpenCompanyDb(NewDatabase());
    {
        TDbTransaction transaction(*db);
        db->Execute("DELETE FROM CONSAVE");
        db->Execute(
            "INSERT INTO CONSAVE (NCONDITION, CREATOR, CREATE_DATE, PROGRAMME) VALUES ('a', 'DS', '20240101', 'X')");
    }
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(Count(*db, "SELECT COUNT(*) FROM CONSAVE"), 0);
    // A component that is no item breaks the foreign key.
    try {
        db->Execute("INSERT INTO BOMMD (MD001, MD002, MD003, MD004) VALUES ('FG-CH01', '9990', 'NOITEM', 1)");
        ADD_FAILURE() << "a line of no item was stored";
    } catch (const EDbError& e) {
        EXPECT_EQ(e.Failure(), TDbFailure::Constraint) << e.what();
    }
    EXPECT_THROW(db->Query("SELECT ? FROM INVMB", {}), EDbError);
}

// Each value comes back as the kind it went in; comparisons read as 1 or 0
// and sums of integers as integers, on either engine.
TEST_P(CompanyDb, ValuesKeepTheirKindAndBytes) {
    auto db = OpenCompanyDb(NewDatabase());
    db->Execute("CREATE TABLE KINDS (SEQ INTEGER PRIMARY KEY, I INTEGER, R REAL, T TEXT, B BLOB)");
    const DbRow rows[] = {
        {std::numeric_limits<int64_t>::max(), 1.0 / 3, std::string("科维 ä \"'?"),
         DbBlob{std::string("\0\xff\x01?", 4)}},
        {std::numeric_limits<int64_t>::min(), -1e300, std::string(""), DbBlob{""}},
        {nullptr, nullptr, nullptr, nullptr},
    };
    for (const DbRow& row : rows) db->Execute("INSERT INTO KINDS (I, R, T, B) VALUES (?, ?, ?, ?)", row);
    const DbRows stored = db->Query("SELECT I, R, T, B FROM KINDS ORDER BY SEQ");
    ASSERT_EQ(stored.rows.size(), std::size(rows));
    for (size_t r = 0; r < std::size(rows); ++r)
        for (size_t c = 0; c < 4; ++c) EXPECT_TRUE(Same(stored.rows[r][c], rows[r][c])) << r << "," << c;

    const DbRow computed = db->Query("SELECT 2 > 1, 'a' = 'b', SUM(SEQ), SUM(R), COUNT(*) FROM KINDS").rows.at(0);
    const DbRow expected = {int64_t{1}, int64_t{0}, int64_t{6}, 1.0 / 3 - 1e300, int64_t{3}};
    for (size_t c = 0; c < expected.size(); ++c) EXPECT_TRUE(Same(computed[c], expected[c])) << c;
}

TEST_P(CompanyDb, AnotherDatabaseIsNotTakenForACompanyDatabase) {
    const std::string location = NewDatabase("other.db");
    // The mark of a company database is gone; its tables stay.
    OpenCompanyDb(location)->Execute(GetParam() == TEngine::SQLite ? "PRAGMA user_version = 0"
                                                                   : "DROP TABLE SCHEMAVERSION");
    EXPECT_THROW(OpenCompanyDb(location), EDbError);
}

TEST_P(CompanyDb, AStatementPastTheTimeLimitIsStoppedWithAReasonInWords) {
    auto db = OpenCompanyDb(NewDatabase());
    db->SetTimeLimit(std::chrono::milliseconds(200));
    const std::string endless = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT max(i) FROM n";
    const auto start = std::chrono::steady_clock::now();
    try {
        db->Query(endless);
        ADD_FAILURE() << "an endless statement ended";
    } catch (const EDbError& e) {
        EXPECT_EQ(e.Failure(), TDbFailure::Interrupted) << e.what();
        EXPECT_EQ(DbFailureText(e.Failure()), "the database took too long and the operation was stopped");
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    // The connection goes on, and without a limit a long statement runs.
    db->SetTimeLimit(std::chrono::milliseconds(0));
    EXPECT_GT(Count(*db, "SELECT count(*) FROM KWTMA"), 0);
}

TEST_P(CompanyDb, TheStatementCacheKeepsOnlyTheMostRecentlyUsed) {
    auto opened = OpenCompanyDb(NewDatabase());
    auto& db = dynamic_cast<TCompanyDbEngine&>(*opened);
    for (int i = 0; i < 3 * static_cast<int>(MaxCachedStatements); ++i)
        EXPECT_EQ(DbInt(db.Query("SELECT " + std::to_string(i)).rows.at(0).at(0)), i);
    EXPECT_EQ(db.CachedStatements(), MaxCachedStatements);
    // A statement used again after being dropped is prepared again.
    EXPECT_EQ(DbInt(db.Query("SELECT 0").rows.at(0).at(0)), 0);
    EXPECT_EQ(db.CachedStatements(), MaxCachedStatements);
}

INSTANTIATE_TEST_SUITE_P(Engines, CompanyDb, AllEngines, [](const auto& info) { return EngineName(info.param); });

// The scheme list's query reads one user's schemes through the index on
// creator, program and name, also in a file made before that index.
TEST(CompanyDbSqlite, TheSchemeListReadsOnlyItsUsersRowsThroughAnIndex) {
    TTempFolder folder;
    const std::string path = folder.File("Company.db");
    {
        auto old = OpenCompanyDb(path);
        UndoSchemaVersionThree(*old);
        for (const char* drop : {"DROP INDEX CONSAVE_BY_CREATOR", "DROP TABLE JOBCOUNTER", "DROP TABLE SCHEMAVERSION"})
            old->Execute(drop);
    }
    auto db = OpenCompanyDb(path);
    DbRows plan = db->Query(
        "EXPLAIN QUERY PLAN SELECT NCONDITION, CREATOR, CREATE_DATE, PROGRAMME, SCONDITION, VCONDITION FROM CONSAVE "
        "WHERE CREATOR = ? AND PROGRAMME = ? AND NCONDITION > ? ORDER BY NCONDITION LIMIT ?",
        {std::string("DS"), std::string("KTXR58"), std::string(""), int64_t{100}});
    std::string steps;
    for (const DbRow& row : plan.rows) steps += DbText(row.back()) + "\n";
    EXPECT_NE(steps.find("USING INDEX CONSAVE_BY_CREATOR (CREATOR=? AND PROGRAMME=? AND NCONDITION>?)"),
              std::string::npos)
        << steps;
    EXPECT_EQ(steps.find("TEMP B-TREE"), std::string::npos) << "sorted apart from the index: " << steps;
}

// Logs show where the database is, never a password.
TEST(CompanyDbLocation, LoggedLocationsLeaveOutPasswords) {
    const struct {
        const char* location;
        const char* logged;
    } cases[] = {
        {"/srv/kw/Data/Company.db", "/srv/kw/Data/Company.db"},
        {"postgresql://kw:s3cret@db.example:5432/company", "postgresql://kw@db.example:5432/company"},
        {"postgres://kw@db.example/company", "postgres://kw@db.example/company"},
        {"postgresql://db.example:5432/company?user=kw&password=s3cret&sslmode=require",
         "postgresql://db.example:5432/company?user=kw&password=***&sslmode=require"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LoggedDbLocation(c.location), c.logged);
        EXPECT_EQ(IsPgLocation(c.location), std::string(c.location).rfind("postgres", 0) == 0) << c.location;
    }
}

}  // namespace
}  // namespace kw::testing
