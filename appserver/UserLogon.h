// Who a connection of the application server acts for, and how a user
// proves it: a secret per user, kept in the company database only as a
// libsodium password hash (Argon2id, crypto_pwhash_str), never as text.
//
// The hashes live in the table USERSECRETS (USERID, HASH), beside the users
// of KWTMA; the administrator flag is KWTMA.MA007 = "Y".
#pragma once

#include <optional>
#include <string>

#include "appserver/CompanyDb.h"
#include "platform/core/Automation.h"

namespace kw {

// The user a connection was opened for; an administrator may act for
// other users.
struct TBoundUser {
    std::string User;
    bool Administrator = false;
};

// A server object that acts for the user its connection logged on as. The
// transport binds it right after creating it; an object never bound (made
// in the client's own process) acts for anyone.
class IUserBound {
public:
    virtual ~IUserBound() = default;
    virtual void BindUser(const TBoundUser& user) = 0;
};

// Stores a new secret for user, replacing any earlier one. Raises
// EArgumentError (appserver/DataText.h) when there is no such user or the
// secret is empty, EDbError when it cannot be stored.
void SetUserSecret(TCompanyDb& db, const std::string& user, const std::string& secret);
// The user as bound when secret is the user's; none for an unknown user, a
// user without a secret, or a wrong secret. Raises EDbError.
std::optional<TBoundUser> CheckUserSecret(TCompanyDb& db, const std::string& user, const std::string& secret);

}  // namespace kw
