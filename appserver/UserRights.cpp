/*
 * Builds the rights record from two queries: the user's rights row, then the limit texts of the
 * program that row belongs to, with every text passed through Utf8ToDataText.
 */
#include "appserver/UserRights.h"

#include "appserver/DataText.h"

namespace kw {

namespace {

const char* const NoRights = ",N,N,NNNNNNNN,,";

}  // namespace

Variant LoadUserRights(TCompanyDb& db, const std::string& user, const std::string& program) {
    // ORDER BY PROGRAMME = '*' sorts false first, so the program's own row leads when both exist.
    DbRows rights = db.Query(
        "SELECT PROGRAMME, RIGHTS, RIGHTS2, WEBUSER, LIMITBASE FROM USERRIGHTS "
        "WHERE USERID = ? AND PROGRAMME IN (?, '*') ORDER BY PROGRAMME = '*'",
        {user, program});
    Variant record = Variant::Array(0, 5);
    record[0] = Utf8ToDataText(user);
    if (rights.empty()) {
        record[1] = Utf8ToDataText(NoRights);
        for (int i = 2; i <= 4; ++i) record[i] = Utf8ToDataText("");
        record[5] = Variant::ArrayOf({Variant(0)});
        return record;
    }
    const DbRow& row = rights.rows[0];
    for (int i = 1; i <= 4; ++i) record[i] = Utf8ToDataText(DbText(row[i]));
    // Keyed by the winning row's PROGRAMME, so a match through '*' reads the '*' limits.
    DbRows limits =
        db.Query("SELECT LIMITTEXT FROM USERLIMITS WHERE USERID = ? AND PROGRAMME = ? ORDER BY SEQ", {user, row[0]});
    // Count first: two limits give {2, first, second}.
    std::vector<Variant> list{Variant(static_cast<int>(limits.rows.size()))};
    for (const DbRow& limit : limits.rows) list.push_back(Utf8ToDataText(DbText(limit[0])));
    record[5] = Variant::ArrayOf(std::move(list));
    return record;
}

}  // namespace kw
