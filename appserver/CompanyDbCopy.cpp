/*
 * Copies a SQLite company file into another company database. CopyCompanyDb opens the file and
 * holds a write transaction on it while reading. It lists the file's tables with their CREATE
 * statements and foreign-key parents, then orders them parents first. Then, in one target
 * transaction, it refuses a target in use, creates any missing tables, empties them children
 * first, and copies the rows in chunks of 500 by rowid. Any EDbError leaves both transaction
 * guards to roll back as they go out of scope.
 */
#include "appserver/CompanyDbCopy.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <map>
#include <set>

#include "platform/core/SysUtils.h"

namespace kw {

namespace {

// The rows read from the file at a time.
constexpr int64_t ChunkRows = 500;

// Parents holds the other tables this table's foreign keys name. A table referring to itself is
// left out, so it never waits on itself.
struct TSourceTable {
    std::string Name;     // as SQLite keeps it
    std::string Written;  // as its statement writes it: quoted when it was made quoted
    std::string Create;   // that statement, leaving a table the target has alone
    std::set<std::string> Parents;
};

// "CREATE TABLE X (...)" becomes "CREATE TABLE IF NOT EXISTS X (...)", and one that already says
// IF NOT EXISTS is returned as it is. The head is compared case-blind, and the rest of the text
// passes unchanged.
std::string CreateIfMissing(const std::string& create) {
    const std::string head = "CREATE TABLE ";
    if (UpperCase(create.substr(0, head.size())) != head)
        throw EDbError("a table of the file is not made by CREATE TABLE: " + create);
    const std::string rest = create.substr(head.size());
    if (UpperCase(rest.substr(0, 14)) == "IF NOT EXISTS ") return create;
    return head + "IF NOT EXISTS " + rest;
}

std::vector<TSourceTable> SourceTables(TCompanyDb& source) {
    std::vector<TSourceTable> tables;
    // SQLite's own sqlite% tables and SCHEMAVERSION are skipped, so the target keeps its own
    // version row. Ordering by name gives ParentsFirst a stable start.
    for (const DbRow& row : source
                                .Query("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                       "'sqlite%' AND name <> 'SCHEMAVERSION' ORDER BY name")
                                .rows) {
        TSourceTable table;
        table.Name = DbText(row[0]);
        const std::string sql = DbText(row[1]);
        // The name is written quoted only when the CREATE text quotes it, so later statements name
        // the table as it was made.
        table.Written = sql.find("\"" + table.Name + "\"") != std::string::npos ? "\"" + table.Name + "\"" : table.Name;
        table.Create = CreateIfMissing(sql);
        for (const DbRow& key : source.Query("SELECT \"table\" FROM pragma_foreign_key_list(?)", {table.Name}).rows)
            if (DbText(key[0]) != table.Name) table.Parents.insert(DbText(key[0]));
        tables.push_back(std::move(table));
    }
    return tables;
}

// Parents first; a table whose parents never come (a cycle) cannot be copied.
std::vector<TSourceTable> ParentsFirst(std::vector<TSourceTable> tables) {
    std::vector<TSourceTable> ordered;
    std::set<std::string> placed;
    while (!tables.empty()) {
        // The first table is ready when each of its parents is either placed already or not among
        // the tables still waiting, such as a parent the file lacks. With A a parent of B, B waits
        // until A is placed. Each pass places one table.
        auto ready = std::find_if(tables.begin(), tables.end(), [&](const TSourceTable& table) {
            return std::all_of(table.Parents.begin(), table.Parents.end(), [&](const std::string& parent) {
                return placed.count(parent) != 0 ||
                       std::none_of(tables.begin(), tables.end(),
                                    [&](const TSourceTable& other) { return other.Name == parent; });
            });
        });
        if (ready == tables.end()) throw EDbError("the tables of the file refer to each other in a circle");
        placed.insert(ready->Name);
        ordered.push_back(std::move(*ready));
        tables.erase(ready);
    }
    return ordered;
}

// Any row in JOBS, CONSAVE or USERSECRETS stops the copy before anything is created or deleted.
void RefuseUsedTarget(TCompanyDb& target) {
    for (const char* table : {"JOBS", "CONSAVE", "USERSECRETS"})
        if (!target.Query(std::string("SELECT 1 FROM ") + table + " LIMIT 1").empty())
            throw EDbError("the target database already holds data of its own (" + std::string(table) +
                           "); copy into a new database");
}

// The rows are paged by key. Each chunk asks for up to 500 rows past the last rowid copied,
// starting below any rowid, so each row is read once and an empty chunk ends the table.
int64_t CopyRows(TCompanyDb& source, TCompanyDb& target, const TSourceTable& table) {
    std::string insert;
    int64_t copied = 0;
    int64_t after = std::numeric_limits<int64_t>::min();
    for (;;) {
        const DbRows chunk = source.Query(
            "SELECT rowid, * FROM " + table.Written + " WHERE rowid > ? ORDER BY rowid LIMIT ?", {after, ChunkRows});
        if (chunk.empty()) return copied;
        // The INSERT is built once from the first chunk's column names. Column 0, the rowid the
        // SELECT adds, is left out, and the table's own columns are named.
        if (insert.empty()) {
            std::string columns, marks;
            for (size_t c = 1; c < chunk.columns.size(); ++c) {
                columns += (c > 1 ? ", " : "") + chunk.columns[c];
                marks += c > 1 ? ", ?" : "?";
            }
            insert = "INSERT INTO " + table.Written + " (" + columns + ") VALUES (" + marks + ")";
        }
        for (const DbRow& row : chunk.rows) {
            after = DbInt(row[0]);
            target.Execute(insert, DbRow(row.begin() + 1, row.end()));
            ++copied;
        }
    }
}

}  // namespace

std::vector<TCopiedTable> CopyCompanyDb(const std::string& sqliteFile, TCompanyDb& target) {
    // A PostgreSQL URI or a path that is not an existing regular file is refused before opening.
    // Opening a SQLite location creates and seeds a file that is not there.
    if (IsPgLocation(sqliteFile) || !std::filesystem::is_regular_file(sqliteFile))
        throw EDbError("there is no SQLite company database file " + sqliteFile, TDbFailure::CannotOpen);
    auto source = OpenCompanyDb(sqliteFile);
    // Held only to keep writers out while the file is read.
    TDbTransaction reading(*source);
    const std::vector<TSourceTable> tables = ParentsFirst(SourceTables(*source));
    // The target transaction begins before the in-use check, so the check, creation, emptying and
    // copy are kept or dropped together.
    TDbTransaction transaction(target);
    RefuseUsedTarget(target);
    for (const TSourceTable& table : tables) target.Execute(table.Create);
    // Tables are emptied in reverse order, children before parents, so deleting a parent's rows
    // never meets rows still referring to them. This removes what the target was seeded with.
    for (auto table = tables.rbegin(); table != tables.rend(); ++table) target.Execute("DELETE FROM " + table->Written);
    std::vector<TCopiedTable> copied;
    for (const TSourceTable& table : tables) copied.push_back({table.Name, CopyRows(*source, target, table)});
    // Only this Commit keeps the target's changes. The source's reading transaction is rolled back
    // by its destructor on return, having written nothing.
    transaction.Commit();
    return copied;
}

}  // namespace kw
