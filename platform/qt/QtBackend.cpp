/*
 * Keeps a Qt widget, held in a mirror, for each control of the class library and keeps that widget
 * in step with the control. A mirror is made on demand, when a window handle is first asked for or
 * when a parent's widget is built. Build creates the widget through the control's kind, records it
 * in byWidget_, pushes every property with ApplyAll and then builds the children. Model changes
 * arrive through ControlChanged and ShowWindow, while user input runs through UserInput, which
 * counts its depth and refreshes the widgets afterwards. Widgets of freed controls are hidden and
 * queued, and are deleted only while no input handling runs: when the event loop is about to
 * block, in ProcessEvents, or when the backend is destroyed.
 */
#include "platform/qt/QtBackend.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFontMetrics>
#include <QProcess>
#include <QScreen>
#include <QUrl>
#include <algorithm>
#include <iostream>

#include "platform/core/CodePage.h"
#include "platform/core/ScopeGuard.h"
#include "platform/qt/QtInput.h"
#include "platform/qt/QtKinds.h"
#include "platform/qt/QtText.h"

namespace kw {

namespace {
// Set by the constructor and cleared by the destructor of the same backend; QtBackend() and the
// free MirrorAt read it.
TQtBackend* installed = nullptr;

Qt::CursorShape CursorShapeOf(TCursor cursor) {
    switch (cursor) {
        case crCross: return Qt::CrossCursor;
        case crIBeam: return Qt::IBeamCursor;
        case crSizeNESW: return Qt::SizeBDiagCursor;
        case crSizeNS: return Qt::SizeVerCursor;
        case crSizeNWSE: return Qt::SizeFDiagCursor;
        case crSizeWE: return Qt::SizeHorCursor;
        case crUpArrow: return Qt::UpArrowCursor;
        case crHourGlass:
        case crSQLWait: return Qt::WaitCursor;
        case crAppStart: return Qt::BusyCursor;
        case crDrag:
        case crMultiDrag: return Qt::DragCopyCursor;
        case crNoDrop:
        case crNo: return Qt::ForbiddenCursor;
        case crHSplit: return Qt::SplitHCursor;
        case crVSplit: return Qt::SplitVCursor;
        case crHelp: return Qt::WhatsThisCursor;
        case crHandPoint: return Qt::PointingHandCursor;
        case crSizeAll: return Qt::SizeAllCursor;
        case crNone: return Qt::BlankCursor;
        // Any cursor not listed here, crDefault among them, falls back to the arrow.
        default: return Qt::ArrowCursor;
    }
}

// The short part of a hint ("short|long"), read with the screen's hint font.
QString ShortHint(const TControl& control) { return DecodeText(GetShortHint(control.Hint()), HintTextCodePage()); }
}  // namespace

// Hears of every mirrored control that goes, so its widget goes too.
class TQtBackend::Watcher : public TComponent {
public:
    // Owned by no component; it only receives the free notifications that Mirror asks for.
    explicit Watcher(TQtBackend& backend) : TComponent(nullptr), backend_(backend) {}

protected:
    void Notification(TComponent* component, TOperation operation) override {
        TComponent::Notification(component, operation);
        // opRemove arrives while a watched control is being freed, so its mirror is dropped and
        // its widget buried while the pointer is still a valid key.
        if (operation == opRemove) backend_.Forget(static_cast<const TControl*>(component));
    }

private:
    TQtBackend& backend_;
};

TQtBackend::TQtBackend() : watcher_(std::make_unique<Watcher>(*this)) {
    RegisterFormKind();
    RegisterStdKinds();
    RegisterPaintedKinds();
    RegisterExtKinds();
    RegisterComKinds();
    input_ = MakeInputFilter(*this);
    qApp->installEventFilter(input_.get());
    if (auto* dispatcher = QAbstractEventDispatcher::instance(qApp->thread()))
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, input_.get(), [this] {
            Refresh();
            if (inputDepth_ == 0) FlushGraveyard();
        });
    installed = this;
}

TQtBackend::~TQtBackend() {
    // The global is cleared only while it still points here, so another backend set in the
    // meantime stays in force.
    if (installed == this) installed = nullptr;
    if (qApp) qApp->removeEventFilter(input_.get());
    // Each watched control stops notifying the Watcher, which is about to go; the widgets are
    // buried and then deleted at once by the final FlushGraveyard.
    for (auto& [control, m] : mirrors_) {
        const_cast<TControl*>(control)->RemoveFreeNotification(watcher_.get());
        if (m->Widget) Bury(m->Widget);
    }
    mirrors_.clear();
    byWidget_.clear();
    FlushGraveyard();
}

TQtBackend* QtBackend() { return installed; }

// ---------------------------------------------------------------- mirrors

TMirror* TQtBackend::MirrorOf(const TControl& control) const {
    auto it = mirrors_.find(&control);
    return it == mirrors_.end() ? nullptr : it->second.get();
}

QWidget* TQtBackend::WidgetOf(const TControl& control) const {
    TMirror* m = MirrorOf(control);
    return m ? m->Widget.data() : nullptr;
}

TMirror* TQtBackend::MirrorAt(const QWidget* widget) const {
    auto it = byWidget_.find(widget);
    return it == byWidget_.end() ? nullptr : it->second;
}

TMirror* MirrorAt(const QWidget* widget) { return installed ? installed->MirrorAt(widget) : nullptr; }

TMirror* TQtBackend::MirrorOfWidget(const QObject* object) const {
    // Walks up through the parents, so an inner widget that a kind made inside its own widget maps
    // to the control; the walk stops at the window, so a mirror from another window is never
    // returned.
    for (const QObject* o = object; o; o = o->parent()) {
        if (auto it = byWidget_.find(o); it != byWidget_.end()) return it->second;
        if (auto* w = qobject_cast<const QWidget*>(o); w && w->isWindow()) break;
    }
    return nullptr;
}

TMirror& TQtBackend::Mirror(TControl& control) {
    // operator[] adds an empty slot on first sight; the slot is filled only then, and so the free
    // notification is also asked for once per control.
    auto& slot = mirrors_[&control];
    if (!slot) {
        slot = std::make_unique<TMirror>();
        slot->Control = &control;
        slot->Kind = WidgetKindOf(control);
        control.FreeNotification(watcher_.get());
    }
    return *slot;
}

// Makes the widget of a mirror under its parent's widget, then the widgets
// of the children.
void TQtBackend::Build(TMirror& m) {
    TControl& control = *m.Control;
    // The mark makes an EnsureMirror that reaches this control while its widget is being made
    // return at once, instead of building it a second time.
    building_.insert(&control);
    QWidget* parentWidget = nullptr;
    if (TWinControl* parent = control.Parent()) {
        // Making the parent's handle builds the parent's widget, so the child can be created under
        // it.
        if (!WidgetOf(*parent)) parent->HandleNeeded();
        parentWidget = WidgetOf(*parent);
    }
    {
        TSyncGuard guard(m);
        m.Widget = m.Kind->Create(m, parentWidget);
        m.Widget->setObjectName(QString::fromStdString(control.Name()));
        // The widget and all its inner parts refuse focus from Qt itself; focus moves only through
        // SetFocus, which follows the model's focus order.
        m.Widget->setFocusPolicy(Qt::NoFocus);
        for (QWidget* part : m.Widget->findChildren<QWidget*>()) part->setFocusPolicy(Qt::NoFocus);
        byWidget_[m.Widget] = &m;
        // Reset so that nothing recorded for an earlier widget carries over to this one.
        m.ShownText.reset();
        m.ShownItems.reset();
        ApplyAll(m);
    }
    building_.erase(&control);
    if (auto* container = dynamic_cast<TWinControl*>(&control)) {
        // The list is copied, so building children cannot disturb the loop; the mark was cleared
        // before, and each child is reached through EnsureMirror.
        for (TControl* child : std::vector<TControl*>(container->ControlList())) EnsureMirror(*child);
        Restack(*container);
    }
}

void TQtBackend::EnsureMirror(TControl& control) {
    if (building_.count(&control)) return;
    TMirror* m = MirrorOf(control);
    if (m && m->Widget) {
        ParentChanged(control);
        return;
    }
    // A windowed control must get its handle from the model first, so that the model holds the
    // handle when the widget is made.
    if (auto* win = dynamic_cast<TWinControl*>(&control); win && !win->HandleAllocated()) {
        win->HandleNeeded();  // comes back through CreateWindowHandle
        return;
    }
    Build(Mirror(control));
}

HWND TQtBackend::CreateWindowHandle(TWinControl& control) {
    TMirror& m = Mirror(control);
    // Each new mirror gets the next number: 0x10000 for the first, 0x10001 for the second.
    if (!m.Handle) m.Handle = nextHandle_++;
    if (!m.Widget) Build(m);
    return m.Handle;
}

void TQtBackend::DestroyWindowHandle(TWinControl& control, HWND) { Forget(&control); }

void TQtBackend::Forget(const TControl* control) {
    auto it = mirrors_.find(control);
    if (it == mirrors_.end()) return;
    // The mirror leaves the map before its widget is touched, so lookups made during the burial
    // find nothing for this control.
    std::unique_ptr<TMirror> m = std::move(it->second);
    mirrors_.erase(it);
    if (!m->Widget) return;
    byWidget_.erase(m->Widget.data());
    // Widgets of controls that live on keep out of the burial.
    for (QWidget* child : m->Widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (byWidget_.count(child)) {
            child->hide();
            // Unparenting keeps Qt from deleting that child together with the buried parent;
            // ParentChanged can later give it a new parent.
            child->setParent(nullptr);
        }
    Bury(m->Widget);
}

// Widgets are deleted once no input handling is running, as the user's
// event that freed a control may still be on its way through the widget.
void TQtBackend::Bury(QWidget* widget) {
    widget->hide();
    // The input filter stops seeing the events of a buried widget.
    widget->removeEventFilter(input_.get());
    // A QPointer turns null when Qt deletes the widget first, for example along with its parent,
    // and deleting null does nothing, so no widget is deleted twice.
    graveyard_.emplace_back(widget);
}

void TQtBackend::FlushGraveyard() {
    std::vector<QPointer<QWidget>> dead;
    // Swapped out first, so widgets buried during the deletions go into a fresh list for the next
    // flush.
    dead.swap(graveyard_);
    for (auto& w : dead) delete w.data();
}

// ---------------------------------------------------------------- model to widgets

void TQtBackend::ApplyAll(TMirror& m) {
    TControl& control = *m.Control;
    m.Widget->setFont(QtFont(*control.Font()));
    m.Kind->SyncColors(m);
    ApplyGeometry(m);
    m.Widget->setEnabled(control.Enabled());
    m.Kind->SyncText(m);
    m.Kind->SyncState(m);
    ApplyHint(m);
    ApplyVisible(m);
}

void TQtBackend::ApplyGeometry(TMirror& m) {
    const TControl& c = *m.Control;
    if (m.Widget->isWindow()) {
        // A window gets at least 1 by 1 pixels; a width of 0 becomes 1.
        const QSize size(std::max(c.Width(), 1), std::max(c.Height(), 1));
        auto* form = dynamic_cast<const TCustomForm*>(&c);
        // A form that is not sizeable gets a fixed size. Any other window drops earlier limits, so
        // a form switched to sizeable can be resized again.
        if (form && form->BorderStyle() != bsSizeable && form->BorderStyle() != bsSizeToolWin) {
            m.Widget->setFixedSize(size);
        } else {
            m.Widget->setMinimumSize(0, 0);
            m.Widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            m.Widget->resize(size);
        }
        m.Widget->move(c.Left(), c.Top());
    } else {
        QRect bounds(c.Left(), c.Top(), std::max(c.Width(), 0), std::max(c.Height(), 0));
        if (c.Parent())
            if (TMirror* pm = MirrorOf(*c.Parent())) bounds = pm->Kind->ChildGeometry(*pm, c, bounds);
        m.Widget->setGeometry(bounds);
    }
}

void TQtBackend::ApplyVisible(TMirror& m) {
    // Windows of their own appear through ShowWindow only.
    if (m.Widget->isWindow()) return;
    m.Widget->setVisible(m.Control->Visible());
}

void TQtBackend::ApplyHint(TMirror& m) {
    const TControl& c = *m.Control;
    // A tooltip shows only when both the control and the application allow hints; an empty tip
    // removes it. The comparison before setting keeps each Refresh from setting an unchanged tip
    // again.
    const QString tip = c.ShowHint() && Application()->ShowHint() ? ShortHint(c) : QString();
    if (m.Widget->toolTip() != tip) m.Widget->setToolTip(tip);
    // With crDefault, a cursor set earlier is removed so the widget falls back to Qt's inherited
    // cursor; WA_SetCursor tells whether one was set.
    if (c.Cursor() == crDefault) {
        if (m.Widget->testAttribute(Qt::WA_SetCursor)) m.Widget->unsetCursor();
    } else if (const Qt::CursorShape shape = CursorShapeOf(c.Cursor());
               !m.Widget->testAttribute(Qt::WA_SetCursor) || m.Widget->cursor().shape() != shape) {
        m.Widget->setCursor(shape);
    }
}

void TQtBackend::ParentChanged(TControl& control) {
    TMirror* m = MirrorOf(control);
    TWinControl* parent = control.Parent();
    TMirror* pm = parent ? MirrorOf(*parent) : nullptr;
    // When the new parent has no widget, a windowed control's widget is kept hidden and
    // unparented, while a graphic control's mirror is dropped.
    if (!pm || !pm->Widget) {
        if (!m || !m->Widget) return;
        if (dynamic_cast<TWinControl*>(&control)) {
            m->Widget->hide();
            m->Widget->setParent(nullptr);
        } else {
            Forget(&control);
        }
        return;
    }
    if (!m || !m->Widget) {
        EnsureMirror(control);
    } else if (m->Widget->parentWidget() != pm->Widget) {
        TSyncGuard guard(*m);
        m->Widget->setParent(pm->Widget);
        ApplyGeometry(*m);
        ApplyVisible(*m);
    }
    Restack(*parent);
}

// Controls without a window lie under the windowed ones, each group in the
// parent's order.
void TQtBackend::Restack(TWinControl& parent) {
    std::vector<QWidget*> graphic, windowed;
    for (TControl* child : parent.ControlList())
        if (QWidget* w = WidgetOf(*child)) (dynamic_cast<TWinControl*>(child) ? windowed : graphic).push_back(w);
    // Lowering the graphic widgets from last to first leaves the first at the bottom, and raising
    // the windowed ones in order leaves the last on top. With children A and B (graphic) and C
    // (windowed), the stack from the bottom up is A, B, C.
    for (auto it = graphic.rbegin(); it != graphic.rend(); ++it) (*it)->lower();
    for (QWidget* w : windowed) w->raise();
}

void TQtBackend::ControlChanged(TControl& control, TControlChange change) {
    if (change == TControlChange::Parent) {
        ParentChanged(control);
        return;
    }
    TMirror* m = MirrorOf(control);
    if (!m || !m->Widget) return;
    TSyncGuard guard(*m);
    // Bounds and visibility make Qt repaint by themselves; every other change asks for a repaint.
    if (change != TControlChange::Bounds && change != TControlChange::Visible) m->Widget->update();
    switch (change) {
        case TControlChange::Bounds: ApplyGeometry(*m); break;
        case TControlChange::Text: m->Kind->SyncText(*m); break;
        case TControlChange::Visible: ApplyVisible(*m); break;
        case TControlChange::Enabled:
            m->Widget->setEnabled(control.Enabled());
            m->Kind->SyncState(*m);
            break;
        case TControlChange::Font:
            m->Widget->setFont(QtFont(*control.Font()));
            m->Kind->SyncColors(*m);
            m->ShownText.reset();  // the character set decodes the text anew
            m->ShownItems.reset();
            m->Kind->SyncText(*m);
            m->Kind->SyncState(*m);
            break;
        case TControlChange::Color: m->Kind->SyncColors(*m); break;
        case TControlChange::State:
            m->Kind->SyncState(*m);
            // The siblings are restacked as well after the state sync.
            if (control.Parent()) Restack(*control.Parent());
            break;
        case TControlChange::Paint:
        case TControlChange::Parent: break;
    }
}

void TQtBackend::Refresh() {
    std::vector<TMirror*> all;
    all.reserve(mirrors_.size());
    // The mirrors are gathered first, because syncing runs model code that may change mirrors_
    // while the loop runs.
    for (auto& [control, m] : mirrors_)
        if (m->Widget) all.push_back(m.get());
    for (TMirror* m : all) {
        if (!MirrorOf(*m->Control)) continue;
        TSyncGuard guard(*m);
        m->Kind->SyncText(*m);
        m->Kind->SyncState(*m);
        ApplyHint(*m);
    }
    // The screen cursor is also checked on every pass, because the model may change it without
    // telling.
    ScreenCursorChanged(Screen()->Cursor());
}

void TQtBackend::ScreenCursorChanged(int cursor) {
    // This backend pushes at most one override cursor: the old one is popped before a new one is
    // pushed, and crDefault pushes none.
    if (cursor == screenCursor_) return;
    if (screenCursor_ != crDefault) QApplication::restoreOverrideCursor();
    if (cursor != crDefault) QApplication::setOverrideCursor(CursorShapeOf(static_cast<TCursor>(cursor)));
    screenCursor_ = static_cast<TCursor>(cursor);
}

void TQtBackend::ShowWindow(TWinControl& control, bool visible) {
    TMirror* m = MirrorOf(control);
    if (!m || !m->Widget) return;
    TSyncGuard guard(*m);
    QWidget* w = m->Widget;
    // A child widget shows only when both the call and the control's Visible allow it.
    if (!w->isWindow()) {
        w->setVisible(visible && control.Visible());
        return;
    }
    if (!visible) {
        w->hide();
        return;
    }
    m->Kind->SyncState(*m);
    auto* form = dynamic_cast<TCustomForm*>(&control);
    if (!form) return;  // a windowed control without a parent stays out of sight
    w->setWindowModality(form->Modal() ? Qt::ApplicationModal : Qt::NonModal);
    ApplyGeometry(*m);
    const TWindowState state = form->WindowState();
    if (state == wsMaximized)
        w->showMaximized();
    else if (state == wsMinimized)
        w->showMinimized();
    else
        w->show();
    if (QGuiApplication::platformName() != "offscreen") w->raise();
    w->activateWindow();
}

void TQtBackend::Invalidate(TControl& control) {
    if (QWidget* w = WidgetOf(control)) w->update();
}

void TQtBackend::Update(TControl& control) {
    if (QWidget* w = WidgetOf(control); w && w->isVisible()) w->repaint();
}

void TQtBackend::SetFocus(TWinControl& control) {
    QWidget* w = WidgetOf(control);
    if (!w) return;
    if (TCustomForm* form = GetParentForm(&control);
        form && form->Active() && w->window()->isVisible() && !w->window()->isActiveWindow())
        w->window()->activateWindow();
    // Focus moved by a key shows its focus frame, as the desktop style draws
    // it after keyboard navigation; a click moves it without the frame.
    if (!w->isWindow()) w->setFocus(keyboardInput_ ? Qt::TabFocusReason : Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- input

void TQtBackend::KeyboardInput(const std::function<void()>& work) {
    ++keyboardInput_;
    // ScopeExit restores the count even if the work or the refresh throws.
    ScopeExit keyHandled([this] { --keyboardInput_; });
    UserInput(work);
}

void TQtBackend::UserInput(const std::function<void()>& work) {
    // inputDepth_ counts nested input handlers; buried widgets wait until it is back at 0.
    ++inputDepth_;
    // Nothing may leave a Qt event handler, so every error of the work goes to
    // the application's exception handler here, and whatever that handler
    // raises in turn is printed.
    try {
        work();
    } catch (...) {
        try {
            Application()->HandleException(nullptr);
        } catch (const std::exception& e) {
            std::cerr << "Unhandled error in an input handler: " << e.what() << '\n';
        } catch (...) {
            std::cerr << "Unhandled error in an input handler\n";
        }
    }
    --inputDepth_;
    Refresh();
}

void TQtBackend::Deliver(TControl& control, uint32_t msg, WPARAM w, LPARAM l) {
    if (auto* win = dynamic_cast<TWinControl*>(&control)) {
        // A windowed control gets the message through its handle, by the same route as other
        // window messages; a graphic control gets it in its main window procedure with a zero
        // result.
        SendMessage(win->Handle(), msg, w, l);
    } else {
        TMessage m{msg, w, l, 0};
        control.MainWndProc(m);
    }
}

// ---------------------------------------------------------------- modal runs and events

void TQtBackend::RunModal(TCustomForm& form) {
    // Model messages are handled before each wait, and the done flag is checked again so the loop
    // does not block on Qt once the form has finished.
    while (!form.ModalLoopDone()) {
        Application()->ProcessMessages();
        if (form.ModalLoopDone()) break;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
    }
}

void TQtBackend::ProcessEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (inputDepth_ == 0) FlushGraveyard();
    Refresh();
}

// ---------------------------------------------------------------- system services

TSize TQtBackend::TextExtent(const TFont& font, const std::string& text) {
    const QFontMetrics metrics(QtFont(font));
    // The width is the advance of the text after it is decoded with the font's character set.
    return {metrics.horizontalAdvance(FontText(text, font)), metrics.height()};
}

int TQtBackend::SystemColor(int index) { return DesktopSystemColor(index); }

TSize TQtBackend::ScreenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, a fixed 1024 by 768 size is reported.
    if (!screen) return {1024, 768};
    const QRect r = screen->geometry();
    return {r.width(), r.height()};
}

// Clipboard text is decoded and encoded with code page 0 in both directions.
std::string TQtBackend::ClipboardText() { return EncodeText(QGuiApplication::clipboard()->text(), 0); }

void TQtBackend::SetClipboardText(const std::string& text) {
    QGuiApplication::clipboard()->setText(DecodeText(text, 0));
}

int TQtBackend::ShellExecute(HWND, const std::string& verb, const std::string& file, const std::string& parameters,
                             const std::string& directory, int) {
    constexpr int done = 42, fileNotFound = 2, noAssociation = 31;
    const QString target = DecodeText(file, 0), folder = DecodeText(directory, 0);
    // An empty verb counts as open; any verb other than open and explore gives noAssociation.
    if (!verb.empty() && verb != "open" && verb != "explore") return noAssociation;
    // A relative file is looked up inside directory when one is given: "run.sh" with "/opt/app"
    // becomes "/opt/app/run.sh".
    const QFileInfo info(folder.isEmpty() || QFileInfo(target).isAbsolute() ? target : folder + "/" + target);
    // An executable file is started detached, with its parameters split as a shell-style command
    // line. Anything else goes to the desktop's handler, as a local file when it exists, or else
    // as text a user might type for a URL.
    if (info.isFile() && info.isExecutable())
        return QProcess::startDetached(info.filePath(), QProcess::splitCommand(DecodeText(parameters, 0)), folder)
                   ? done
                   : fileNotFound;
    const QUrl url = info.exists() ? QUrl::fromLocalFile(info.absoluteFilePath()) : QUrl::fromUserInput(target);
    return url.isValid() && QDesktopServices::openUrl(url) ? done : fileNotFound;
}

void TQtBackend::Beep() { QApplication::beep(); }

}  // namespace kw
