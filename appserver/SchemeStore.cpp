/*
 * Reads and changes CONSAVE rows, each keyed by NCONDITION (name), CREATOR (user) and PROGRAMME,
 * through TCompanyDb. The queries select the columns in one fixed order that SchemeOf turns into a
 * TScheme. Insert, Delete and Rename check their input first, then work inside a TDbTransaction
 * and call Commit only on success. An early return leaves the transaction uncommitted. LoadPacket
 * pages by name with a limit one row past the packet to learn whether more follow.
 */
#include "appserver/SchemeStore.h"

#include <algorithm>

#include "appserver/DataText.h"
#include "platform/core/SysUtils.h"

namespace kw {

namespace {

// Reports the first problem in the order user, program, name; empty when all pass.
std::string CheckKeyParts(const TSchemeKey& key) {
    if (key.User.empty()) return "the scheme's user is empty";
    if (key.Program.empty()) return "the scheme's program code is empty";
    return CheckSchemeName(key.Name);
}

bool IsStorageDate(const std::string& text) {
    // Exactly eight digits. Equal-length digit strings compare as text the way their numbers do,
    // so the bounds check works on the text before it is split into YYYY, MM and DD.
    if (text.size() != 8 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    return text >= "17530101" && text <= "99991231" &&
           IsValidDate(std::stoi(text.substr(0, 4)), std::stoi(text.substr(4, 2)), std::stoi(text.substr(6, 2)));
}

TScheme SchemeOf(const DbRow& row) {
    // Columns follow the SELECT order: 0 name, 1 user, 2 date, 3 program, 4 SCONDITION, 5
    // VCONDITION; the key is built as name, user, program.
    return TScheme{{DbText(row[0]), DbText(row[1]), DbText(row[3])}, DbText(row[2]), DbText(row[4]), DbText(row[5])};
}

std::string Describe(const TSchemeKey& key) {
    return "\"" + key.Name + "\" of user " + key.User + " in " + key.Program;
}

}  // namespace

std::string CheckSchemeName(const std::string& name) {
    // A name of only blanks counts as empty, and the length is counted by DataTextBytes in the
    // data code page, not as the UTF-8 size.
    if (Trim(name).empty()) return "the scheme name is empty";
    if (DataTextBytes(name) > MaxSchemeNameBytes)
        return "the scheme name is longer than " + std::to_string(MaxSchemeNameBytes) + " bytes";
    return "";
}

std::vector<TScheme> TSchemeStore::Load(const std::string& user, const std::string& program) {
    DbRows rows = db_.Query(
        "SELECT NCONDITION, CREATOR, CREATE_DATE, PROGRAMME, SCONDITION, VCONDITION FROM CONSAVE "
        "WHERE CREATOR = ? AND PROGRAMME = ? ORDER BY NCONDITION",
        {user, program});
    std::vector<TScheme> schemes;
    schemes.reserve(rows.rows.size());
    for (const DbRow& row : rows.rows) schemes.push_back(SchemeOf(row));
    return schemes;
}

// Keyset paging: the index on (CREATOR, PROGRAMME, NCONDITION) starts every
// packet right after the last name delivered, without reading other users'
// rows or the packets before.
TSchemePacket TSchemeStore::LoadPacket(const std::string& user, const std::string& program, const std::string& after,
                                       size_t maxRows, size_t maxBytes) {
    // Asks for one row more than a packet holds so that a left-over row sets More; maxRows 0
    // counts as 1, so 50 gives LIMIT 51.
    const int64_t limit = static_cast<int64_t>(std::max<size_t>(maxRows, 1)) + 1;
    DbRows rows = db_.Query(
        "SELECT NCONDITION, CREATOR, CREATE_DATE, PROGRAMME, SCONDITION, VCONDITION FROM CONSAVE "
        "WHERE CREATOR = ? AND PROGRAMME = ? AND NCONDITION > ? ORDER BY NCONDITION LIMIT ?",
        {user, program, after, limit});
    TSchemePacket packet;
    size_t bytes = 0;
    for (const DbRow& row : rows.rows) {
        TScheme scheme = SchemeOf(row);
        // Bytes of all the texts, as a measure of the packet's size.
        const size_t size = scheme.Key.Name.size() + scheme.Key.User.size() + scheme.Key.Program.size() +
                            scheme.CreateDate.size() + scheme.Properties.size() + scheme.Values.size();
        // The first scheme is always taken, even past maxBytes. With maxBytes 100 and sizes 60
        // then 50, the second would make 110, so the packet holds one scheme and More is set. More
        // is set only when a fetched row is left out.
        if (!packet.Schemes.empty() && (packet.Schemes.size() >= maxRows || bytes + size > maxBytes)) {
            packet.More = true;
            break;
        }
        bytes += size;
        packet.Schemes.push_back(std::move(scheme));
    }
    return packet;
}

bool TSchemeStore::Exists(const TSchemeKey& key) {
    // Matches on all three key columns.
    return !db_.Query("SELECT 1 FROM CONSAVE WHERE NCONDITION = ? AND CREATOR = ? AND PROGRAMME = ?",
                      {key.Name, key.User, key.Program})
                .empty();
}

// One statement that inserts, or replaces or leaves the stored scheme of the
// same key, so that servers saving the same scheme at once never collide.
std::string TSchemeStore::Insert(const TScheme& scheme, bool replace) {
    if (std::string problem = CheckKeyParts(scheme.Key); !problem.empty()) return problem;
    // Checks the date before opening a transaction.
    if (!IsStorageDate(scheme.CreateDate)) return "the creation date \"" + scheme.CreateDate + "\" is not YYYYMMDD";
    TDbTransaction transaction(db_);
    const std::string onConflict =
        replace ? "DO UPDATE SET CREATE_DATE = excluded.CREATE_DATE, SCONDITION = excluded.SCONDITION, "
                  "VCONDITION = excluded.VCONDITION"
                : "DO NOTHING";
    // Execute answers the changed rows; with DO NOTHING, a key that exists changes none and is
    // reported as existing without a commit.
    if (db_.Execute("INSERT INTO CONSAVE (NCONDITION, CREATOR, CREATE_DATE, PROGRAMME, SCONDITION, VCONDITION) "
                    "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (NCONDITION, CREATOR, PROGRAMME) " +
                        onConflict,
                    {scheme.Key.Name, scheme.Key.User, scheme.CreateDate, scheme.Key.Program, scheme.Properties,
                     scheme.Values}) == 0)
        return "the scheme " + Describe(scheme.Key) + " already exists";
    transaction.Commit();
    return "";
}

std::string TSchemeStore::Delete(const TSchemeKey& key) {
    TDbTransaction transaction(db_);
    int64_t deleted = db_.Execute("DELETE FROM CONSAVE WHERE NCONDITION = ? AND CREATOR = ? AND PROGRAMME = ?",
                                  {key.Name, key.User, key.Program});
    // No row deleted: returns before Commit.
    if (deleted == 0) return "there is no scheme " + Describe(key);
    transaction.Commit();
    return "";
}

std::string TSchemeStore::Rename(const TSchemeKey& from, const TSchemeKey& to) {
    // Only NCONDITION changes, so a key with another user or program is refused.
    if (from.User != to.User || from.Program != to.Program) return "a scheme keeps its user and program when renamed";
    if (std::string problem = CheckKeyParts(to); !problem.empty()) return problem;
    // Same name: nothing changes, and only the scheme's existence is reported, without a
    // transaction.
    if (from.Name == to.Name) return Exists(from) ? "" : "there is no scheme " + Describe(from);
    // The two existence checks and the update run in one transaction.
    TDbTransaction transaction(db_);
    if (!Exists(from)) return "there is no scheme " + Describe(from);
    if (Exists(to)) return "the scheme " + Describe(to) + " already exists";
    db_.Execute("UPDATE CONSAVE SET NCONDITION = ? WHERE NCONDITION = ? AND CREATOR = ? AND PROGRAMME = ?",
                {to.Name, from.Name, from.User, from.Program});
    transaction.Commit();
    return "";
}

}  // namespace kw
