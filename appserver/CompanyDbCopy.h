// CompanyDbCopy: a company's data moved from its SQLite file into another
// company database, as a company that outgrows the file moves to PostgreSQL
// (kwappserver --import-sqlite). Every table of the file is copied, its
// schema tables and the tables it gained since (web report tables), parents
// before the rows that refer to them, in one transaction of the target: the
// copy is whole or none of it is. The target must hold no data of its own
// yet (no job, scheme or secret); what it was seeded with is replaced. The
// file is brought to the current schema version first, as any server
// opening it would, and no one can write to it during the copy.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "appserver/CompanyDb.h"

namespace kw {

struct TCopiedTable {
    std::string Name;
    int64_t Rows = 0;
};

// Answers the tables copied, in the order they were. Raises EDbError.
std::vector<TCopiedTable> CopyCompanyDb(const std::string& sqliteFile, TCompanyDb& target);

}  // namespace kw
