// List views: columns, items, selection, sorting and in-place caption editing.
#pragma once

#include <functional>
#include <string>

#include "platform/core/BlockedList.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ImgList.h"

namespace kw {

// Forward declarations let columns, items and the item list refer to the view and to each other
// before those classes are defined.
class TListView;
class TListItems;

// One column of the view, kept in a TListColumns collection; DisplayName reports the caption, so
// an empty caption gives an empty display name.
class TListColumn : public TCollectionItem {
    KW_CLASS(TListColumn)
public:
    explicit TListColumn(TCollection* collection) : TCollectionItem(collection) {}
    const std::string& Caption() const { return caption_; }
    // The caption, width, alignment and AutoSize setters call Changed() after storing, so the
    // owning collection hears of the edit.
    void SetCaption(const std::string& c) {
        caption_ = c;
        Changed();
    }
    int Width() const { return width_; }
    void SetWidth(int w) {
        width_ = w;
        Changed();
    }
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a) {
        alignment_ = a;
        Changed();
    }
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool a) {
        autoSize_ = a;
        Changed();
    }
    int MinWidth() const { return minWidth_; }
    // MinWidth, MaxWidth and ImageIndex only store the value; unlike the four setters above, they
    // do not call Changed().
    void SetMinWidth(int w) { minWidth_ = w; }
    int MaxWidth() const { return maxWidth_; }
    void SetMaxWidth(int w) { maxWidth_ = w; }
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int i) { imageIndex_ = i; }
    std::string DisplayName() const override { return caption_; }
    void Assign(const TPersistent* source) override;

private:
    std::string caption_;
    // Defaults for a new column: 50 wide, left-justified, not auto-sized, no width limits (0) and
    // no image (-1).
    int width_ = 50;
    TAlignment alignment_ = taLeftJustify;
    bool autoSize_ = false;
    int minWidth_ = 0;
    int maxWidth_ = 0;
    int imageIndex_ = -1;
};

// Collection of TListColumn objects; the static casts in Add and Items assume every item in the
// collection is a TListColumn.
class TListColumns : public TCollection {
    KW_CLASS(TListColumns)
public:
    explicit TListColumns(TListView* owner);
    TListColumn* Add() { return static_cast<TListColumn*>(TCollection::Add()); }
    TListColumn* Items(int index) const { return static_cast<TListColumn*>(TCollection::Items(index)); }
};

// Which part of an item changed; it is passed to OnChanging and OnChange.
enum TItemChange { ctText, ctImage, ctState };
KW_DECLARE_ENUM(TItemChange)

class TListItem : public TPersistent {
    KW_CLASS(TListItem)
public:
    // One row of the view, owned by a TListItems; Owner returns that list, and the item's
    // selection, focus, caption and image setters are declared out of line, unlike Checked and
    // Data, which only store the value.
    explicit TListItem(TListItems* owner);
    ~TListItem() override;
    TListItems* Owner() const { return owner_; }
    TListView* ListView() const;
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& c);
    // SetSubItems calls Assign on the item's existing list instead of replacing the pointer, so
    // the item keeps its own list object and the caller keeps s.
    TStrings* SubItems() const { return subItems_; }
    void SetSubItems(TStrings* s) { subItems_->Assign(s); }
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int i);
    bool Selected() const { return selected_; }
    void SetSelected(bool s);
    bool Focused() const { return focused_; }
    void SetFocused(bool f);
    bool Checked() const { return checked_; }
    // Only stores the flag; no change notification is raised here.
    void SetChecked(bool c) { checked_ = c; }
    void* Data() const { return data_; }
    void SetData(void* d) { data_ = d; }
    int Index() const;
    void Delete();
    // Starts editing the caption in place (OnEditing may refuse).
    bool EditCaption();
    void MakeVisible(bool partialOk) {}
    void Assign(const TPersistent* source) override;

private:
    friend class TListView;
    friend class TListItems;
    void SubItemsChanged(TObject*);
    TListItems* owner_;
    // TListItems names this member as the template argument of its BlockedList, and the member is
    // private, which is one reason TListItems is a friend.
    const void* storeBlock_ = nullptr;  // where the owner's store keeps this item
    std::string caption_;
    TStringList* subItems_;
    int imageIndex_ = -1;
    bool selected_ = false;
    bool focused_ = false;
    bool checked_ = false;
    void* data_ = nullptr;
};

// The item list of one view: Count comes from the size of the BlockedList store, and operator[] is
// Item under another name.
class TListItems : public TPersistent {
    KW_CLASS(TListItems)
public:
    explicit TListItems(TListView* owner);
    ~TListItems() override;
    TListView* Owner() const { return owner_; }
    // The store's size is narrowed to int to match the int indices used throughout the view.
    int Count() const { return static_cast<int>(items_.size()); }
    TListItem* Item(int index) const;
    TListItem* operator[](int index) const { return Item(index); }
    TListItem* Add();
    TListItem* Insert(int index);
    void Delete(int index);
    void Clear();
    int IndexOf(const TListItem* item) const;
    void BeginUpdate();
    void EndUpdate();
    // Reports updateCount_, the counter that BeginUpdate and EndUpdate work on.
    int UpdateCount() const { return updateCount_; }
    void Assign(const TPersistent* source) override;

private:
    friend class TListItem;
    friend class TListView;
    TListView* owner_;
    // The store is given the address of TListItem::storeBlock_, so each stored item carries its
    // own entry for the store.
    BlockedList<TListItem, &TListItem::storeBlock_> items_;
    int updateCount_ = 0;
};

// Display modes; a new TListView starts as vsIcon.
enum TViewStyle { vsIcon, vsSmallIcon, vsList, vsReport };
KW_DECLARE_ENUM(TViewStyle)
enum TSortType { stNone, stData, stText, stBoth };
KW_DECLARE_ENUM(TSortType)

using TLVCompareEvent = TEvent<TObject*, TListItem*, TListItem*, intptr_t, int&>;
using TLVColumnClickEvent = TEvent<TObject*, TListColumn*>;
using TLVSelectItemEvent = TEvent<TObject*, TListItem*, bool>;
using TLVChangeEvent = TEvent<TObject*, TListItem*, TItemChange>;
using TLVChangingEvent = TEvent<TObject*, TListItem*, TItemChange, bool&>;
using TLVEditingEvent = TEvent<TObject*, TListItem*, bool&>;
using TLVEditedEvent = TEvent<TObject*, TListItem*, std::string&>;
using TLVDeletedEvent = TEvent<TObject*, TListItem*>;

// The view itself: it holds a column collection and an item list, display flags, the image lists,
// sorting and in-place editing state, and it raises the On* events below.
class TListView : public TWinControl {
    KW_CLASS(TListView)
public:
    explicit TListView(TComponent* owner);
    ~TListView() override;
    TListColumns* Columns() const { return columns_; }
    // Both setters copy into the existing collections through Assign, so the view keeps the same
    // columns_ and items_ objects.
    void SetColumns(TListColumns* c) { columns_->Assign(c); }
    TListItems* Items() const { return items_; }
    void SetItems(TListItems* i) { items_->Assign(i); }
    TViewStyle ViewStyle() const { return viewStyle_; }
    // ViewStyle, SortType and the two image lists have out-of-line setters; the remaining flags
    // are stored directly with no further action.
    void SetViewStyle(TViewStyle v);
    bool MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool m) { multiSelect_ = m; }
    bool RowSelect() const { return rowSelect_; }
    void SetRowSelect(bool r) { rowSelect_ = r; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool r) { readOnly_ = r; }
    bool HideSelection() const { return hideSelection_; }
    void SetHideSelection(bool h) { hideSelection_ = h; }
    bool ShowColumnHeaders() const { return showColumnHeaders_; }
    void SetShowColumnHeaders(bool s) { showColumnHeaders_ = s; }
    bool ColumnClick() const { return columnClick_; }
    void SetColumnClick(bool c) { columnClick_ = c; }
    bool Checkboxes() const { return checkboxes_; }
    void SetCheckboxes(bool c) { checkboxes_ = c; }
    bool GridLines() const { return gridLines_; }
    void SetGridLines(bool g) { gridLines_ = g; }
    TSortType SortType() const { return sortType_; }
    void SetSortType(TSortType s);
    TImageList* LargeImages() const { return largeImages_; }
    void SetLargeImages(TImageList* i);
    TImageList* SmallImages() const { return smallImages_; }
    void SetSmallImages(TImageList* i);

    // The first selected item; setting selects that item only.
    TListItem* Selected() const;
    void SetSelected(TListItem* item);
    int ItemIndex() const;
    void SetItemIndex(int index);
    int SelCount() const;
    TListItem* ItemFocused() const;
    void ClearSelection();
    // The platform's ListView_GetNextItem with the selected state.
    TListItem* GetNextSelected(TListItem* start) const;

    // Sorting: by caption (stText), or by OnCompare when assigned.
    bool AlphaSort();
    // The callback gets two items and returns an int, just as an OnCompare handler fills its int&
    // result.
    bool CustomSort(const std::function<int(TListItem*, TListItem*)>& compare);

    // In-place caption editing.
    bool IsEditing() const { return editing_ != nullptr; }
    // nullptr when no edit is open; IsEditing tests the same field.
    TListItem* EditingItem() const { return editing_; }
    // Ends the edit as the user does: accepted (Enter) gives OnEdited the
    // text, which it may change, and the caption takes it; cancelled (Esc)
    // changes nothing.
    void EndEdit(const std::string& text, bool accept = true);

    // A click on an item as the user does it (Ctrl adds to a multiple selection).
    void ClickItem(int index, TShiftState shift = 0);
    // A click on a column header: OnColumnClick.
    void ClickColumn(int index);
    // A click on the view takes focus, and character keys go to the view.
    bool FocusOnClick() const override { return true; }
    bool WantsCharacters() const override { return true; }

    // Sender, two items, an intptr_t value and an int& that the handler sets as the comparison
    // result.
    TLVCompareEvent OnCompare;
    TLVColumnClickEvent OnColumnClick;
    TLVSelectItemEvent OnSelectItem;
    TLVChangeEvent OnChange;
    // Receives the item, the kind of change and a bool& that the handler can set.
    TLVChangingEvent OnChanging;
    TLVEditingEvent OnEditing;
    // The text is passed by reference, so a handler can rewrite what the caption becomes.
    TLVEditedEvent OnEdited;
    TLVDeletedEvent OnDeletion;

protected:
    void KeyDown(uint16_t& key, TShiftState shift) override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    friend class TListItem;
    friend class TListItems;
    // Private hooks reached by TListItem and TListItems through their friendship.
    void ItemChanged(TListItem* item, TItemChange change);
    void SortIfNeeded();
    int Compare(TListItem* a, TListItem* b);
    bool BeginEdit(TListItem* item);
    TListColumns* columns_;
    TListItems* items_;
    TViewStyle viewStyle_ = vsIcon;
    bool multiSelect_ = false;
    bool rowSelect_ = false;
    bool readOnly_ = false;
    bool hideSelection_ = true;
    bool showColumnHeaders_ = true;
    bool columnClick_ = true;
    bool checkboxes_ = false;
    bool gridLines_ = false;
    TSortType sortType_ = stNone;
    TImageList* largeImages_ = nullptr;
    TImageList* smallImages_ = nullptr;
    // The item whose caption is being edited, or nullptr.
    TListItem* editing_ = nullptr;
    bool sorting_ = false;
};

}  // namespace kw
