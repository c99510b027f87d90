// The elements of a language package found by name: the first of a name in
// document order, nested or not, as a search of the whole document finds it.
#include <gtest/gtest.h>

#include "services/LanguagePackage.h"

namespace kw {
namespace {

TEST(PackageElements, TheFirstElementOfANameInDocumentOrderIsFound) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(R"(<frmTest Caption="form">
        <pnlMain Caption="panel"><btnOk Caption="nested"/></pnlMain>
        <btnOk Caption="later"/>
        <lblName Caption="label"/>
      </frmTest>)"));
    const TPackageElements elements(doc);
    struct Case {
        const char* Name;
        const char* Caption;  // empty: not found
    };
    const Case cases[] = {{"btnOk", "nested"}, {"lblName", "label"}, {"frmTest", "form"}, {"nosuch", ""},
                          {"", ""},         {"bad name/", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_STREQ(elements.Find(c.Name).attribute("Caption").value(), c.Caption);
    }
}

}  // namespace
}  // namespace kw
