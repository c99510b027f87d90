/*
 * Checks the by-name property service on a form that owns an edit, a combo box, a label and a
 * panel, which the fixture builds again for each test. SetPropertyPath walks dotted paths and
 * converts texts, numbers and booleans into enumerations, sets and integers that have identifiers.
 * TrySetPropertyPath reports a failure as false instead of throwing. The single-property getters
 * and setters give empty, zero or null results for a missing property or object, and an event
 * value read from one control can be stored into another.
 */
#include <gtest/gtest.h>

#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "services/PropAccess.h"
#include "tests/classlib/HeadlessFixture.h"

namespace kw {
namespace {

class PropAccessTest : public testing::HeadlessTest {
protected:
    // Declared before the controls so it is constructed first; each control below is created with
    // the form as its owner.
    TForm form{nullptr};
    TEdit* edit = new TEdit(&form);
    TComboBox* combo = new TComboBox(&form);
    TLabel* label = new TLabel(&form);
    TPanel* panel = new TPanel(&form);
};

TEST_F(PropAccessTest, SetPropertyPathThroughAnObjectProperty) {
    // Property names match without regard to case, as "font.name" shows. A set is written as
    // bracketed member names, so "[fsBold]" sets only bit fsBold.
    SetPropertyPath(edit, "Font.Charset", 134);
    EXPECT_EQ(edit->Font()->Charset(), 134);
    SetPropertyPath(edit, "font.name", "Tahoma");
    EXPECT_EQ(edit->Font()->Name(), "Tahoma");
    SetPropertyPath(edit, "Font.Style", "[fsBold]");
    EXPECT_EQ(edit->Font()->Style(), 1u << fsBold);
}

// True comes back when the path reaches its last object but the final name is absent (the font
// stays unchanged) and when the instance is null. False comes back when a middle segment is
// missing or is not an object, or when the value cannot be converted. The throwing form raises
// EPropertyError for an unknown enumeration name.
TEST_F(PropAccessTest, TrySetPropertyPathReportsOnlyErrorsOnTheWay) {
    TFont before;
    before.Assign(edit->Font());
    EXPECT_TRUE(TrySetPropertyPath(edit, "Font.NoSuchThing", 1));
    EXPECT_TRUE(edit->Font()->SameAs(before));
    EXPECT_FALSE(TrySetPropertyPath(edit, "Text.Length", 1));  // Text is not an object property
    EXPECT_FALSE(TrySetPropertyPath(edit, "Missing.Charset", 1));
    EXPECT_FALSE(TrySetPropertyPath(edit, "Width", "wide"));  // no number
    EXPECT_THROW(SetPropertyPath(edit, "Align", "alSideways"), EPropertyError);
    EXPECT_TRUE(TrySetPropertyPath(nullptr, "Width", 1));
}

// Colour accepts an identifier, a number or the number's text, with surrounding spaces trimmed;
// the numeric text "65280" is expected to equal clLime.
TEST_F(PropAccessTest, IntegerTypesWithIdentifiersTakeNamesOrNumbers) {
    struct {
        Variant Value;
        TColor Expected;
    } cases[] = {{"clRed", clRed}, {"255", 255}, {255, 255}, {" clBtnFace ", clBtnFace}, {"65280", clLime}};
    for (auto& c : cases) {
        SetPropertyPath(edit, "Color", c.Value);
        EXPECT_EQ(edit->Color(), c.Expected) << VarToStr(c.Value);
    }
    SetPropertyPath(edit, "Cursor", "crHourGlass");
    EXPECT_EQ(edit->Cursor(), crHourGlass);
}

// A plain integer is stored as the ordinal itself, so 1 gives taRightJustify. A set text may carry
// outer spaces and several members, which are OR-ed together as bits.
TEST_F(PropAccessTest, EnumerationTextsAreTrimmedAndIntegersStoredAsThey_are) {
    SetPropertyPath(label, "Alignment", "  taCenter  ");
    EXPECT_EQ(label->Alignment(), taCenter);
    SetPropertyPath(label, "Alignment", 1);
    EXPECT_EQ(label->Alignment(), taRightJustify);
    SetPropertyPath(edit, "Visible", "False");
    EXPECT_FALSE(edit->Visible());
    SetPropertyPath(edit, "Visible", true);
    EXPECT_TRUE(edit->Visible());
    SetPropertyPath(&form, "BorderIcons", " [biSystemMenu, biHelp] ");
    EXPECT_EQ(form.BorderIcons(), (1u << biSystemMenu) | (1u << biHelp));
}

// Setters on a missing property must do nothing and raise nothing, so the edit's text is still
// empty after the attempts below.
TEST_F(PropAccessTest, MissingPropertiesGiveNeutralResults) {
    EXPECT_EQ(GetTextProperty(edit, "Caption"), "");  // an edit has no caption
    EXPECT_EQ(GetTextProperty(nullptr, "Text"), "");
    EXPECT_EQ(GetTextProperty(edit, ""), "");
    EXPECT_FALSE(HasProperty(nullptr, "Text"));
    EXPECT_FALSE(HasProperty(edit, ""));
    EXPECT_EQ(GetOrdinalProperty(edit, "ItemIndex"), 0);
    EXPECT_EQ(GetObjectProperty(edit, "Text"), nullptr);  // not class-typed
    EXPECT_EQ(GetObjectProperty(edit, "Nothing"), nullptr);
    EXPECT_FALSE(GetEventProperty(*edit, "OnNothing").Assigned());
    SetTextProperty(edit, "Caption", "x");
    SetOrdinalProperty(edit, "Checked", 1);
    SetEventProperty(*edit, "OnNothing", TMethod{});
    EXPECT_EQ(edit->Text(), "");
}

TEST_F(PropAccessTest, ReadsAndWritesByName) {
    SetTextProperty(label, "Caption", "Name");
    EXPECT_EQ(GetTextProperty(label, "caption"), "Name");
    combo->Items()->SetText("a\nb\nc");
    // ItemIndex counts from zero: index 2 of the three lines a, b, c selects c.
    SetOrdinalProperty(combo, "ItemIndex", 2);
    EXPECT_EQ(combo->Text(), "c");
    EXPECT_EQ(GetOrdinalProperty(combo, "Style"), csDropDown);
    EXPECT_EQ(GetObjectProperty(combo, "Items"), combo->Items());
    EXPECT_EQ(GetObjectProperty(edit, "Font"), edit->Font());
    EXPECT_TRUE(HasPropertyOfType(combo, "Style", "TComboBoxStyle"));
    // Type names also match without regard to case.
    EXPECT_TRUE(HasPropertyOfType(combo, "style", "tcomboboxstyle"));
    EXPECT_FALSE(HasPropertyOfType(combo, "Style", "TListBoxStyle"));
    EXPECT_TRUE(HasPropertyOfType(edit, "Font", "TFont"));
    EXPECT_TRUE(HasPropertyOfType(combo, "Items", "TStrings"));
}

// The method value read from the panel is copied onto the edit. Clicking the edit then runs the
// panel's handler, so the count reaches 1 even though the panel's own event was cleared.
TEST_F(PropAccessTest, EventsAreReadKeptAndPutBack) {
    int clicks = 0;
    panel->OnClick = [&](TObject*) { ++clicks; };
    TMethod kept = GetEventProperty(*panel, "OnClick");
    SetEventProperty(*panel, "OnClick", TMethod{});
    EXPECT_FALSE(panel->OnClick.Assigned());
    SetEventProperty(*edit, "OnClick", kept);
    EXPECT_EQ(GetEventProperty(*edit, "OnClick"), kept);
    edit->Click();
    EXPECT_EQ(clicks, 1);
}

// With the left-button flag the panel gets OnMouseDown before OnClick. The label is clicked with
// zero parameters and still receives its OnClick.
TEST_F(PropAccessTest, SimulateClickSendsButtonDownThenUp) {
    std::vector<std::string> log;
    panel->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int x, int y) { log.push_back("down"); };
    panel->OnClick = [&](TObject*) { log.push_back("click"); };
    SimulateClick(*panel, MK_LBUTTON, MakeMouseLParam(1, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"down", "click"}));
    int labelClicks = 0;
    label->OnClick = [&](TObject*) { ++labelClicks; };
    SimulateClick(*label, 0, 0);
    EXPECT_EQ(labelClicks, 1);
}

}  // namespace
}  // namespace kw
