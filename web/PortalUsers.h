// PortalUsers: the users the portal stand-in lists, read from the company
// database's PORTALUSER table.
#pragma once

#include <string>
#include <vector>

#include "appserver/CompanyDb.h"

namespace kw {

struct TPortalUser {
    std::string id;    // UTF-8
    std::string name;  // UTF-8
};

// Every portal user in code order. Raises EDbError (for instance when the
// database predates the table).
std::vector<TPortalUser> ReadPortalUsers(TCompanyDb& db);

}  // namespace kw
