// Fuzz target: language packages as a stranger could put them in the
// language folder. Any bytes either load or give a reason, without a fault;
// what loads is indexed and its texts are turned into each code page.
#include "services/LanguagePackage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    kw::DeclaredPackageCodePage(text);
    pugi::xml_document doc;
    if (!kw::LoadPackageText(doc, text).empty()) return 0;
    const kw::TPackageElements elements(doc);
    for (pugi::xml_node node : doc.document_element().children())
        for (pugi::xml_attribute attribute : node.attributes())
            for (int codePage : {936, 950, 437}) kw::PackageValue(attribute.value(), codePage);
    return 0;
}
