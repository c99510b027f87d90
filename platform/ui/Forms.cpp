/*
 * Registers the type information that form texts are read through: the names of the form
 * enumerations, the border-icon set, the form border style and the modal result, plus the
 * published properties, events and message handlers of the form, screen and application classes. A
 * form enters the screen's list when it is constructed, reads its form texts and runs OnCreate in
 * InitializeForm, and leaves the list in its destructor. Showing places the form, runs OnShow and
 * activates it; the screen holds the one active form, and deactivating passes the activity to
 * another visible form. Focus moves through SetFocusedControl, whose generation counter lets a
 * nested focus change from an OnExit or OnEnter handler stop the outer move. Closing, the modal
 * loop's test and Release meet in the application's message queue, where a posted release message
 * reaches CMRelease and frees the form; the application and screen objects are created on first
 * use.
 */
#include "platform/ui/Forms.h"

#include <algorithm>

#include "platform/core/ScopeGuard.h"
#include "platform/ui/Backend.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormStream.h"
#include "platform/os/DynLib.h"
#include "platform/os/FilePaths.h"

namespace kw {

// The names follow the order of the enumerators declared in Forms.h, and they are the identifiers
// a form text writes, such as Position = poScreenCenter.
KW_DEFINE_ENUM(TPosition, "poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly", "poScreenCenter",
               "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter")
KW_DEFINE_ENUM(TWindowState, "wsNormal", "wsMinimized", "wsMaximized")
KW_DEFINE_ENUM(TBorderIcon, "biSystemMenu", "biMinimize", "biMaximize", "biHelp")
KW_DEFINE_ENUM(TFormStyle, "fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop")
KW_DEFINE_ENUM(TCloseAction, "caNone", "caHide", "caFree", "caMinimize")

const TTypeInfo* TypeBorderIcons() {
    // Built once on the first call. TBorderIcons keeps one bit per enumerator, shifted by its
    // value as BorderIconsAll shows, so [biSystemMenu] is 1 and [biSystemMenu, biMaximize] is 5.
    static auto t = MakeSetType("TBorderIcons", TypeInfoOf(static_cast<TBorderIcon*>(nullptr)));
    return t;
}

const TTypeInfo* TypeFormBorderStyle() {
    // A type of its own name that reuses TBorderStyle's names, so the form's BorderStyle is
    // published as TFormBorderStyle while it is still stored as a TBorderStyle.
    static auto t = MakeEnumType("TFormBorderStyle", TypeInfoOf(static_cast<TBorderStyle*>(nullptr))->EnumNames);
    return t;
}

const TTypeInfo* TypeModalResult() {
    // Lets a form text write ModalResult = mrOk where the stored value is the integer 1.
    static const TIdentMap map{
        {mrNone, "mrNone"},   {mrOk, "mrOk"},           {mrCancel, "mrCancel"},    {mrAbort, "mrAbort"},
        {mrRetry, "mrRetry"}, {mrIgnore, "mrIgnore"},   {mrYes, "mrYes"},          {mrNo, "mrNo"},
        {mrAll, "mrAll"},     {mrNoToAll, "mrNoToAll"}, {mrYesToAll, "mrYesToAll"}};
    static auto t = MakeIntegerType("TModalResult", &map);
    return t;
}

// ---------------------------------------------------------------- TCustomForm

KW_BEGIN_CLASS(TCustomForm, TWinControl)
b.Prop("Caption", TypeCaption(), &TCustomForm::Text, &TCustomForm::SetText);
// ClientWidth() and ClientHeight() return Width() and Height(), so these two properties read as
// the outer size.
b.Prop("ClientWidth", &TCustomForm::ClientWidth, &TCustomForm::SetClientWidth);
b.Prop("ClientHeight", &TCustomForm::ClientHeight, &TCustomForm::SetClientHeight);
b.Prop("ActiveControl", &TCustomForm::ActiveControl, &TCustomForm::SetActiveControl);
b.Prop("KeyPreview", &TCustomForm::KeyPreview, &TCustomForm::SetKeyPreview);
b.Prop("Position", &TCustomForm::Position, &TCustomForm::SetPosition);
b.Prop("BorderIcons", TypeBorderIcons(), &TCustomForm::BorderIcons, &TCustomForm::SetBorderIcons);
b.Prop("BorderStyle", TypeFormBorderStyle(), &TCustomForm::BorderStyle, &TCustomForm::SetBorderStyle);
b.Prop("WindowState", &TCustomForm::WindowState, &TCustomForm::SetWindowState);
b.Prop("FormStyle", &TCustomForm::FormStyle, &TCustomForm::SetFormStyle);
b.Prop("Scaled", &TCustomForm::Scaled, &TCustomForm::SetScaled);
b.Prop("PixelsPerInch", &TCustomForm::PixelsPerInch, &TCustomForm::SetPixelsPerInch);
// A form text binds these by name, such as OnShow = FormShow, to a published method of the root's
// class.
b.Event("OnCreate", "TNotifyEvent", &TCustomForm::OnCreate);
b.Event("OnShow", "TNotifyEvent", &TCustomForm::OnShow);
b.Event("OnHide", "TNotifyEvent", &TCustomForm::OnHide);
b.Event("OnClose", "TCloseEvent", &TCustomForm::OnClose);
b.Event("OnCloseQuery", "TCloseQueryEvent", &TCustomForm::OnCloseQuery);
b.Event("OnDestroy", "TNotifyEvent", &TCustomForm::OnDestroy);
b.Event("OnActivate", "TNotifyEvent", &TCustomForm::OnActivate);
b.Event("OnDeactivate", "TNotifyEvent", &TCustomForm::OnDeactivate);
// OnResize is TControl's event, published here under the form.
b.Event("OnResize", "TNotifyEvent", &TControl::OnResize);
// WM_CLOSE reaches Close; CM_RELEASE, which Release posts, reaches CMRelease and frees the form.
b.Message<&TCustomForm::WMClose>(WM_CLOSE);
b.Message<&TCustomForm::CMRelease>(CM_RELEASE);
KW_END_CLASS(TCustomForm)

TCustomForm::TCustomForm(TComponent* owner) : TWinControl(owner) {
    // Calls TControl's setter directly, because the form's own SetVisible would place the form,
    // run OnShow and activate it.
    TControl::SetVisible(false);
    SetBounds(0, 0, 320, 240);
    // The screen keeps its forms in construction order; Deactivate walks this list from its end.
    Screen()->forms_.push_back(this);
}

TCustomForm::~TCustomForm() {
    // When Free already ran BeforeDestruction, destroyed_ is set and only TWinControl's part runs
    // again; when the form is deleted directly, OnDestroy still runs here.
    BeforeDestruction();
    auto& forms = Screen()->forms_;
    // Removes every entry of this form from the list.
    forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
    // Clears the screen's and application's pointers to this form so that neither is left pointing
    // at a destroyed object.
    if (Screen()->activeForm_ == this) Screen()->activeForm_ = nullptr;
    if (Application()->MainForm() == this) Application()->SetMainForm(nullptr);
}

void TCustomForm::BeforeDestruction() {
    if (!destroyed_) {
        destroyed_ = true;
        // Whatever OnDestroy calls (a shell freeing the form again from its
        // destroy event) must already see the form as being destroyed.
        MarkDestroying();
        // Hides through TControl, so OnHide does not run; Deactivate then runs OnDeactivate and
        // hands the activity to another form before OnDestroy.
        if (Visible()) TControl::SetVisible(false);
        Deactivate();
        DoDestroy();
    }
    TWinControl::BeforeDestruction();
}

void TCustomForm::InitializeForm() {
    // Later calls do nothing. When reading a text raises, CreateForm frees the form and OnCreate
    // never runs.
    if (created_) return;
    created_ = true;
    // Reading comes first, so OnCreate sees the components and property values that the texts
    // made.
    ReadFormResources(*this);
    DoCreate();
}

void TCustomForm::DoCreate() { OnCreate(this); }
void TCustomForm::DoShow() { OnShow(this); }
void TCustomForm::DoHide() { OnHide(this); }
void TCustomForm::DoClose(TCloseAction& action) { OnClose(this, action); }
void TCustomForm::DoDestroy() { OnDestroy(this); }

void TCustomForm::SetActiveControl(TWinControl* control) {
    if (control == activeControl_) {
        // Example: while focus moves from A to B, activeControl_ is already B; an OnExit handler
        // that asks for B again bumps the generation, so the outer move stops.
        ++focusGeneration_;  // a focus request for the focused control ends a focus move in progress
        return;
    }
    // The control must lie on this form and must not be the form itself. CanFocus is not asked
    // while loading, since a control read from a text may not be visible yet.
    if (control && (control == this || GetParentForm(control) != this ||
                    (!(ComponentState() & csLoading) && !control->CanFocus())))
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    // ActiveControl = edName in a form text only records the control here; Activate focuses it
    // later.
    if (ComponentState() & csLoading) {
        activeControl_ = control;
        return;
    }
    // An inactive form only remembers the control; Activate moves the focus to it when the form
    // becomes active.
    if (active_ && control)
        SetFocusedControl(control);
    else
        activeControl_ = control;
}

void TCustomForm::SetBorderIcons(TBorderIcons icons) {
    borderIcons_ = icons;
    Changed(TControlChange::State);
}

void TCustomForm::SetBorderStyle(TBorderStyle style) {
    borderStyle_ = style;
    Changed(TControlChange::State);
}

void TCustomForm::SetWindowState(TWindowState state) {
    // An unchanged state sends no change notification, unlike SetBorderIcons and SetBorderStyle,
    // which always notify.
    if (state == windowState_) return;
    windowState_ = state;
    Changed(TControlChange::State);
}

// Runs on every show, so a centred form is centred again each time. Example: a 320x240 form on a
// 1024x768 screen goes to (352, 264); poDesigned and the poDefault styles leave its bounds as they
// are.
void TCustomForm::PlaceOnScreen() {
    TSize screen = Backend().ScreenSize();
    TCustomForm* center = nullptr;
    switch (position_) {
        case poScreenCenter:
        case poDesktopCenter:
            SetBounds((screen.cx - Width()) / 2, (screen.cy - Height()) / 2, Width(), Height());
            return;
        case poMainFormCenter: center = Application()->MainForm(); break;
        // dynamic_cast yields null when the owner is not a form, and the form is then centred on
        // the screen.
        case poOwnerFormCenter: center = dynamic_cast<TCustomForm*>(Owner()); break;
        default: return;
    }
    // Example: a main form at (100, 50) sized 800x600 puts a 320x240 form at (340, 230). A form
    // wider than its centre gets a negative offset: 1200 wide on a 1024 screen gives -88.
    if (center && center != this)
        SetBounds(center->Left() + (center->Width() - Width()) / 2, center->Top() + (center->Height() - Height()) / 2,
                  Width(), Height());
    else
        SetBounds((screen.cx - Width()) / 2, (screen.cy - Height()) / 2, Width(), Height());
}

void TCustomForm::SetTitleCodePage(int codePage) {
    if (codePage == titleCodePage_) return;
    titleCodePage_ = codePage;
    Changed(TControlChange::Text);
}

void TCustomForm::SetVisible(bool visible) {
    // Showing a visible form or hiding a hidden one does nothing, so OnShow and OnHide never run
    // twice in a row.
    if (visible == Visible()) return;
    if (visible) {
        PlaceOnScreen();
        Handle();
        // The form is visible while OnShow runs, so show handlers can move
        // the focus; the display paints it only once they are done.
        TControl::SetVisible(true);
        DoShow();
        Activate();
    } else {
        // OnHide runs while the form is still visible; Deactivate then passes the activity on.
        DoHide();
        TControl::SetVisible(false);
        Deactivate();
    }
}

void TCustomForm::Show() { SetVisible(true); }

void TCustomForm::Hide() { SetVisible(false); }

void TCustomForm::Activate() {
    // Nothing happens for a form that is hidden or already active.
    if (active_ || !Visible()) return;
    TScreen* screen = Screen();
    // Only one form is active: the one that was active hears OnDeactivate first.
    if (screen->activeForm_ && screen->activeForm_ != this) screen->activeForm_->Deactivate();
    screen->activeForm_ = this;
    active_ = true;
    Handle();
    OnActivate(this);
    TWinControl* target = activeControl_;
    // When the remembered control can no longer take the focus, FindNextControl picks one,
    // starting with no current control.
    if (!target || !target->CanFocus()) target = FindNextControl(nullptr, true, true, false);
    // With both pointers cleared, SetFocusedControl sees no old control, so no exits run and every
    // container from the form down to the target gets OnEnter.
    activeControl_ = focusedControl_ = nullptr;
    if (target) SetFocusedControl(target);
}

void TCustomForm::Deactivate() {
    if (!active_) return;
    active_ = false;
    OnDeactivate(this);
    TScreen* screen = Screen();
    // Only the screen's active form hands the activity on.
    if (screen->activeForm_ == this) {
        screen->activeForm_ = nullptr;
        // The most recently shown other visible form becomes active.
        for (auto it = screen->forms_.rbegin(); it != screen->forms_.rend(); ++it)
            if (*it != this && (*it)->Visible() && !((*it)->ComponentState() & csDestroying)) {
                (*it)->Activate();
                break;
            }
    }
}

bool TCustomForm::SetFocusedControl(TWinControl* control) {
    // Each call takes its own number, and any nested focus change raises it; the checks after the
    // exit and enter handlers read a changed number as a handler having moved the focus.
    ++focusGeneration_;
    const int generation = focusGeneration_;
    TWinControl* old = focusedControl_;
    // The form names the control the focus moves to before the old one hears
    // its exit, as the platform does: an exit handler sees where the user is
    // going (and a handler that moves the focus back keeps it where it was).
    activeControl_ = control;
    // Asking for the focused control makes nothing exit or enter.
    if (old == control) return true;
    // Exits: from the old control up to the first container that also holds the new one.
    for (TWinControl* w = old; w && w != this && !(control && w->ContainsControl(control)); w = w->Parent()) {
        // A control whose OnExit is already running is skipped, so a focus move started from that
        // handler does not run its OnExit again.
        if (std::find(exiting_.begin(), exiting_.end(), w) != exiting_.end()) continue;
        {
            exiting_.push_back(w);
            // Pops the entry even when DoExit raises.
            ScopeExit leaving([this] { exiting_.pop_back(); });
            // An exit that raises keeps the focus where it was.
            ScopeFailure stay([this, old, generation] {
                if (generation == focusGeneration_) activeControl_ = old;
            });
            w->DoExit();
        }
        if (generation != focusGeneration_) return false;  // a handler moved the focus
    }
    // Set before any OnEnter, so a handler that moves the focus sees the new control as the one
    // left. The backend hears only for an active form.
    focusedControl_ = control;
    if (control && active_) Backend().SetFocus(*control);
    // Enters: from the outermost container that did not hold the old control down to the new one.
    std::vector<TWinControl*> chain;
    // The chain is built from the inner control outward and walked backward, so outer containers
    // enter first: for a button in P2, P2 enters and then the button.
    for (TWinControl* w = control; w && w != this && !(old && w->ContainsControl(old)); w = w->Parent())
        chain.push_back(w);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        (*it)->DoEnter();
        if (generation != focusGeneration_) return false;
    }
    return true;
}

void TCustomForm::FocusControl(TWinControl* control) {
    // On an inactive form SetActiveControl only records the control; SetFocus then activates the
    // form, and Activate focuses that control.
    bool wasActive = active_;
    SetActiveControl(control);
    if (!wasActive) SetFocus();
}

bool TCustomForm::CanFocus() const { return Visible() && Enabled(); }

void TCustomForm::SetFocus() {
    // An active form is already focused; a hidden or disabled one raises.
    if (!active_) {
        if (!Visible() || !Enabled()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
        Activate();
    }
}

bool TCustomForm::DialogKey(uint16_t key, TShiftState shift) {
    // Alt combinations are never dialog keys, and Ctrl+Tab is left to others; Tab moves forward
    // and Shift+Tab moves backward from the active control.
    if (shift & SS_ALT) return false;
    if (key == VK_TAB) {
        if (shift & SS_CTRL) return false;
        SelectNext(activeControl_, !(shift & SS_SHIFT), true);
        return true;
    }
    // Enter and Esc count only without modifiers; a nonzero Result tells that a control took the
    // key.
    if ((key == VK_RETURN || key == VK_ESCAPE) && shift == 0) {
        TMessage m{CM_DIALOGKEY, key, 0, 0};
        Broadcast(m);
        return m.Result != 0;
    }
    return false;
}

bool TCustomForm::DialogChar(char ch) {
    // The cast keeps bytes above 127, such as code page 936 lead bytes, from being sign-extended
    // into the message parameter.
    TMessage m{CM_DIALOGCHAR, static_cast<unsigned char>(ch), 0, 0};
    Broadcast(m);
    return m.Result != 0;
}

TModalResult TCustomForm::ShowModal() {
    if (Visible() || !Enabled() || modal_) throw EInvalidOperation("Cannot make a visible window modal");
    modal_ = true;
    // A result left over from an earlier run would otherwise end this one at once.
    modalResult_ = mrNone;
    TCustomForm* previous = Screen()->ActiveForm();
    {
        // Runs only when Show or the modal run raises, such as with EUnansweredDialog: the form is
        // unmarked and hidden unless it is being destroyed, and the previous form is not
        // reactivated.
        ScopeFailure undo([this] {
            modal_ = false;
            if (!(ComponentState() & csDestroying) && Visible()) Hide();
        });
        Show();
        Backend().RunModal(*this);
    }
    TModalResult result = modalResult_;
    modal_ = false;
    // Close on a modal form only sets mrCancel, so the hiding happens here.
    if (Visible()) Hide();
    if (previous && previous != this && previous->Visible()) previous->Activate();
    return result;
}

bool TCustomForm::ModalLoopDone() {
    // A terminated application ends every modal run with mrCancel.
    if (Application()->Terminated()) modalResult_ = mrCancel;
    if (modalResult_ == mrNone) return false;
    TCloseAction action = caNone;
    // Example: a button sets mrOk but OnCloseQuery refuses, so the action stays caNone and the
    // result falls back to mrNone, which keeps the loop running.
    if (CloseQuery()) {
        action = caHide;
        DoClose(action);
    }
    switch (action) {
        case caNone: modalResult_ = mrNone; break;
        // caFree ends the run with its result; the form is freed once the posted release message
        // is handled.
        case caFree: Release(); break;
        default: break;
    }
    return modalResult_ != mrNone;
}

bool TCustomForm::CloseQuery() {
    bool canClose = true;
    OnCloseQuery(this, canClose);
    return canClose;
}

void TCustomForm::Close() {
    // A modal form only gets mrCancel here; the close handlers run in ModalLoopDone.
    if (modal_) {
        modalResult_ = mrCancel;
        return;
    }
    if (!CloseQuery()) return;
    TCloseAction action = caHide;
    DoClose(action);
    if (action == caNone) return;
    // Closing the main form with any action but caNone ends the application, caMinimize included.
    if (Application()->MainForm() == this) Application()->Terminate();
    switch (action) {
        case caHide: Hide(); break;
        case caMinimize: SetWindowState(wsMinimized); break;
        case caFree: Release(); break;
        default: break;
    }
}

// The form is freed later, when ProcessMessages delivers the message, so a handler of the form can
// call Release without freeing the object it runs in.
void TCustomForm::Release() { kw::PostMessage(Handle(), CM_RELEASE, 0, 0); }

void TCustomForm::WMClose(TMessage&) { Close(); }

void TCustomForm::CMRelease(TMessage&) { Free(); }

// Compares addresses only, so it also serves for a control whose
// destruction has begun.
void TCustomForm::DefocusControl(const TControl& control) {
    // Each of the two pointers is cleared when its control is the one going away or lies anywhere
    // inside it, found by walking up through Parent().
    for (TWinControl** held : {&activeControl_, &focusedControl_})
        for (const TControl* c = *held; c; c = c->Parent())
            if (c == &control) {
                *held = nullptr;
                break;
            }
}

KW_BEGIN_CLASS(TForm, TCustomForm)
b.Creatable();
KW_END_CLASS(TForm)

TForm::TForm(TComponent* owner) : TCustomForm(owner) {}

// ---------------------------------------------------------------- TScreen

KW_BEGIN_CLASS(TScreen, TComponent)
b.Prop("Cursor", TypeCursor(), &TScreen::Cursor, &TScreen::SetCursor);
KW_END_CLASS(TScreen)

TScreen::TScreen(TComponent* owner)
    : TComponent(owner), iconFont_(new TFont), hintFont_(new TFont), menuFont_(new TFont) {}

TScreen::~TScreen() {
    delete iconFont_;
    delete hintFont_;
    delete menuFont_;
}

void TScreen::SetCursor(TCursor c) {
    // The backend hears only real changes.
    if (c == cursor_) return;
    cursor_ = c;
    Backend().ScreenCursorChanged(c);
}

int TScreen::Width() const { return Backend().ScreenSize().cx; }
int TScreen::Height() const { return Backend().ScreenSize().cy; }
// Null when no form is active.
TWinControl* TScreen::ActiveControl() const { return activeForm_ ? activeForm_->ActiveControl() : nullptr; }

// ---------------------------------------------------------------- TApplication

KW_BEGIN_CLASS(TApplication, TComponent)
b.Prop("Title", &TApplication::Title, &TApplication::SetTitle);
b.Prop("ShowHint", &TApplication::ShowHint, &TApplication::SetShowHint);
b.Prop("HintPause", &TApplication::HintPause, &TApplication::SetHintPause);
b.Prop("HintHidePause", &TApplication::HintHidePause, &TApplication::SetHintHidePause);
b.Prop("HintShortPause", &TApplication::HintShortPause, &TApplication::SetHintShortPause);
b.Prop("HintColor", TypeColor(), &TApplication::HintColor, &TApplication::SetHintColor);
KW_END_CLASS(TApplication)

// The title is the program file's name without its extension until the
// program names itself, as on the platform.
TApplication::TApplication(TComponent* owner)
    : TComponent(owner), title_(ChangeFileExt(ExtractFileName(ExecutableFileName()), "")) {}
TApplication::~TApplication() = default;

void TApplication::SetShowHint(bool v) { showHint_ = v; }

TCustomForm* TApplication::ActiveForm() const { return Screen()->ActiveForm(); }

void TApplication::PostMessage(HWND handle, uint32_t msg, WPARAM w, LPARAM l) {
    // The two queues are pushed and popped together, so a message and its target always share a
    // position.
    queue_.push_back(TMessage{msg, w, l, 0});
    queueTargets_.push_back(handle);
}

void TApplication::ProcessMessages() {
    Backend().ProcessEvents();
    // Taking the count first makes messages posted during delivery wait: with two queued, a third
    // posted by the first handler is left for the next call. The empty check covers a nested call
    // that already drained the queue.
    size_t n = queue_.size();
    for (size_t i = 0; i < n && !queue_.empty(); ++i) {
        TMessage m = queue_.front();
        HWND target = queueTargets_.front();
        queue_.pop_front();
        queueTargets_.pop_front();
        // A message whose target has no control any more, such as a freed form, is dropped.
        if (TWinControl* control = FindControl(target)) control->MainWndProc(m);
    }
}

void TApplication::HandleException(TObject* sender) {
    // Rethrows the exception being handled, so this must be called from inside a catch block.
    // EUnansweredDialog goes on to the caller, and exceptions not derived from std::exception pass
    // through untouched.
    try {
        throw;
    } catch (const EUnansweredDialog&) {
        throw;
    } catch (const std::exception& e) {
        if (OnException.Assigned())
            OnException(sender, e);
        else
            ShowException(e);
    }
}

void TApplication::ShowException(const std::exception& e) {
    std::string text = e.what();
    // A message ending in a byte above '.' gets a period: "Disk full" becomes "Disk full." and
    // "Done." stays as it is; a trailing byte above 127 also gets one, and an empty text stays
    // empty.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
    TForm* box = CreateMessageDialog(text, mtError, MsgDlgButtons({mbOK}));
    // The box is freed even when ShowModal raises.
    ScopeExit freeBox([box] { box->Free(); });
    box->SetText(title_);
    box->ShowModal();
}

TApplication* Application() {
    // Created on the first call and never deleted.
    static TApplication* app = new TApplication(nullptr);
    return app;
}

TScreen* Screen() {
    // Created on the first call and never deleted; the forms reach it from their constructors and
    // destructors.
    static TScreen* screen = new TScreen(nullptr);
    return screen;
}

}  // namespace kw
