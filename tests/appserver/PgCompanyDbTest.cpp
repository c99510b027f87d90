// What is PostgreSQL's own about the company database: the databases it
// refuses to open and why (without the password), transactions of other
// connections that wait only for the rows they share, a connection lost
// between transactions made again, and a copy from a file whose texts it
// cannot hold.
#include <gtest/gtest.h>

#include <chrono>

#include "appserver/CompanyDb.h"
#include "tests/appserver/Engines.h"

namespace kw::testing {
namespace {

using namespace std::chrono_literals;

class PgCompanyDb : public ::testing::Test {
protected:
    void SetUp() override {
        if (const std::string why = EngineMissing(TEngine::PostgreSQL); !why.empty()) GTEST_SKIP() << why;
    }
};

TEST_F(PgCompanyDb, DatabasesThatCannotServeAreRefusedWithTheReason) {
    TPgCluster& cluster = *TPgCluster::Shared();
    const std::string latin1 = cluster.NewDatabase("LATIN1");
    const struct {
        const char* label;
        std::string location;
        const char* reason;
    } cases[] = {
        {"no server there", "postgresql://kw:s3cret@127.0.0.1:1/company", "Connection refused"},
        {"no such database", "postgresql://kw:s3cret@127.0.0.1:" + std::to_string(cluster.Port()) + "/nothere",
         "does not exist"},
        {"texts not in UTF-8", latin1, "its encoding is LATIN1; a company database needs UTF8"},
    };
    for (const auto& c : cases) {
        try {
            OpenCompanyDb(c.location);
            ADD_FAILURE() << c.label << " was opened";
        } catch (const EDbError& e) {
            EXPECT_EQ(e.Failure(), TDbFailure::CannotOpen) << c.label;
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.label << ": " << e.what();
            EXPECT_EQ(std::string(e.what()).find("s3cret"), std::string::npos) << c.label << ": " << e.what();
        }
    }
}

// Unlike SQLite's, a write transaction keeps other connections only from the
// rows it changed, and those wait no longer than the lock wait.
TEST_F(PgCompanyDb, WritersWaitOnlyForTheRowsAnotherTransactionHolds) {
    const std::chrono::milliseconds lockWait = CompanyDbLockWait();
    SetCompanyDbLockWait(300ms);
    const std::string location = TPgCluster::Shared()->NewDatabase();
    auto holder = OpenCompanyDb(location);
    auto other = OpenCompanyDb(location);
    SetCompanyDbLockWait(lockWait);
    TDbTransaction transaction(*holder);
    holder->Execute("UPDATE KWTMA SET MA003 = '1' WHERE MA001 = 'DS'");
    EXPECT_EQ(other->Execute("UPDATE KWTMA SET MA003 = '2' WHERE MA001 = 'LIMEI'"), 1);
    const auto start = std::chrono::steady_clock::now();
    try {
        other->Execute("UPDATE KWTMA SET MA003 = '3' WHERE MA001 = 'DS'");
        ADD_FAILURE() << "a held row was written";
    } catch (const EDbError& e) {
        EXPECT_EQ(e.Failure(), TDbFailure::Busy) << e.what();
    }
    EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);
    // A row the holder read with the lock clause waits as well; passed over
    // when asked to skip it.
    transaction.Commit();
    TDbTransaction reading(*holder);
    holder->Query("SELECT MA001 FROM KWTMA WHERE MA001 = 'LIMEI'" + holder->RowLockClause("KWTMA", TRowLock::Wait));
    const DbRows unheld =
        other->Query("SELECT MA001 FROM KWTMA ORDER BY MA001" + other->RowLockClause("KWTMA", TRowLock::SkipLocked));
    ASSERT_EQ(unheld.rows.size(), 2u);
    EXPECT_EQ(DbText(unheld.rows[0][0]), "DS");
    EXPECT_EQ(DbText(unheld.rows[1][0]), "ZHANGWEI");
}

TEST_F(PgCompanyDb, AConnectionLostBetweenTransactionsIsMadeAgain) {
    const std::string location = TPgCluster::Shared()->NewDatabase();
    auto db = OpenCompanyDb(location);
    auto admin = OpenCompanyDb(location);
    auto endSession = [&] {
        const int64_t backend = DbInt(db->Query("SELECT pg_backend_pid()").rows.at(0).at(0));
        admin->Query("SELECT pg_terminate_backend(?)", {backend});
    };
    endSession();
    // The statement that finds the session gone fails in words; the next runs.
    try {
        db->Query("SELECT COUNT(*) FROM KWTMA");
    } catch (const EDbError& e) {
        EXPECT_EQ(e.Failure(), TDbFailure::Unreachable) << e.what();
    }
    EXPECT_EQ(DbInt(db->Query("SELECT COUNT(*) FROM KWTMA").rows.at(0).at(0)), 3);
    // Inside a transaction the loss fails every statement until it ends.
    TDbTransaction transaction(*db);
    endSession();
    EXPECT_THROW(db->Query("SELECT COUNT(*) FROM KWTMA"), EDbError);
    EXPECT_THROW(db->Query("SELECT COUNT(*) FROM KWTMA"), EDbError);
    db->Rollback();
    EXPECT_EQ(DbInt(db->Query("SELECT COUNT(*) FROM KWTMA").rows.at(0).at(0)), 3);
}

// Texts with a NUL character, which SQLite keeps and PostgreSQL cannot: the
// copy stops at the first and leaves the target as it was.
TEST_F(PgCompanyDb, ACopyThatMeetsARowPostgreSqlCannotHoldCopiesNothing) {
    TTempFolder folder;
    const std::string file = folder.File("Old.db");
    {
        auto old = OpenCompanyDb(file);
        old->Execute("INSERT INTO CONSAVE VALUES ('月报', 'ZHANGWEI', '20240101', 'KTXR58', '', '')");
        old->Execute("DELETE FROM KWTMA WHERE MA001 = 'LIMEI'");
        old->Execute(
            "INSERT INTO USERNOTICES (USERID, SEQ, CREATED, JOBNO, MSG_TYPE, MSG_ID, DETAIL) "
            "VALUES ('DS', 1, '', '', 'I', '000101', ?)",
            {std::string("a\0b", 3)});
    }
    const std::string target = TPgCluster::Shared()->NewDatabase();
    std::string output, errors;
    EXPECT_EQ(RunAppServer({"--database", target, "--import-sqlite", file}, output, errors), 5);
    EXPECT_NE(errors.find("holds a NUL character"), std::string::npos) << errors;
    auto db = OpenCompanyDb(target);
    EXPECT_TRUE(db->Query("SELECT 1 FROM CONSAVE").empty());
    EXPECT_FALSE(db->Query("SELECT 1 FROM KWTMA WHERE MA001 = 'LIMEI'").empty());
}

}  // namespace
}  // namespace kw::testing
