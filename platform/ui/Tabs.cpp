/*
 * TTabSet keeps its tab captions in an owned string list and the selected tab in tabIndex_, where
 * -1 means no tab is selected. Every edit to the list comes back through TabsChanged, which keeps
 * the index in range. SetTabIndex passes each change through OnChange, which may refuse it, except
 * while the control is loading.
 */
#include "platform/ui/Tabs.h"

#include "platform/classes/ClassBuilder.h"

namespace kw {

KW_BEGIN_CLASS(TTabSet, TCustomControl)
b.Object("Tabs", &TTabSet::Tabs, &TTabSet::SetTabs);
b.Prop("TabIndex", &TTabSet::TabIndex, &TTabSet::SetTabIndex);
b.Event("OnChange", "TTabChangeEvent", &TTabSet::OnChange);
b.Creatable();
KW_END_CLASS(TTabSet)

TTabSet::TTabSet(TComponent* owner) : TCustomControl(owner), tabs_(new TStringList) {
    SetBounds(0, 0, 185, 21);
    tabs_->OnChange = TNotifyEvent::Of<&TTabSet::TabsChanged>(this);
}

TTabSet::~TTabSet() {
    BeforeDestruction();
    delete tabs_;
}

void TTabSet::TabsChanged(TObject*) {
    // If the list shrinks below the selection, the last tab becomes selected. For example, with
    // index 4 and a new Count of 2, the index becomes 1. An empty list gives -1.
    if (tabIndex_ >= tabs_->Count()) tabIndex_ = tabs_->Count() - 1;
    Invalidate();
}

void TTabSet::SetTabIndex(int index) {
    if (ComponentState() & csLoading) {
        tabIndex_ = index;
        return;
    }
    if (index == tabIndex_ || index < -1 || index >= tabs_->Count()) return;
    bool allow = true;
    OnChange(this, index, allow);
    if (!allow) return;
    tabIndex_ = index;
    Invalidate();
    Click();
}

void TTabSet::SelectNext(bool goForward) {
    int n = tabs_->Count();
    if (n == 0) return;
    // The selection wraps around. With 3 tabs, going forward from 2 or from -1 gives 0, and going
    // back from 0 or from -1 gives 2.
    SetTabIndex(goForward ? (tabIndex_ + 1) % n : (tabIndex_ <= 0 ? n - 1 : tabIndex_ - 1));
}

}  // namespace kw
