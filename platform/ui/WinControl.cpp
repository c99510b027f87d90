// TWinControl of Controls.h: children in tab order, the window handle, focus,
// keys and the alignment of the children.
#include <algorithm>

#include "platform/classes/ClassBuilder.h"
#include "platform/ui/Alignment.h"
#include "platform/ui/Backend.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"

namespace kw {

namespace {
// Takes a control out of a list; controls mostly leave from the end (a
// form frees its last-made control first), which costs nothing to find.
template <class T>
void EraseControl(std::vector<T*>& list, const TControl* control) {
    // The end is checked first so the common case needs no search. Otherwise every copy of the
    // pointer is removed.
    if (!list.empty() && list.back() == control)
        list.pop_back();
    else
        list.erase(std::remove(list.begin(), list.end(), control), list.end());
}
}  // namespace

// ---------------------------------------------------------------- TWinControl

KW_BEGIN_CLASS(TWinControl, TControl)
b.Prop("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder);
b.Prop("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop);
b.Event("OnEnter", "TNotifyEvent", &TWinControl::OnEnter);
b.Event("OnExit", "TNotifyEvent", &TWinControl::OnExit);
b.Event("OnKeyDown", "TKeyEvent", &TWinControl::OnKeyDown);
b.Event("OnKeyPress", "TKeyPressEvent", &TWinControl::OnKeyPress);
b.Event("OnKeyUp", "TKeyEvent", &TWinControl::OnKeyUp);
KW_END_CLASS(TWinControl)

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
    BeforeDestruction();
    while (!controls_.empty()) controls_.back()->Free();
    DestroyHandle();
}

void TWinControl::InsertControl(TControl* control) {
    control->parent_ = this;
    controls_.push_back(control);
    // Only windowed children take part in tab order; graphic controls are held in controls_ alone.
    if (auto w = dynamic_cast<TWinControl*>(control)) tabList_.push_back(w);
    // The child takes up the parent's font, colour and hint settings as soon as it is attached,
    // before it is told about the parent change.
    control->ParentFontChanged();
    control->ParentColorChanged();
    control->ParentShowHintChanged();
    control->Changed(TControlChange::Parent);
    if (control->align_ != alNone) AlignControls();
}

void TWinControl::RemoveControl(TControl* control) {
    // The form's focus is moved off the control before it leaves, so the form is not left pointing
    // at a detached control.
    if (TCustomForm* form = GetParentForm(this)) form->DefocusControl(*control);
    EraseControl(controls_, control);
    EraseControl(tabList_, control);
    control->parent_ = nullptr;
    // During destruction the notifications and the realignment are skipped, since the parent is
    // going away as well.
    if (!(ComponentState() & csDestroying)) {
        control->Changed(TControlChange::Parent);
        if (control->align_ != alNone) AlignControls();
    }
}

bool TWinControl::ContainsControl(const TControl* control) const {
    // This walks up from the control, so it is true for this control itself and for any control
    // nested below it.
    for (const TControl* c = control; c; c = c->Parent())
        if (c == this) return true;
    return false;
}

// Depth first: each child comes before its own children, which gives the full tab order of the
// subtree.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const {
    for (TWinControl* c : tabList_) {
        list.push_back(c);
        c->GetTabOrderList(list);
    }
}

int TWinControl::TabOrder() const {
    if (!Parent()) return -1;
    auto& list = Parent()->tabList_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int order) {
    if (ComponentState() & csLoading) {
        // While loading, the order is only recorded; FixupTabList places it once all siblings
        // exist.
        wantedTabOrder_ = order;
        return;
    }
    if (!Parent()) return;
    auto& list = Parent()->tabList_;
    int count = static_cast<int>(list.size());
    // Out-of-range values mean the last place. With 4 siblings, order 7 or -1 becomes 3. Index 3
    // is still valid once this control is erased, since insert at size appends.
    if (order < 0 || order >= count) order = count - 1;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    list.insert(list.begin() + order, this);
}

void TWinControl::FixupTabList() {
    std::vector<TWinControl*> wanted, rest;
    // The sort is stable, so ties keep the list order. For example, A (wanted 2), B (none), C (0)
    // and D (0) give wanted = C, D, A and rest = B.
    for (TWinControl* c : tabList_) (c->wantedTabOrder_ >= 0 ? wanted : rest).push_back(c);
    std::stable_sort(wanted.begin(), wanted.end(),
                     [](TWinControl* a, TWinControl* b) { return a->wantedTabOrder_ < b->wantedTabOrder_; });
    // Controls with a stored order take their place; the others fill the gaps in reading order.
    std::vector<TWinControl*> result(tabList_.size(), nullptr);
    std::vector<TWinControl*> overflow;
    for (TWinControl* c : wanted) {
        size_t at = static_cast<size_t>(c->wantedTabOrder_);
        // The first control to claim a slot gets it; later claims and out-of-range claims
        // overflow. In the example, C takes 0, A takes 2, and D overflows.
        if (at < result.size() && !result[at])
            result[at] = c;
        else
            overflow.push_back(c);
        // The stored order is used once only. A later fixup treats this control as having no
        // stored order.
        c->wantedTabOrder_ = -1;
    }
    // Overflowing controls come before the ones with no stored order, so the example fills the
    // gaps to give C, D, A, B. There are exactly as many gaps as overflow entries.
    overflow.insert(overflow.end(), rest.begin(), rest.end());
    size_t next = 0;
    for (auto& slot : result)
        if (!slot) slot = overflow[next++];
    tabList_ = std::move(result);
}

HWND TWinControl::Handle() {
    // The handle is created on first use and registered, so messages for it can be routed back to
    // this control.
    if (!handle_) {
        // No new handle is created during destruction; the caller gets 0.
        if (ComponentState() & csDestroying) return 0;
        handle_ = Backend().CreateWindowHandle(*this);
        RegisterWindowHandle(handle_, this);
    }
    return handle_;
}

void TWinControl::DestroyHandle() {
    if (!handle_) return;
    // The mapping is removed before the backend destroys the window, so nothing can look up a
    // handle that is being torn down.
    ForgetWindowHandle(handle_);
    Backend().DestroyWindowHandle(*this, handle_);
    handle_ = 0;
}

bool TWinControl::CanFocus() const {
    TCustomForm* form = GetParentForm(this);
    if (!form) return false;
    // Every control from this one up to the form, not counting the form, must be visible and
    // enabled. A control with no form can never take focus.
    for (const TControl* c = this; c && c != form; c = c->Parent())
        if (!c->Visible() || !c->Enabled()) return false;
    return true;
}

bool TWinControl::Focused() const {
    TCustomForm* form = GetParentForm(this);
    return form && form->Active() && form->ActiveControl() == this;
}

void TWinControl::SetFocus() {
    TCustomForm* form = GetParentForm(this);
    if (form) {
        // Going through the form lets it record the active control and run the enter and exit
        // events. Without a form, the backend is asked directly.
        form->FocusControl(this);
    } else {
        Backend().SetFocus(*this);
    }
}

TWinControl* TWinControl::FindNextControl(TWinControl* current, bool goForward, bool checkTabStop,
                                          bool checkParent) const {
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    if (list.empty()) return nullptr;
    int n = static_cast<int>(list.size());
    auto it = std::find(list.begin(), list.end(), current);
    // When current is not in the list, the start is set one step before the first candidate. Going
    // forward with n = 3, start 2 steps to 0; going back, start 0 steps to 2.
    int start = it == list.end() ? (goForward ? n - 1 : 0) : static_cast<int>(it - list.begin());
    int i = start;
    for (int step = 0; step < n; ++step) {
        // The modulo wraps around the ends, and at most n steps are taken.
        i = goForward ? (i + 1) % n : (i - 1 + n) % n;
        TWinControl* c = list[i];
        // Coming back around to current stops the search; current is never returned.
        if (c == current) break;
        if ((!checkTabStop || c->TabStop()) && (!checkParent || c->Parent() == this) && c->CanFocus()) return c;
    }
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* current, bool goForward, bool checkTabStop) {
    // A search without tab stops is limited to this control's direct children.
    if (TWinControl* next = FindNextControl(current, goForward, checkTabStop, !checkTabStop)) next->SetFocus();
}

void TWinControl::SelectFirst() {
    TWinControl* first = FindNextControl(nullptr, true, true, false);
    // The first focusable tab stop is preferred; only when there is none is any focusable control
    // used.
    if (!first) first = FindNextControl(nullptr, true, false, false);
    if (first) first->SetFocus();
}

void TWinControl::DoEnter() { OnEnter(this); }
void TWinControl::DoExit() { OnExit(this); }

bool TWinControl::DoKeyDown(uint16_t& key, TShiftState shift) {
    TCustomForm* form = GetParentForm(this);
    // With KeyPreview, the form's handler sees the key first. Setting the key to 0 consumes it,
    // and the control's own handlers are then skipped.
    if (form && form != this && form->KeyPreview()) {
        form->OnKeyDown(form, key, shift);
        if (key == 0) return true;
    }
    OnKeyDown(this, key, shift);
    if (key == 0) return true;
    // Returns true when any stage consumed the key by setting it to 0.
    KeyDown(key, shift);
    return key == 0;
}

bool TWinControl::DoKeyPress(char& ch) {
    TCustomForm* form = GetParentForm(this);
    if (form && form != this && form->KeyPreview()) {
        form->OnKeyPress(form, ch);
        if (ch == 0) return true;
    }
    OnKeyPress(this, ch);
    if (ch == 0) return true;
    KeyPress(ch);
    return ch == 0;
}

bool TWinControl::DoKeyUp(uint16_t& key, TShiftState shift) {
    TCustomForm* form = GetParentForm(this);
    if (form && form != this && form->KeyPreview()) {
        form->OnKeyUp(form, key, shift);
        if (key == 0) return true;
    }
    OnKeyUp(this, key, shift);
    if (key == 0) return true;
    KeyUp(key, shift);
    return key == 0;
}

void TWinControl::HandleKeyDown(uint16_t key, TShiftState shift) {
    const bool dialogKey = key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE;
    // Tab, Return and Escape go to the form's DialogKey first, unless the control wants them. When
    // the form handles the key, no key-down events fire.
    if (dialogKey && !WantsKey(key, shift)) {
        TCustomForm* form = GetParentForm(this);
        if (form && form->DialogKey(key, shift)) return;
    }
    // A copy is passed on, so a handler that clears the key still leaves the original key for the
    // character translation below.
    uint16_t k = key;
    DoKeyDown(k, shift);
    // The character follows the key as the platform's message loop
    // translates it, even when a handler cleared the key.
    if (char ch = KeyToChar(key, shift))
        HandleChar(ch);
    else if (char accel = AcceleratorChar(key, shift))
        if (TCustomForm* form = GetParentForm(this)) form->DialogChar(accel);
}

void TWinControl::HandleChar(char ch) {
    // When a handler consumed the character, or the control wants characters, the form never sees
    // it as a dialog character.
    if (DoKeyPress(ch) || WantsCharacters()) return;
    // Only 0x21 through 0x7E are passed on; space and control characters are not.
    const bool printable = ch > ' ' && ch < 0x7F;
    if (TCustomForm* form = GetParentForm(this); form && printable) form->DialogChar(ch);
}

void TWinControl::HandleKeyUp(uint16_t key, TShiftState shift) { DoKeyUp(key, shift); }

void TWinControl::WndProc(TMessage& m) {
    switch (m.Msg) {
        case WM_KEYDOWN: HandleKeyDown(static_cast<uint16_t>(m.WParam), KeyboardShiftState()); break;
        case WM_CHAR: HandleChar(static_cast<char>(m.WParam)); break;
        case WM_KEYUP: HandleKeyUp(static_cast<uint16_t>(m.WParam), KeyboardShiftState()); break;
        default: break;
    }
    // The base handler runs after the key handling, for every message.
    TControl::WndProc(m);
}

void TWinControl::DefaultHandler(TMessage& m) {
    // Dialog key and dialog character messages that this control does not handle are passed on to
    // its children.
    if (m.Msg == CM_DIALOGKEY || m.Msg == CM_DIALOGCHAR) Broadcast(m);
}

void TWinControl::Broadcast(TMessage& message) {
    // A copy is iterated, so a child that adds or removes controls while handling the message
    // cannot upset the loop.
    std::vector<TControl*> children = controls_;
    for (TControl* c : children) {
        c->WndProc(message);
        // The first child to set a nonzero Result ends the broadcast.
        if (message.Result) return;
    }
}

void TWinControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft && FocusOnClick() && CanFocus() && !Focused()) {
        TCustomForm* form = GetParentForm(this);
        // A left click takes focus only when the form is shown. The base mouse handling runs
        // either way.
        if (form && form->Visible()) SetFocus();
    }
    TControl::MouseDown(button, shift, x, y);
}

void TWinControl::VisibleChanged() {
    if (handle_) Backend().ShowWindow(*this, Visible());
}

void TWinControl::EnableAlign() {
    // Aligning is resumed only when the count drops from 1 to 0. A call at 0 does nothing.
    if (alignDisabled_ > 0 && --alignDisabled_ == 0) AlignControls();
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
    // A move that keeps the size does not realign the children.
    bool resized = width != Width() || height != Height();
    TControl::SetBounds(left, top, width, height);
    if (resized) AlignControls();
}

void TWinControl::Loaded() {
    TControl::Loaded();
    // AlignControls does nothing while loading, so the children are aligned here once loading
    // ends.
    AlignControls();
}

void TWinControl::AlignControls() {
    if (alignDisabled_ || (ComponentState() & (csLoading | csDestroying))) return;
    // The counter is raised while arranging, so a nested AlignControls call caused by a child's
    // SetBounds returns at once.
    ++alignDisabled_;
    ArrangeAligned(controls_, ClientRect());
    --alignDisabled_;
}

}  // namespace kw
