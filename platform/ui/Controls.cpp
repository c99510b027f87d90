/*
 * Gives TControl, the base of every visual control here, its streamed properties and events, and
 * the type infos for alignment, border, cursor and other enums. A control keeps its own bounds,
 * visibility, text, font, colour and hint settings, and owns its font. It joins or leaves a parent
 * only through TWinControl's InsertControl and RemoveControl. Each setter reports to the backend
 * through Changed and, for aligned controls, makes the parent lay out again. Inherited font,
 * colour and hint settings flow down through PassToChildren. Messages go from Perform or
 * MainWndProc into WndProc, which runs the mouse hooks and events first and the per-class handlers
 * through Dispatch after.
 */
#include "platform/ui/Controls.h"

#include <algorithm>

#include "platform/ui/Backend.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"

namespace kw {

KW_DEFINE_ENUM(TAlign, "alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient", "alCustom")
KW_DEFINE_ENUM(TAlignment, "taLeftJustify", "taRightJustify", "taCenter")
KW_DEFINE_ENUM(TMouseButton, "mbLeft", "mbRight", "mbMiddle")
KW_DEFINE_ENUM(TBevelCut, "bvNone", "bvLowered", "bvRaised", "bvSpace")
KW_DEFINE_ENUM(TBorderStyle, "bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin")

const TTypeInfo* TypeControlBorderStyle() {
    // A second type info under the same name TBorderStyle that offers only bsNone and bsSingle; it
    // is built once, on the first call, and kept in a function-local static.
    static auto t = MakeEnumType("TBorderStyle", {"bsNone", "bsSingle"});
    return t;
}

const TTypeInfo* TypeCursor() {
    // Lets the Cursor property be streamed by identifier; crSize shares -22 with crSizeAll, so
    // only crSizeAll appears here and is what gets written.
    static const TIdentMap map{{crDefault, "crDefault"},     {crNone, "crNone"},           {crArrow, "crArrow"},
                               {crCross, "crCross"},         {crIBeam, "crIBeam"},         {crSizeNESW, "crSizeNESW"},
                               {crSizeNS, "crSizeNS"},       {crSizeNWSE, "crSizeNWSE"},   {crSizeWE, "crSizeWE"},
                               {crUpArrow, "crUpArrow"},     {crHourGlass, "crHourGlass"}, {crDrag, "crDrag"},
                               {crNoDrop, "crNoDrop"},       {crHSplit, "crHSplit"},       {crVSplit, "crVSplit"},
                               {crMultiDrag, "crMultiDrag"}, {crSQLWait, "crSQLWait"},     {crNo, "crNo"},
                               {crAppStart, "crAppStart"},   {crHelp, "crHelp"},           {crHandPoint, "crHandPoint"},
                               {crSizeAll, "crSizeAll"}};
    static auto t = MakeIntegerType("TCursor", &map);
    return t;
}

// Climbs to the topmost ancestor and returns it only if it is a form, so a form that itself has a
// non-form parent gives null; a null control also gives null.
TCustomForm* GetParentForm(const TControl* control) {
    const TControl* c = control;
    while (c && c->Parent()) c = c->Parent();
    return const_cast<TCustomForm*>(dynamic_cast<const TCustomForm*>(c));
}

// ---------------------------------------------------------------- TControl

KW_BEGIN_CLASS(TControl, TComponent)
b.Prop("Left", &TControl::Left, &TControl::SetLeft);
b.Prop("Top", &TControl::Top, &TControl::SetTop);
b.Prop("Width", &TControl::Width, &TControl::SetWidth);
b.Prop("Height", &TControl::Height, &TControl::SetHeight);
// Cursor and Color carry explicit type infos so that they stream as identifiers rather than bare
// integers.
b.Prop("Cursor", TypeCursor(), &TControl::Cursor, &TControl::SetCursor);
b.Prop("Hint", &TControl::Hint, &TControl::SetHint);
b.Prop("Align", &TControl::Align, &TControl::SetAlign);
b.Prop("Visible", &TControl::Visible, &TControl::SetVisible);
b.Prop("Enabled", &TControl::Enabled, &TControl::SetEnabled);
b.Prop("ShowHint", &TControl::ShowHint, &TControl::SetShowHint);
b.Prop("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint);
// Font is streamed as a nested object; its setter copies the values into the font the control
// owns.
b.Object("Font", &TControl::Font, &TControl::SetFont);
b.Prop("ParentFont", &TControl::ParentFont, &TControl::SetParentFont);
b.Prop("Color", TypeColor(), &TControl::Color, &TControl::SetColor);
b.Prop("ParentColor", &TControl::ParentColor, &TControl::SetParentColor);
b.Prop("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
b.Event("OnClick", "TNotifyEvent", &TControl::OnClick);
b.Event("OnDblClick", "TNotifyEvent", &TControl::OnDblClick);
b.Event("OnMouseDown", "TMouseEvent", &TControl::OnMouseDown);
b.Event("OnMouseUp", "TMouseEvent", &TControl::OnMouseUp);
b.Event("OnMouseMove", "TMouseMoveEvent", &TControl::OnMouseMove);
KW_END_CLASS(TControl)

TControl::TControl(TComponent* owner) : TComponent(owner), font_(new TFont) {
    // Any change to the owned font, including one made through SetFont's Assign, reaches
    // FontOnChange.
    font_->OnChange = TNotifyEvent::Of<&TControl::FontOnChange>(this);
}

// BeforeDestruction runs first, so the form drops its focus on this control while the control is
// whole; then the parent's list is cleared of it, and the owned font is deleted last.
TControl::~TControl() {
    BeforeDestruction();
    if (parent_) parent_->RemoveControl(this);
    delete font_;
}

// Whoever owns the control, its form forgets it while it is still whole.
void TControl::BeforeDestruction() {
    // When DestructionStarted() reports that destruction has begun, for example the owner already
    // ran this, the destructor's later call does nothing again.
    if (DestructionStarted()) return;
    if (TCustomForm* form = GetParentForm(this); form && form != this) form->DefocusControl(*this);
    TComponent::BeforeDestruction();
}

// For streaming, the parent component is the visual parent, not the owner.
TComponent* TControl::GetParentComponent() const { return parent_; }

void TControl::SetParentComponent(TComponent* parent) {
    // A parent that is not a TWinControl is ignored and leaves the current parent as it is.
    if (auto w = dynamic_cast<TWinControl*>(parent)) SetParent(w);
}

// parent_ is never assigned here; RemoveControl and InsertControl on the old and new parents do
// that. Passing null only detaches the control.
void TControl::SetParent(TWinControl* parent) {
    if (parent == parent_) return;
    if (parent == this) throw EInvalidOperation("Control cannot have itself as parent");
    if (parent_) parent_->RemoveControl(this);
    if (parent) parent->InsertControl(this);
}

void TControl::SetBounds(int left, int top, int width, int height) {
    // Equal bounds return early, so there is no Changed, no realignment and no Resize.
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    bool resized = width != width_ || height != height_;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    Changed(TControlChange::Bounds);
    // Only aligned controls make the parent lay out again, and that layout may call SetBounds on
    // this control once more.
    if (parent_ && align_ != alNone) parent_->AlignControls();
    // OnResize fires only when the size changes, not on a pure move, and not while the component
    // is being loaded.
    if (resized && !(ComponentState() & csLoading)) Resize();
}

TPoint TControl::ClientToScreen(TPoint p) const {
    // Adds the offsets of this control and every ancestor, the top one included. A control at
    // (5,10) in a panel at (20,30) on a form at (100,200) maps (0,0) to (125,240).
    for (const TControl* c = this; c; c = c->parent_) {
        p.X += c->left_;
        p.Y += c->top_;
    }
    return p;
}

TPoint TControl::ScreenToClient(TPoint p) const {
    // The inverse of ClientToScreen: the screen point less this control's screen origin.
    TPoint origin = ClientToScreen({0, 0});
    return {p.X - origin.X, p.Y - origin.Y};
}

void TControl::SetAlign(TAlign align) {
    if (align == align_) return;
    align_ = align;
    if (parent_) parent_->AlignControls();
}

void TControl::SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    VisibleChanged();
    Changed(TControlChange::Visible);
    // Showing or hiding an aligned control changes the space left to its siblings, so the parent
    // aligns again.
    if (parent_ && align_ != alNone) parent_->AlignControls();
    // A control that is hidden can no longer hold the focus of its form.
    if (!visible)
        if (TCustomForm* form = GetParentForm(this); form && form != this) form->DefocusControl(*this);
}

bool TControl::Showing() const {
    // A control is showing only if it and every ancestor are visible.
    for (const TControl* c = this; c; c = c->parent_)
        if (!c->visible_) return false;
    return true;
}

// Each ancestor is checked both for its own csDestroying and for its owner's.
bool TControl::Destroying() const {
    for (const TControl* c = this; c; c = c->parent_)
        if ((c->ComponentState() & csDestroying) || (c->Owner() && (c->Owner()->ComponentState() & csDestroying)))
            return true;
    return false;
}

void TControl::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    EnabledChanged();
    Changed(TControlChange::Enabled);
}

void TControl::SetText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    TextChanged();
    Changed(TControlChange::Text);
}

namespace {
// Passes a change of a parent's font, colour or hint setting on to the
// controls it holds.
void PassToChildren(TControl* control, void (TControl::*changed)()) {
    // Reaches only the direct children. Each child's Parent…Changed passes the change on again,
    // which carries it down the tree.
    if (auto w = dynamic_cast<TWinControl*>(control))
        for (TControl* c : w->ControlList()) (c->*changed)();
}
}  // namespace

void TControl::SetShowHint(bool v) {
    // Setting ShowHint directly ends inheritance from the parent, even when the value is
    // unchanged.
    showHint_ = v;
    parentShowHint_ = false;
    PassToChildren(this, &TControl::ParentShowHintChanged);
}

void TControl::SetParentShowHint(bool v) {
    parentShowHint_ = v;
    // Turning inheritance on copies the parent's value at once; turning it off keeps the current
    // value.
    if (v) ParentShowHintChanged();
}

void TControl::ParentShowHintChanged() {
    // Propagation stops at a control that keeps its own setting, so none of that control's
    // descendants are reached.
    if (!parentShowHint_ || !parent_) return;
    showHint_ = parent_->showHint_;
    PassToChildren(this, &TControl::ParentShowHintChanged);
}

void TControl::FontOnChange(TObject*) {
    // fontFromParent_ tells a copy taken from the parent apart from a direct edit, and only a
    // direct edit turns ParentFont off.
    if (!fontFromParent_) parentFont_ = false;
    FontChanged();
}

void TControl::FontChanged() {
    Changed(TControlChange::Font);
    PassToChildren(this, &TControl::ParentFontChanged);
}

void TControl::SetParentFont(bool v) {
    parentFont_ = v;
    if (v) ParentFontChanged();
}

void TControl::ParentFontChanged() {
    if (!parentFont_ || !parent_) return;
    // Raised while copying, so that any OnChange that Assign raises is not taken as a direct edit.
    // That OnChange still runs FontChanged, which reports the change and passes it on to the
    // children.
    fontFromParent_ = true;
    font_->Assign(parent_->font_);
    fontFromParent_ = false;
    parentFont_ = true;
}

void TControl::SetColor(TColor color) {
    // An explicit colour always ends inheritance, even when it equals the current one.
    parentColor_ = false;
    if (color == color_) return;
    color_ = color;
    Changed(TControlChange::Color);
    PassToChildren(this, &TControl::ParentColorChanged);
}

void TControl::SetParentColor(bool v) {
    parentColor_ = v;
    if (v) ParentColorChanged();
}

void TControl::ParentColorChanged() {
    if (!parentColor_ || !parent_) return;
    // There is no equality check here, so Changed fires even if the parent's colour already
    // matches.
    color_ = parent_->color_;
    Changed(TControlChange::Color);
    PassToChildren(this, &TControl::ParentColorChanged);
}

void TControl::SetPopupMenu(TPopupMenu* menu) {
    popupMenu_ = menu;
    // Asks the menu to notify this control when it is freed, so that Notification can clear the
    // pointer.
    if (menu) menu->FreeNotification(this);
}

void TControl::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == popupMenu_) popupMenu_ = nullptr;
}

LRESULT TControl::Perform(uint32_t msg, WPARAM w, LPARAM l) {
    // Runs WndProc directly, bypassing MainWndProc's catch, so exceptions reach the caller. Result
    // starts at 0 unless a handler sets it.
    TMessage m{msg, w, l, 0};
    WndProc(m);
    return m.Result;
}

// The window procedure is where input enters the program, so it catches every
// error, bugs included, and hands it to the application's exception handler.
void TControl::MainWndProc(TMessage& message) {
    try {
        WndProc(message);
    } catch (...) {
        Application()->HandleException(this);
    }
}

void TControl::Dispatch(TMessage& message) { TObject::Dispatch(message); }

// base is the class whose handler is running. The lookup starts at its parent class, so a handler
// registered on TButton that calls this reaches the handler above TButton. When no handler is
// found, DefaultHandler runs.
void TControl::InheritedMessage(const TClassInfo& base, TMessage& message) {
    const TClassInfo* above = base.Parent();
    if (auto handler = above ? above->FindMessageHandler(message.Msg) : nullptr)
        (*handler)(*this, message);
    else
        DefaultHandler(message);
}

void TControl::WndProc(TMessage& m) {
    // Decoded for every message, but only the mouse cases use the values.
    const int x = MouseX(m.LParam), y = MouseY(m.LParam);
    TShiftState shift = KeyboardShiftState();
    switch (m.Msg) {
        case WM_LBUTTONDOWN:
            // Remembers that the press reached this control; a release without it never clicks.
            mouseCaptured_ = true;
            MouseDown(mbLeft, shift | (1u << ssLeft), x, y);
            break;
        case WM_LBUTTONUP: {
            bool clicked = mouseCaptured_;
            mouseCaptured_ = false;
            MouseUp(mbLeft, shift, x, y);
            // A zero width or height counts as unbounded on that axis. With width 75, a release at
            // x=80 gives no click, while with width 0 any x ≥ 0 counts.
            bool inside = x >= 0 && y >= 0 && (x < width_ || width_ == 0) && (y < height_ || height_ == 0);
            if (clicked && inside) Click();
            break;
        }
        case WM_LBUTTONDBLCLK:
            // A double click runs DblClick but not Click. It leaves mouseCaptured_ clear, so the
            // release that follows produces no Click either.
            MouseDown(mbLeft, shift | (1u << ssLeft) | (1u << ssDouble), x, y);
            DblClick();
            break;
        case WM_RBUTTONDOWN: MouseDown(mbRight, shift | (1u << ssRight), x, y); break;
        case WM_RBUTTONUP: MouseUp(mbRight, shift, x, y); break;
        case WM_MOUSEMOVE: MouseMove(shift, x, y); break;
        // Result is 1 when the control used the wheel, 0 otherwise.
        case WM_MOUSEWHEEL: m.Result = DoMouseWheel(shift, WheelDelta(m.WParam), x, y) ? 1 : 0; break;
        default: break;
    }
    // Per-class message handlers run after the built-in mouse handling and its events.
    Dispatch(m);
}

void TControl::Click() { OnClick(this); }
void TControl::DblClick() { OnDblClick(this); }
void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    OnMouseDown(this, button, shift, x, y);
}
void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) { OnMouseUp(this, button, shift, x, y); }
void TControl::MouseMove(TShiftState shift, int x, int y) { OnMouseMove(this, shift, x, y); }
void TControl::Resize() { OnResize(this); }

void TControl::Changed(TControlChange change) {
    // Nothing is reported to the backend once the control is being destroyed.
    if (ComponentState() & csDestroying) return;
    Backend().ControlChanged(*this, change);
}

void TControl::Invalidate() { Backend().Invalidate(*this); }
// Invalidate marks the control, and Update then paints it at once.
void TControl::Repaint() {
    Backend().Invalidate(*this);
    Backend().Update(*this);
}
void TControl::Update() { Backend().Update(*this); }

// Moves the control to the end of the parent's child list and reports it as a state change. The
// list order is also the order in which PassToChildren visits the children.
void TControl::BringToFront() {
    if (!parent_) return;
    auto& list = parent_->controls_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    list.push_back(this);
    Changed(TControlChange::State);
}

void TControl::SendToBack() {
    if (!parent_) return;
    auto& list = parent_->controls_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    list.insert(list.begin(), this);
    Changed(TControlChange::State);
}

// Text is measured by the backend with this control's font.
TSize TControl::TextExtent(const std::string& text) const { return Backend().TextExtent(*font_, text); }

}  // namespace kw
