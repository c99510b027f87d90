/*
 * Converts between grid rows and the recipients XML. Each recipient is an element R<k> with
 * attributes. The type is kept as its first character only, and the channels as one
 * three-character string in the order message, short message, e-mail.
 */
#include "forms/dialogs/NotifyRecipients.h"

#include <algorithm>
#include <iterator>

#include "services/XmlUtils.h"

namespace kw {

namespace {

constexpr const char* RecipientsProlog = "<?xml version=\"1.0\" encoding=\"GB2312\"?>";
constexpr TRecipientCell ChannelCells[] = {rcMessage, rcShortMessage, rcEmail};

// Any cell other than "Y", the empty one included, reads as "N".
std::string Reading(const std::string& cell) { return cell == "Y" ? "Y" : "N"; }

}  // namespace

std::vector<TRecipientRow> ParseRecipients(const std::string& text, const std::vector<std::string>& typeLines) {
    // Starts with one empty row, so a text that does not parse still yields a row to type into.
    std::vector<TRecipientRow> rows(1);
    const pugi::xml_document document = LoadXmlTextNormalized(text);
    const pugi::xml_node root = document.document_element();
    if (!root) return rows;
    // Child elements of any name are counted. Only the names R1 to R<count> are then read.
    size_t count = 0;
    for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element) ++count;
    rows.resize(std::max<size_t>(count, 1));
    // Example: children R1 and R3 give count 2. Row 0 comes from R1, row 1 stays empty because R2
    // is missing, and R3 is not read.
    for (size_t k = 1; k <= count; ++k) {
        const pugi::xml_node element = root.child(("R" + std::to_string(k)).c_str());
        if (!element) continue;
        TRecipientRow& row = rows[k - 1];
        row[rcCode] = GetXmlAttribute(element, "ID");
        row[rcName] = GetXmlAttribute(element, "Name");
        row[rcMobile] = GetXmlAttribute(element, "Mob");
        row[rcMail] = GetXmlAttribute(element, "Mail");
        if (const pugi::xml_attribute type = element.attribute("Type")) {
            for (const std::string& line : typeLines)
                if (!line.empty() && line.substr(0, 1) == type.value()) {
                    row[rcType] = line;
                    break;
                }
        }
        if (const pugi::xml_attribute message = element.attribute("Msg")) {
            const std::string channels = message.value();
            // A shorter string sets fewer channels. "YN" sets only the message channel. A channel
            // not "Y" is left empty, not set to "N".
            for (size_t c = 0; c < std::size(ChannelCells) && c < channels.size(); ++c)
                if (channels[c] == 'Y') row[ChannelCells[c]] = "Y";
        }
    }
    return rows;
}

std::string RecipientsXml(const std::vector<TRecipientRow>& rows) {
    pugi::xml_document document = LoadXmlText(std::string(RecipientsProlog) + "<Root/>");
    pugi::xml_node root = document.document_element();
    int number = 0;
    for (const TRecipientRow& row : rows) {
        // Rows without a code are skipped and numbering counts only kept rows. Codes A, empty, B
        // give R1 and R2.
        if (row[rcCode].empty()) continue;
        pugi::xml_node element = root.append_child(("R" + std::to_string(++number)).c_str());
        SetXmlAttribute(element, "ID", row[rcCode]);
        SetXmlAttribute(element, "Name", row[rcName]);
        if (!row[rcMobile].empty()) SetXmlAttribute(element, "Mob", row[rcMobile]);
        if (!row[rcMail].empty()) SetXmlAttribute(element, "Mail", row[rcMail]);
        if (!row[rcType].empty()) SetXmlAttribute(element, "Type", row[rcType].substr(0, 1));
        std::string channels;
        for (TRecipientCell cell : ChannelCells) channels += Reading(row[cell]);
        SetXmlAttribute(element, "Msg", channels);
    }
    // NoRecipientsText stands for an empty list.
    if (number == 0) return NoRecipientsText;
    return RecipientsProlog + XmlNodeText(root);
}

}  // namespace kw
