/*
 * Runs Qt on its offscreen platform for the tests and drives widgets with synthetic Qt input.
 * QtTest installs the Qt backend once per process, gives each test a new TQtBackend, and Settle
 * alternates Qt's event processing with the model's message pump. TQtUser turns clicks, typed
 * text, virtual keys, list picks and window closes into Qt mouse, key, input-method, context-menu
 * and close events on the widget the backend maps a control to. It settles after each action so
 * the model has handled it before the next one. Keys go to KeyWidget: the focused widget, else the
 * active window.
 */
#include "tests/qt/QtFixture.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QTest>
#include <cstdlib>

namespace kw::testing {

void QtTest::SetUpTestSuite() {
    // Only one QApplication may exist per process, so a suite that runs after another keeps the
    // application already made.
    if (QApplication::instance()) return;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Kept static so the arguments outlive this call, as Qt requires of the argc and argv given to
    // its application object.
    static int argc = 1;
    static char name[] = "test_qt";
    static char* argv[] = {name, nullptr};
    ASSERT_TRUE(InstallQtBackend(argc, argv));
}

// Each test gets its own backend, so widgets mapped by one test are not seen by the next.
void QtTest::SetUp() { SetBackend(std::make_unique<TQtBackend>()); }

void QtTest::TearDown() {
    // Work the test left pending is handled here, while the test's backend is still in force.
    Application()->ProcessMessages();
    Settle();
}

void QtTest::Settle() {
    // Three rounds because handling one side can post work to the other: a Qt event can raise a
    // model message whose handling changes a widget and posts more Qt events. A chain longer than
    // three rounds stays pending.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        Application()->ProcessMessages();
    }
}

QWidget* TQtUser::KeyWidget() {
    if (QWidget* w = QApplication::focusWidget()) return w;
    return QApplication::activeWindow();
}

void TQtUser::Key(QWidget* target, int qtKey, Qt::KeyboardModifiers modifiers, const QString& text) {
    if (!target) {
        ADD_FAILURE() << "no window takes the keys";
        return;
    }
    QKeyEvent press(QEvent::KeyPress, qtKey, modifiers, text);
    QApplication::sendEvent(target, &press);
    QtTest::Settle();
    // The release goes to the widget focused after the press, since the press itself may move
    // focus (Tab, for one); it is skipped when nothing has focus.
    if (QWidget* now = KeyWidget()) {
        QKeyEvent release(QEvent::KeyRelease, qtKey, modifiers, text);
        QApplication::sendEvent(now, &release);
    }
    QtTest::Settle();
}

void TQtUser::Click(TControl& control, int x, int y) {
    // Points are in the widget's own coordinates; the default (2, 2) lands just inside the
    // top-left corner.
    QTest::mouseClick(backend_.WidgetOf(control), Qt::LeftButton, {}, QPoint(x, y));
    QtTest::Settle();
}

void TQtUser::RightClick(TControl& control, int x, int y) {
    QWidget* w = backend_.WidgetOf(control);
    QTest::mouseClick(w, Qt::RightButton, {}, QPoint(x, y));
    // The context-menu event is sent on its own, carrying the same point in global coordinates,
    // rather than relying on the right click to raise one.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(x, y), w->mapToGlobal(QPoint(x, y)));
    QApplication::sendEvent(w, &menu);
    QtTest::Settle();
}

void TQtUser::Type(const std::string& utf8) {
    for (QChar c : QString::fromUtf8(utf8)) {
        const ushort u = c.unicode();
        // Qt's letter keys are contiguous from Key_A, so 'c' becomes Key_A + 2, that is Key_C,
        // with text "c".
        if (u >= 'a' && u <= 'z') {
            Key(KeyWidget(), Qt::Key_A + (u - 'a'), Qt::NoModifier, QString(c));
        } else if (u >= 'A' && u <= 'Z') {
            Key(KeyWidget(), Qt::Key_A + (u - 'A'), Qt::ShiftModifier, QString(c));
        } else if (u > ' ' && u < 0x7F && !(u >= '0' && u <= '9')) {
            // For printable ASCII the Qt key code equals the character code, so '-' goes as 0x2D;
            // digits are left to the next branch.
            Key(KeyWidget(), u, Qt::NoModifier, QString(c));  // punctuation keys are their characters
        } else if (u < 0x80) {
            Key(KeyWidget(), u, Qt::NoModifier, QString(c));  // digits and the blank
        } else {
            // Any character from 0x80 on is committed as input-method text to the key widget, one
            // UTF-16 unit per event.
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QWidget* target = KeyWidget();
            if (!target) {
                ADD_FAILURE() << "no window takes the text";
                return;
            }
            QApplication::sendEvent(target, &commit);
            QtTest::Settle();
        }
    }
}

void TQtUser::Press(uint16_t key, TShiftState shift) {
    Qt::KeyboardModifiers modifiers;
    if (shift & SS_SHIFT) modifiers |= Qt::ShiftModifier;
    if (shift & SS_CTRL) modifiers |= Qt::ControlModifier;
    if (shift & SS_ALT) modifiers |= Qt::AltModifier;
    int qtKey = 0;
    QString text;
    // A to Z serve both as virtual key and Qt key code. With Ctrl the text is the control
    // character: Ctrl+C gives 'C' - 'A' + 1 = 3; with Shift it is the capital, otherwise the small
    // letter.
    if (key >= 'A' && key <= 'Z') {
        qtKey = key;
        text = (shift & SS_CTRL) ? QString(QChar(key - 'A' + 1))
                                 : QString(QChar((shift & SS_SHIFT) ? key : key - 'A' + 'a'));
    } else if (key >= '0' && key <= '9') {
        qtKey = key;
        text = QString(QChar(key));
    } else if (key >= VK_F1 && key <= VK_F12) {
        // F1 to F12 are contiguous in both codings, so VK_F5 maps to Key_F1 + 4.
        qtKey = Qt::Key_F1 + (key - VK_F1);
    } else {
        switch (key) {
            case VK_RETURN:
                qtKey = Qt::Key_Return;
                text = "\r";
                break;
            case VK_ESCAPE:
                qtKey = Qt::Key_Escape;
                text = QString(QChar(27));
                break;
            case VK_TAB:
                // Shift+Tab is sent as Backtab, the key Qt moves focus backwards on.
                qtKey = (shift & SS_SHIFT) ? Qt::Key_Backtab : Qt::Key_Tab;
                text = "\t";
                break;
            case VK_BACK:
                qtKey = Qt::Key_Backspace;
                text = "\b";
                break;
            case VK_SPACE:
                qtKey = Qt::Key_Space;
                text = " ";
                break;
            // Navigation keys carry no text.
            case VK_HOME: qtKey = Qt::Key_Home; break;
            case VK_END: qtKey = Qt::Key_End; break;
            case VK_LEFT: qtKey = Qt::Key_Left; break;
            case VK_RIGHT: qtKey = Qt::Key_Right; break;
            case VK_UP: qtKey = Qt::Key_Up; break;
            case VK_DOWN: qtKey = Qt::Key_Down; break;
            case VK_DELETE: qtKey = Qt::Key_Delete; break;
            // A key with no mapping fails the test and nothing is sent.
            default: ADD_FAILURE() << "no Qt key for " << key; return;
        }
    }
    Key(KeyWidget(), qtKey, modifiers, text);
}

void TQtUser::PressAccelerator(char letter) {
    QWidget* target = KeyWidget();
    if (!target) {
        ADD_FAILURE() << "no window takes the keys";
        return;
    }
    // Capitals are folded to small letters, then letters go to Qt's letter keys; any other
    // character is passed as its own code.
    const int lower = letter >= 'A' && letter <= 'Z' ? letter - 'A' + 'a' : letter;
    const Qt::Key key = lower >= 'a' && lower <= 'z' ? Qt::Key(Qt::Key_A + (lower - 'a')) : Qt::Key(lower);
    QTest::keyClick(target, key, Qt::AltModifier);
    QtTest::Settle();
}

void TQtUser::PickFromList(TControl& combo, int index) {
    auto* box = qobject_cast<QComboBox*>(backend_.WidgetOf(combo));
    ASSERT_NE(box, nullptr);
    // The settle after opening lets the popup lay out before its item rectangle is read.
    box->showPopup();
    QtTest::Settle();
    QAbstractItemView* view = box->view();
    const QRect r = view->visualRect(view->model()->index(index, 0));
    // Clicking the centre of the item's row in the popup's viewport chooses it as a mouse user
    // would.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
    QtTest::Settle();
}

void TQtUser::PickListItem(TControl& list, int index) {
    auto* box = qobject_cast<QListWidget*>(backend_.WidgetOf(list));
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->visualItemRect(box->item(index)).center());
    QtTest::Settle();
}

void TQtUser::CloseWindow(TCustomForm& form) {
    // close() sends the widget a close event, as the title bar's close button does.
    backend_.WidgetOf(form)->close();
    QtTest::Settle();
}

}  // namespace kw::testing
