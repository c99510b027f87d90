// Company databases as older releases left them, for the tests of upgrades.
#pragma once

#include "appserver/CompanyDb.h"

namespace kw::testing {

// Takes away what schema version 3 brought (the runner's planning mark and
// the indexes of waiting and running runs).
inline void UndoSchemaVersionThree(TCompanyDb& db) {
    for (const char* drop : {"DROP INDEX JOBS_TO_PLAN", "DROP INDEX JOBRUNS_QUEUE", "DROP INDEX JOBRUNS_AT_MOMENT",
                             "DROP INDEX JOBRUNS_RUNNING", "ALTER TABLE JOBS DROP COLUMN FIRSTRUN"})
        db.Execute(drop);
}

}  // namespace kw::testing
