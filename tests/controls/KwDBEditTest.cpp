// The labelled data-aware edits: label and button places, the button's
// click, the binding to a field, and their form texts.
#include <gtest/gtest.h>

#include "controls/DBLabel.h"
#include "controls/KwcEdit.h"
#include "platform/core/Automation.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/FormStream.h"
#include "platform/ui/InputSim.h"
#include "platform/data/SocketConn.h"
#include "tests/classlib/RecordsServer.h"
#include "tests/controls/ControlsFixture.h"
#include "tests/controls/LookupProbeForm.h"

namespace kw {
namespace {

// ---------------------------------------------------------------- label

template <class Edit>
class LabelledEdits : public testing::FormTest {};
using LabelledEditKinds = ::testing::Types<TKwEdit, TKwDBEdit, TKwBtnDBEdit>;
// Each test below runs once for every type in LabelledEditKinds, so the plain, the data-aware and
// the button edit must all place and carry their labels the same way.
TYPED_TEST_SUITE(LabelledEdits, LabelledEditKinds);

// Worked places with spacing 4: left is 50 - 30 - 4 = 16 at top 10 + (21 - 13) / 2 = 14; right is
// 50 + 100 + 4 = 154; above is 10 - 13 - 4 = -7; below with spacing 2 is 10 + 21 + 2 = 33. A
// spacing of -3 is refused and 4 is kept, so the last case lands where the first does.
TYPED_TEST(LabelledEdits, LabelTakesItsPlaceByPositionAndIgnoresANegativeSpacing) {
    struct Case {
        TLabelPosition position;
        int spacing;
        TPoint expected;
    };
    // Edit at (50, 10), 100 x 21; label 30 x 13.
    for (Case c : {Case{lpLeft, 4, {16, 14}}, Case{lpRight, 4, {154, 14}}, Case{lpAbove, 4, {50, -7}},
                   Case{lpBelow, 2, {50, 33}}, Case{lpLeft, -3, {16, 14}}}) {
        auto* edit = this->template Make<TypeParam>("edValue");
        edit->SetBounds(50, 10, 100, 21);
        TLabel* label = edit->EditLabel();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->Name(), "EditLabel");
        EXPECT_EQ(label->FocusControl(), edit);
        // AutoSize is turned off so the 30 x 13 size set next stays; every expected place is
        // computed from it.
        label->SetAutoSize(false);
        label->SetBounds(0, 0, 30, 13);
        edit->SetLabelSpacing(c.spacing);
        edit->SetLabelPosition(c.position);
        EXPECT_EQ(edit->LabelSpacing(), c.spacing < 0 ? 4 : c.spacing);
        EXPECT_EQ(label->Left(), c.expected.X) << c.position << " spacing " << c.spacing;
        EXPECT_EQ(label->Top(), c.expected.Y) << c.position << " spacing " << c.spacing;
        edit->SetBounds(60, 30, 100, 25);  // placed again with the edit
        // Moving and resizing the edit must place the label again by the same rule, taken here
        // from EditLabelPlace with the new bounds, the label size, the position and the kept
        // spacing.
        const TPoint again = EditLabelPlace(edit->BoundsRect(), {30, 13}, c.position, edit->LabelSpacing());
        EXPECT_EQ(label->Left(), again.X);
        EXPECT_EQ(label->Top(), again.Y);
        edit->Free();
    }
}

// Parent, enabling and visibility set on the edit pass to its label. Once the label is freed the
// edit holds no label, a bounds change has nothing to place and LabelCaption reads empty.
TYPED_TEST(LabelledEdits, LabelFollowsTheEdit) {
    auto* box = this->template Make<TGroupBox>("gbValue");
    auto* edit = this->template Make<TypeParam>("edValue");
    TLabel* label = edit->EditLabel();
    edit->SetParent(box);
    EXPECT_EQ(label->Parent(), box);
    edit->SetEnabled(false);
    EXPECT_FALSE(label->Enabled());
    edit->SetVisible(false);
    EXPECT_FALSE(label->Visible());
    label->Free();
    EXPECT_EQ(edit->EditLabel(), nullptr);
    edit->SetBounds(10, 10, 80, 21);
    EXPECT_EQ(edit->LabelCaption(), "");
}

// ---------------------------------------------------------------- button

class BtnDBEdit : public testing::LookupFormTest {
protected:
    TKwBtnDBEdit* MakeEdit(const char* name = "edItem", TWinControl* parent = nullptr) {
        return Make<TKwBtnDBEdit>(name, parent);
    }
};

// The button is owned by the edit but sits on the edit's parent, right of the edit after a spacing
// of 2, as a square whose side is the edit's height.
TEST_F(BtnDBEdit, ANewButtonIsAFlatDefaultLookupSquareRightOfTheEdit) {
    auto* edit = MakeEdit();
    TGSpeedButton* button = edit->Button();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Name(), "F2Button");
    EXPECT_EQ(button->Owner(), edit);
    EXPECT_TRUE(button->Flat());
    EXPECT_EQ(edit->GlyphIndex(), 8);
    EXPECT_EQ(button->GlyphIndex(), 8);
    EXPECT_EQ(edit->ButtonSpacing(), 2);
    EXPECT_EQ(edit->ButtonHint(), "");
    EXPECT_EQ(button->Parent(), form);
    EXPECT_EQ(button->BoundsRect(), Bounds(edit->Left() + edit->Width() + 2, edit->Top(), 21, 21));
}

TEST_F(BtnDBEdit, ButtonMovesWithTheEditsBoundsAndTheSpacing) {
    auto* edit = MakeEdit();
    TGSpeedButton* button = edit->Button();
    struct Case {
        TRect edit;
        int spacing;
        TRect button;
    };
    // Button left is edit left + width + spacing and its side is the edit height: 50 + 100 + 2 =
    // 152 and 50 + 100 + 6 = 156 at 21; 8 + 80 + 6 = 94 and 8 + 80 + 0 = 88 at 25.
    for (Case c : {Case{Bounds(50, 10, 100, 21), 2, Bounds(152, 10, 21, 21)},
                   Case{Bounds(50, 10, 100, 21), 6, Bounds(156, 10, 21, 21)},
                   Case{Bounds(8, 40, 80, 25), 6, Bounds(94, 40, 25, 25)},
                   Case{Bounds(8, 40, 80, 25), 0, Bounds(88, 40, 25, 25)}}) {
        edit->SetBoundsRect(c.edit);
        edit->SetButtonSpacing(c.spacing);
        EXPECT_EQ(button->BoundsRect(), c.button) << c.edit.Left << "," << c.edit.Top << " spacing " << c.spacing;
    }
    // The last case left width 80 and spacing 0, so moving the edit to 100 puts the button at 180;
    // a height of 30 makes the square 30 x 30.
    edit->SetLeft(100);  // any single change of the bounds
    EXPECT_EQ(button->Left(), 100 + 80 + 0);
    edit->SetHeight(30);
    EXPECT_EQ(button->Width(), 30);
    EXPECT_EQ(button->Height(), 30);
}

TEST_F(BtnDBEdit, ButtonFollowsTheEditAndTakesGlyphAndHint) {
    auto* box = new TGroupBox(form);
    box->SetParent(form);
    auto* edit = MakeEdit("edItem", box);
    TGSpeedButton* button = edit->Button();
    EXPECT_EQ(button->Parent(), box);
    edit->SetEnabled(false);
    EXPECT_FALSE(button->Enabled());
    edit->SetEnabled(true);
    EXPECT_TRUE(button->Enabled());
    edit->SetVisible(false);
    EXPECT_FALSE(button->Visible());
    edit->SetGlyphIndex(68);
    EXPECT_EQ(button->GlyphIndex(), 68);
    edit->SetButtonHint("Items");
    EXPECT_EQ(button->Hint(), "Items");
    // Freeing the button makes Button() null; resizing and showing the edit then place nothing,
    // GlyphIndex reads 0 rather than 68, and the label is kept.
    button->Free();
    EXPECT_EQ(edit->Button(), nullptr);
    edit->SetBounds(10, 10, 80, 21);  // no button to place any more
    edit->SetVisible(true);
    EXPECT_EQ(edit->GlyphIndex(), 0);
    EXPECT_NE(edit->EditLabel(), nullptr);
}

// The click first moves the focus from the other edit to this one, then sends the form one lookup
// request carrying the edit, which the probe form records.
TEST_F(BtnDBEdit, AClickAsksTheFormForTheEditsLookupUnlessOnDialogIsSet) {
    auto* other = new TEdit(form);
    other->SetParent(form);
    auto* edit = MakeEdit();
    edit->SetBounds(50, 10, 100, 21);
    other->SetFocus();
    ASSERT_TRUE(ClickControl(*edit->Button()));
    EXPECT_TRUE(edit->Focused());
    ASSERT_EQ(form->Requests.size(), 1u);
    EXPECT_EQ(form->Requests[0], edit);

    std::vector<TObject*> dialogs;
    // With OnDialog assigned the handler gets the edit as sender, and the click neither sends a
    // request nor takes the focus from the other edit.
    edit->OnDialog = [&](TObject* sender) { dialogs.push_back(sender); };
    other->SetFocus();
    ASSERT_TRUE(ClickControl(*edit->Button()));
    EXPECT_EQ(dialogs, std::vector<TObject*>{edit});
    EXPECT_EQ(form->Requests.size(), 1u);
    EXPECT_TRUE(other->Focused());
}

// The panel is hidden after the edit is made, so the edit cannot take the focus; Click is called
// straight on the button, and neither focus nor a request follows.
TEST_F(BtnDBEdit, AnEditThatCannotTakeTheFocusGetsNoLookup) {
    auto* hidden = new TPanel(form);
    hidden->SetParent(form);
    auto* edit = MakeEdit("edInside", hidden);
    hidden->SetVisible(false);
    edit->Button()->Click();
    EXPECT_FALSE(edit->Focused());
    EXPECT_TRUE(form->Requests.empty());
}

// ---------------------------------------------------------------- data

const char* const ProviderClass = "KwControlsTest.KwDBEditProvider";

// A server whose provider "pvdItems" delivers two records.
AutoClassRegistrar registrar(ProviderClass, testing::RecordsServerFactory(ProviderClass, {"ITEM_NO", "ITEM_NAME"},
                                                                          {{"A-1", "bolt"}, {"A-2", "nut"}}));

// Gives each data test an open client dataset on the registered two-record provider and a data
// source on it, both made on the form and named so form texts can refer to them.
class KwDBEditData : public testing::FormTest {
protected:
    TSocketConnection connection{nullptr};
    TClientDataSet* dataSet = nullptr;
    TDataSource* source = nullptr;

    void SetUp() override {
        FormTest::SetUp();
        dataSet = testing::MakeItemsDataSet(form, connection, ProviderClass);
        dataSet->SetName("cdsItems");
        dataSet->Open();
        // The display label differs from the field name so the label tests can tell which one a
        // caption came from.
        dataSet->FieldByName("ITEM_NAME").SetDisplayLabel("Item name");
        source = new TDataSource(form);
        source->SetName("dsItems");
        source->SetDataSet(dataSet);
    }
};

// The edit shows the current record's field, and after Next the source's DataChanged brings in the
// second record. Typing while the dataset is browsing leaves the field unchanged; after Edit,
// selecting all and typing replaces the value that Post writes.
TEST_F(KwDBEditData, ShowsAndWritesTheBoundField) {
    auto* edit = Make<TKwBtnDBEdit>("edItem");
    edit->SetDataSource(source);
    edit->SetDataField("ITEM_NAME");
    EXPECT_EQ(edit->Text(), "bolt");
    dataSet->Next();
    source->DataChanged();
    EXPECT_EQ(edit->Text(), "nut");
    edit->SetFocus();
    TypeText("x");  // browsing: refused
    EXPECT_EQ(dataSet->FieldByName("ITEM_NAME").AsString(), "nut");
    dataSet->Edit();
    edit->SelectAll();
    TypeText("washer");
    dataSet->Post();
    EXPECT_EQ(dataSet->FieldByName("ITEM_NAME").AsString(), "washer");
    EXPECT_EQ(edit->LabelCaption(), "");  // at run time the label keeps its caption
}

// Only while designing does the bound field name the label: an unknown field leaves it empty,
// ITEM_NAME gives its display label to LabelCaption and the label, and ITEM_NO, with none set,
// gives its field name.
TEST_F(KwDBEditData, WhileDesigningTheFieldGivesTheLabelItsCaption) {
    auto* edit = Make<TKwDBEdit>("edItem");
    edit->SetDesigning(true);
    edit->SetDataSource(source);
    edit->SetDataField("NO_SUCH_FIELD");
    EXPECT_EQ(edit->LabelCaption(), "");
    edit->SetDataField("ITEM_NAME");
    EXPECT_EQ(edit->LabelCaption(), "Item name");
    EXPECT_EQ(edit->EditLabel()->Caption(), "Item name");
    edit->SetDataField("ITEM_NO");
    EXPECT_EQ(edit->LabelCaption(), "ITEM_NO");  // the display label is the name until set
}

TEST_F(KwDBEditData, ABoundLabelTakesTheDisplayLabelOfTheEditsField) {
    auto* edit = Make<TKwBtnDBEdit>("edItem");
    edit->SetDataSource(source);
    edit->SetDataField("ITEM_NAME");
    auto* label = Make<TDBLabel>("lblItem");
    // Pointing a TDBLabel at a bound edit is enough for it to take the display label of that
    // edit's field.
    label->SetFocusControl(edit);
    EXPECT_EQ(label->Caption(), "Item name");
}

// The text gives only class names; reading it creates both edits and the source, and dsText is
// resolved though it comes after the edits that refer to it.
TEST_F(KwDBEditData, FormTextsCreateThemByClassName) {
    ReadComponentText(*form, R"(object frmItems: TForm
  object edItem: TKwBtnDBEdit
    Left = 80
    Top = 20
    Width = 100
    Height = 21
    DataSource = dsText
    DataField = 'ITEM_NO'
    Caption = 'Item'
    LabelPosition = lpAbove
    ButtonSpacing = 5
    GlyphIndex = 68
    ButtonHint = 'Items'
  end
  object edName: TKwDBEdit
    Left = 80
    Top = 60
    DataSource = dsText
    DataField = 'ITEM_NAME'
    LabelSpacing = 7
  end
  object dsText: TDataSource
    DataSet = cdsItems
  end
end)");
    auto* item = form->Find<TKwBtnDBEdit>("edItem");
    auto* name = form->Find<TKwDBEdit>("edName");
    ASSERT_NE(item, nullptr);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(item->LabelCaption(), "Item");
    EXPECT_EQ(item->LabelPosition(), lpAbove);
    // Left 80 + width 100 + ButtonSpacing 5 = 185, top 20, and 21 x 21 from the edit's height.
    EXPECT_EQ(item->Button()->BoundsRect(), Bounds(185, 20, 21, 21));
    EXPECT_EQ(item->GlyphIndex(), 68);
    EXPECT_EQ(item->ButtonHint(), "Items");
    EXPECT_EQ(name->LabelSpacing(), 7);
    EXPECT_EQ(item->Text(), "A-1");  // the open dataset is shown once loaded
    EXPECT_EQ(name->Text(), "bolt");
}

}  // namespace
}  // namespace kw
