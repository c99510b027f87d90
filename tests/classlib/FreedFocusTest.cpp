#include <gtest/gtest.h>

#include <string>

#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "tests/classlib/FormFixture.h"

namespace kw {
namespace {

// Freeing the focused control, or a control that holds it, leaves the form
// without a focused control, whoever owned it; the form keeps working.
enum class TOwnerOfFocused { Form, Panel, None };

struct FreedFocusCase {
    const char* name;
    TOwnerOfFocused owner;
    bool freePanel;  // else the focused edit itself
    friend void PrintTo(const FreedFocusCase& c, std::ostream* os) { *os << c.name; }
};

class FreedFocus : public testing::FormTestOf<TForm, 400, 300>, public ::testing::WithParamInterface<FreedFocusCase> {};

TEST_P(FreedFocus, LeavesTheFormWithoutAFocusedControl) {
    const FreedFocusCase& c = GetParam();
    auto* panel = Make<TPanel>("pnlHolder");
    auto* other = Make<TEdit>("edOther");
    TComponent* owner = c.owner == TOwnerOfFocused::Form    ? static_cast<TComponent*>(form)
                        : c.owner == TOwnerOfFocused::Panel ? static_cast<TComponent*>(panel)
                                                            : nullptr;
    auto* focused = new TEdit(owner);
    focused->SetParent(panel);
    focused->SetFocus();
    ASSERT_EQ(form->ActiveControl(), focused);

    if (c.freePanel)
        panel->Free();
    else
        focused->Free();

    EXPECT_EQ(form->ActiveControl(), nullptr);
    other->SetFocus();  // leaving nothing behind: no exit of a freed control
    EXPECT_TRUE(other->Focused());
}

INSTANTIATE_TEST_SUITE_P(
    Focus, FreedFocus,
    ::testing::Values(FreedFocusCase{"FormOwnedControl", TOwnerOfFocused::Form, false},
                      FreedFocusCase{"PanelOwnedControl", TOwnerOfFocused::Panel, false},
                      FreedFocusCase{"ControlWithoutOwner", TOwnerOfFocused::None, false},
                      FreedFocusCase{"PanelOwningTheFocusedControl", TOwnerOfFocused::Panel, true},
                      FreedFocusCase{"PanelHoldingAFormOwnedControl", TOwnerOfFocused::Form, true},
                      FreedFocusCase{"PanelHoldingAControlWithoutOwner", TOwnerOfFocused::None, true}),
    [](const ::testing::TestParamInfo<FreedFocusCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kw
