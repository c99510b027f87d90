// PortalRequest: the request the notification dialog sends to the portal
// web service to list its users, and the locale it names.
#pragma once

#include <string>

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

}  // namespace kw
