// The dialog base: the owner's caption, F2, F3 and F4 from keys and from the
// lookup messages, Enter moving on except in memos and grids.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "controls/LookupRequest.h"
#include "forms/dialogs/KWDialogCF.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/ui/Grids.h"
#include "platform/ui/InputSim.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/StdCtrls.h"
#include "tests/classlib/HeadlessFixture.h"

namespace kw::testing {

// A dialog that records its actions and holds an edit, a memo, a grid and a
// last edit, in that tab order.
class TfrmDialogProbe : public TfrmKWDialog {
    KW_CLASS(TfrmDialogProbe)
public:
    // The four controls are placed in this order, which is also their tab order and the order
    // Enter moves through.
    explicit TfrmDialogProbe(TComponent* owner) : TfrmKWDialog(owner) {
        edFirst = Place<TEdit>("edFirst");
        meNotes = Place<TMemo>("meNotes");
        grRows = Place<TStringGrid>("grRows");
        edLast = Place<TEdit>("edLast");
    }
    // Each F3Action call is recorded as key and control before the base action runs, so the base
    // action's focus change still happens.
    std::vector<std::pair<uint16_t, TWinControl*>> Actions;
    void F3Action(uint16_t key, TWinControl* control) override {
        Actions.emplace_back(key, control);
        TfrmKWDialog::F3Action(key, control);
    }
    TEdit* edFirst;
    TMemo* meNotes;
    TStringGrid* grRows;
    TEdit* edLast;

private:
    template <class T>
    T* Place(const char* name) {
        auto* control = new T(this);
        control->SetName(name);
        control->SetParent(this);
        // SetParent has already added the control, so ControlCount()-1 gives it the next tab
        // position after the controls placed before it.
        control->SetTabOrder(static_cast<int>(ControlCount()) - 1);
        return control;
    }
};

KW_BEGIN_CLASS(TfrmDialogProbe, TfrmKWDialog)
KW_END_CLASS(TfrmDialogProbe)

namespace {

class DialogBaseTest : public HeadlessTest {
protected:
    TForm* owner = nullptr;
    TfrmDialogProbe* dialog = nullptr;
    // The owner gets its caption before the dialog is created with it as owner, and the dialog is
    // shown so that focus and key handling work.
    void SetUp() override {
        HeadlessTest::SetUp();
        owner = CreateForm<TForm>(nullptr);
        owner->SetCaption("Owner caption");
        dialog = CreateForm<TfrmDialogProbe>(owner);
        dialog->Show();
    }
    void TearDown() override {
        // Only the owner is freed here, before the headless fixture tears down.
        owner->Free();
        HeadlessTest::TearDown();
    }
};

TEST_F(DialogBaseTest, TakesItsOwnersCaptionAndTheDialogFrame) {
    EXPECT_EQ(dialog->Caption(), "Owner caption");
    EXPECT_EQ(dialog->BorderStyle(), bsDialog);
    EXPECT_EQ(dialog->ClientWidth(), 394);
    EXPECT_EQ(dialog->ClientHeight(), 322);
    EXPECT_TRUE(dialog->KeyPreview());
}

TEST_F(DialogBaseTest, FunctionKeysAndLookupMessagesReachTheActions) {
    dialog->edLast->SetFocus();
    PressKey(VK_F3);
    // The message carries its target control in LPARAM, so this second action names edFirst
    // although edLast has the focus.
    dialog->Perform(WM_F3REQUEST, 0, reinterpret_cast<LPARAM>(dialog->edFirst));
    ASSERT_EQ(dialog->Actions.size(), 2u);
    EXPECT_EQ(dialog->Actions[0], std::make_pair(uint16_t(VK_F3), static_cast<TWinControl*>(dialog->edLast)));
    EXPECT_EQ(dialog->Actions[1], std::make_pair(uint16_t(VK_F3), static_cast<TWinControl*>(dialog->edFirst)));
    EXPECT_EQ(dialog->ActiveControl(), dialog->edFirst) << "the action gives the control the focus";

    // F2 and F4 keep their base action: the focus goes to the control named.
    dialog->Perform(WM_LOOKUPREQUEST, 0, reinterpret_cast<LPARAM>(dialog->edLast));
    EXPECT_EQ(dialog->ActiveControl(), dialog->edLast);
    dialog->Perform(WM_F4REQUEST, 0, reinterpret_cast<LPARAM>(dialog->edFirst));
    EXPECT_EQ(dialog->ActiveControl(), dialog->edFirst);
}

TEST_F(DialogBaseTest, EnterMovesOnExceptInMemosAndGrids) {
    dialog->edFirst->SetFocus();
    // From edFirst, Enter moves to meNotes, the next control in tab order.
    PressKey(VK_RETURN);
    EXPECT_EQ(dialog->ActiveControl(), dialog->meNotes);
    PressKey(VK_RETURN);
    EXPECT_EQ(dialog->ActiveControl(), dialog->meNotes) << "a memo takes the line break";
    dialog->grRows->SetFocus();
    // The grid is focused directly, because Enter does not leave the memo to reach it.
    PressKey(VK_RETURN);
    EXPECT_EQ(dialog->ActiveControl(), dialog->grRows) << "a grid takes Enter for its cells";
}

}  // namespace
}  // namespace kw::testing
