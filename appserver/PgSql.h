// PgSql: the company database's SQL texts as PostgreSQL takes them. The
// system writes each statement once, in the words both engines share, with
// "?" for its parameters and the column types SQLite's schema has always
// used; the differences are made here, outside quoted texts, quoted names and
// comments:
//   - every "?" becomes $1, $2, ... in order;
//   - in CREATE TABLE and ALTER TABLE statements the column types become
//     PostgreSQL's: INTEGER → BIGINT (SQLite's integers have 64 bits), REAL →
//     DOUBLE PRECISION, BLOB → BYTEA, TEXT → TEXT COLLATE "C" (texts compare
//     and sort by their bytes, as SQLite's do), and INTEGER PRIMARY KEY → an
//     identity column, which numbers the rows inserted without it as SQLite
//     numbers them.
#pragma once

#include <string>
#include <vector>

namespace kw {

struct TPgStatement {
    std::string Sql;
    int Params = 0;
};

TPgStatement PgStatement(const std::string& sql);

// The statements of a script, each without its closing ";" (empty ones and
// comments alone are left out).
std::vector<std::string> SplitSqlScript(const std::string& script);

}  // namespace kw
