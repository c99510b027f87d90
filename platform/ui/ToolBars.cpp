/*
 * Tool buttons are graphic controls placed inside a TToolBar parent. The bar has no list of its
 * own; its buttons are its TToolButton children, taken in order of their Left. ArrangeButtons lays
 * them out in one row, and it runs again whenever a button's style or parent changes, or the bar's
 * button size changes. Grouped check buttons share a down state: SetDown walks outward from a
 * button to raise the neighbours that are in the same run.
 */
#include "platform/ui/ToolBars.h"

#include "platform/classes/ClassBuilder.h"

namespace kw {

KW_DEFINE_ENUM(TToolButtonStyle, "tbsButton", "tbsCheck", "tbsDropDown", "tbsSeparator", "tbsDivider")

KW_BEGIN_CLASS(TToolButton, TGraphicControl)
b.Prop("Caption", TypeCaption(), &TToolButton::Text, &TToolButton::SetText);
b.Prop("Style", &TToolButton::Style, &TToolButton::SetStyle);
b.Prop("ImageIndex", &TToolButton::ImageIndex, &TToolButton::SetImageIndex);
b.Prop("DropdownMenu", &TToolButton::DropdownMenu, &TToolButton::SetDropdownMenu);
b.Prop("Down", &TToolButton::Down, &TToolButton::SetDown);
b.Prop("Grouped", &TToolButton::Grouped, &TToolButton::SetGrouped);
b.Prop("AllowAllUp", &TToolButton::AllowAllUp, &TToolButton::SetAllowAllUp);
b.Prop("Wrap", &TToolButton::Wrap, &TToolButton::SetWrap);
b.Creatable();
KW_END_CLASS(TToolButton)

TToolButton::TToolButton(TComponent* owner) : TGraphicControl(owner) { SetBounds(0, 0, 23, 22); }

// This is null when the parent is not a TToolBar, and every bar-dependent step below checks for
// that.
TToolBar* TToolButton::ToolBar() const { return dynamic_cast<TToolBar*>(Parent()); }

// Gives the position in the bar's Left order, or -1 when the button is not on a bar.
int TToolButton::Index() const {
    TToolBar* bar = ToolBar();
    if (!bar) return -1;
    for (int i = 0; i < bar->ButtonCount(); ++i)
        if (bar->Buttons(i) == this) return i;
    return -1;
}

void TToolButton::SetStyle(TToolButtonStyle s) {
    style_ = s;
    // A style change can turn the button into a separator, which has its own width, so the row is
    // laid out again.
    if (TToolBar* bar = ToolBar()) bar->ArrangeButtons();
}

void TToolButton::SetParent(TWinControl* parent) {
    TGraphicControl::SetParent(parent);
    if (TToolBar* bar = ToolBar()) bar->ArrangeButtons();
}

void TToolButton::SetDropdownMenu(TPopupMenu* m) {
    dropdownMenu_ = m;
    // Registering makes Notification run when the menu is freed, so the stored pointer gets
    // cleared.
    if (m) m->FreeNotification(this);
}

void TToolButton::Notification(TComponent* component, TOperation operation) {
    TGraphicControl::Notification(component, operation);
    if (operation == opRemove && component == dropdownMenu_) dropdownMenu_ = nullptr;
}

void TToolButton::SetDown(bool d) {
    if (d == down_) return;
    down_ = d;
    // Only a grouped check button that goes down affects the others. Going up never touches its
    // neighbours.
    if (d && grouped_ && style_ == tbsCheck && ToolBar()) {
        // The grouped check buttons next to this one come up.
        TToolBar* bar = ToolBar();
        int index = Index();
        for (int step : {-1, 1})
            for (int i = index + step; i >= 0 && i < bar->ButtonCount(); i += step) {
                TToolButton* other = bar->Buttons(i);
                // A group is the unbroken run of grouped check buttons on each side. The first
                // button of any other kind ends the walk in that direction.
                if (!other->grouped_ || other->style_ != tbsCheck) break;
                // The field is written directly rather than through SetDown, so the neighbour does
                // not start a group walk of its own.
                other->down_ = false;
            }
    }
    Invalidate();
}

void TToolButton::Click() {
    if (style_ == tbsCheck) {
        // A grouped button that is already down stays down when clicked, unless AllowAllUp is set.
        // This keeps one button of the group down.
        if (!down_)
            SetDown(true);
        else if (!grouped_ || allowAllUp_)
            SetDown(false);
    }
    TGraphicControl::Click();
}

void TToolButton::ClickArrow() {
    if (!dropdownMenu_) return;
    // The bottom-left corner of the button, in screen coordinates.
    TPoint p = ClientToScreen({0, Height()});
    dropdownMenu_->SetPopupComponent(this);
    dropdownMenu_->Popup(p.X, p.Y);
}

KW_BEGIN_CLASS(TToolBar, TWinControl)
b.Prop("Flat", &TToolBar::Flat, &TToolBar::SetFlat);
b.Prop("ButtonWidth", &TToolBar::ButtonWidth, &TToolBar::SetButtonWidth);
b.Prop("ButtonHeight", &TToolBar::ButtonHeight, &TToolBar::SetButtonHeight);
b.Prop("Images", &TToolBar::Images, &TToolBar::SetImages);
b.Prop("ShowCaptions", &TToolBar::ShowCaptions, &TToolBar::SetShowCaptions);
b.Prop("List", &TToolBar::List, &TToolBar::SetList);
b.Prop("Wrapable", &TToolBar::Wrapable, &TToolBar::SetWrapable);
b.Creatable();
KW_END_CLASS(TToolBar)

TToolBar::TToolBar(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 150, 29);
    SetAlign(alTop);
}

int TToolBar::ButtonCount() const {
    int n = 0;
    for (TControl* c : ControlList()) n += dynamic_cast<TToolButton*>(c) ? 1 : 0;
    return n;
}

// The list is rebuilt and sorted on every call. stable_sort keeps the child order for buttons with
// equal Left, and at() throws when the index is out of range.
TToolButton* TToolBar::Buttons(int index) const {
    std::vector<TToolButton*> buttons;
    for (TControl* c : ControlList())
        if (auto b = dynamic_cast<TToolButton*>(c)) buttons.push_back(b);
    std::stable_sort(buttons.begin(), buttons.end(),
                     [](TToolButton* a, TToolButton* b) { return a->Left() < b->Left(); });
    return buttons.at(index);
}

void TToolBar::ArrangeButtons() {
    // During loading this does nothing; Loaded calls it once everything is read.
    if (ComponentState() & (csLoading | csDestroying)) return;
    int n = ButtonCount();
    std::vector<TToolButton*> buttons;
    // All buttons are collected before any is moved, because Buttons re-sorts by Left, and Left
    // changes as the buttons are placed.
    for (int i = 0; i < n; ++i) buttons.push_back(Buttons(i));
    int x = 0;
    for (TToolButton* b : buttons) {
        bool separator = b->Style() == tbsSeparator || b->Style() == tbsDivider;
        // A separator keeps its own positive width unless that width equals the button width;
        // otherwise it gets 8. So a new separator, which is 23 wide with buttonWidth_ 23, becomes
        // 8 wide.
        int width = separator ? (b->Width() > 0 && b->Width() != buttonWidth_ ? b->Width() : 8) : buttonWidth_;
        b->SetBounds(x, 0, width, buttonHeight_);
        x += width;
    }
}

void TToolBar::SetButtonWidth(int w) {
    buttonWidth_ = w;
    ArrangeButtons();
}

void TToolBar::SetButtonHeight(int h) {
    buttonHeight_ = h;
    ArrangeButtons();
}

void TToolBar::SetImages(TImageList* i) {
    images_ = i;
    if (i) i->FreeNotification(this);
}

void TToolBar::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    if (operation == opRemove && component == images_) images_ = nullptr;
}

void TToolBar::Loaded() {
    TWinControl::Loaded();
    ArrangeButtons();
}

}  // namespace kw
