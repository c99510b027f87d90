// The running window: its layout and its animation, which runs only when
// asked.
#include "forms/dialogs/RunningWinCF.h"

#include <gtest/gtest.h>

#include "platform/ui/Animations.h"
#include "platform/ui/StdCtrls.h"
#include "tests/classlib/HeadlessFixture.h"

namespace kw::testing {
namespace {

TEST(RunningWindowTest, ShowsItsTextOnAquaAndAnimatesOnlyWhenAsked) {
    TForm* owner = CreateForm<TForm>(nullptr);
    // The window is created with its owner form; only that owner is freed at the end.
    auto* window = CreateForm<TfrmRunningWinC>(owner);
    EXPECT_EQ(window->BorderStyle(), bsNone);
    EXPECT_EQ(window->ClientWidth(), 158);
    EXPECT_EQ(window->ClientHeight(), 51);
    EXPECT_EQ(window->Color(), clAqua);
    EXPECT_EQ(window->Label1->Font()->Color(), clRed);
    // The label shows the window's own caption.
    EXPECT_EQ(window->Label1->Caption(), window->Caption());
    EXPECT_FALSE(window->Animate1->Active()) << "stopped at creation";
    // SetAnimationActive switches the animation on and back off through the window rather than
    // through Animate1 directly.
    SetAnimationActive(window, true);
    EXPECT_TRUE(window->Animate1->Active());
    SetAnimationActive(window, false);
    EXPECT_FALSE(window->Animate1->Active());
    owner->Free();
}

}  // namespace
}  // namespace kw::testing
