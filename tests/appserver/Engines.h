// The company database's engines, for tests that run one table of cases on
// each: SQLite files in a temporary folder, and databases of the test
// process's own PostgreSQL server (PgCluster.h). Where PostgreSQL is not
// installed or its server cannot start, its cases are skipped with a line
// that says so.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/appserver/PgCluster.h"
#include "tests/appserver/ServerProcess.h"

namespace kw::testing {

enum class TEngine { SQLite, PostgreSQL };

inline const auto AllEngines = ::testing::Values(TEngine::SQLite, TEngine::PostgreSQL);

inline std::string EngineName(TEngine engine) { return engine == TEngine::SQLite ? "SQLite" : "PostgreSQL"; }

// Why the engine's cases cannot run here ("" when they can); a fixture's
// SetUp skips with it. Starts the process's PostgreSQL server when it is
// not yet (from the main thread, where SetUp runs).
inline std::string EngineMissing(TEngine engine) {
    const std::string why = engine == TEngine::PostgreSQL ? TPgCluster::SharedMissing() : "";
    return why.empty() ? why : why + ": the PostgreSQL cases are skipped";
}

// A new company database's location on the engine: the file name in folder,
// or a new database of the process's PostgreSQL server. It is created and
// filled when first opened.
inline std::string NewDatabaseOn(TEngine engine, const TTempFolder& folder, const std::string& file = "Company.db") {
    return engine == TEngine::SQLite ? folder.File(file) : TPgCluster::Shared()->NewDatabase();
}

}  // namespace kw::testing
