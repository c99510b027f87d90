// Keyboard focus as the desktop style shows it, and the pressed state of a
// drop-down button whose menu the user closes.
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "tests/qt/QtFixture.h"

namespace kw {
namespace {

using testing::QtTest;
using testing::TQtUser;

class FocusAndPressTest : public QtTest {
protected:
    TForm* form = nullptr;
    void TearDown() override {
        if (form) form->Free();
        QtTest::TearDown();
    }
    template <class T>
    T* Make(TWinControl* parent, int left, int top) {
        auto* c = new T(form);
        c->SetParent(parent);
        c->SetBounds(left, top, 80, 27);
        return c;
    }
    QImage Picture(TControl& control) { return Desktop().WidgetOf(control)->grab().toImage(); }
};

// After Tab the focused button looks different from how it looked
// unfocused, and its widget holds the desktop's keyboard focus.
TEST_F(FocusAndPressTest, TabShowsTheFocusOnTheButtonItReaches) {
    form = new TForm(nullptr);
    form->SetBounds(0, 0, 300, 120);
    auto* edit = Make<TEdit>(form, 8, 8);
    auto* ok = Make<TButton>(form, 8, 50);
    ok->SetCaption("OK");
    auto* cancel = Make<TBitBtn>(form, 100, 50);
    cancel->SetCaption("Cancel");
    form->Show();
    edit->SetFocus();
    Settle();
    const QImage okBefore = Picture(*ok), cancelBefore = Picture(*cancel);

    TQtUser(Desktop()).Press(VK_TAB);
    ASSERT_EQ(form->ActiveControl(), ok);
    EXPECT_TRUE(Desktop().WidgetOf(*ok)->hasFocus());
    EXPECT_NE(Picture(*ok), okBefore);

    TQtUser(Desktop()).Press(VK_TAB);
    ASSERT_EQ(form->ActiveControl(), cancel);
    EXPECT_NE(Picture(*cancel), cancelBefore);
    EXPECT_EQ(Picture(*ok), okBefore);
}

// The menu of a drop-down button's arrow, closed by Esc or by a choice,
// leaves the button drawn up, and the next click reaches its control.
TEST_F(FocusAndPressTest, ADropDownMenuClosedLeavesTheButtonUpAndTheNextClickCounts) {
    for (const bool choose : {false, true}) {
        SCOPED_TRACE(choose ? "chosen" : "Esc");
        form = new TForm(nullptr);
        form->SetBounds(0, 0, 300, 120);
        auto* bar = new TToolBar(form);
        bar->SetParent(form);
        auto* menu = new TPopupMenu(form);
        std::vector<std::string> log;
        auto* item = new TMenuItem(form);
        item->SetCaption("List");
        item->OnClick = [&log](TObject*) { log.push_back("item"); };
        menu->Items()->Add(item);
        auto* view = new TToolButton(form);
        view->SetParent(bar);
        view->SetStyle(tbsDropDown);
        view->SetDropdownMenu(menu);
        auto* ok = Make<TButton>(form, 8, 60);
        ok->OnClick = [&log](TObject*) { log.push_back("ok"); };
        form->Show();
        Settle();

        auto* button = qobject_cast<QToolButton*>(Desktop().WidgetOf(*view));
        ASSERT_NE(button, nullptr);
        QTimer::singleShot(0, qApp, [choose] {
            auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!popup) return;
            if (choose) popup->setActiveAction(popup->actions().at(0));
            QTest::keyClick(popup, choose ? Qt::Key_Return : Qt::Key_Escape);
        });
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(button->width() - 4, button->height() / 2));
        Settle();
        EXPECT_FALSE(button->isDown());
        TQtUser(Desktop()).Click(*ok);
        EXPECT_EQ(log, choose ? (std::vector<std::string>{"item", "ok"}) : (std::vector<std::string>{"ok"}));
        form->Free();
        form = nullptr;
    }
}

}  // namespace
}  // namespace kw
