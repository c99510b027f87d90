/*
 * Gives panels a client area shrunk by their border and bevels, turns each string of a radio
 * group's item list into a child radio button, and lets a splitter resize the visible sibling that
 * shares its alignment and touches it. A radio group listens to its item list. Outside loading,
 * each change brings the button vector in line with the items and then lays the buttons out in
 * columns; Loaded does the same once, after streaming. Group buttons report their clicks back to
 * the group, which ignores them while its own updating_ flag is set and otherwise records the
 * clicked position as the item index.
 */
#include "platform/ui/ExtCtrls.h"

#include <algorithm>

#include "platform/classes/ClassBuilder.h"

namespace kw {

// The names are listed in the same order as the enumerators of TResizeStyle.
KW_DEFINE_ENUM(TResizeStyle, "rsNone", "rsLine", "rsUpdate", "rsPattern")

// ---------------------------------------------------------------- panels

KW_BEGIN_CLASS(TCustomPanel, TCustomControl)
KW_END_CLASS(TCustomPanel)

TCustomPanel::TCustomPanel(TComponent* owner) : TCustomControl(owner) { SetBounds(0, 0, 185, 41); }

// Frame width on one side: the border width plus one bevel width for each bevel that is not
// bvNone; for example, border 2 with both bevels set and bevel width 1 gives 4.
int TCustomPanel::Inset() const {
    int inset = borderWidth_;
    if (bevelOuter_ != bvNone) inset += bevelWidth_;
    if (bevelInner_ != bvNone) inset += bevelWidth_;
    return inset;
}

// Inset is taken off both sides and the result is floored at 0, so a panel smaller than its frame
// reports an empty client area; for example, width 185 with inset 1 gives 183.
int TCustomPanel::ClientWidth() const { return std::max(Width() - 2 * Inset(), 0); }
int TCustomPanel::ClientHeight() const { return std::max(Height() - 2 * Inset(), 0); }

// Caption is streamed through the control's text accessors.
KW_BEGIN_CLASS(TPanel, TCustomPanel)
b.Prop("Caption", TypeCaption(), &TPanel::Text, &TPanel::SetText);
b.Prop("BevelInner", &TPanel::BevelInner, &TPanel::SetBevelInner);
b.Prop("BevelOuter", &TPanel::BevelOuter, &TPanel::SetBevelOuter);
b.Prop("BevelWidth", &TPanel::BevelWidth, &TPanel::SetBevelWidth);
b.Prop("BorderWidth", &TPanel::BorderWidth, &TPanel::SetBorderWidth);
b.Prop("BorderStyle", TypeControlBorderStyle(), &TPanel::BorderStyle, &TPanel::SetBorderStyle);
b.Prop("Alignment", &TPanel::Alignment, &TPanel::SetAlignment);
b.Event("OnResize", "TNotifyEvent", &TControl::OnResize);
b.Creatable();
KW_END_CLASS(TPanel)

TPanel::TPanel(TComponent* owner) : TCustomPanel(owner) {}

// ---------------------------------------------------------------- radio groups

KW_BEGIN_CLASS(TGroupButton, TRadioButton)
KW_END_CLASS(TGroupButton)

TGroupButton::TGroupButton(TComponent* owner, TCustomRadioGroup* group) : TRadioButton(owner), group_(group) {}

// The base click runs first; the group is then told, so it can record this button's index and fire
// its own Click.
void TGroupButton::Click() {
    TRadioButton::Click();
    group_->ButtonClicked(this);
}

KW_BEGIN_CLASS(TCustomRadioGroup, TCustomGroupBox)
KW_END_CLASS(TCustomRadioGroup)

TCustomRadioGroup::TCustomRadioGroup(TComponent* owner) : TCustomGroupBox(owner), items_(new TStringList) {
    SetTabStop(true);
    // Any edit to Items is routed to ItemsChanged, which rebuilds the buttons.
    items_->OnChange = TNotifyEvent::Of<&TCustomRadioGroup::ItemsChanged>(this);
}

TCustomRadioGroup::~TCustomRadioGroup() {
    BeforeDestruction();
    // The group owns the item list created in its constructor.
    delete items_;
}

// Virtual so that a subclass can supply another button type; the default button's owner and group
// are both this radio group.
TRadioButton* TCustomRadioGroup::MakeButton() { return new TGroupButton(this, this); }

// While loading, changes are ignored and Loaded rebuilds once at the end. Otherwise an index past
// the shrunk list is pulled back to the last item; for example, index 4 with 3 items becomes 2,
// and with no items it becomes -1.
void TCustomRadioGroup::ItemsChanged(TObject*) {
    if (!(ComponentState() & csLoading)) {
        if (itemIndex_ >= items_->Count()) itemIndex_ = items_->Count() - 1;
        UpdateButtons();
    }
}

void TCustomRadioGroup::UpdateButtons() {
    // While the flag is set, ButtonClicked ignores any click reported as the buttons are rechecked
    // below.
    updating_ = true;
    // Missing buttons are appended at the end and parented to the group.
    while (static_cast<int>(buttons_.size()) < items_->Count()) {
        TRadioButton* b = MakeButton();
        b->SetParent(this);
        buttons_.push_back(b);
    }
    // Extra buttons are freed from the end, so button i always matches item i.
    while (static_cast<int>(buttons_.size()) > items_->Count()) {
        buttons_.back()->Free();
        buttons_.pop_back();
    }
    for (int i = 0; i < ButtonCount(); ++i) {
        buttons_[i]->SetText((*items_)[i]);
        buttons_[i]->SetChecked(i == itemIndex_);
    }
    updating_ = false;
    // Layout runs last, because the button count may have changed.
    ArrangeButtons();
}

// Buttons fill column by column, with perColumn = ceil(n / columns). For example, 5 buttons in 2
// columns gives 3 per column: buttons 0–2 go in the first column and 3–4 in the second. Height 105
// with font height 13 gives h = 87 and buttonHeight 29; the remainder h % perColumn is 0, so
// topMargin is 14. Each column is (Width − 10) / c wide, starting at x = 8.
void TCustomRadioGroup::ArrangeButtons() {
    int n = ButtonCount();
    // Returning here also keeps perColumn from being zero in the height division.
    if (n == 0) return;
    int c = std::clamp(columns_, 1, 16);
    int perColumn = (n + c - 1) / c;
    int buttonWidth = (Width() - 10) / c;
    int fontHeight = TextExtent("0").cy;
    int h = Height() - fontHeight - 5;
    int buttonHeight = h / perColumn;
    int topMargin = fontHeight + 1 + (h % perColumn) / 2;
    for (int i = 0; i < n; ++i)
        buttons_[i]->SetBounds((i / perColumn) * buttonWidth + 8, (i % perColumn) * buttonHeight + topMargin,
                               buttonWidth, buttonHeight);
}

// While loading, the raw index is kept unclamped, because the items may not be read yet; Loaded's
// UpdateButtons applies it. Otherwise it is clamped to −1..count−1, where −1 checks no button; for
// example, 7 with 3 items becomes 2.
void TCustomRadioGroup::SetItemIndex(int index) {
    if (ComponentState() & csLoading) {
        itemIndex_ = index;
        return;
    }
    index = std::clamp(index, -1, items_->Count() - 1);
    itemIndex_ = index;
    updating_ = true;
    for (int i = 0; i < ButtonCount(); ++i) buttons_[i]->SetChecked(i == index);
    updating_ = false;
}

void TCustomRadioGroup::SetColumns(int c) {
    columns_ = std::clamp(c, 1, 16);
    ArrangeButtons();
}

// A button not found in this group is ignored; otherwise its position becomes the item index
// before the group's own Click fires.
void TCustomRadioGroup::ButtonClicked(TRadioButton* button) {
    if (updating_) return;
    auto it = std::find(buttons_.begin(), buttons_.end(), button);
    if (it == buttons_.end()) return;
    itemIndex_ = static_cast<int>(it - buttons_.begin());
    Click();
}

// Item changes were skipped during loading, so the buttons are built here from the streamed items
// and index.
void TCustomRadioGroup::Loaded() {
    TCustomGroupBox::Loaded();
    UpdateButtons();
}

// Font height sets the caption band and the button heights, so the layout is redone.
void TCustomRadioGroup::FontChanged() {
    TCustomGroupBox::FontChanged();
    ArrangeButtons();
}

// Button sizes derive from the group's size, so every resize re-lays them out.
void TCustomRadioGroup::SetBounds(int left, int top, int width, int height) {
    TCustomGroupBox::SetBounds(left, top, width, height);
    ArrangeButtons();
}

KW_BEGIN_CLASS(TRadioGroup, TCustomRadioGroup)
b.Prop("Caption", TypeCaption(), &TRadioGroup::Text, &TRadioGroup::SetText);
b.Object("Items", &TRadioGroup::Items, &TRadioGroup::SetItems);
b.Prop("ItemIndex", &TRadioGroup::ItemIndex, &TRadioGroup::SetItemIndex);
b.Prop("Columns", &TRadioGroup::Columns, &TRadioGroup::SetColumns);
b.Creatable();
KW_END_CLASS(TRadioGroup)

TRadioGroup::TRadioGroup(TComponent* owner) : TCustomRadioGroup(owner) {}

// ---------------------------------------------------------------- splitter

KW_BEGIN_CLASS(TSplitter, TGraphicControl)
b.Prop("Beveled", &TSplitter::Beveled, &TSplitter::SetBeveled);
b.Prop("MinSize", &TSplitter::MinSize, &TSplitter::SetMinSize);
b.Prop("ResizeStyle", &TSplitter::ResizeStyle, &TSplitter::SetResizeStyle);
b.Event("OnMoved", "TNotifyEvent", &TSplitter::OnMoved);
b.Creatable();
KW_END_CLASS(TSplitter)

TSplitter::TSplitter(TComponent* owner) : TGraphicControl(owner) {
    // Defaults to a 3×100 bar on the left edge with a horizontal-split cursor.
    SetBounds(0, 0, 3, 100);
    SetAlign(alLeft);
    SetCursor(crHSplit);
}

// Returns the first visible sibling, in the parent's control-list order, with the same alignment
// whose edge meets the splitter. For alLeft, the sibling's right edge must equal the splitter's
// Left; for example, a sibling at 0 with width 120 and a splitter at 120. Returns null when there
// is no parent or the alignment is not one of the four sides.
TControl* TSplitter::ResizedControl() const {
    if (!Parent()) return nullptr;
    for (TControl* c : Parent()->ControlList()) {
        if (c == this || !c->Visible() || c->Align() != Align()) continue;
        switch (Align()) {
            case alLeft:
                if (c->Left() + c->Width() == Left()) return c;
                break;
            case alRight:
                if (c->Left() == Left() + Width()) return c;
                break;
            case alTop:
                if (c->Top() + c->Height() == Top()) return c;
                break;
            case alBottom:
                if (c->Top() == Top() + Height()) return c;
                break;
            default: break;
        }
    }
    return nullptr;
}

// A positive delta grows a left or top control and shrinks a right or bottom one; the new size is
// floored at minSize_. For example, alLeft with width 100, delta −80 and MinSize 30 gives 30.
// OnMoved fires only when a control was found, the delta is non-zero and the alignment is a side.
void TSplitter::MoveBy(int delta) {
    TControl* c = ResizedControl();
    if (!c || delta == 0) return;
    switch (Align()) {
        case alLeft: c->SetWidth(std::max(c->Width() + delta, minSize_)); break;
        case alRight: c->SetWidth(std::max(c->Width() - delta, minSize_)); break;
        case alTop: c->SetHeight(std::max(c->Height() + delta, minSize_)); break;
        case alBottom: c->SetHeight(std::max(c->Height() - delta, minSize_)); break;
        default: return;
    }
    OnMoved(this);
}

}  // namespace kw
