// PortalAnswer: what the portal stand-in answers to a web-service request,
// the proper way and the faulty ways that tests ask of it.
//
// A proper answer is UTF-8 XML:
//   <Response><Status code="0" Description="OK"/>
//     <Content><Record><Field name="Id" value="..."/><Field name="Name" value="..."/></Record>...</Content>
//   </Response>
// A refused request keeps the layout with another code and a Description:
// "1" unknown method, "2" a request that is not XML, "3" a request naming no
// user, "4" the users cannot be read.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "web/PortalUsers.h"

namespace kw {

// The method that lists the portal's users.
inline constexpr const char* PortalUserListMethod = "PORTAL.getAllUser";

// How the stand-in behaves: properly; down (HTTP 503); slow (properly, after
// a delay the server waits); with an HTML page; with a status other than
// "0"; with no Status element; with an answer of several megabytes sent in
// chunks, without announcing its length.
enum TPortalMode { pmNormal, pmDown, pmSlow, pmHtml, pmStatusError, pmNoStatus, pmHuge };

// The modes' names on the command line, in the order above: "normal",
// "down", "slow", "html", "status-error", "no-status", "huge".
const std::vector<std::string>& PortalModeNames();
// False for a name that is no mode.
bool PortalModeByName(const std::string& name, TPortalMode& mode);

// The size the huge answer passes.
inline constexpr size_t HugePortalAnswerBytes = 8 * 1024 * 1024;

struct TPortalReply {
    int httpStatus = 200;
    std::string contentType;
    std::string body;
    bool chunked = false;  // sent in pieces without a length
};

// The reply to a request text for method; users is read only when the
// reply lists them.
TPortalReply AnswerPortalRequest(TPortalMode mode, const std::string& method, const std::string& request,
                                 const std::function<std::vector<TPortalUser>()>& users);

}  // namespace kw
