/*
 * Checks message dispatch through handlers that the class builder registers for each class,
 * including a handler that passes the message on to the one it inherits. Perform and SendMessage
 * call the handler at once and return its Result. PostMessage queues the message until
 * ProcessMessages, which drops messages for windows freed meanwhile. Further tests show that a
 * button down and up inside a control make a click, and that handles are created on first use and
 * unregistered when their control is freed.
 */
#include <gtest/gtest.h>

#include "platform/classes/ClassBuilder.h"
#include "platform/ui/InputSim.h"
#include "platform/ui/StdCtrls.h"
#include "tests/classlib/HeadlessFixture.h"

namespace kw {

// A private message number above WM_USER, so no built-in handling answers it.
inline constexpr uint32_t WM_TESTREQUEST = WM_USER + 10;

class TBaseMsgForm : public TForm {
    KW_CLASS(TBaseMsgForm)
public:
    explicit TBaseMsgForm(TComponent* owner) : TForm(owner) {}
    std::vector<std::string> Log;
    // Logs the message's LParam and sets Result to 7, which Perform and SendMessage hand back to
    // the caller.
    void WMTestRequest(TMessage& m) {
        Log.push_back("base " + std::to_string(m.LParam));
        m.Result = 7;
    }
};

class TDerivedMsgForm : public TBaseMsgForm {
    KW_CLASS(TDerivedMsgForm)
public:
    explicit TDerivedMsgForm(TComponent* owner) : TBaseMsgForm(owner) {}
    // Logs first, then passes the same message to the handler TBaseMsgForm registered, so the base
    // class's result 7 is the one returned.
    void WMTestRequest2(TMessage& m) {
        Log.push_back("derived");
        InheritedMessage(StaticClassInfo(), m);
    }
};

// The registration binds WM_TESTREQUEST to a member function. The derived class registers the same
// number again, so its own handler is the one dispatch finds first.
KW_BEGIN_CLASS(TBaseMsgForm, TForm)
b.Message<&TBaseMsgForm::WMTestRequest>(WM_TESTREQUEST);
KW_END_CLASS(TBaseMsgForm)

KW_BEGIN_CLASS(TDerivedMsgForm, TBaseMsgForm)
b.Message<&TDerivedMsgForm::WMTestRequest2>(WM_TESTREQUEST);
KW_END_CLASS(TDerivedMsgForm)

namespace {

using MessagesTest = testing::HeadlessTest;

TEST_F(MessagesTest, UserMessagesReachTheHandlerOfTheClassAndItsInheritedOne) {
    TDerivedMsgForm form(nullptr);
    EXPECT_EQ(form.Perform(WM_TESTREQUEST, 0, 42), 7);
    // The order of the log entries shows that the derived handler runs before the inherited one.
    EXPECT_EQ(form.Log, (std::vector<std::string>{"derived", "base 42"}));
    TBaseMsgForm base(nullptr);
    EXPECT_EQ(SendMessage(base.Handle(), WM_TESTREQUEST, 0, 5), 7);
    EXPECT_EQ(base.Log, (std::vector<std::string>{"base 5"}));
    // A message with no registered handler falls to default handling, which returns 0.
    EXPECT_EQ(base.Perform(WM_USER + 11), 0);  // no handler: default handling
    // A handle that belongs to no window gives 0 rather than an error.
    EXPECT_EQ(SendMessage(0xDEAD, WM_TESTREQUEST, 0, 0), 0);
}

TEST_F(MessagesTest, PostedMessagesWaitForProcessMessagesAndSkipWindowsThatWent) {
    auto* form = new TBaseMsgForm(nullptr);
    HWND h = form->Handle();
    // Posted messages only enter a queue and are handled in the order they were posted.
    PostMessage(h, WM_TESTREQUEST, 0, 1);
    PostMessage(h, WM_TESTREQUEST, 0, 2);
    EXPECT_TRUE(form->Log.empty());
    Application()->ProcessMessages();
    EXPECT_EQ(form->Log, (std::vector<std::string>{"base 1", "base 2"}));
    PostMessage(h, WM_TESTREQUEST, 0, 3);
    // Freeing the form leaves a message for h in the queue. ProcessMessages must then discard it
    // rather than dispatch it to the freed object.
    form->Free();
    Application()->ProcessMessages();  // the window is gone: nothing happens
    EXPECT_EQ(Application()->PendingMessages(), 0u);
}

TEST_F(MessagesTest, APostedCloseRequestClosesTheForm) {
    TForm form(nullptr);
    form.Show();
    // The close request is queued, so the form stays visible until the message loop runs.
    PostMessage(form.Handle(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(form.Visible());
    Application()->ProcessMessages();
    EXPECT_FALSE(form.Visible());
}

TEST_F(MessagesTest, LeftButtonDownAndUpMakeAClick) {
    TForm form(nullptr);
    auto* button = new TButton(&form);
    button->SetParent(&form);
    std::vector<std::string> log;
    button->OnMouseDown = [&](TObject*, TMouseButton b, TShiftState s, int x, int y) {
        log.push_back("down " + std::to_string(x) + "," + std::to_string(y));
    };
    button->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { log.push_back("up"); };
    button->OnClick = [&](TObject*) { log.push_back("click"); };
    // MakeMouseLParam packs the client coordinates. A press and a release inside the button give
    // OnMouseDown, OnMouseUp and then OnClick.
    SendMessage(button->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MakeMouseLParam(3, 4));
    SendMessage(button->Handle(), WM_LBUTTONUP, 0, MakeMouseLParam(3, 4));
    EXPECT_EQ(log, (std::vector<std::string>{"down 3,4", "up", "click"}));
    log.clear();
    // Released outside the button: no click.
    SendMessage(button->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, 0);
    // An lParam of 0 presses at (0, 0), and a release at x 500 lies outside the button, so it gets
    // OnMouseUp but no click.
    SendMessage(button->Handle(), WM_LBUTTONUP, 0, MakeMouseLParam(500, 4));
    EXPECT_EQ(log, (std::vector<std::string>{"down 0,0", "up"}));
}

TEST_F(MessagesTest, HandlesAreMadeOnDemandAndGoWithTheControl) {
    TForm form(nullptr);
    auto* edit = new TEdit(&form);
    edit->SetParent(&form);
    // No handle exists until Handle() is asked for. FindControl then maps it back to the control,
    // and freeing the control removes that mapping.
    EXPECT_FALSE(edit->HandleAllocated());
    HWND h = edit->Handle();
    EXPECT_NE(h, 0u);
    EXPECT_EQ(FindControl(h), edit);
    edit->Free();
    EXPECT_EQ(FindControl(h), nullptr);
}

}  // namespace
}  // namespace kw
