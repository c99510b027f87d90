#include "appserver/PgCompanyDb.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "appserver/PgSql.h"
#include "platform/core/ScopeGuard.h"

namespace kw {

namespace {

// The column types read as numbers or bytes (pg_type.oid); others read as text.
constexpr Oid BoolType = 16, ByteaType = 17, Int8Type = 20, Int2Type = 21, Int4Type = 23, OidType = 26,
              Float4Type = 700, Float8Type = 701, NumericType = 1700;

// The advisory lock the preparations of the schema take turns on.
constexpr int64_t SchemaLockKey = 0x4B57534348454D41;  // "KWSCHEMA"

using TResult = std::unique_ptr<PGresult, decltype(&PQclear)>;

TDbFailure FailureOf(const char* sqlState, bool connectionLost) {
    if (connectionLost) return TDbFailure::Unreachable;
    const std::string state = sqlState ? sqlState : "";
    const std::string group = state.substr(0, std::min<size_t>(2, state.size()));
    if (group == "23") return TDbFailure::Constraint;
    if (group == "08" || state == "57P01" || state == "57P02" || state == "57P03") return TDbFailure::Unreachable;
    if (state == "57014") return TDbFailure::Interrupted;  // past statement_timeout
    // A lock not had within lock_timeout, a deadlock, a serialization failure.
    if (state == "55P03" || state == "40P01" || state == "40001") return TDbFailure::Busy;
    if (state == "53100") return TDbFailure::Full;
    if (state == "25006" || state == "42501") return TDbFailure::ReadOnly;
    if (state == "XX001" || state == "XX002") return TDbFailure::Damaged;
    if (state == "58030") return TDbFailure::Disk;
    return TDbFailure::Other;
}

std::string WithoutLineEnd(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

std::string RealText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

int HexDigit(char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }

// bytea in its text form: "\x" and two hex digits a byte (bytea_output = hex).
std::string HexBytes(const char* text, int length) {
    std::string bytes;
    bytes.reserve(length / 2);
    for (int i = 2; i + 1 < length; i += 2)
        bytes.push_back(static_cast<char>(HexDigit(text[i]) * 16 + HexDigit(text[i + 1])));
    return bytes;
}

// A whole numeric that fits 64 bits reads as an integer, as SQLite's sums
// of integers do; any other as a real.
DbValue NumericValue(const char* text) {
    char* end = nullptr;
    errno = 0;
    const long long whole = std::strtoll(text, &end, 10);
    if (*end == '\0' && errno == 0) return static_cast<int64_t>(whole);
    return std::strtod(text, nullptr);
}

DbValue ColumnValue(const PGresult* result, int row, int column) {
    if (PQgetisnull(result, row, column)) return nullptr;
    const char* text = PQgetvalue(result, row, column);
    switch (PQftype(result, column)) {
        case BoolType: return static_cast<int64_t>(text[0] == 't' ? 1 : 0);
        case Int2Type:
        case Int4Type:
        case Int8Type:
        case OidType: return static_cast<int64_t>(std::strtoll(text, nullptr, 10));
        case Float4Type:
        case Float8Type: return std::strtod(text, nullptr);
        case NumericType: return NumericValue(text);
        case ByteaType: return DbBlob{HexBytes(text, PQgetlength(result, row, column))};
        default: return std::string(text, PQgetlength(result, row, column));
    }
}

}  // namespace

TPgCompanyDb::TPgCompanyDb(const std::string& uri)
    : uri_(uri), statements_([this](TPrepared& prepared) {
          // A statement that cannot be let go now is let go with the session.
          PQclear(PQexec(conn_, ("DEALLOCATE " + prepared.Name).c_str()));
      }) {
    Connect();
    ScopeFailure closeOnFailure([this] {
        statements_.Forget();
        PQfinish(conn_);
        conn_ = nullptr;
    });
    try {
        PrepareSchema();
    } catch (const EDbError& e) {
        throw EDbError(std::string("cannot open the company database: ") + e.what(),
                       e.Failure() == TDbFailure::Other ? TDbFailure::CannotOpen : e.Failure());
    }
}

TPgCompanyDb::~TPgCompanyDb() {
    statements_.Forget();
    PQfinish(conn_);
}

void TPgCompanyDb::Connect() {
    // Later keywords win over what the URI says.
    const char* keys[] = {"dbname", "client_encoding", "fallback_application_name", nullptr};
    const char* values[] = {uri_.c_str(), "UTF8", "kwcompanydb", nullptr};
    conn_ = PQconnectdbParams(keys, values, 1);
    if (PQstatus(conn_) != CONNECTION_OK) {
        const std::string reason = conn_ ? WithoutLineEnd(PQerrorMessage(conn_)) : "out of memory";
        PQfinish(conn_);
        conn_ = nullptr;
        throw EDbError("cannot open the company database " + LoggedDbLocation(uri_) + ": " + reason,
                       TDbFailure::CannotOpen);
    }
    PQsetNoticeProcessor(
        conn_, [](void*, const char*) {}, nullptr);
    location_ = std::string("postgresql://") + PQhost(conn_) + ":" + PQport(conn_) + "/" + PQdb(conn_);
    const char* encoding = PQparameterStatus(conn_, "server_encoding");
    if (!encoding || std::string(encoding) != "UTF8") {
        const std::string found = encoding ? encoding : "unknown";
        PQfinish(conn_);
        conn_ = nullptr;
        throw EDbError("cannot open the company database " + location_ + ": its encoding is " + found +
                           "; a company database needs UTF8",
                       TDbFailure::CannotOpen);
    }
    Configure();
}

// PostgreSQL's lock_timeout of 0 would wait for ever; SQLite's lock wait of 0
// does not wait at all.
void TPgCompanyDb::Configure() {
    const int64_t lockWait = std::max<int64_t>(1, CompanyDbLockWait().count());
    Command("SET lock_timeout = " + std::to_string(lockWait) +
            "; SET statement_timeout = " + std::to_string(timeLimit_.count()) +
            "; SET bytea_output = 'hex'; SET default_transaction_isolation = 'read committed'");
}

void TPgCompanyDb::Reconnect() {
    if (PQstatus(conn_) == CONNECTION_OK || writing_) return;
    statements_.Forget();
    PQreset(conn_);
    if (PQstatus(conn_) != CONNECTION_OK)
        throw EDbError("the connection to " + location_ + " is lost: " + WithoutLineEnd(PQerrorMessage(conn_)),
                       TDbFailure::Unreachable);
    Configure();
}

void TPgCompanyDb::Fail(const std::string& what, const pg_result* result) const {
    std::string reason = result ? PQresultErrorMessage(result) : "";
    if (reason.empty()) reason = PQerrorMessage(conn_);
    throw EDbError(
        what + ": " + WithoutLineEnd(reason) + " (" + location_ + ")",
        FailureOf(result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr, PQstatus(conn_) != CONNECTION_OK));
}

void TPgCompanyDb::Command(const std::string& sql, const std::string& what) {
    TResult result(PQexec(conn_, sql.c_str()), &PQclear);
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        Fail(what.empty() ? "\"" + sql + "\" failed" : what, result.get());
}

const TPgCompanyDb::TPrepared& TPgCompanyDb::Prepared(const std::string& sql) {
    if (const TPrepared* known = statements_.Find(sql)) return *known;
    const TPgStatement statement = PgStatement(sql);
    TPrepared prepared{"kw" + std::to_string(++preparedCount_), statement.Params};
    TResult result(PQprepare(conn_, prepared.Name.c_str(), statement.Sql.c_str(), 0, nullptr), &PQclear);
    if (PQresultStatus(result.get()) != PGRES_COMMAND_OK) Fail("cannot prepare \"" + sql + "\"", result.get());
    return statements_.Add(sql, std::move(prepared));
}

pg_result* TPgCompanyDb::Run(const std::string& sql, const std::vector<DbValue>& params) {
    Reconnect();
    const TPrepared& prepared = Prepared(sql);
    const int count = static_cast<int>(params.size());
    if (prepared.Params != count)
        throw EDbError("\"" + sql + "\" takes " + std::to_string(prepared.Params) + " parameters, " +
                       std::to_string(count) + " given");
    // Numbers go as text, which PostgreSQL reads as the type it found for
    // their place; blobs as their bytes.
    std::vector<std::string> texts(count);
    std::vector<const char*> values(count, nullptr);
    std::vector<int> lengths(count, 0);
    std::vector<int> formats(count, 0);
    for (int i = 0; i < count; ++i) {
        const DbValue& value = params[i];
        if (auto integer = std::get_if<int64_t>(&value)) {
            texts[i] = std::to_string(*integer);
            values[i] = texts[i].c_str();
        } else if (auto real = std::get_if<double>(&value)) {
            texts[i] = RealText(*real);
            values[i] = texts[i].c_str();
        } else if (auto text = std::get_if<std::string>(&value)) {
            if (text->find('\0') != std::string::npos)
                throw EDbError("parameter " + std::to_string(i + 1) + " of \"" + sql + "\" holds a NUL character",
                               TDbFailure::Constraint);
            values[i] = text->c_str();
        } else if (auto blob = std::get_if<DbBlob>(&value)) {
            values[i] = blob->bytes.data();
            lengths[i] = static_cast<int>(blob->bytes.size());
            formats[i] = 1;
        }
    }
    PGresult* result =
        PQexecPrepared(conn_, prepared.Name.c_str(), count, values.data(), lengths.data(), formats.data(), 0);
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        TResult owned(result, &PQclear);
        Fail("\"" + sql + "\" failed", result);
    }
    return result;
}

int64_t TPgCompanyDb::Execute(const std::string& sql, const std::vector<DbValue>& params) {
    TResult result(Run(sql, params), &PQclear);
    return std::strtoll(PQcmdTuples(result.get()), nullptr, 10);
}

DbRows TPgCompanyDb::Query(const std::string& sql, const std::vector<DbValue>& params) {
    TResult result(Run(sql, params), &PQclear);
    const PGresult* rows = result.get();
    DbRows answer;
    const int columns = PQnfields(rows);
    for (int c = 0; c < columns; ++c) answer.columns.emplace_back(PQfname(rows, c));
    const int count = PQntuples(rows);
    answer.rows.reserve(count);
    for (int r = 0; r < count; ++r) {
        DbRow row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c) row.push_back(ColumnValue(rows, r, c));
        answer.rows.push_back(std::move(row));
    }
    return answer;
}

void TPgCompanyDb::BeginWrite() {
    Reconnect();
    Command("BEGIN");
    writing_ = true;
}

void TPgCompanyDb::Commit() {
    writing_ = false;
    TResult result(PQexec(conn_, "COMMIT"), &PQclear);
    if (PQresultStatus(result.get()) != PGRES_COMMAND_OK) Fail("COMMIT failed", result.get());
    // COMMIT ends a transaction that met an error by rolling it back, and says so.
    if (std::string(PQcmdStatus(result.get())) == "ROLLBACK")
        throw EDbError("the transaction was rolled back after an error (" + location_ + ")");
}

void TPgCompanyDb::Rollback() {
    writing_ = false;
    if (InTransaction()) Command("ROLLBACK");
}

bool TPgCompanyDb::InTransaction() const {
    const PGTransactionStatusType status = PQtransactionStatus(conn_);
    return status == PQTRANS_INTRANS || status == PQTRANS_INERROR || status == PQTRANS_ACTIVE;
}

void TPgCompanyDb::SetTimeLimit(std::chrono::milliseconds limit) {
    timeLimit_ = limit;
    Command("SET statement_timeout = " + std::to_string(limit.count()));
}

std::string TPgCompanyDb::RowLockClause(const std::string& tables, TRowLock lock) const {
    return " FOR UPDATE OF " + tables + (lock == TRowLock::SkipLocked ? " SKIP LOCKED" : "");
}

// The tables are counted in one statement, which sees a filling another
// connection committed either whole or not at all.
int TPgCompanyDb::StoredSchemaVersion() {
    const DbRow tables = Query("SELECT COUNT(*), COUNT(*) FILTER (WHERE tablename = 'schemaversion') FROM pg_tables "
                               "WHERE schemaname = current_schema()")
                             .rows.at(0);
    if (DbInt(tables.at(1)) == 0) {
        if (DbInt(tables.at(0)) != 0)
            throw EDbError("the database holds tables but is not a company database: " + location_);
        return 0;
    }
    return static_cast<int>(DbInt(Query("SELECT MAX(VERSION) FROM SCHEMAVERSION").rows.at(0).at(0)));
}

void TPgCompanyDb::LockSchema() { Execute("SELECT pg_advisory_xact_lock(?)", {SchemaLockKey}); }

void TPgCompanyDb::RunScript(const TDbScript& script) {
    for (const std::string& statement : SplitSqlScript(script.sql))
        Command(PgStatement(statement).Sql, "database script " + script.name + " failed");
}

}  // namespace kw
