/*
 * Tests the XML helpers. NormalizeXmlHeader adds a missing GB2312 declaration and a missing
 * document type at the end of any declaration present. LoadXmlText turns malformed text into an
 * empty document with no partial tree. FindOrAddChild appends only plain names. GetXmlAttribute
 * and SetXmlAttribute read and write unescaped values. EscapeXmlText replaces &, < and both
 * quotes.
 */
#include "services/XmlUtils.h"

#include <gtest/gtest.h>

#include "platform/core/CodePage.h"
#include "tests/TestNames.h"

namespace kw {
namespace {

// The declaration NormalizeXmlHeader adds when the text has none.
const std::string Declaration = "<?xml version=\"1.0\" encoding=\"GB2312\"?>";
// The document type that NormalizeXmlHeader inserts, given character for character; a text already
// holding both parts is left unchanged.
const std::string DocumentType = "<!DOCTYPE SC[<!ENTITY stdd \"&amp;stdd;\">]>";

struct HeaderCase {
    const char* label;
    std::string text;
    std::string normalised;
};

class XmlUtilsHeader : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(XmlUtilsHeader, NormalisesTheHeader) { EXPECT_EQ(NormalizeXmlHeader(GetParam().text), GetParam().normalised); }

INSTANTIATE_TEST_SUITE_P(
    Cases, XmlUtilsHeader,
    ::testing::Values(HeaderCase{"complete header unchanged", Declaration + DocumentType + "<Root/>",
                                 Declaration + DocumentType + "<Root/>"},
                      HeaderCase{"empty root gets both parts", "<Root/>", Declaration + DocumentType + "<Root/>"},
                      HeaderCase{"declaration without encoding gets GB2312 before its end",
                                 "<?xml version=\"1.0\"?>" + DocumentType + "<Root/>",
                                 "<?xml version=\"1.0\" encoding=\"GB2312\"?>" + DocumentType + "<Root/>"},
                      HeaderCase{"declaration without document type gets it after its end",
                                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Root/>",
                                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + DocumentType + "<Root/>"},
                      HeaderCase{"bare declaration gets both", "<?xml version=\"1.0\"?><Root/>",
                                 "<?xml version=\"1.0\" encoding=\"GB2312\"?>" + DocumentType + "<Root/>"},
                      HeaderCase{"document type without declaration gets the declaration only",
                                 DocumentType + "<Root/>", Declaration + DocumentType + "<Root/>"},
                      HeaderCase{"upper-case declaration is recognised",
                                 "<?XML VERSION=\"1.0\" ENCODING=\"GB2312\"?><Root/>",
                                 "<?XML VERSION=\"1.0\" ENCODING=\"GB2312\"?>" + DocumentType + "<Root/>"},
                      HeaderCase{"not XML at all gets both", "N", Declaration + DocumentType + "N"},
                      HeaderCase{"empty text gets both", "", Declaration + DocumentType},
                      // The insertions go where the declaration ends in the text, also
                      // after a leading line break.
                      HeaderCase{"leading line break keeps the declaration whole",
                                 "\r\n<?xml version=\"1.0\"?><Root/>",
                                 "\r\n<?xml version=\"1.0\" encoding=\"GB2312\"?>" + DocumentType + "<Root/>"}),
    [](const auto& info) { return testing::TestNameOf(info.param.label); });

TEST(XmlUtilsLoad, NormalisedTextLoadsWithItsGbBytesIntact) {
    const std::string name = Utf8ToCodePage("张伟", CP_GBK);
    // After normalising, the declaration says GB2312, so the GBK name bytes load and read back
    // unchanged.
    pugi::xml_document document = LoadXmlTextNormalized("<Root><R1 ID=\"ZW\" Name=\"" + name + "\"/></Root>");
    pugi::xml_node recipient = document.select_node("/Root/R1").node();
    ASSERT_TRUE(recipient);
    EXPECT_EQ(GetXmlAttribute(recipient, "Name"), name);
    EXPECT_EQ(GetXmlAttribute(recipient, "ID"), "ZW");
}

struct BadTextCase {
    const char* label;
    std::string text;
};

class XmlUtilsBadText : public ::testing::TestWithParam<BadTextCase> {};

TEST_P(XmlUtilsBadText, GivesAnEmptyDocument) {
    pugi::xml_document document = LoadXmlText(GetParam().text);
    // Both checks are needed: first_child also rules out a partial tree, such as the first Root of
    // "<Root/><Root/>", being kept after a failed parse.
    EXPECT_FALSE(document.document_element());
    EXPECT_FALSE(document.first_child());
}

INSTANTIATE_TEST_SUITE_P(Cases, XmlUtilsBadText,
                         ::testing::Values(BadTextCase{"the text N", "N"}, BadTextCase{"empty", ""},
                                           BadTextCase{"attribute named twice", "<Root><R1 ID=\"A\" ID=\"B\"/></Root>"},
                                           BadTextCase{"two document elements", "<Root/><Root/>"},
                                           BadTextCase{"unclosed element", "<Root><R1></Root>"},
                                           BadTextCase{"an HTML page",
                                                       "<html><body><p>Service Unavailable<br></p></body></html>"}),
                         [](const auto& info) { return testing::TestNameOf(info.param.label); });

TEST(XmlUtilsChild, CreateFlagAppendsOneElementThatTheNextCallFinds) {
    pugi::xml_document document = LoadXmlText("<Root><R1/></Root>");
    pugi::xml_node root = document.document_element();

    // With the flag set, a missing R2 is appended after R1 as the last child. A second call finds
    // that R2, so the text holds it once.
    pugi::xml_node added = FindOrAddChild(root, "R2", true);
    ASSERT_TRUE(added);
    EXPECT_EQ(root.last_child(), added);
    EXPECT_EQ(FindOrAddChild(root, "R2", true), added);
    EXPECT_EQ(XmlNodeText(root), "<Root><R1/><R2/></Root>");
}

TEST(XmlUtilsChild, WithoutTheFlagOrWithAnXPathNothingIsAdded) {
    pugi::xml_document document =
        LoadXmlText("<Record><Field name=\"Id\" value=\"DS\"/><Field name=\"Name\" value=\"Admin\"/></Record>");
    pugi::xml_node record = document.document_element();

    // A predicate name is only looked up: "Field[@name='Mail']" is not created even with the flag
    // set. The malformed "Field[" and a null parent give a null node, and the record text stays as
    // loaded.
    EXPECT_EQ(GetXmlAttribute(FindOrAddChild(record, "Field[@name='Name']", false), "value"), "Admin");
    EXPECT_FALSE(FindOrAddChild(record, "Missing", false));
    EXPECT_FALSE(FindOrAddChild(record, "Field[@name='Mail']", true));
    EXPECT_FALSE(FindOrAddChild(record, "Field[", true));
    EXPECT_FALSE(FindOrAddChild(pugi::xml_node(), "Field", true));
    EXPECT_EQ(XmlNodeText(record),
              "<Record><Field name=\"Id\" value=\"DS\"/><Field name=\"Name\" value=\"Admin\"/></Record>");
}

TEST(XmlUtilsAttribute, MissingIsEmptySetAddsAfterTheOthersOrReplaces) {
    pugi::xml_document document = LoadXmlText("<Root><R1 ID=\"A\"/></Root>");
    pugi::xml_node recipient = document.document_element().first_child();

    // A missing attribute, or any attribute of a null node, reads as "".
    EXPECT_EQ(GetXmlAttribute(recipient, "Mob"), "");
    EXPECT_EQ(GetXmlAttribute(pugi::xml_node(), "ID"), "");
    // New attributes go after existing ones in call order, an empty value still creates the
    // attribute, and setting ID replaces it in place. Escaping appears only in XmlNodeText, while
    // GetXmlAttribute returns the raw value.
    SetXmlAttribute(recipient, "Name", "");
    SetXmlAttribute(recipient, "Msg", "YNN");
    SetXmlAttribute(recipient, "ID", "B&<\"C");
    EXPECT_EQ(XmlNodeText(recipient), "<R1 ID=\"B&amp;&lt;&quot;C\" Name=\"\" Msg=\"YNN\"/>");
    EXPECT_EQ(GetXmlAttribute(recipient, "ID"), "B&<\"C");
}

TEST(XmlUtilsEscape, EscapesOnlyAmpersandLessThanAndQuotes) {
    const std::string gb = Utf8ToCodePage("李梅", CP_GBK);
    // > passes through while ' becomes &apos;, and the GBK bytes stay as they are. Empty text
    // gives empty text.
    EXPECT_EQ(EscapeXmlText("A&B<C\"D'E>F " + gb), "A&amp;B&lt;C&quot;D&apos;E>F " + gb);
    EXPECT_EQ(EscapeXmlText(""), "");
}

}  // namespace
}  // namespace kw
