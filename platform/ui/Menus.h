// Menus: items with captions, check marks and radio groups, pop-up and main menus.
#pragma once

#include <string>
#include <vector>

#include "platform/classes/Classes.h"
#include "platform/core/Types.h"

namespace kw {

class TMenu;
class TImageList;

// A menu entry, and through items_ the parent of its sub-entries. The owner passed to the
// constructor is only the component owner; the menu tree is built by Add, Insert and
// SetParentComponent.
class TMenuItem : public TComponent {
    KW_CLASS(TMenuItem)
public:
    explicit TMenuItem(TComponent* owner);
    ~TMenuItem() override;

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& c) { caption_ = c; }
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& h) { hint_ = h; }
    bool Checked() const { return checked_; }
    // Checking a radio item unchecks the other radio items of its group.
    void SetChecked(bool checked);
    bool RadioItem() const { return radioItem_; }
    void SetRadioItem(bool v) { radioItem_ = v; }
    bool AutoCheck() const { return autoCheck_; }
    void SetAutoCheck(bool v) { autoCheck_ = v; }
    // SetChecked clears only the siblings that share this value, so radio groups are formed by
    // GroupIndex within one parent.
    uint8_t GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(uint8_t g) { groupIndex_ = g; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool e) { enabled_ = e; }
    bool Visible() const { return visible_; }
    void SetVisible(bool v) { visible_ = v; }
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int i) { imageIndex_ = i; }
    bool Default() const { return default_; }
    void SetDefault(bool d) { default_ = d; }

    int Count() const { return static_cast<int>(items_.size()); }
    // Uses vector::at, so an index outside 0..Count()-1 throws std::out_of_range.
    TMenuItem* Items(int index) const { return items_.at(index); }
    void Add(TMenuItem* item);
    void Insert(int index, TMenuItem* item);
    void Remove(TMenuItem* item);
    int IndexOf(const TMenuItem* item) const;
    TMenuItem* Parent() const { return parent_; }
    TMenu* Menu() const;
    // Gives -1 for an item with no parent, such as a menu's root.
    int MenuIndex() const { return parent_ ? parent_->IndexOf(this) : -1; }

    // What a user's choice of the item does: auto-check, then OnClick.
    virtual void Click();

    TComponent* GetParentComponent() const override;
    bool HasParent() const override { return true; }
    void SetParentComponent(TComponent* parent) override;

    TNotifyEvent OnClick;

private:
    // TMenu sets menu_ on the root item it creates.
    friend class TMenu;
    std::string caption_;
    std::string hint_;
    bool checked_ = false;
    bool radioItem_ = false;
    bool autoCheck_ = false;
    uint8_t groupIndex_ = 0;
    bool enabled_ = true;
    bool visible_ = true;
    int imageIndex_ = -1;
    bool default_ = false;
    // Child items in menu order. This item's destructor frees them.
    std::vector<TMenuItem*> items_;
    // Null for a root item and for any item not yet added to a parent.
    TMenuItem* parent_ = nullptr;
    // Set only on a menu's root item. Menu() reaches it by walking up parent_.
    TMenu* menu_ = nullptr;
};

class TMenu : public TComponent {
    KW_CLASS(TMenu)
public:
    explicit TMenu(TComponent* owner);
    ~TMenu() override;
    TMenuItem* Items() const { return items_; }
    bool OwnerDraw() const { return ownerDraw_; }
    void SetOwnerDraw(bool v) { ownerDraw_ = v; }
    TImageList* Images() const { return images_; }
    void SetImages(TImageList* images);

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    // The hidden root item, created by the constructor and deleted by the destructor. Its children
    // are the menu's top-level items.
    TMenuItem* items_;
    bool ownerDraw_ = false;
    // Cleared by Notification when the image list is removed.
    TImageList* images_ = nullptr;
};

class TMainMenu : public TMenu {
    KW_CLASS(TMainMenu)
public:
    explicit TMainMenu(TComponent* owner);
};

class TPopupMenu : public TMenu {
    KW_CLASS(TPopupMenu)
public:
    explicit TPopupMenu(TComponent* owner);
    bool AutoPopup() const { return autoPopup_; }
    void SetAutoPopup(bool v) { autoPopup_ = v; }
    // Shows the menu at a screen point: raises OnPopup; the backend shows it.
    virtual void Popup(int x, int y);
    // The point given to the latest Popup call.
    TPoint PopupPoint() const { return popupPoint_; }
    TComponent* PopupComponent() const { return popupComponent_; }
    // Stored for callers; Popup neither sets nor reads it.
    void SetPopupComponent(TComponent* c) { popupComponent_ = c; }

    TNotifyEvent OnPopup;

private:
    bool autoPopup_ = true;
    TPoint popupPoint_;
    TComponent* popupComponent_ = nullptr;
};

}  // namespace kw
