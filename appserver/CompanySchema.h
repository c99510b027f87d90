// CompanySchema: what the engines of the company database share about its
// schema: the version a database is at, and how a new one is filled and an
// older one brought up to date when it is opened.
//
// Version 1 is what the scripts resources/db/CompanyDb*.sql make (files made
// before the version was kept are at version 1 too); each later version N
// has its upgrade script resources/db/CompanyUpgradeNN.sql. The version is
// kept in the table SCHEMAVERSION. Opening a database at the current version
// writes nothing; a new one is filled by the scripts and upgraded, an older
// one upgraded, inside one write transaction: an upgrade that fails leaves
// the database as it was, and another process opening the database at the
// same moment waits for it and then finds it current.
#pragma once

#include <cstddef>
#include <vector>

#include "appserver/CompanyDb.h"

namespace kw {

struct TDbUpgrade {
    int Version = 0;
    TDbScript Script;
};

// The embedded upgrade scripts, by version.
std::vector<TDbUpgrade> CompanyDbUpgrades();
// The version this program's schema is at.
int CompanySchemaVersion();

// The base of the engines' connections: runs the scripts through hooks each
// engine gives.
class TCompanyDbEngine : public TCompanyDb {
public:
    // Prepared statements kept for reuse (at most MaxCachedStatements).
    virtual size_t CachedStatements() const = 0;

protected:
    // Brings the database to the current version; the engine's constructor
    // calls it once the connection is configured. Raises EDbError.
    void PrepareSchema();

    // The version the database is at, 0 for one without tables. Raises
    // EDbError when it holds tables but is no company database, or when its
    // version is newer than this program's.
    virtual int StoredSchemaVersion() = 0;
    // Inside the write transaction: no other connection prepares the schema
    // until it ends (SQLite's write transaction sees to that alone).
    virtual void LockSchema() {}
    // Runs a script of several statements.
    virtual void RunScript(const TDbScript& script) = 0;
    // Marks a database the scripts have just filled (SQLite keeps such a
    // mark of its own).
    virtual void MarkFilled() {}
};

}  // namespace kw
