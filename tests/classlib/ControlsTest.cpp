/*
 * Headless tests of the standard controls, each driving them through simulated clicks, keys and
 * property calls and checking the events and state that result. The fixture's form is created with
 * the fixture and freed in TearDown, and Make builds components owned by that form. Covered are
 * page controls, list views, speed and glyph buttons, radio groups, check boxes, spin edits, combo
 * boxes, tab sets, tree views, string grids, tool bars, splitters, menus, labels, form placement
 * and the rule that writing a font makes it a control's own.
 */
#include <gtest/gtest.h>

#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/FormStream.h"
#include "platform/ui/Grids.h"
#include "platform/ui/InputSim.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Spin.h"
#include "platform/ui/Tabs.h"
#include "tests/classlib/HeadlessFixture.h"

namespace kw {
namespace {

// Builds on HeadlessTest, whose ui member gives the last popup menu and the screen size.
class ControlsTest : public testing::HeadlessTest {
protected:
    // Every component made through Make is owned by this form, so freeing it in TearDown frees
    // them all.
    TForm* form = new TForm(nullptr);
    void TearDown() override {
        form->Free();
        HeadlessTest::TearDown();
    }
    // Creates a T owned by the form, names it only when name is not empty, and parents it to
    // parent or, by default, to the form.
    template <class T>
    T* Make(TWinControl* parent = nullptr, const char* name = "") {
        auto* c = new T(form);
        if (*name) c->SetName(name);
        c->SetParent(parent ? parent : form);
        return c;
    }
};

// User page changes go through OnChanging and OnChange, while SetActivePageIndex raises neither. A
// sheet whose tab is hidden is skipped and has no tab index.
TEST_F(ControlsTest, PageChangesByTheUserAskOnChangingAndSkipHiddenTabs) {
    auto* pages = Make<TPageControl>();
    std::vector<TTabSheet*> sheets;
    for (int i = 0; i < 3; ++i) {
        auto* sheet = new TTabSheet(form);
        sheet->SetPageControl(pages);
        sheets.push_back(sheet);
    }
    pages->SetActivePage(sheets[0]);
    EXPECT_TRUE(sheets[0]->Visible());
    EXPECT_FALSE(sheets[1]->Visible());
    bool allow = false;
    int changes = 0;
    // Each user change asks OnChanging first; with allow false, the first SelectNextPage leaves
    // the active page and the change count alone.
    pages->OnChanging = [&](TObject*, bool& a) { a = allow; };
    pages->OnChange = [&](TObject*) { ++changes; };
    pages->SelectNextPage(true);
    EXPECT_EQ(pages->ActivePage(), sheets[0]);
    EXPECT_EQ(changes, 0);
    allow = true;
    // Hiding sheet 1's tab makes the next step go from sheet 0 to sheet 2. Sheet 2 then has tab
    // index 1, because the visible tabs close up.
    sheets[1]->SetTabVisible(false);
    pages->SelectNextPage(true);
    EXPECT_EQ(pages->ActivePage(), sheets[2]);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(sheets[2]->TabIndex(), 1);
    EXPECT_EQ(sheets[1]->TabIndex(), -1);
    EXPECT_EQ(pages->PageForTab(1), sheets[2]);
    pages->SelectNextPage(true);  // wraps around
    EXPECT_EQ(pages->ActivePage(), sheets[0]);
    pages->SetActivePageIndex(1);  // a program's change raises nothing
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(pages->ActivePage(), sheets[1]);
    std::vector<int> drawn;
    // Each drawn tab is logged as tab * 10 + active. The expected 0 and 10 mean both visible tabs
    // were drawn and neither as active, since the active sheet 1 has no tab.
    pages->OnDrawTab = [&](TPageControl*, int tab, const TRect&, bool active) { drawn.push_back(tab * 10 + active); };
    pages->DrawTabs();
    EXPECT_EQ(drawn, (std::vector<int>{0, 10}));
}

// stText sorting ignores case, giving Apple, fig, pear. The custom sort by caption length then
// gives fig (3), pear (4), Apple (5).
TEST_F(ControlsTest, ListViewSortsEditsInPlaceAndReportsSelection) {
    auto* list = Make<TListView>();
    list->SetViewStyle(vsReport);
    list->SetSortType(stText);
    list->Columns()->Add()->SetCaption("Name");
    list->Items()->BeginUpdate();
    for (const char* s : {"pear", "Apple", "fig"}) {
        TListItem* item = list->Items()->Add();
        item->SetCaption(s);
        item->SubItems()->Add(std::string(s) + "-x");
    }
    list->Items()->EndUpdate();
    auto captions = [&] {
        std::vector<std::string> out;
        for (int i = 0; i < list->Items()->Count(); ++i) out.push_back(list->Items()->Item(i)->Caption());
        return out;
    };
    EXPECT_EQ(captions(), (std::vector<std::string>{"Apple", "fig", "pear"}));
    list->SetSortType(stNone);
    list->CustomSort([](TListItem* a, TListItem* b) {
        return static_cast<int>(a->Caption().size()) - static_cast<int>(b->Caption().size());
    });
    EXPECT_EQ(captions(), (std::vector<std::string>{"fig", "pear", "Apple"}));

    std::vector<std::string> log;
    list->OnSelectItem = [&](TObject*, TListItem* item, bool selected) {
        log.push_back(item->Caption() + (selected ? "+" : "-"));
    };
    form->Show();
    // Clicking item 2 first reports the old selection leaving ("fig-") and then the new one
    // arriving, and makes the list the form's active control.
    list->ClickItem(0);
    list->ClickItem(2);
    EXPECT_EQ(log, (std::vector<std::string>{"fig+", "fig-", "Apple+"}));
    EXPECT_EQ(list->ItemIndex(), 2);
    EXPECT_EQ(form->ActiveControl(), list);

    // The handler may rewrite the new caption; turning an empty one back into the old caption
    // refuses it.
    list->OnEdited = [&](TObject*, TListItem* item, std::string& s) {
        if (s.empty()) s = item->Caption();  // refused: the old caption stays
    };
    ASSERT_TRUE(list->Selected()->EditCaption());
    list->EndEdit("Banana");
    EXPECT_EQ(list->Items()->Item(2)->Caption(), "Banana");
    PressKey(VK_F2);
    EXPECT_TRUE(list->IsEditing());
    // Editing was started by F2, and the empty text is turned back into "Banana" by OnEdited.
    list->EndEdit("");
    EXPECT_EQ(list->Items()->Item(2)->Caption(), "Banana");
    list->Selected()->EditCaption();
    // The false argument ends the edit without taking the text.
    list->EndEdit("Cherry", false);
    EXPECT_EQ(list->Items()->Item(2)->Caption(), "Banana");
    // A read-only list refuses to start editing a caption.
    list->SetReadOnly(true);
    EXPECT_FALSE(list->Selected()->EditCaption());
    list->Items()->Delete(0);
    EXPECT_EQ(list->Items()->Count(), 2);
}

// Collection properties written as item blocks in a form text become list view columns and status
// bar panels. Ctrl-click then adds to a multi-selection.
TEST_F(ControlsTest, ListViewMultiSelectAndColumnsFromAFormText) {
    ReadComponentText(*form, R"(object F: TForm
  object lv: TListView
    ViewStyle = vsReport
    MultiSelect = True
    Columns = <
      item
        Caption = '代码'
        Width = 80
      end
      item
        Caption = 'Name'
      end>
  end
  object sb: TStatusBar
    Panels = <
      item
        Text = 'ready'
        Width = 100
      end>
  end
end)");
    auto* lv = form->Find<TListView>("lv");
    ASSERT_EQ(lv->Columns()->Count(), 2);
    EXPECT_EQ(lv->Columns()->Items(0)->Width(), 80);
    EXPECT_EQ(lv->Columns()->Items(1)->Caption(), "Name");
    auto* sb = form->Find<TStatusBar>("sb");
    ASSERT_EQ(sb->Panels()->Count(), 1);
    EXPECT_EQ(sb->Panels()->Items(0)->Text(), "ready");
    for (const char* s : {"a", "b", "c"}) lv->Items()->Add()->SetCaption(s);
    lv->ClickItem(0);
    // Ctrl-click keeps item 0 selected and adds item 2, so the next selected item after "a" is
    // "c".
    lv->ClickItem(2, SS_CTRL);
    EXPECT_EQ(lv->SelCount(), 2);
    EXPECT_EQ(lv->GetNextSelected(lv->Selected())->Caption(), "c");
    int clicked = -1;
    lv->OnColumnClick = [&](TObject*, TListColumn* c) { clicked = c->Index(); };
    lv->ClickColumn(1);
    EXPECT_EQ(clicked, 1);
}

// Buttons of one group index act as a set in which at most one is down. Until AllowAllUp is set, a
// click on the down button keeps it down.
TEST_F(ControlsTest, SpeedButtonGroupsKeepOneDown) {
    auto* a = Make<TSpeedButton>();
    auto* b = Make<TSpeedButton>();
    a->SetGroupIndex(1);
    b->SetGroupIndex(1);
    form->Show();
    ClickControl(*a);
    EXPECT_TRUE(a->Down());
    ClickControl(*b);
    EXPECT_TRUE(b->Down());
    EXPECT_FALSE(a->Down());
    ClickControl(*b);  // stays down without AllowAllUp
    EXPECT_TRUE(b->Down());
    b->SetAllowAllUp(true);
    // AllowAllUp set on b is also seen on a, its partner in group 1.
    EXPECT_TRUE(a->AllowAllUp());
    ClickControl(*b);
    EXPECT_FALSE(b->Down());
    auto* plain = Make<TSpeedButton>();
    // Group index 0 means no group, and such a button refuses to stay down.
    plain->SetDown(true);  // no group: never down
    EXPECT_FALSE(plain->Down());
}

TEST_F(ControlsTest, GlyphButtonsCountTheCellsOfTheirPicture) {
    struct {
        int Width, Height, Before, After;
    } cases[] = {{16, 16, 1, 1}, {32, 16, 1, 2}, {30, 16, 1, 1}, {64, 16, 1, 4}, {80, 16, 2, 1}};
    // A picture whose width is a whole multiple of its height sets the count: 32 by 16 gives 2 and
    // 64 by 16 gives 4. At 30 by 16 the count stays 1, and at 80 by 16 it goes from 2 to 1.
    for (auto& c : cases) {
        auto* button = Make<TBitBtn>();
        button->SetNumGlyphs(c.Before);
        TBitmap picture;
        picture.SetSize(c.Width, c.Height);
        button->SetGlyph(&picture);
        EXPECT_EQ(button->NumGlyphs(), c.After) << c.Width << "x" << c.Height;
    }
    // Setting the kind also sets the modal result, the Cancel flag and the caption.
    auto* ok = Make<TBitBtn>();
    ok->SetKind(bkCancel);
    EXPECT_EQ(ok->ModalResult(), mrCancel);
    EXPECT_TRUE(ok->Cancel());
    EXPECT_EQ(ok->Caption(), "Cancel");
}

TEST_F(ControlsTest, RadioGroupsCheckboxesAndRadioButtons) {
    auto* group = Make<TRadioGroup>();
    group->SetBounds(0, 0, 210, 60);
    group->Items()->SetText("one\ntwo\nthree");
    // The column count is held between 1 and 16, so 20 becomes 16 and 0 becomes 1.
    group->SetColumns(20);
    EXPECT_EQ(group->Columns(), 16);
    group->SetColumns(0);
    EXPECT_EQ(group->Columns(), 1);
    int clicks = 0;
    group->OnClick = [&](TObject*) { ++clicks; };
    form->Show();
    ClickControl(*group->Buttons(1));
    EXPECT_EQ(group->ItemIndex(), 1);
    EXPECT_EQ(clicks, 1);
    group->SetItemIndex(2);
    EXPECT_TRUE(group->Buttons(2)->Checked());
    EXPECT_FALSE(group->Buttons(1)->Checked());

    auto* box = Make<TCheckBox>();
    box->SetAllowGrayed(true);
    std::vector<TCheckBoxState> states;
    box->OnClick = [&](TObject*) { states.push_back(box->State()); };
    // With AllowGrayed, each click moves unchecked to grayed to checked and back to unchecked;
    // OnClick sees the new state.
    for (int i = 0; i < 3; ++i) ClickControl(*box);
    EXPECT_EQ(states, (std::vector<TCheckBoxState>{cbGrayed, cbChecked, cbUnchecked}));

    auto* r1 = Make<TRadioButton>();
    auto* r2 = Make<TRadioButton>();
    r1->SetChecked(true);
    // Both buttons share the form as parent, so checking r2 unchecks r1.
    r2->SetChecked(true);
    EXPECT_FALSE(r1->Checked());
}

TEST_F(ControlsTest, SpinEditComboBoxAndTabSet) {
    auto* spin = Make<TSpinEdit>();
    spin->SetMinValue(1);
    spin->SetMaxValue(31);
    // Values are held to MinValue .. MaxValue, so 40 becomes 31, and text that is no number reads
    // as the minimum, 1.
    spin->SetValue(40);
    EXPECT_EQ(spin->Value(), 31);
    spin->SetText("abc");
    EXPECT_EQ(spin->Value(), 1);
    form->Show();
    spin->SetValue(5);
    spin->SetFocus();
    PressKey(VK_UP);
    EXPECT_EQ(spin->Value(), 6);
    // A letter typed into the spin edit is refused, and the text stays "6".
    TypeText("x");
    EXPECT_EQ(spin->Text(), "6");

    auto* combo = Make<TComboBox>();
    combo->SetStyle(csDropDownList);
    combo->Items()->SetText("Apple\nBanana\nBerry");
    std::vector<std::string> log;
    combo->OnSelect = [&](TObject*) { log.push_back("select"); };
    combo->OnChange = [&](TObject*) { log.push_back("change " + combo->Text()); };
    combo->SetFocus();
    // In a drop-down list, typing the same first letter again moves on to the next item with that
    // letter: Banana, then Berry. Each move raises OnSelect and then OnChange.
    TypeText("b");
    TypeText("b");
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"select", "change Banana", "select", "change Berry"}));
    // This setter sets text that is not among the items; the text stays the current item's.
    combo->SetText("Nope");  // not in the list: a drop-down list keeps its text
    EXPECT_EQ(combo->Text(), "Berry");
    combo->Items()->Clear();
    EXPECT_EQ(combo->ItemIndex(), -1);

    auto* tabs = Make<TTabSet>();
    tabs->Tabs()->SetText("a\nb");
    // The handler refuses the move to tab 1, so SelectNext stays on tab 0.
    tabs->OnChange = [](TObject*, int newTab, bool& allow) { allow = newTab != 1; };
    tabs->SetTabIndex(0);
    tabs->SelectNext(true);
    EXPECT_EQ(tabs->TabIndex(), 0);
}

// Tree nodes are counted depth first: root 0, first 1, child 2, second root 3. Child has index 1
// among root's children.
TEST_F(ControlsTest, TreeViewGridToolBarAndSplitter) {
    auto* tree = Make<TTreeView>();
    TTreeNode* root = tree->Items()->Add(nullptr, "root");
    TTreeNode* child = tree->Items()->AddChild(root, "child");
    tree->Items()->AddChildFirst(root, "first");
    tree->Items()->Add(nullptr, "second root");
    EXPECT_EQ(tree->Items()->Count(), 4);
    EXPECT_EQ(tree->Items()->Item(1)->Text(), "first");
    EXPECT_EQ(child->Level(), 1);
    EXPECT_EQ(child->Index(), 1);
    EXPECT_EQ(child->AbsoluteIndex(), 2);
    tree->SetSelected(child);
    // Deleting root deletes its two children with it, leaving one node and clearing the selection
    // that was on child.
    tree->Items()->Delete(root);
    EXPECT_EQ(tree->Selected(), nullptr);
    EXPECT_EQ(tree->Items()->Count(), 1);

    auto* grid = Make<TStringGrid>();
    grid->SetColCount(3);
    grid->SetRowCount(2);
    grid->SetOptions(grid->Options() | (1u << goEditing));
    form->Show();
    grid->SetFocus();
    // Typing goes into the current cell, column 1 of row 1, with the editing option on.
    TypeText("ab");
    EXPECT_EQ(grid->Cells(1, 1), "ab");
    PressKey(VK_RIGHT);
    EXPECT_EQ(grid->Col(), 2);
    // OnSelectCell refuses column 1, so the move left from column 2 does not happen.
    grid->OnSelectCell = [](TObject*, int col, int, bool& can) { can = col != 1; };
    PressKey(VK_LEFT);
    EXPECT_EQ(grid->Col(), 2);

    auto* bar = Make<TToolBar>();
    bar->SetButtonWidth(25);
    auto* t1 = new TToolButton(form);
    t1->SetParent(bar);
    t1->SetStyle(tbsCheck);
    t1->SetGrouped(true);
    auto* t2 = new TToolButton(form);
    // The left set before parenting is not kept: t2 is placed after t1, at the button width of 25.
    t2->SetLeft(100);
    t2->SetParent(bar);
    t2->SetStyle(tbsCheck);
    t2->SetGrouped(true);
    EXPECT_EQ(t2->Left(), 25);
    ClickControl(*t1);
    ClickControl(*t2);
    EXPECT_FALSE(t1->Down());
    EXPECT_TRUE(t2->Down());

    auto* pnl = Make<TPanel>();
    pnl->SetAlign(alLeft);
    pnl->SetWidth(151);
    auto* split = Make<TSplitter>();
    split->SetLeft(200);
    EXPECT_EQ(split->ResizedControl(), pnl);
    // The splitter works on the left-aligned panel, and the drag of -200 is held at MinSize.
    split->MoveBy(-200);
    EXPECT_EQ(pnl->Width(), split->MinSize());
}

// A drop-down tool button pops up its menu and records itself as the menu's PopupComponent.
// Auto-check radio items check one at a time, and a disabled item ignores clicks.
TEST_F(ControlsTest, DropDownButtonsPopUpTheirMenuAndRadioItemsCheckOneAtATime) {
    auto* menu = new TPopupMenu(form);
    std::vector<TMenuItem*> items;
    for (const char* caption : {"Large", "Small", "List"}) {
        auto* item = new TMenuItem(form);
        item->SetCaption(caption);
        item->SetRadioItem(true);
        item->SetAutoCheck(true);
        menu->Items()->Add(item);
        items.push_back(item);
    }
    // Item 0 starts checked, so the later click on item 2 must uncheck it.
    items[0]->SetChecked(true);
    auto* bar = Make<TToolBar>();
    auto* button = new TToolButton(form);
    button->SetParent(bar);
    button->SetStyle(tbsDropDown);
    button->SetDropdownMenu(menu);
    int popups = 0;
    menu->OnPopup = [&](TObject*) { ++popups; };
    ui.ClearLastPopup();
    // The arrow pops up the menu once, and the popup the ui records is that same menu.
    button->ClickArrow();
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(ui.LastPopup(), menu);
    EXPECT_EQ(menu->PopupComponent(), button);
    ui.LastPopup()->Items()->Items(2)->Click();
    EXPECT_TRUE(items[2]->Checked());
    EXPECT_FALSE(items[0]->Checked());
    items[1]->SetEnabled(false);
    items[1]->Click();
    EXPECT_FALSE(items[1]->Checked());
    menu->Free();  // the button forgets it
    EXPECT_EQ(button->DropdownMenu(), nullptr);
    // A hint splits at '|' into a short and a long part; with no '|', the long hint is the whole
    // text.
    EXPECT_EQ(GetShortHint("Save|Saves the scheme"), "Save");
    EXPECT_EQ(GetLongHint("Save|Saves the scheme"), "Saves the scheme");
    EXPECT_EQ(GetLongHint("Save"), "Save");
}

TEST_F(ControlsTest, FreeingAFormRaisesNoPageEventsOnTheWay) {
    auto* owned = new TForm(nullptr);
    auto* pages = new TPageControl(owned);
    pages->SetParent(owned);
    int shows = 0;
    for (int i = 0; i < 3; ++i) {
        auto* sheet = new TTabSheet(owned);
        sheet->SetPageControl(pages);
        sheet->OnShow = [&](TObject*) { ++shows; };
    }
    // Only the sheet that becomes active is shown, so one activation counts one show.
    pages->SetActivePageIndex(2);
    EXPECT_EQ(shows, 1);
    owned->Free();  // the active sheet goes first: no other sheet is shown
    EXPECT_EQ(shows, 1);
}

TEST_F(ControlsTest, LabelsSizeThemselvesToTheirCaptionAndFormsCentreOnTheScreen) {
    auto* label = Make<TLabel>();
    label->Font()->SetHeight(-12);
    label->SetCaption("&Name");  // the accelerator mark takes no room
    EXPECT_EQ(label->DisplayText(), "Name");
    // Each character of "Name" is 6 pixels wide at this font height of -12, and the line is 12
    // high.
    EXPECT_EQ(label->Width(), 4 * 6);
    EXPECT_EQ(label->Height(), 12);
    label->SetCaption("");
    // With AutoSize off, a new caption leaves the width as it was.
    EXPECT_EQ(label->Width(), 6);  // an empty caption keeps the room of a blank
    label->SetAutoSize(false);
    label->SetCaption("a much longer caption");
    EXPECT_EQ(label->Width(), 6);

    form->SetBounds(0, 0, 509, 355);
    form->SetPosition(poScreenCenter);
    form->Show();
    TSize screen = ui.ScreenSize();
    // Centring uses whole-number halves of the free room on each axis.
    EXPECT_EQ(form->Left(), (screen.cx - 509) / 2);
    EXPECT_EQ(form->Top(), (screen.cy - 355) / 2);
}

// A control whose font is written keeps that font as its own, even when the
// value written is the one it already had from its parent: converting a
// form's fonts to Big5 must not be undone when a page later takes a GB font.
TEST_F(ControlsTest, WritingAFontPropertyMakesTheFontTheControlsOwn) {
    auto* panel = Make<TPanel>();
    auto* label = Make<TLabel>(panel);
    panel->Font()->SetCharset(CHINESEBIG5_CHARSET);
    ASSERT_TRUE(label->ParentFont());
    ASSERT_EQ(label->Font()->Charset(), CHINESEBIG5_CHARSET);

    // Writing the same charset the label already had from its panel still clears ParentFont.
    label->Font()->SetCharset(CHINESEBIG5_CHARSET);
    EXPECT_FALSE(label->ParentFont());
    TFont gb;
    gb.SetCharset(GB2312_CHARSET);
    // The GB charset given to the panel afterwards no longer reaches the label, which keeps Big5.
    panel->Font()->Assign(&gb);
    EXPECT_EQ(label->Font()->Charset(), CHINESEBIG5_CHARSET);
}

}  // namespace
}  // namespace kw
