/*
 * Builds the portal's user-list request and reads its answer: the caller sends
 * BuildPortalUserRequest's text under PortalUserMethod, checks the parsed answer with
 * PortalAnswerAccepted, and only then takes the users from PortalUsersOf. The functions share no
 * state and read the answer only through XPath, so they do not depend on where in the document the
 * elements sit.
 */
#include "services/PortalUserList.h"

#include "services/XmlUtils.h"

namespace kw {

// Compares the whole text exactly, so " 936" or "0936" falls through to "ch_US".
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

// description is filled before the check, so a refused answer still carries its reason. The two
// queries run separately, so the description and the code can come from different Status elements.
bool PortalAnswerAccepted(const pugi::xml_document& answer, std::string& description) {
    description = GetXmlAttribute(answer.select_node("//Status[@Description]").node(), "Description");
    const pugi::xml_node status = answer.select_node("//Status[@code]").node();
    // An empty node from a query that matches nothing makes status false, which refuses the answer
    // without reading any attribute.
    return status && GetXmlAttribute(status, "code") == "0";
}

std::vector<std::pair<std::string, std::string>> PortalUsersOf(const pugi::xml_document& answer) {
    std::vector<std::pair<std::string, std::string>> users;
    for (const pugi::xpath_node& record : answer.select_nodes("//Record")) {
        const pugi::xml_node fields = record.node();
        // Each record gives exactly one pair, in document order, so the list keeps the answer's
        // order and any duplicates it holds.
        users.emplace_back(GetXmlAttribute(FindOrAddChild(fields, "Field[@name='Id']", false), "value"),
                           GetXmlAttribute(FindOrAddChild(fields, "Field[@name='Name']", false), "value"));
    }
    return users;
}

}  // namespace kw
