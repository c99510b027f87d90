/*
 * Checks modal forms and message dialogs on the headless backend, which answers each modal showing
 * from a queue instead of waiting for a user. An answer is either a modal result, optionally bound
 * to an expected caption, or a callback that drives the form while it is modal. The backend
 * records every shown form with its caption, class and result. A dialog left without an answer
 * throws EUnansweredDialog and is noted, for HeadlessTest to report at teardown unless
 * ExpectsUnanswered is set. Close actions, close queries and exceptions thrown in event handlers
 * are covered too.
 */
#include <gtest/gtest.h>

#include "platform/core/CodePage.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/InputSim.h"
#include "platform/ui/StdCtrls.h"
#include "tests/classlib/HeadlessFixture.h"

namespace kw {
namespace {

using ModalTest = testing::HeadlessTest;

TEST_F(ModalTest, ModalFormsTakeTheirAnswerFromTheQueue) {
    TForm form(nullptr);
    form.SetCaption("Pick");
    auto* ok = new TButton(&form);
    ok->SetName("btnOk");
    ok->SetParent(&form);
    ok->SetModalResult(mrOk);
    auto* edit = new TEdit(&form);
    edit->SetParent(&form);
    // The callback runs while the form is modal: it types into the edit and clicks the button
    // whose ModalResult is mrOk, which ends ShowModal with that result.
    ui.AnswerWith([&](TCustomForm& f) {
        edit->SetFocus();
        TypeText("abc");
        ClickControl(*ok);
    });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_EQ(edit->Text(), "abc");
    EXPECT_FALSE(form.Visible());
    // This answer names the caption it expects, so it only answers a form captioned "Pick".
    ui.Answer(mrCancel, "Pick");
    EXPECT_EQ(form.ShowModal(), mrCancel);
    // Each ShowModal adds one record, with the first record holding the result the callback
    // produced.
    ASSERT_EQ(ui.Shown().size(), 2u);
    EXPECT_EQ(ui.Shown()[0].Caption, "Pick");
    EXPECT_EQ(ui.Shown()[0].Result, mrOk);
}

TEST_F(ModalTest, AModalFormBlocksClicksOnTheOtherForms) {
    TForm main(nullptr);
    auto* button = new TButton(&main);
    button->SetParent(&main);
    main.Show();
    TForm dialog(nullptr);
    bool reachedMain = true;
    // While the dialog is modal, ClickControl on the main form's button returns false. The
    // callback then sets the dialog's modal result to end it.
    ui.AnswerWith([&](TCustomForm& f) {
        reachedMain = ClickControl(*button);
        f.SetModalResult(mrOk);
    });
    dialog.ShowModal();
    EXPECT_FALSE(reachedMain);
    // Once the dialog has closed, clicks reach the main form again, and the main form becomes the
    // active form.
    EXPECT_TRUE(ClickControl(*button));
    EXPECT_EQ(Screen()->ActiveForm(), &main);
}

TEST_F(ModalTest, AVisibleFormCannotBeShownModally) {
    TForm form(nullptr);
    form.Show();
    // ShowModal refuses a form that is already visible and throws EInvalidOperation.
    EXPECT_THROW(form.ShowModal(), EInvalidOperation);
}

TEST_F(ModalTest, UnansweredDialogsFailWithTheirText) {
    ExpectsUnanswered = true;
    try {
        MessageDlg("Save changes?", mtConfirmation, mbYesNoCancel);
        FAIL() << "no exception";
    } catch (const EUnansweredDialog& e) {
        EXPECT_NE(std::string(e.what()).find("Save changes?"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("Confirm"), std::string::npos);
    }
    // An answer queued for a different caption does not answer this dialog, so the call throws
    // again, and both failures are recorded.
    ui.Answer(mrYes, "Something else");
    EXPECT_THROW(MessageDlg("Save changes?", mtConfirmation, mbYesNoCancel), EUnansweredDialog);
    EXPECT_EQ(ui.Unanswered().size(), 2u);
    // Caught on the way, the failure is still on record for the test's end.
    try {
        // The exception is swallowed here, but the unanswered dialog stays on record for the
        // teardown check.
        MessageDlg("Swallowed", mtError, MsgDlgButtons({mbOK}));
    } catch (const std::exception&) {
    }
    EXPECT_NE(ui.Unanswered().back().find("Swallowed"), std::string::npos);
}

TEST_F(ModalTest, CloseQueryCanKeepAModalFormOpenUntilTheNextAnswer) {
    TForm form(nullptr);
    int asked = 0;
    // The first close query refuses, so the mrOk answer does not close the form. The form stays
    // modal until the second answer, mrCancel, is accepted.
    form.OnCloseQuery = [&](TObject*, bool& canClose) { canClose = ++asked > 1; };
    ui.Answer(mrOk);
    ui.Answer(mrCancel);
    EXPECT_EQ(form.ShowModal(), mrCancel);
    EXPECT_EQ(asked, 2);
}

// The action the OnClose handler chooses, whether the form is visible after Close, and whether it
// is destroyed once the queued messages run.
struct CloseCase {
    TCloseAction Action;
    bool VisibleAfter;
    bool FreedAfterMessages;
};

class CloseActionTest : public testing::HeadlessTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseActionTest, CloseCarriesOutTheActionTheHandlerChose) {
    auto* form = new TForm(nullptr);
    bool destroyed = false;
    std::vector<std::string> events;
    form->OnHide = [&](TObject*) { events.push_back("hide"); };
    // The handler is offered caHide as the default and replaces it with the case's action. caFree
    // leaves the form visible and destroys it only during ProcessMessages.
    form->OnClose = [&](TObject*, TCloseAction& action) {
        EXPECT_EQ(action, caHide);
        events.push_back("close");
        action = GetParam().Action;
    };
    form->OnDestroy = [&](TObject*) { destroyed = true; };
    form->Show();
    form->Close();
    EXPECT_EQ(form->Visible(), GetParam().VisibleAfter);
    EXPECT_FALSE(destroyed);  // a release waits for the message loop
    Application()->ProcessMessages();
    EXPECT_EQ(destroyed, GetParam().FreedAfterMessages);
    // A form that was not released is freed here, since it has no owner.
    if (!destroyed) form->Free();
    EXPECT_EQ(events.front(), "close");
}

INSTANTIATE_TEST_SUITE_P(Actions, CloseActionTest,
                         ::testing::Values(CloseCase{caNone, true, false}, CloseCase{caHide, false, false},
                                           CloseCase{caFree, true, true}, CloseCase{caMinimize, true, false}));

TEST_F(ModalTest, MessageDialogButtonsAreFoundByNameAndKeepTheirResults) {
    // One button is created for each requested kind and named after that kind, so no OK button
    // exists. Yes becomes the default button and No the cancel button. The caller owns the dialog
    // and frees it.
    TForm* dlg = CreateMessageDialog("Delete the scheme?", mtConfirmation, MsgDlgButtons({mbYes, mbNo}));
    EXPECT_EQ(dlg->Caption(), "Confirm");
    auto* yes = dlg->Find<TButton>("Yes");
    auto* no = dlg->Find<TButton>("No");
    ASSERT_NE(yes, nullptr);
    ASSERT_NE(no, nullptr);
    EXPECT_EQ(dlg->FindComponent("OK"), nullptr);
    EXPECT_EQ(yes->Caption(), "&Yes");
    EXPECT_TRUE(yes->Default());
    EXPECT_TRUE(no->Cancel());
    EXPECT_EQ(MessageDialogText(*dlg), "Delete the scheme?");
    // Design-time text is used together with the GB2312 charset, and the caption recorded by the
    // backend must equal the design text that was set.
    yes->SetCaption(DesignText("是(&Y)"));
    dlg->Font()->SetCharset(GB2312_CHARSET);
    dlg->SetCaption(DesignText("确认"));
    ui.AnswerWith([](TCustomForm& f) { ClickControl(*f.Find<TButton>("No")); });
    EXPECT_EQ(dlg->ShowModal(), mrNo);
    EXPECT_EQ(ui.Shown().back().Caption, "确认");
    dlg->Free();
}

TEST_F(ModalTest, DialogKindsHaveTheirCaptions) {
    struct {
        TMsgDlgType Type;
        const char* Caption;
    } cases[] = {
        {mtWarning, "Warning"}, {mtError, "Error"}, {mtInformation, "Information"}, {mtConfirmation, "Confirm"}};
    // Each answer is bound to the caption its dialog type is expected to get, so a wrong caption
    // would leave the dialog unanswered.
    for (auto& c : cases) {
        ui.Answer(mrOk, c.Caption);
        EXPECT_EQ(MessageDlg("x", c.Type, MsgDlgButtons({mbOK})), mrOk);
    }
    // ShowMessage takes the application title as its caption, so the answer is bound to that
    // title.
    Application()->SetTitle("KTXR58");
    ui.Answer(mrOk, "KTXR58");
    ShowMessage("done");
}

TEST_F(ModalTest, AnExceptionInAnEventHandlerIsShownInAnErrorBoxAndTheProgramGoesOn) {
    TForm form(nullptr);
    auto* button = new TButton(&form);
    button->SetParent(&form);
    button->OnClick = [](TObject*) { throw std::runtime_error("Disk full"); };
    form.Show();
    ui.Answer(mrOk, "Disk full.");
    // The click still counts as delivered: the application catches the handler's exception and
    // shows it in a TMessageForm, which the queued answer dismisses.
    EXPECT_TRUE(ClickControl(*button));
    EXPECT_EQ(ui.Shown().back().ClassName, "TMessageForm");
    int seen = 0;
    // While OnException is set, it gets the exception in place of the error box, with the clicked
    // button as the sender.
    Application()->OnException = [&](TObject* sender, const std::exception& e) {
        EXPECT_EQ(sender, button);
        ++seen;
    };
    ClickControl(*button);
    EXPECT_EQ(seen, 1);
    Application()->OnException = nullptr;
    // Perform is a direct call: the exception reaches the caller.
    button->Perform(WM_LBUTTONDOWN, MK_LBUTTON, 0);
    EXPECT_THROW(button->Perform(WM_LBUTTONUP, 0, 0), std::runtime_error);
}

}  // namespace
}  // namespace kw
