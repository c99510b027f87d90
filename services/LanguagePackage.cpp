/*
 * Loads language package XML into a pugixml document as UTF-8 and converts its texts back out.
 * LoadPackageFile reads the raw bytes and passes them to LoadPackageText, which asks
 * DeclaredPackageCodePage how to decode them. With a byte-order mark or an unrecognised encoding,
 * pugixml detects the encoding itself; UTF-8 loads directly; the other code pages are converted to
 * UTF-8 first. TPackageElements then indexes the loaded document by element name for Find.
 */
#include "services/LanguagePackage.h"

#include <fstream>
#include <iterator>
#include <regex>

#include "platform/core/CodePage.h"
#include "platform/os/FilePaths.h"
#include "platform/core/SysUtils.h"

namespace kw {

namespace {

bool StartsWith(const std::string& bytes, std::string_view prefix) {
    return bytes.compare(0, prefix.size(), prefix) == 0;
}

bool HasByteOrderMark(const std::string& bytes) {
    return StartsWith(bytes, "\xEF\xBB\xBF") || StartsWith(bytes, "\xFF\xFE") || StartsWith(bytes, "\xFE\xFF");
}

// Names are compared after trimming and lowering, so " Big5 " matches; an unknown name gives 0,
// which sends LoadPackageText to pugixml's own detection.
int CodePageOfEncodingName(const std::string& name) {
    const std::string n = LowerCase(Trim(name));
    if (n == "gb2312" || n == "gbk" || n == "cp936" || n == "windows-936" || n == "gb18030") return CP_GBK;
    if (n == "big5" || n == "cp950" || n == "windows-950" || n == "big5-hkscs") return CP_BIG5;
    if (n == "ibm437" || n == "cp437" || n == "us-ascii" || n == "ascii") return CP_US;
    if (n == "utf-8" || n == "utf8") return CP_UTF8;
    return 0;
}

// A successful parse result converts to true and gives "", matching the "" that the load functions
// return on success.
std::string ParseReason(const pugi::xml_parse_result& result) {
    return result ? std::string() : std::string(result.description());
}

}  // namespace

int DeclaredPackageCodePage(const std::string& bytes) {
    if (HasByteOrderMark(bytes)) return 0;
    if (!StartsWith(bytes, "<?xml")) return CP_UTF8;
    // Without "?>", find gives npos, and substr then takes the whole text as the declaration.
    const size_t end = bytes.find("?>");
    const std::string declaration = bytes.substr(0, end);
    static const std::regex encoding(R"(encoding\s*=\s*["']([^"']*)["'])");
    std::smatch match;
    // A declaration without an encoding attribute is read as UTF-8.
    if (!std::regex_search(declaration, match, encoding)) return CP_UTF8;
    return CodePageOfEncodingName(match[1].str());
}

std::string LoadPackageText(pugi::xml_document& doc, const std::string& text) {
    const int codePage = DeclaredPackageCodePage(text);
    if (codePage == 0)
        return ParseReason(doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto));
    if (codePage == CP_UTF8)
        return ParseReason(doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8));
    // Texts in code pages 936, 950 and 437 become UTF-8 before parsing, so the document holds
    // UTF-8 whatever the file's code page.
    const std::string utf8 = CodePageToUtf8(text, codePage);
    return ParseReason(doc.load_buffer(utf8.data(), utf8.size(), pugi::parse_default, pugi::encoding_utf8));
}

std::string LoadPackageFile(pugi::xml_document& doc, const std::string& fileName) {
    // Resetting first means a file that cannot be opened leaves an empty document, not the
    // previous package.
    doc.reset();
    std::ifstream in(NormalisePath(fileName), std::ios::binary);
    // An empty name and a file that cannot be opened give the same message.
    if (fileName.empty() || !in) return "Cannot read the file " + fileName;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return "Cannot read the file " + fileName;
    return LoadPackageText(doc, bytes);
}

std::string PackageValue(const char* utf8, int codePage) {
    if (codePage == CP_UTF8) return utf8;
    return Utf8ToCodePage(utf8, codePage);
}

TPackageElements::TPackageElements(const pugi::xml_document& doc) {
    // Depth first in document order, so the first element of a name wins.
    std::vector<pugi::xml_node> pending{doc.first_child()};
    while (!pending.empty()) {
        pugi::xml_node node = pending.back();
        pending.pop_back();
        if (!node) continue;
        // The sibling is pushed before the child, so the child's subtree is popped and finished
        // first, which keeps document order; the null nodes that end each sibling chain are
        // dropped by the check above.
        pending.push_back(node.next_sibling());
        // Text, comment and other non-element nodes are not indexed, and their children are not
        // visited.
        if (node.type() != pugi::node_element) continue;
        first_.emplace(node.name(), node);
        pending.push_back(node.first_child());
    }
}

// A name that is not present gives a null node, which tests false.
pugi::xml_node TPackageElements::Find(const std::string& name) const {
    const auto it = first_.find(name);
    return it == first_.end() ? pugi::xml_node() : it->second;
}

}  // namespace kw
