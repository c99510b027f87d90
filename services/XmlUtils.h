// XmlUtils: the few XML operations the notification dialog needs on top of
// pugixml (documents from texts, the normalised header every incoming or
// stored XML text gets, child lookup by XPath, attributes), and escaping of
// values placed into XML built as text.
//
// Texts are byte strings in a code page. Documents are read and written as
// bytes: no encoding conversion happens, so a GB2312 text keeps its bytes
// whatever its declaration names.
#pragma once

#include <pugixml.hpp>

#include <string>

namespace kw {

// The declaration and document type that NormalizeXmlHeader puts in front of
// a text without a declaration.
inline constexpr const char* XmlGb2312Declaration = "<?xml version=\"1.0\" encoding=\"GB2312\"?>";
inline constexpr const char* XmlStddDocumentType = "<!DOCTYPE SC[<!ENTITY stdd \"&amp;stdd;\">]>";

// An empty document. Parsing never validates against a document type.
pugi::xml_document NewXmlDocument();

// A new document parsed from the text; a text that is not well-formed XML
// (also one with an attribute named twice or with two document elements)
// gives an empty document.
pugi::xml_document LoadXmlText(const std::string& text);

// The text with an XML declaration naming an encoding, and a document type,
// ensured at its start. The first 100 bytes decide, lower-cased, without
// CR LF pairs and trimmed: a text starting "<?xml" gets the document type
// after its "?>" when it has none, and ` encoding="GB2312"` before "?>" when
// it names no encoding; any other text gets XmlGb2312Declaration plus, unless
// it has a document type, XmlStddDocumentType in front.
std::string NormalizeXmlHeader(const std::string& text);

// LoadXmlText(NormalizeXmlHeader(text)).
pugi::xml_document LoadXmlTextNormalized(const std::string& text);

// The first node the XPath selects under node. When none is selected and
// create is set, a new element named xpath is appended as node's last child
// (only when xpath is a plain element name). Otherwise, and for an XPath
// that does not parse, an empty node.
pugi::xml_node FindOrAddChild(pugi::xml_node node, const std::string& xpath, bool create);

// The attribute's text, or "" when the element or the attribute is absent.
std::string GetXmlAttribute(pugi::xml_node element, const std::string& name);
// Sets the attribute, adding it after the others when absent. Nothing for an
// empty node.
void SetXmlAttribute(pugi::xml_node element, const std::string& name, const std::string& value);

// The node serialised without added layout: an element as
// `<R1 ID="A" Msg="YNN"/>`, a document as its children one after another.
std::string XmlNodeText(pugi::xml_node node);

// The text made safe inside a double- or single-quoted attribute or element
// text: "&", "<", '"' and "'" become entity references; every other byte
// stays.
std::string EscapeXmlText(const std::string& text);

}  // namespace kw
