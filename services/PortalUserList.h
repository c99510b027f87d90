// PortalUserList: the portal web service's user list as the notification
// dialog uses it: the request it sends, the locale it names, and the check
// and reading of the answer.
#pragma once

#include <pugixml.hpp>

#include <string>
#include <utility>
#include <vector>

namespace kw {

// The portal's method that answers its users.
inline constexpr const char* PortalUserMethod = "PORTAL.getAllUser";

// The portal's locale for a code page given as text: "936" -> "zh_CN",
// "950" -> "zh_TW", any other -> "ch_US".
std::string PortalLocale(const std::string& codePageText);

// The request document for PortalUserMethod, naming the user, the company
// and the locale. The three values are escaped (EscapeXmlText), so a code
// holding "&", "<" or a quote keeps the document well-formed and its
// meaning; every other byte is the portal's fixed layout.
std::string BuildPortalUserRequest(const std::string& user, const std::string& company, const std::string& locale);

// True when the first element that "//Status[@code]" selects has the code
// "0". An answer without such an element (an HTML page, another service's
// document, no document at all) is refused as well. description gets the
// Description of the first element that "//Status[@Description]" selects,
// "" when there is none.
bool PortalAnswerAccepted(const pugi::xml_document& answer, std::string& description);

// The (code, name) of every user of an answer, in its order: one per element
// that "//Record" selects, the code from the "value" of its child
// "Field[@name='Id']", the name from that of "Field[@name='Name']".
std::vector<std::pair<std::string, std::string>> PortalUsersOf(const pugi::xml_document& answer);

}  // namespace kw
