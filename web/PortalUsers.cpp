#include "web/PortalUsers.h"

namespace kw {

std::vector<TPortalUser> ReadPortalUsers(TCompanyDb& db) {
    std::vector<TPortalUser> users;
    for (const DbRow& row : db.Query("SELECT USERID, USERNAME FROM PORTALUSER ORDER BY USERID").rows)
        users.push_back({DbText(row.at(0)), DbText(row.at(1))});
    return users;
}

}  // namespace kw
