/*
 * Checks TMaskEdit against masks with three fields separated by semicolons: the pattern, then
 * whether literals are kept in Text (1) or dropped (0), then the blank character. A parameterised
 * table maps a mask and an assigned text to the displayed EditText and the returned Text. A
 * fixture with a shown form then drives the edit with simulated keys. Those tests cover digit
 * typing, refused characters, remasking and the check that required positions are filled before
 * focus can leave.
 */
#include <gtest/gtest.h>

#include "platform/ui/InputSim.h"
#include "platform/ui/Mask.h"
#include "tests/classlib/HeadlessFixture.h"

namespace kw {
namespace {

// One table row: the mask, the text assigned to the edit, and the EditText and Text expected
// afterwards.
struct MaskCase {
    const char* Mask;
    const char* Set;       // assigned to Text
    const char* EditText;  // what the edit shows
    const char* Text;      // what Text gives back
};

class MaskTextTest : public ::testing::TestWithParam<MaskCase> {};

// Each case builds a fresh edit with no owner, and the mask is set before the text so that the
// text is fitted to that mask.
TEST_P(MaskTextTest, TextAndEditTextFollowThePlatformRules) {
    const MaskCase& c = GetParam();
    TMaskEdit edit(nullptr);
    edit.SetEditMask(c.Mask);
    edit.SetText(c.Set);
    EXPECT_EQ(edit.EditText(), c.EditText) << c.Mask << " <- \"" << c.Set << "\"";
    EXPECT_EQ(edit.Text(), c.Text) << c.Mask << " <- \"" << c.Set << "\"";
}

// Digits fill the mask positions in order and pass over its literals. When a literal in the
// assigned text meets the mask's literal, filling jumps to the next section. So "2024/5/1" puts 5
// in the month's first position and leaves its second one blank, giving "2024/5 /1 ". ">"
// upper-cases the letters, and "!" right-aligns the input so the blanks come first ("7" becomes
// "__7").
INSTANTIATE_TEST_SUITE_P(SystemMasks, MaskTextTest,
                         ::testing::Values(
                             // Literals kept, blank is a space.
                             MaskCase{"9999/99/99;1; ", "", "    /  /  ", "    /  /  "},
                             MaskCase{"9999/99/99;1; ", "2024/05/01", "2024/05/01", "2024/05/01"},
                             MaskCase{"9999/99/99;1; ", "20240501", "2024/05/01", "2024/05/01"},
                             MaskCase{"9999/99/99;1; ", "2024/5/1", "2024/5 /1 ", "2024/5 /1 "},
                             MaskCase{"9999/99/99;1; ", "2024/05", "2024/05/  ", "2024/05/  "},
                             MaskCase{"99/99/9999;1; ", "05/01/2024", "05/01/2024", "05/01/2024"},
                             MaskCase{"99/99/9999;1; ", "", "  /  /    ", "  /  /    "},
                             MaskCase{"999/99/99;1; ", "113/01/05", "113/01/05", "113/01/05"},
                             MaskCase{"999/99/99;1; ", "1130105", "113/01/05", "113/01/05"},
                             // Literals left out of Text.
                             MaskCase{"9999/99/99;0; ", "20240501", "2024/05/01", "20240501"},
                             MaskCase{"9999/99/99;0; ", "", "    /  /  ", ""},
                             MaskCase{"9999/99/99;0; ", "2024", "2024/  /  ", "2024"},
                             // Another blank character: shown in EditText, a space in Text.
                             MaskCase{"9999/99/99;1;_", "", "____/__/__", "    /  /  "},
                             MaskCase{"9999/99/99;1;_", "2024/05", "2024/05/__", "2024/05/  "},
                             MaskCase{"9999/99/99;0;_", "2024 5", "2024/_5/__", "2024 5"},
                             // Case conversion and leading blanks.
                             MaskCase{">LL-999;0;_", "ab12", "AB-12_", "AB12"}, MaskCase{"!999;0;_", "7", "__7", "7"}));

class MaskTypingTest : public testing::HeadlessTest {
protected:
    // The form is declared before the edit so that it exists when the edit's initialiser passes it
    // as the owner, and the form then frees the edit.
    TForm form{nullptr};
    TMaskEdit* edit = new TMaskEdit(&form);
    void SetUp() override {
        HeadlessTest::SetUp();
        edit->SetParent(&form);
        edit->SetEditMask("9999/99/99;1; ");
        // The form is shown so that the simulated keys reach the edit, the only control on the
        // form.
        form.Show();
    }
};

TEST_F(MaskTypingTest, TypedDigitsSkipTheLiteralsAndLettersAreRefused) {
    // Home puts the caret on the first position. After four digits, typing passes over the '/'
    // literal.
    PressKey(VK_HOME);
    TypeText("20240");
    EXPECT_EQ(edit->EditText(), "2024/0 /  ");
    // A refused character beeps once and leaves the text unchanged, so the count is compared with
    // the value taken just before.
    int beeps = ui.Beeps();
    TypeText("x");
    EXPECT_EQ(ui.Beeps(), beeps + 1);
    TypeText("501");
    EXPECT_EQ(edit->Text(), "2024/05/01");
    // Backspace blanks the last filled position instead of shifting the later characters left.
    PressKey(VK_BACK);
    EXPECT_EQ(edit->Text(), "2024/05/0 ");
    TypeText("99");  // the last position is full: the second 9 is refused
    EXPECT_EQ(edit->Text(), "2024/05/09");
}

TEST_F(MaskTypingTest, RemaskingKeepsTheText) {
    edit->SetText("2024/05/01");
    // Changing only the literals flag keeps the digits and drops the slashes from Text. An empty
    // mask then leaves that raw text as it is, and FormatMaskText applies a mask to a raw string
    // without an edit.
    edit->SetEditMask("9999/99/99;0; ");
    EXPECT_EQ(edit->Text(), "20240501");
    edit->SetEditMask("");
    EXPECT_EQ(edit->Text(), "20240501");
    EXPECT_EQ(FormatMaskText("9999/99/99;1; ", "20240501"), "2024/05/01");
}

TEST_F(MaskTypingTest, RequiredPositionsMustBeFilledBeforeLeaving) {
    auto* other = new TEdit(&form);
    other->SetParent(&form);
    // Positions written '0' must be filled, and the '_' blank shows which positions are still
    // empty.
    edit->SetEditMask("0000;1;_");
    edit->SetFocus();
    PressKey(VK_HOME);
    TypeText("12");
    // Moving the focus with two positions still blank throws EDBEditError, and the masked edit
    // keeps the focus.
    EXPECT_THROW(other->SetFocus(), EDBEditError);
    EXPECT_EQ(form.ActiveControl(), edit);
    TypeText("34");
    other->SetFocus();
    EXPECT_EQ(form.ActiveControl(), other);
}

}  // namespace
}  // namespace kw
