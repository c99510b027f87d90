/*
 * Reads the portal users from PORTALUSER, and writes this web side's addresses into the existing
 * company settings rows.
 */
#include "web/PortalUsers.h"

namespace kw {

std::vector<TPortalUser> ReadPortalUsers(TCompanyDb& db) {
    std::vector<TPortalUser> users;
    for (const DbRow& row : db.Query("SELECT USERID, USERNAME FROM PORTALUSER ORDER BY USERID").rows)
        users.push_back({DbText(row.at(0)), DbText(row.at(1))});
    return users;
}

void RegisterPortal(TCompanyDb& db, const std::string& site) {
    // The three updates are committed together by Commit; each changes existing rows only, so a
    // missing row is left missing rather than added.
    TDbTransaction transaction(db);
    db.Execute("UPDATE KWTINTMA SET MA003 = 'Y' WHERE MA001 = 'StartupPortal'", {});
    db.Execute("UPDATE KWTINTMA SET MA003 = ? WHERE MA001 = 'Portal WS'", {site + "/portal"});
    db.Execute("UPDATE WEBREPORTCONFIG SET SITE_URL = ? WHERE CONFIG_ID = 1", {site});
    transaction.Commit();
}

}  // namespace kw
