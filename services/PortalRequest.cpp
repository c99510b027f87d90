#include "services/PortalRequest.h"

#include "services/XmlUtils.h"

namespace kw {

std::string PortalLocale(const std::string& codePageText) {
    if (codePageText == "936") return "zh_CN";
    if (codePageText == "950") return "zh_TW";
    return "ch_US";
}

std::string BuildPortalUserRequest(const std::string& user, const std::string& company, const std::string& locale) {
    // The blanks between the elements are part of the layout the portal
    // has always been sent.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Request>   <Access>     <Authentication user=\"" +
           EscapeXmlText(user) + "\" password=\"\"/> " + "    <Connection application=\"LUMEN\" source=\"\"/> " +
           "    <Organization name=\"" + EscapeXmlText(company) + "\"/> " + "    <Locale language=\"" +
           EscapeXmlText(locale) + "\"/> " + "  </Access> " + "  <RequestContent/> " + "</Request>";
}

}  // namespace kw
