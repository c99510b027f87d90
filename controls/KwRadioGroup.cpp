/*
 * Builds one TKwGroupButton per line of Items and keeps the checked one as ItemIndex. When the
 * group checks a button, it sets clicksDisabled_, so no button click fires. When the user clicks a
 * button, the click comes back through ButtonClicked, which updates ItemIndex and raises the
 * group's click. Buttons hand their key events to the group's key handlers. ArrangeButtons lays
 * the buttons out column by column, and it is run again on item, column, size and font changes.
 */
#include "controls/KwRadioGroup.h"

#include <algorithm>

#include "platform/classes/ClassBuilder.h"

namespace kw {

KW_BEGIN_CLASS(TKwGroupButton, TKwRadioButton)
KW_END_CLASS(TKwGroupButton)

TKwGroupButton::TKwGroupButton(TComponent* owner) : TKwRadioButton(owner) {}

// Null when the parent is not a TKwRadioGroup; then the forwarding below does nothing.
TKwRadioGroup* TKwGroupButton::Group() const { return dynamic_cast<TKwRadioGroup*>(Parent()); }

void TKwGroupButton::Click() {
    TKwRadioButton::Click();
    if (TKwRadioGroup* group = Group()) group->ButtonClicked(this);
}

void TKwGroupButton::KeyDown(uint16_t& key, TShiftState shift) {
    // Key downs and key ups go only to the group's handlers, not to the button's base handling.
    if (TKwRadioGroup* group = Group()) group->OnKeyDown(group, key, shift);
}

void TKwGroupButton::KeyPress(char& ch) {
    if (TKwRadioGroup* group = Group()) group->OnKeyPress(group, ch);
    // The group's handler can set ch to 0 to swallow the key before the button sees it.
    if (ch) TKwRadioButton::KeyPress(ch);
}

void TKwGroupButton::KeyUp(uint16_t& key, TShiftState shift) {
    if (TKwRadioGroup* group = Group()) group->OnKeyUp(group, key, shift);
}

KW_BEGIN_CLASS(TKwRadioGroup, TCustomGroupBox)
b.Prop("Caption", TypeCaption(), &TKwRadioGroup::Text, &TKwRadioGroup::SetText);
b.Object("Items", &TKwRadioGroup::Items, &TKwRadioGroup::SetItems);
b.Prop("ItemIndex", &TKwRadioGroup::ItemIndex, &TKwRadioGroup::SetItemIndex);
b.Prop("Columns", &TKwRadioGroup::Columns, &TKwRadioGroup::SetColumns);
b.Creatable();
KW_END_CLASS(TKwRadioGroup)

TKwRadioGroup::TKwRadioGroup(TComponent* owner) : TCustomGroupBox(owner), items_(new TStringList) {
    items_->OnChange = TNotifyEvent::Of<&TKwRadioGroup::ItemsChanged>(this);
    SetBounds(0, 0, 185, 105);
}

TKwRadioGroup::~TKwRadioGroup() {
    BeforeDestruction();
    delete items_;
}

void TKwRadioGroup::Notification(TComponent* component, TOperation operation) {
    TCustomGroupBox::Notification(component, operation);
    // Removing destroyed buttons keeps buttons_ free of dangling pointers. The shrinking loop in
    // UpdateButtons relies on this to end.
    if (operation == opRemove) buttons_.erase(std::remove(buttons_.begin(), buttons_.end(), component), buttons_.end());
}

void TKwRadioGroup::ItemsChanged(TObject*) {
    if (ComponentState() & csLoading) return;
    // With fewer items, the index moves to the last item; with none, it becomes -1.
    if (itemIndex_ >= items_->Count()) itemIndex_ = items_->Count() - 1;
    UpdateButtons();
}

void TKwRadioGroup::Loaded() {
    TCustomGroupBox::Loaded();
    // A stored ItemIndex beyond the loaded items is pulled back the same way before the buttons
    // are built.
    if (itemIndex_ >= items_->Count()) itemIndex_ = items_->Count() - 1;
    UpdateButtons();
}

void TKwRadioGroup::SetItemIndex(int index) {
    // While loading, the raw value is stored; Loaded clips it once Items are known.
    if (ComponentState() & csLoading) {
        itemIndex_ = index;
        return;
    }
    // With 3 items, 7 becomes 2 and -5 becomes -1; with none, every index becomes -1.
    index = std::clamp(index, -1, items_->Count() - 1);
    if (index == itemIndex_) return;
    // The index can exceed ButtonCount while the buttons are not yet built, hence the bound
    // checks.
    if (itemIndex_ >= 0 && itemIndex_ < ButtonCount()) buttons_[itemIndex_]->SetChecked(false);
    itemIndex_ = index;
    if (itemIndex_ >= 0 && itemIndex_ < ButtonCount()) {
        TKwGroupButton* button = buttons_[itemIndex_];
        // Checking from code raises no button click. SetChecked still unchecks the other buttons
        // of the group.
        button->clicksDisabled_ = true;
        button->SetChecked(true);
        button->clicksDisabled_ = false;
    }
}

void TKwRadioGroup::SetColumns(int columns) {
    columns = std::clamp(columns, 1, 16);
    if (columns == columns_) return;
    columns_ = columns;
    ArrangeButtons();
}

void TKwRadioGroup::UpdateButtons() {
    while (ButtonCount() < items_->Count()) {
        auto* button = new TKwGroupButton(this);
        buttons_.push_back(button);
        button->SetParent(this);
    }
    while (ButtonCount() > items_->Count()) buttons_.back()->Free();
    for (int i = 0; i < ButtonCount(); ++i) {
        TKwGroupButton* button = buttons_[i];
        button->SetCaption(items_->Strings(i));
        button->clicksDisabled_ = true;
        // Unchecking a button touches no sibling, so the loop sets each button's state exactly
        // once.
        button->SetChecked(i == itemIndex_);
        button->clicksDisabled_ = false;
    }
    ArrangeButtons();
}

void TKwRadioGroup::ArrangeButtons() {
    const int n = ButtonCount();
    // During loading, Loaded calls UpdateButtons, which arranges the buttons afterwards.
    if (n == 0 || (ComponentState() & csLoading)) return;
    const int fontHeight = TextExtent("0").cy;
    // 5 buttons in 2 columns give 3 rows. Button i goes to column i / rows and row i % rows, so
    // buttons 0 to 2 fill the first column and 3 and 4 the second.
    const int rows = (n + columns_ - 1) / columns_;
    // For example, a width of 185 with 2 columns gives buttons (185 - 10) / 2 = 87 wide.
    const int buttonWidth = (Width() - 10) / columns_;
    const int h = Height() - fontHeight - 5;
    const int buttonHeight = h / rows;
    // The height left over by the integer division is split above and below: h 100 in 3 rows gives
    // 33 each, with 1 pixel spare and 0 added on top.
    const int topMargin = fontHeight + 1 + (h % rows) / 2;
    for (int i = 0; i < n; ++i)
        buttons_[i]->SetBounds((i / rows) * buttonWidth + 8, (i % rows) * buttonHeight + topMargin, buttonWidth,
                               buttonHeight);
}

void TKwRadioGroup::ButtonClicked(TKwGroupButton* button) {
    auto it = std::find(buttons_.begin(), buttons_.end(), button);
    // A click from a button the group does not list changes nothing.
    if (it == buttons_.end()) return;
    itemIndex_ = static_cast<int>(it - buttons_.begin());
    Click();
}

void TKwRadioGroup::Resize() {
    TCustomGroupBox::Resize();
    ArrangeButtons();
}

void TKwRadioGroup::FontChanged() {
    TCustomGroupBox::FontChanged();
    ArrangeButtons();
}

}  // namespace kw
