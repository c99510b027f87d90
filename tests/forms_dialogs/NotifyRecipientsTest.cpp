// The recipients XML written from the dialog's rows and read back into them.
#include "forms/dialogs/NotifyRecipients.h"

#include <gtest/gtest.h>

namespace kw {
namespace {

const std::string Prolog = "<?xml version=\"1.0\" encoding=\"GB2312\"?>";
// Lines that a Type attribute is matched against by their start, so 5 reads back as 5.Portal.
const std::vector<std::string> TypeLines = {"1.System", "5.Portal"};

// The fields are code, name, mobile, mail, type, message, short message and email; the defaults
// let a test give only the leading ones.
TRecipientRow Row(std::string code, std::string name = "", std::string mobile = "", std::string mail = "",
                  std::string type = "", std::string message = "", std::string shortMessage = "",
                  std::string email = "") {
    return {code, name, mobile, mail, type, message, shortMessage, email};
}

TEST(NotifyRecipients, RowsWithACodeAreNumberedOverTheRowsWritten) {
    const std::vector<TRecipientRow> rows = {Row("DS", "Ding", "139", "ds@kw", "5.Portal", "Y", "N", "Y"), Row(""),
                                             Row("LM", "", "", "", "", "", "", "")};
    const std::string xml = RecipientsXml(rows);
    // The row without a code is left out, so LM is numbered R2. Type keeps the text before the
    // dot, empty mobile and mail are dropped while Name is always written, and Msg holds the three
    // channel flags with an empty flag written as N.
    EXPECT_EQ(xml, Prolog +
                       "<Root><R1 ID=\"DS\" Name=\"Ding\" Mob=\"139\" Mail=\"ds@kw\" Type=\"5\" Msg=\"YNY\"/>"
                       "<R2 ID=\"LM\" Name=\"\" Msg=\"NNN\"/></Root>");

    const std::vector<TRecipientRow> back = ParseRecipients(xml, TypeLines);
    ASSERT_EQ(back.size(), 2u);
    // Reading turns each N back into an empty cell and keeps Y, so the short message comes back
    // empty.
    EXPECT_EQ(back[0], Row("DS", "Ding", "139", "ds@kw", "5.Portal", "Y", "", "Y"));
    EXPECT_EQ(back[1], Row("LM"));
}

TEST(NotifyRecipients, NoRowWithACodeGivesN) {
    EXPECT_EQ(RecipientsXml({Row(""), Row("", "name only")}), "N");
    EXPECT_EQ(RecipientsXml({}), "N");
}

TEST(NotifyRecipients, ValuesThatNeedEscapingComeBackAsTheyWere) {
    const std::vector<TRecipientRow> rows = {Row("A&B", "<\"x\">", "", "", "1.System", "Y")};
    const std::string xml = RecipientsXml(rows);
    EXPECT_NE(xml.find("ID=\"A&amp;B\""), std::string::npos) << xml;
    EXPECT_EQ(ParseRecipients(xml, TypeLines), rows);
}

TEST(NotifyRecipients, TextsThatAreNoRecipientsGiveOneEmptyRow) {
    // N, an empty text, an unclosed tag, a duplicated attribute and a root without children.
    for (const char* text : {"N", "", "<Root", "<Root><R1 ID=\"a\" ID=\"b\"/></Root>", "<Root/>"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ParseRecipients(text, TypeLines), std::vector<TRecipientRow>{Row("")});
    }
}

TEST(NotifyRecipients, ReadingKeepsRowPlacesTypesAndChannelsByTheirRules) {
    // Three children, but R2 missing: its row stays empty; a type that no
    // line starts with leaves the cell empty; a short Msg sets what it has.
    const std::string text = Prolog + "<Root><R1 ID=\"A\" Type=\"5\"/><X/><R3 ID=\"C\" Type=\"9\" Msg=\"NY\"/></Root>";
    const std::vector<TRecipientRow> rows = ParseRecipients(text, {"1.System"});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], Row("A"));
    EXPECT_EQ(rows[1], Row(""));
    EXPECT_EQ(rows[2], Row("C", "", "", "", "", "", "Y"));
    // Writing skips the empty middle row, renumbers C as R2 and pads Msg to three flags.
    EXPECT_EQ(RecipientsXml(rows), Prolog +
                                       "<Root><R1 ID=\"A\" Name=\"\" Msg=\"NNN\"/>"
                                       "<R2 ID=\"C\" Name=\"\" Msg=\"NYN\"/></Root>");
}

}  // namespace
}  // namespace kw
