/*
 * Keeps menu items in a tree. Each item holds its child pointers and a back pointer to its parent,
 * and only the hidden root item that a TMenu creates points at the menu, so Menu() walks up to the
 * root to find it. Insert first detaches an item from any former parent, so an item sits in at
 * most one parent's list. Checking a radio item clears its siblings of the same group, and Click
 * applies auto-check before OnClick. A popup menu stores its point, raises OnPopup, then asks the
 * backend to show the menu.
 */
#include "platform/ui/Menus.h"

#include <algorithm>

#include "platform/ui/Backend.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/ui/ImgList.h"

namespace kw {

KW_BEGIN_CLASS(TMenuItem, TComponent)
b.Prop("Caption", TypeCaption(), &TMenuItem::Caption, &TMenuItem::SetCaption);
b.Prop("Hint", &TMenuItem::Hint, &TMenuItem::SetHint);
b.Prop("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked);
b.Prop("RadioItem", &TMenuItem::RadioItem, &TMenuItem::SetRadioItem);
b.Prop("AutoCheck", &TMenuItem::AutoCheck, &TMenuItem::SetAutoCheck);
b.Prop("GroupIndex", &TMenuItem::GroupIndex, &TMenuItem::SetGroupIndex);
b.Prop("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled);
b.Prop("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible);
b.Prop("ImageIndex", &TMenuItem::ImageIndex, &TMenuItem::SetImageIndex);
b.Prop("Default", &TMenuItem::Default, &TMenuItem::SetDefault);
b.Event("OnClick", "TNotifyEvent", &TMenuItem::OnClick);
b.Creatable();
KW_END_CLASS(TMenuItem)

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {}

// Children are freed last to first. Each child's parent pointer is cleared before it is freed, so
// its destructor does not call Remove on this item while the list is being emptied.
TMenuItem::~TMenuItem() {
    BeforeDestruction();
    while (!items_.empty()) {
        TMenuItem* child = items_.back();
        items_.pop_back();
        child->parent_ = nullptr;
        child->Free();
    }
    // Leaving the parent last means the parent's list does not keep a pointer to this item once it
    // is gone.
    if (parent_) parent_->Remove(this);
}

void TMenuItem::SetChecked(bool checked) {
    checked_ = checked;
    // Only siblings under the same parent are cleared, and only radio items with an equal
    // GroupIndex. They are set directly rather than through SetChecked, so nothing recurses.
    // Unchecking touches no other item.
    if (checked && radioItem_ && parent_)
        for (TMenuItem* sibling : parent_->items_)
            if (sibling != this && sibling->radioItem_ && sibling->groupIndex_ == groupIndex_)
                sibling->checked_ = false;
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

void TMenuItem::Insert(int index, TMenuItem* item) {
    if (item->parent_) item->parent_->Remove(item);
    // Out-of-range indexes are clamped, so Insert(-1, x) puts the item first and Insert(99, x) on
    // a three-item list appends it. Count is read after the detach above, so re-inserting an item
    // already in this list uses the shortened size.
    index = std::clamp(index, 0, Count());
    items_.insert(items_.begin() + index, item);
    item->parent_ = this;
}

void TMenuItem::Remove(TMenuItem* item) {
    items_.erase(std::remove(items_.begin(), items_.end(), item), items_.end());
    // The parent pointer is cleared only when it points here, so removing an item that sits under
    // another parent leaves it attached there.
    if (item->parent_ == this) item->parent_ = nullptr;
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

TMenu* TMenuItem::Menu() const {
    const TMenuItem* root = this;
    while (root->parent_) root = root->parent_;
    return root->menu_;
}

void TMenuItem::Click() {
    if (!enabled_) return;
    // A clicked radio item always ends up checked, while a plain auto-check item toggles. A
    // disabled item does neither and raises no OnClick.
    if (autoCheck_) SetChecked(radioItem_ ? true : !checked_);
    OnClick(this);
}

TComponent* TMenuItem::GetParentComponent() const {
    // Items directly under a menu's root report the menu as their parent component, and deeper
    // items report their parent item. The root itself has no parent and gives null.
    if (parent_ && parent_->menu_) return parent_->menu_;
    return parent_;
}

// Attaches the item under a menu's root or under a parent item. Any other kind of parent leaves
// the item where it was.
void TMenuItem::SetParentComponent(TComponent* parent) {
    if (auto menu = dynamic_cast<TMenu*>(parent))
        menu->Items()->Add(this);
    else if (auto item = dynamic_cast<TMenuItem*>(parent))
        item->Add(this);
}

KW_BEGIN_CLASS(TMenu, TComponent)
b.Prop("Images", &TMenu::Images, &TMenu::SetImages);
b.Prop("OwnerDraw", &TMenu::OwnerDraw, &TMenu::SetOwnerDraw);
KW_END_CLASS(TMenu)

TMenu::TMenu(TComponent* owner) : TComponent(owner), items_(new TMenuItem(nullptr)) { items_->menu_ = this; }

TMenu::~TMenu() {
    BeforeDestruction();
    // Items owned by the form are freed by it; detach them from the root first.
    while (items_->Count() > 0) items_->Remove(items_->Items(items_->Count() - 1));
    // The root item was created with no owner, so the menu deletes it itself. Its child list is
    // empty by now, so its destructor frees no child.
    delete items_;
}

void TMenu::SetImages(TImageList* images) {
    images_ = images;
    // The image list will call Notification when it is removed, and Notification clears images_.
    if (images) images->FreeNotification(this);
}

void TMenu::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == images_) images_ = nullptr;
}

KW_BEGIN_CLASS(TMainMenu, TMenu)
b.Creatable();
KW_END_CLASS(TMainMenu)

TMainMenu::TMainMenu(TComponent* owner) : TMenu(owner) {}

KW_BEGIN_CLASS(TPopupMenu, TMenu)
b.Prop("AutoPopup", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup);
b.Event("OnPopup", "TNotifyEvent", &TPopupMenu::OnPopup);
b.Creatable();
KW_END_CLASS(TPopupMenu)

TPopupMenu::TPopupMenu(TComponent* owner) : TMenu(owner) {}

void TPopupMenu::Popup(int x, int y) {
    // The point is stored before OnPopup runs, so a handler can already read it through
    // PopupPoint.
    popupPoint_ = {x, y};
    OnPopup(this);
    Backend().ShowPopupMenu(*this, popupPoint_);
}

}  // namespace kw
