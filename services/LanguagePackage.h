// Reading language package documents.
//
// On disk a package is an XML file in the code page of its language: the
// CHS packages in code page 936 (declared encoding="GB2312"), the CHT
// packages in 950 (encoding="Big5"), the ENG packages in 437
// (encoding="IBM437"). Packages declared (or defaulting) to UTF-8, and
// those with a byte-order mark, are read too. Whatever the file's code
// page, the document holds UTF-8; attribute texts are turned into the code
// page their user needs with PackageValue.
#pragma once

#include <pugixml.hpp>

#include <string>
#include <unordered_map>

namespace kw {

// Loads the package file into doc. "" when the document was read, else
// the reason the file could not be read or parsed.
std::string LoadPackageFile(pugi::xml_document& doc, const std::string& fileName);
// The same for a package held as text (the encoding as declared, UTF-8
// when undeclared).
std::string LoadPackageText(pugi::xml_document& doc, const std::string& text);

// The code page a package declares in its XML declaration: 936, 950, 437,
// 65001 for UTF-8 or no declaration, 0 for a byte-order mark or an
// encoding the XML parser decodes itself.
int DeclaredPackageCodePage(const std::string& bytes);

// A text of the document (UTF-8) as bytes of the code page.
std::string PackageValue(const char* utf8, int codePage);

// The elements of a package by name, the first in document order for each
// name (the element a search for "//name" finds), indexed in one pass over
// the document instead of a search of the whole document for every name.
class TPackageElements {
public:
    TPackageElements() = default;
    explicit TPackageElements(const pugi::xml_document& doc);
    pugi::xml_node Find(const std::string& name) const;

private:
    std::unordered_map<std::string, pugi::xml_node> first_;
};

}  // namespace kw
