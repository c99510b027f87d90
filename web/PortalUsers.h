// PortalUsers: the users the portal stand-in lists, read from the company
// database's PORTALUSER table, and the company settings that send the
// notification dialog and the web report to this web side.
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

// Turns portal users on in the company's integration settings
// ("StartupPortal" = "Y") and names the portal's web-service address
// ("Portal WS", the site + "/portal") and the web report site, so the
// clients of the company find this web side.
void RegisterPortal(TCompanyDb& db, const std::string& site);

}  // namespace kw
