// TCodeConverter::ConvertForm: the texts, fonts, lists and styles of a form
// and of the components it owns, for the screen's code page.
#include "services/CodeConverter.h"

#include "platform/core/CodePage.h"
#include "platform/ui/AlignGrid.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Grids.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Tabs.h"
#include "services/PropAccess.h"

namespace kw {

namespace {

// The conversions of one form, with the converter's UI conversion.
class FormConversion {
public:
    // kind_ holds the converter's UIConversion, read once here; ApplyChineseFont receives it for
    // every font, and only the value 2 turns on the Big5-only conversions.
    explicit FormConversion(const TCodeConverter& converter) : converter_(converter), kind_(converter.UIConversion()) {}

    void Form(TComponent& form) {
        // On a system whose code page is "950" the caption goes straight through ConvertToBig5,
        // not through ConvertUIVariant like the other texts, and a TCustomForm also gets CP_BIG5
        // as its title code page.
        if (converter_.SystemCodePage() == "950") {
            SetTextProperty(&form, "Caption", converter_.ConvertToBig5(GetTextProperty(&form, "Caption")));
            if (auto* window = dynamic_cast<TCustomForm*>(&form)) window->SetTitleCodePage(CP_BIG5);
        }
        TextProperty(form, "Hint");
        TextProperty(form, "ButtonHint");
        ApplyChineseFont(kind_, Screen()->IconFont());
        ApplyChineseFont(kind_, Screen()->HintFont());
        ApplyChineseFont(kind_, Screen()->MenuFont());
        // Setting the opposite value and then the original leaves ShowHint as it was, but the
        // application goes through two changes after its hint font has been changed above.
        const bool showHint = Application()->ShowHint();
        Application()->SetShowHint(!showHint);
        Application()->SetShowHint(showHint);
        // The owned components are copied into a local vector first, so the loop runs over that
        // copy.
        const std::vector<TComponent*> owned = form.ComponentList();
        for (TComponent* component : owned) Component(*component);
    }

private:
    // Text follows the converter's UI conversion through ConvertUIVariant, while Big5 always uses
    // the translator's GB to Big5 conversion.
    std::string Text(const std::string& text) const { return converter_.ConvertUIVariant(Variant(text)).toString(); }
    std::string Big5(const std::string& text) const { return converter_.ConvertToBig5(text); }

    // Only properties named "Font" or "TitleFont" that are of type TFont get the Chinese font.
    void Component(TComponent& component) {
        for (const char* name : {"Font", "TitleFont"})
            if (HasPropertyOfType(&component, name, "TFont"))
                ApplyChineseFont(kind_, dynamic_cast<TFont*>(GetObjectProperty(&component, name)));
        for (const char* name : {"Caption", "Hint", "ButtonHint"}) TextProperty(component, name);
        // The whole list is converted as one text and assigned back; for combo boxes this runs
        // inside KeepingItemIndex, so the selection survives the new items.
        for (const char* name : {"Items", "Lines"})
            if (auto* list = dynamic_cast<TStrings*>(GetObjectProperty(&component, name)))
                KeepingItemIndex(component, [&] { list->SetText(Text(list->Text())); });
        // Styles runs before BigFiveOnly, so for kind 2 ComboBox can still override the style
        // chosen here.
        Styles(component);
        if (HasPropertyOfType(&component, "Panels", "TStatusPanels"))
            if (auto* panels = dynamic_cast<TCollection*>(GetObjectProperty(&component, "Panels")))
                for (int i = 0; i < panels->Count(); ++i) TextProperty(*panels->Items(i), "Text");
        if (auto* menu = dynamic_cast<TMenu*>(&component)) menu->SetOwnerDraw(true);
        if (kind_ == 2) BigFiveOnly(component);
    }

    // Empty texts are neither converted nor assigned.
    void TextProperty(TObject& object, const char* name) {
        const std::string text = GetTextProperty(&object, name);
        if (!text.empty()) SetTextProperty(&object, name, Text(text));
    }

    // Runs change and puts a combo box's selected index back afterwards.
    template <class Change>
    void KeepingItemIndex(TComponent& component, Change change) {
        auto* combo = dynamic_cast<TComboBox*>(&component);
        // Components that are not combo boxes read -1 here, and nothing is restored for them.
        const int itemIndex = combo ? combo->ItemIndex() : -1;
        change();
        if (combo) combo->SetItemIndex(itemIndex);
    }

    void Styles(TComponent& component) {
        if (HasPropertyOfType(&component, "Style", "TComboBoxStyle")) {
            const int64_t style = GetOrdinalProperty(&component, "Style");
            int64_t drawn = style;
            // csDropDown becomes csOwnerDrawVariable and csDropDownList becomes csOwnerDrawFixed;
            // any other style is written back unchanged, still with the item index kept.
            if (style == csDropDown) drawn = csOwnerDrawVariable;
            if (style == csDropDownList) drawn = csOwnerDrawFixed;
            KeepingItemIndex(component, [&] { SetOrdinalProperty(&component, "Style", drawn); });
        } else if (HasPropertyOfType(&component, "Style", "TListBoxStyle")) {
            // Only lbStandard list boxes change; list boxes that are already owner-drawn keep
            // their style.
            if (GetOrdinalProperty(&component, "Style") == lbStandard)
                SetOrdinalProperty(&component, "Style", lbOwnerDrawFixed);
        }
    }

    void BigFiveOnly(TComponent& component) {
        // Only the first matching branch runs; TStringAlignGrid is tested before TStringGrid, so
        // align grids go to AlignGrid, which calls StringGrid itself.
        if (auto* listView = dynamic_cast<TListView*>(&component))
            ListView(*listView);
        else if (auto* tree = dynamic_cast<TTreeView*>(&component))
            TreeView(*tree);
        else if (auto* combo = dynamic_cast<TComboBox*>(&component))
            ComboBox(*combo);
        else if (auto* alignGrid = dynamic_cast<TStringAlignGrid*>(&component))
            AlignGrid(*alignGrid);
        else if (auto* grid = dynamic_cast<TStringGrid*>(&component))
            StringGrid(*grid);
        else if (auto* tabSet = dynamic_cast<TTabSet*>(&component))
            TabSet(*tabSet);
        else if (component.InheritsFrom("TSelectPanel"))
            SelectPanel(component);
    }

    // Each line GB -> Big5, the list assigned back.
    void Lines(TStrings* list) {
        // A null list, for example a property that is absent, is skipped.
        if (!list) return;
        // The converted lines are collected in a separate list, so the target is replaced by a
        // single Assign.
        TStringList converted;
        for (int i = 0; i < list->Count(); ++i) converted.Add(Big5((*list)[i]));
        list->Assign(&converted);
    }

    void TabSet(TTabSet& tabSet) {
        // The tab index is saved before the tabs are replaced and set again afterwards.
        const int tabIndex = tabSet.TabIndex();
        Lines(tabSet.Tabs());
        tabSet.SetTabIndex(tabIndex);
    }

    void ListView(TListView& listView) {
        TListColumns* columns = listView.Columns();
        TListItems* items = listView.Items();
        // Columns form the outer loop: column 0 converts each item's caption and column k converts
        // sub-item k-1 if it exists. For example, with 3 columns and an item that has 1 sub-item,
        // k=1 converts sub-item 0 and k=2 is skipped because 1 < 1 fails.
        for (int k = 0; k < columns->Count(); ++k) {
            TListColumn* column = columns->Items(k);
            column->SetCaption(Big5(column->Caption()));
            for (int i = 0; i < items->Count(); ++i) {
                TListItem* item = items->Item(i);
                if (k == 0)
                    item->SetCaption(Big5(item->Caption()));
                else if (k - 1 < item->SubItems()->Count())
                    item->SubItems()->Put(k - 1, Big5((*item->SubItems())[k - 1]));
            }
        }
    }

    void TreeView(TTreeView& tree) {
        TTreeNodes* nodes = tree.Items();
        // Every node that the Items collection indexes is converted in place by position.
        for (int i = 0; i < nodes->Count(); ++i) nodes->Item(i)->SetText(Big5(nodes->Item(i)->Text()));
    }

    void ComboBox(TComboBox& combo) {
        // Every style except csSimple becomes csOwnerDrawFixed, even a csOwnerDrawVariable set by
        // Styles; the items themselves were already converted in Component.
        if (combo.Style() != csSimple) combo.SetStyle(csOwnerDrawFixed);
        // A combo box with items but no selection gets its first item selected.
        if (combo.ItemIndex() < 0 && combo.Items()->Count() > 0) combo.SetItemIndex(0);
    }

    void StringGrid(TStringGrid& grid) {
        // Every cell is converted, including fixed rows and columns and empty cells.
        for (int col = 0; col < grid.ColCount(); ++col)
            for (int row = 0; row < grid.RowCount(); ++row) grid.SetCells(col, row, Big5(grid.Cells(col, row)));
    }

    // Its cells have no fonts of their own: the grid's font, set with every
    // component's, is theirs.
    void AlignGrid(TStringAlignGrid& grid) {
        StringGrid(grid);
        // Cell hints are converted only when they are not empty, while each column's hint is
        // converted regardless; pick lists go through Lines, which skips a null list.
        for (int col = 0; col < grid.ColCount(); ++col)
            for (int row = 0; row < grid.RowCount(); ++row)
                if (const std::string hint = grid.CellHint(col, row); !hint.empty())
                    grid.SetCellHint(col, row, Big5(hint));
        TAlignGridColumns* columns = grid.Columns();
        for (int col = 0; col < columns->Count(); ++col) {
            TAlignGridColumn* column = columns->Items(col);
            column->SetHint(Big5(column->Hint()));
            Lines(column->PickList());
        }
    }

    // The words are assigned through the panel's setters, so that its labels
    // show them converted however many words there are.
    void SelectPanel(TComponent& panel) {
        // The "ChildHints" list is converted in place; when the panel has no such list, Lines
        // receives null and does nothing.
        Lines(dynamic_cast<TStrings*>(GetObjectProperty(&panel, "ChildHints")));
        for (const char* name : {"BeginWords", "FinalWords"})
            if (auto* words = dynamic_cast<TStrings*>(GetObjectProperty(&panel, name))) {
                TStringList converted;
                for (int i = 0; i < words->Count(); ++i) converted.Add(Big5((*words)[i]));
                SetObjectProperty(&panel, name, &converted);
            }
        const std::string hintWord = GetTextProperty(&panel, "HintWord");
        if (!hintWord.empty()) SetTextProperty(&panel, "HintWord", Big5(hintWord));
        // List views owned by the panel get the same column and item conversion as top-level ones.
        for (TComponent* part : panel.ComponentList())
            if (auto* listView = dynamic_cast<TListView*>(part)) ListView(*listView);
    }

    const TCodeConverter& converter_;
    const int kind_;
};

}  // namespace

void TCodeConverter::ConvertForm(TComponent* form) {
    // Nothing happens without a form, with UI conversion 0, or without a loaded translator.
    if (!form || uiConversion_ == 0 || !translator_) return;
    // A temporary FormConversion exists only for this one call.
    FormConversion(*this).Form(*form);
}

}  // namespace kw
