#include "services/XmlUtils.h"

#include <cctype>
#include <set>

#include "platform/core/SysUtils.h"

namespace kw {

namespace {

// Bytes of the header that NormalizeXmlHeader examines.
constexpr size_t ExaminedHeaderLength = 100;

// Declarations and document types are kept as nodes, so that a document
// serialised again carries them; the bytes are taken as they are.
constexpr unsigned ParseOptions = pugi::parse_default | pugi::parse_declaration | pugi::parse_doctype;

// pugixml accepts an element that names an attribute twice; a conforming
// parser refuses the whole text.
bool HasRepeatedAttribute(pugi::xml_node node) {
    for (pugi::xml_node element = node; element; element = element.next_sibling()) {
        if (element.type() != pugi::node_element) continue;
        std::set<std::string> names;
        for (pugi::xml_attribute attribute : element.attributes())
            if (!names.insert(attribute.name()).second) return true;
        if (HasRepeatedAttribute(element.first_child())) return true;
    }
    return false;
}

size_t CountElementChildren(pugi::xml_node node) {
    size_t count = 0;
    for (pugi::xml_node child : node.children())
        if (child.type() == pugi::node_element) ++count;
    return count;
}

bool IsNameStart(unsigned char c) { return std::isalpha(c) || c == '_' || c == ':' || c >= 0x80; }

bool IsNameByte(unsigned char c) { return IsNameStart(c) || std::isdigit(c) || c == '-' || c == '.'; }

bool IsPlainElementName(const std::string& name) {
    if (name.empty() || !IsNameStart(static_cast<unsigned char>(name[0]))) return false;
    for (const unsigned char c : name)
        if (!IsNameByte(c)) return false;
    return true;
}

class TStringWriter : public pugi::xml_writer {
public:
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
    std::string text;
};

// The examined header: lower case, without CR LF pairs, trimmed.
std::string ExaminedHeader(const std::string& text) {
    std::string header = LowerCase(text.substr(0, ExaminedHeaderLength));
    for (size_t crlf = header.find("\r\n"); crlf != std::string::npos; crlf = header.find("\r\n", crlf))
        header.erase(crlf, 2);
    return Trim(header);
}

}  // namespace

pugi::xml_document NewXmlDocument() { return pugi::xml_document(); }

pugi::xml_document LoadXmlText(const std::string& text) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed =
        document.load_buffer(text.data(), text.size(), ParseOptions, pugi::encoding_utf8);
    if (!parsed || CountElementChildren(document) != 1 || HasRepeatedAttribute(document.first_child()))
        document.reset();
    return document;
}

std::string NormalizeXmlHeader(const std::string& text) {
    const std::string header = ExaminedHeader(text);
    const bool hasDeclaration = header.starts_with("<?xml");
    const bool hasDocumentType = header.find("<!doctype") != std::string::npos;
    const bool hasEncoding = header.find("encoding=") != std::string::npos;
    if (!hasDeclaration) return std::string(XmlGb2312Declaration) + (hasDocumentType ? "" : XmlStddDocumentType) + text;

    // A declaration whose end lies beyond the examined bytes gets nothing.
    // The insertions go where the declaration ends in the text itself: the
    // examined header has lost its leading blanks and line breaks, so its
    // positions would cut into the declaration.
    if (header.find("?>") == std::string::npos) return text;
    const size_t end = text.find("?>");
    if (end == std::string::npos) return text;
    std::string result = text;
    if (!hasDocumentType) result.insert(end + 2, XmlStddDocumentType);
    if (!hasEncoding) result.insert(end, " encoding=\"GB2312\"");
    return result;
}

pugi::xml_document LoadXmlTextNormalized(const std::string& text) { return LoadXmlText(NormalizeXmlHeader(text)); }

pugi::xml_node FindOrAddChild(pugi::xml_node node, const std::string& xpath, bool create) {
    if (!node) return {};
    try {
        if (pugi::xml_node found = node.select_node(xpath.c_str()).node()) return found;
    } catch (const pugi::xpath_exception&) {
        return {};  // an XPath that does not parse selects nothing
    }
    if (!create || !IsPlainElementName(xpath)) return {};
    return node.append_child(xpath.c_str());
}

std::string GetXmlAttribute(pugi::xml_node element, const std::string& name) {
    return element.attribute(name.c_str()).value();
}

void SetXmlAttribute(pugi::xml_node element, const std::string& name, const std::string& value) {
    if (element.type() != pugi::node_element) return;
    pugi::xml_attribute attribute = element.attribute(name.c_str());
    if (!attribute) attribute = element.append_attribute(name.c_str());
    attribute.set_value(value.c_str());
}

std::string XmlNodeText(pugi::xml_node node) {
    TStringWriter writer;
    node.print(writer, "", pugi::format_raw, pugi::encoding_utf8);
    return writer.text;
}

std::string EscapeXmlText(const std::string& text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '"': escaped += "&quot;"; break;
            case '\'': escaped += "&apos;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

}  // namespace kw
