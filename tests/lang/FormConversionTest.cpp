/*
 * Builds one form holding each kind of component the converter handles and fills it with design
 * texts. Each test runs ConvertForm and checks texts, fonts, owner-draw styles and kept indexes
 * under a pair of system and UI code pages. MakeForm must come after UseCodePages, because the
 * converter it creates last is made under the code pages then in force. The screen's icon, hint
 * and menu fonts change during conversion and are not owned by the form, so TearDown resets them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/AlignGrid.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Grids.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Tabs.h"
#include "services/CodeConverter.h"
#include "tests/lang/LangTestSupport.h"

using namespace kw;
using kw::testing::InCodePage;

namespace {

// A form with one component of each kind the converter knows, its texts in
// the design code page, and its converter made under the code pages in force.
class FormConversionTest : public kw::testing::LangInstallation {
protected:
    void TearDown() override {
        if (form_) form_->Free();
        // These screen fonts are shared by all forms. Resetting all three to defaultFont_ keeps a
        // Big5 charset set by one test from reaching the next, which
        // GBScreenOnAGBSystemChangesNothing checks through the hint font name.
        for (TFont* font : {Screen()->IconFont(), Screen()->HintFont(), Screen()->MenuFont()})
            font->Assign(&defaultFont_);
        LangInstallation::TearDown();
    }

    void MakeForm() {
        form_ = new TForm(nullptr);
        form_->SetName("frmConvert");
        form_->SetCaption(DesignText("报表条件"));
        form_->SetHint(DesignText("提示"));
        button_ = Add<TButton>("btnOk");
        button_->SetCaption(DesignText("确定"));
        button_->SetHint(DesignText("确定"));
        combo_ = Add<TComboBox>("cboKind");
        for (const char* item : {"甲", "乙", "丙", "条件"}) combo_->Items()->Add(DesignText(item));
        // Index 3 is the last item. Tests check that it survives both the text change and the
        // switch to an owner-draw style.
        combo_->SetItemIndex(3);
        emptyCombo_ = Add<TComboBox>("cboEmpty");
        // A drop-down list with no items. Conversion must still switch its style and leave
        // ItemIndex at -1.
        emptyCombo_->SetStyle(csDropDownList);
        memo_ = Add<TMemo>("memNote");
        memo_->Lines()->SetText(DesignText("备注\r\n条件"));
        edit_ = Add<TEdit>("edName");
        edit_->SetText(DesignText("名称"));
        status_ = Add<TStatusBar>("stbMain");
        status_->Panels()->Add()->SetText(DesignText("状态"));
        listView_ = Add<TListView>("lvList");
        // Two columns but two sub-items. Only one column follows the first, so only sub-item 0 is
        // converted and the second sub-item keeps its design text.
        listView_->Columns()->Add()->SetCaption(DesignText("方案名称"));
        listView_->Columns()->Add()->SetCaption(DesignText("创建时间"));
        TListItem* item = listView_->Items()->Add();
        item->SetCaption(DesignText("方案"));
        item->SubItems()->Add(DesignText("今天"));
        item->SubItems()->Add(DesignText("多余"));
        tree_ = Add<TTreeView>("tvTree");
        tree_->Items()->Add(nullptr, DesignText("条件"));
        tabs_ = Add<TTabSet>("tabKinds");
        tabs_->Tabs()->Add(DesignText("基本"));
        tabs_->Tabs()->Add(DesignText("系统"));
        // Tab index 1 is set so the test can check it is kept after the tab texts are replaced.
        tabs_->SetTabIndex(1);
        grid_ = Add<TStringGrid>("grdCells");
        grid_->SetColCount(1);
        grid_->SetRowCount(1);
        grid_->SetCells(0, 0, DesignText("表格"));
        menu_ = Add<TPopupMenu>("muOperation");
        // The menu item is made with the form as owner rather than inside menu_. Only its caption
        // is checked.
        menuItem_ = Add<TMenuItem>("N2");
        menuItem_->SetCaption(DesignText("删除"));
        // Added last, so the converter reads the code pages UseCodePages wrote before MakeForm was
        // called.
        converter_ = Add<TCodeConverter>("KwConverter");
    }

    template <class T>
    T* Add(const char* name) {
        // Each component is owned by form_, so freeing the form frees them all. Add therefore
        // needs MakeForm to have set form_ first.
        T* component = new T(form_);
        component->SetName(name);
        return component;
    }

    static std::string Big5(const char* utf8) { return InCodePage(utf8, CP_BIG5); }

    // A default-constructed font. It is what the screen fonts are reset to, and its name is the
    // expected hint font name when nothing is converted.
    TFont defaultFont_;
    TForm* form_ = nullptr;
    TButton* button_ = nullptr;
    TComboBox* combo_ = nullptr;
    TComboBox* emptyCombo_ = nullptr;
    TMemo* memo_ = nullptr;
    TEdit* edit_ = nullptr;
    TStatusBar* status_ = nullptr;
    TListView* listView_ = nullptr;
    TTreeView* tree_ = nullptr;
    TTabSet* tabs_ = nullptr;
    TStringGrid* grid_ = nullptr;
    TPopupMenu* menu_ = nullptr;
    TMenuItem* menuItem_ = nullptr;
    TCodeConverter* converter_ = nullptr;
};

// 936 on 936: no translator, and the caption, font name, combo style and menu owner-draw flag stay
// as designed.
TEST_F(FormConversionTest, GBScreenOnAGBSystemChangesNothing) {
    MakeForm();
    const std::string fontName = button_->Font()->Name();
    converter_->ConvertForm(form_);
    EXPECT_EQ(converter_->Translator(), nullptr);
    EXPECT_EQ(form_->Caption(), DesignText("报表条件"));
    EXPECT_EQ(button_->Caption(), DesignText("确定"));
    EXPECT_EQ(button_->Font()->Name(), fontName);
    EXPECT_EQ(combo_->Style(), csDropDown);
    EXPECT_FALSE(menu_->OwnerDraw());
    EXPECT_EQ(Screen()->HintFont()->Name(), defaultFont_.Name());
}

TEST_F(FormConversionTest, BigFiveScreenOnAGBSystemConvertsEveryComponentButNotTheFormCaption) {
    // Big5 screen on a GB system. Component texts become traditional Big5 and fonts take SimSun
    // with the Big5 charset, while the form caption and the edit text keep their design bytes.
    // Combo boxes become csOwnerDrawFixed with their index kept.
    UseCodePages(936, "950");
    MakeForm();
    converter_->ConvertForm(form_);

    EXPECT_EQ(form_->Caption(), DesignText("报表条件"));
    EXPECT_EQ(form_->Hint(), Big5("提示"));
    EXPECT_EQ(button_->Caption(), Big5("確定"));
    EXPECT_EQ(button_->Hint(), Big5("確定"));
    EXPECT_EQ(button_->Font()->Name(), "SimSun");
    EXPECT_EQ(button_->Font()->Charset(), CHINESEBIG5_CHARSET);
    EXPECT_EQ(Screen()->HintFont()->Charset(), CHINESEBIG5_CHARSET);

    EXPECT_EQ(combo_->Items()->Strings(3), Big5("條件"));
    EXPECT_EQ(combo_->Style(), csOwnerDrawFixed);
    EXPECT_EQ(combo_->ItemIndex(), 3);
    EXPECT_EQ(emptyCombo_->Style(), csOwnerDrawFixed);
    EXPECT_EQ(emptyCombo_->ItemIndex(), -1);  // nothing to select
    EXPECT_EQ(memo_->Lines()->ToVector(), (std::vector<std::string>{Big5("備註"), Big5("條件")}));
    EXPECT_EQ(edit_->Text(), DesignText("名称"));  // texts are left alone
    EXPECT_EQ(status_->Panels()->Items(0)->Text(), Big5("狀態"));

    EXPECT_EQ(listView_->Columns()->Items(0)->Caption(), Big5("方案名稱"));
    EXPECT_EQ(listView_->Columns()->Items(1)->Caption(), Big5("創建時間"));
    EXPECT_EQ(listView_->Items()->Item(0)->Caption(), Big5("方案"));
    EXPECT_EQ(listView_->Items()->Item(0)->SubItems()->Strings(0), Big5("今天"));
    // Only as many sub-items as there are columns after the first.
    EXPECT_EQ(listView_->Items()->Item(0)->SubItems()->Strings(1), DesignText("多余"));
    EXPECT_EQ(tree_->Items()->Item(0)->Text(), Big5("條件"));
    EXPECT_EQ(tabs_->Tabs()->ToVector(), (std::vector<std::string>{Big5("基本"), Big5("系統")}));
    EXPECT_EQ(tabs_->TabIndex(), 1);
    EXPECT_EQ(grid_->Cells(0, 0), Big5("表格"));
    EXPECT_TRUE(menu_->OwnerDraw());
    EXPECT_EQ(menuItem_->Caption(), Big5("刪除"));
}

TEST_F(FormConversionTest, GBScreenOnABigFiveSystemKeepsTextsAndSetsGBFonts) {
    // GB screen on a Big5 system, UI kind 4. Component texts stay as designed while fonts take the
    // GB2312 charset. Here the form caption is the part that turns Big5, the combo box with items
    // becomes csOwnerDrawVariable, and the empty one becomes csOwnerDrawFixed.
    UseCodePages(950, "936");
    MakeForm();
    ASSERT_EQ(converter_->UIConversion(), 4);
    converter_->ConvertForm(form_);

    EXPECT_EQ(form_->Caption(), Big5("報表條件"));
    EXPECT_EQ(button_->Caption(), DesignText("确定"));
    EXPECT_EQ(button_->Font()->Name(), "SimSun");
    EXPECT_EQ(button_->Font()->Charset(), GB2312_CHARSET);
    EXPECT_EQ(combo_->Style(), csOwnerDrawVariable);
    EXPECT_EQ(combo_->ItemIndex(), 3);
    EXPECT_EQ(emptyCombo_->Style(), csOwnerDrawFixed);
    EXPECT_EQ(listView_->Columns()->Items(0)->Caption(), DesignText("方案名称"));
    EXPECT_TRUE(menu_->OwnerDraw());
}

TEST_F(FormConversionTest, ListViewColumnsAreConvertedOnceWhenTheListIsEmpty) {
    UseCodePages(936, "950");
    MakeForm();
    // Emptying the rows shows the columns are converted even with no items. The bare list, with a
    // row but no columns, keeps its row caption in design text.
    listView_->Items()->Clear();
    auto* bare = Add<TListView>("lvBare");  // no columns: left as it is
    bare->Items()->Add()->SetCaption(DesignText("方案"));
    converter_->ConvertForm(form_);
    EXPECT_EQ(listView_->Columns()->Items(0)->Caption(), Big5("方案名稱"));
    EXPECT_EQ(bare->Items()->Item(0)->Caption(), DesignText("方案"));
}

TEST_F(FormConversionTest, AnAlignedGridConvertsItsCellsHintsAndListsOnlyForABigFiveScreen) {
    struct Case {
        int systemCodePage;
        const char* uiCodePage;
        bool toBig5;
    };
    // Only UI 950 on system 936 converts. UI 936 on 950 and 936 on 936 leave every checked grid
    // text as designed.
    const Case cases[] = {{936, "950", true}, {950, "936", false}, {936, "936", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uiCodePage);
        UseCodePages(c.systemCodePage, c.uiCodePage);
        MakeForm();
        auto* grid = Add<TStringAlignGrid>("grReceive");
        grid->SetCells(0, 0, DesignText("收件人"));
        grid->SetCells(1, 1, DesignText("姓名"));
        grid->SetCellHint(1, 1, DesignText("系统"));
        grid->SetColumnHint(0, DesignText("系统用户"));
        // Column 2 gets a pick list so the conversion of its entries can be checked alongside the
        // cell and hint texts.
        grid->SetColumnControl(2, ccPickList);
        grid->PickList(2)->Add(DesignText("1.系统用户"));
        converter_->ConvertForm(form_);
        // Picks the Big5 bytes only in the converting case. Some texts have the same characters in
        // both forms, so only their bytes differ.
        auto expect = [&](const char* gb, const char* big5) { return c.toBig5 ? Big5(big5) : DesignText(gb); };
        EXPECT_EQ(grid->Cells(0, 0), expect("收件人", "收件人"));
        EXPECT_EQ(grid->Cells(1, 1), expect("姓名", "姓名"));
        EXPECT_EQ(grid->CellHint(1, 1), expect("系统", "系統"));
        EXPECT_EQ(grid->ColumnHint(0), expect("系统用户", "系統用戶"));
        EXPECT_EQ(grid->PickList(2)->Strings(0), expect("1.系统用户", "1.系統用戶"));
        EXPECT_EQ(grid->ColumnHint(1), "");  // a column without a hint stays without
        // Freed each round because MakeForm overwrites form_. Nulling it leaves TearDown nothing
        // to free twice.
        form_->Free();
        form_ = nullptr;
    }
}

}  // namespace
