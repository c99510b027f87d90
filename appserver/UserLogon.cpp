#include "appserver/UserLogon.h"

#include <sodium.h>

#include "appserver/DataText.h"

namespace kw {

namespace {

// Argon2id with libsodium's interactive work factor and 16 MiB of memory:
// a logon takes a fraction of a second, and a crowd logging on at once
// stays within the server's memory.
constexpr unsigned long long HashOps = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr size_t HashMemory = 16u << 20;

void StartSodium() {
    static const int started = sodium_init();
    if (started < 0) throw Exception("the cryptography library cannot start");
}

}  // namespace

void SetUserSecret(TCompanyDb& db, const std::string& user, const std::string& secret) {
    if (secret.empty()) throw EArgumentError("the secret of " + user + " may not be empty");
    if (db.Query("SELECT 1 FROM KWTMA WHERE MA001 = ?", {user}).empty())
        throw EArgumentError("there is no user " + user);
    StartSodium();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, secret.data(), secret.size(), HashOps, HashMemory) != 0)
        throw Exception("not enough memory to protect the secret");
    db.Execute("INSERT INTO USERSECRETS (USERID, HASH) VALUES (?, ?) ON CONFLICT (USERID) DO UPDATE SET HASH = ?",
               {user, std::string(hash), std::string(hash)});
}

std::optional<TBoundUser> CheckUserSecret(TCompanyDb& db, const std::string& user, const std::string& secret) {
    DbRows rows = db.Query(
        "SELECT S.HASH, U.MA007 FROM USERSECRETS S JOIN KWTMA U ON U.MA001 = S.USERID WHERE S.USERID = ?", {user});
    if (rows.empty()) return std::nullopt;
    StartSodium();
    const std::string hash = DbText(rows.rows[0][0]);
    if (crypto_pwhash_str_verify(hash.c_str(), secret.data(), secret.size()) != 0) return std::nullopt;
    return TBoundUser{user, DbText(rows.rows[0][1]) == "Y"};
}

}  // namespace kw
