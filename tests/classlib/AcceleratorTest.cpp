/*
 * Tests keyboard accelerators. It checks how IsAccel finds the letter after an ampersand in a
 * caption, over a table of captions. On a form fixture, it checks which control Alt+letter or a
 * plain letter works: a button, a check box, a radio button, a label that passes focus to its
 * edit, and a speed button on a panel. SetUp builds the controls, records each click by the
 * control's name in order, and starts the focus in an edit. Each test then presses keys and checks
 * the recorded clicks and the focus.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Buttons.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/InputSim.h"
#include "platform/ui/StdCtrls.h"
#include "tests/classlib/FormFixture.h"

namespace kw {
namespace {

struct AccelCase {
    const char* name;
    char ch;
    const char* caption;
    bool expected;
    // Lets gtest print a failing case by its name.
    friend void PrintTo(const AccelCase& c, std::ostream* os) { *os << c.name; }
};

class IsAccelCases : public ::testing::TestWithParam<AccelCase> {};

TEST_P(IsAccelCases, FindsTheLetterAfterASingleAmpersand) {
    const AccelCase& c = GetParam();
    EXPECT_EQ(IsAccel(c.ch, c.caption), c.expected);
}

// The test names come from each case's name, so names must be unique identifiers. "&&Save" has no
// accelerator because the doubled ampersand is plain text. In "A&&B &Xyz" the pair is skipped and
// "&X" gives x. "Save&" has nothing after its ampersand.
INSTANTIATE_TEST_SUITE_P(Captions, IsAccelCases,
                         ::testing::Values(AccelCase{"LetterAfterAmpersand", 's', "&Save", true},
                                           AccelCase{"CaseDoesNotMatter", 'S', "&save", true},
                                           AccelCase{"InTheMiddle", 'v', "Sa&ve", true},
                                           AccelCase{"OtherLetter", 'a', "&Save", false},
                                           AccelCase{"DoubleAmpersandIsNone", 's', "&&Save", false},
                                           AccelCase{"AfterADoubleAmpersand", 'x', "A&&B &Xyz", true},
                                           AccelCase{"NoAmpersand", 's', "Save", false},
                                           AccelCase{"AmpersandAtTheEnd", 's', "Save&", false},
                                           AccelCase{"Digit", '2', "Page &2", true}),
                         [](const ::testing::TestParamInfo<AccelCase>& info) { return std::string(info.param.name); });

// A form with an edit (focused at the start), a button "&Save", a label
// "&Name" naming a second edit, a check box "&Keep", a radio button "&Radio"
// and a speed button "&Print" on a panel.
class AcceleratorTest : public testing::FormTestOf<TForm, 400, 300> {
protected:
    TEdit* edFirst = nullptr;
    TEdit* edName = nullptr;
    TButton* btnSave = nullptr;
    TLabel* lblName = nullptr;
    TCheckBox* chkKeep = nullptr;
    TRadioButton* rbRadio = nullptr;
    TSpeedButton* sbPrint = nullptr;
    // Names of clicked controls, in the order they were clicked.
    std::vector<std::string> clicks;

    void SetUp() override {
        // The base SetUp runs first so the form exists before Make adds controls to it.
        FormTestOf::SetUp();
        edFirst = Make<TEdit>("edFirst");
        edName = Make<TEdit>("edName");
        btnSave = Make<TButton>("btnSave");
        btnSave->SetCaption("&Save");
        lblName = Make<TLabel>("lblName");
        lblName->SetCaption("&Name");
        // The label's accelerator moves the focus to edName, since a label cannot take the focus
        // itself.
        lblName->SetFocusControl(edName);
        chkKeep = Make<TCheckBox>("chkKeep");
        chkKeep->SetCaption("&Keep");
        rbRadio = Make<TRadioButton>("rbRadio");
        rbRadio->SetCaption("&Radio");
        auto* panel = Make<TPanel>("pnlTools");
        // The speed button sits on a panel, so hiding the panel makes it unreachable.
        sbPrint = Make<TSpeedButton>("sbPrint", panel);
        sbPrint->SetCaption("&Print");
        // The label and the edits are not hooked, so only these four controls can appear in
        // clicks.
        for (TControl* c : std::initializer_list<TControl*>{btnSave, chkKeep, rbRadio, sbPrint})
            c->OnClick = [this, c](TObject*) { clicks.push_back(c->Name()); };
        // The focus starts in an edit, which takes characters; the plain-letter test relies on
        // this.
        edFirst->SetFocus();
    }
};

TEST_F(AcceleratorTest, AltAndTheLetterWorkTheControlWhoseCaptionHasIt) {
    PressKey('S', SS_ALT);
    EXPECT_EQ(clicks, (std::vector<std::string>{"btnSave"}));
    EXPECT_TRUE(edFirst->Focused());  // a button clicks without the focus

    // Alt+N works the label, and the label hands the focus to edName.
    PressKey('N', SS_ALT);
    EXPECT_TRUE(edName->Focused());

    PressKey('K', SS_ALT);
    EXPECT_TRUE(chkKeep->Focused());
    EXPECT_TRUE(chkKeep->Checked());

    PressKey('R', SS_ALT);
    EXPECT_TRUE(rbRadio->Focused());
    EXPECT_TRUE(rbRadio->Checked());

    PressKey('P', SS_ALT);
    EXPECT_EQ(clicks, (std::vector<std::string>{"btnSave", "chkKeep", "rbRadio", "sbPrint"}));
    // The Alt combinations typed no characters into the first edit.
    EXPECT_EQ(edFirst->Text(), "");
}

TEST_F(AcceleratorTest, APlainLetterIsAnAcceleratorOnlyWhereTheFocusedControlTakesNoCharacters) {
    // The focused edit takes characters, so "s" is typed into it, not used as an accelerator.
    TypeText("s");
    EXPECT_EQ(edFirst->Text(), "s");
    EXPECT_TRUE(clicks.empty());

    // A check box takes no characters, so a plain "s" reaches btnSave.
    chkKeep->SetFocus();
    TypeText("s");
    EXPECT_EQ(clicks, (std::vector<std::string>{"btnSave"}));
    TypeText("n");
    EXPECT_TRUE(edName->Focused());
}

// A disabled button, a button on a hidden panel and a disabled label all ignore their letters, and
// the focus stays where it was.
TEST_F(AcceleratorTest, ControlsTheUserCannotReachTakeNoAccelerator) {
    btnSave->SetEnabled(false);
    sbPrint->Parent()->SetVisible(false);
    lblName->SetEnabled(false);
    PressKey('S', SS_ALT);
    PressKey('P', SS_ALT);
    PressKey('N', SS_ALT);
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(edFirst->Focused());
}

TEST_F(AcceleratorTest, TheFirstControlWithTheAcceleratorTakesIt) {
    // btnSecond is made after btnSave and also uses S. btnSave must win because it comes first.
    auto* second = Make<TButton>("btnSecond");
    second->SetCaption("&Second");
    second->OnClick = [this](TObject*) { clicks.push_back("btnSecond"); };
    PressKey('S', SS_ALT);
    EXPECT_EQ(clicks, (std::vector<std::string>{"btnSave"}));
    // DialogChar answers true when a control took the letter, and false for "z", which no caption
    // has.
    EXPECT_TRUE(form->DialogChar('s'));
    EXPECT_FALSE(form->DialogChar('z'));
    EXPECT_EQ(clicks, (std::vector<std::string>{"btnSave", "btnSave"}));
}

TEST_F(AcceleratorTest, AKeyDownHandlerSeesAltAndTheLetterFirst) {
    // With KeyPreview on, the form's OnKeyDown sees Alt+S first. The handler leaves key unchanged,
    // so btnSave still clicks.
    form->SetKeyPreview(true);
    std::vector<uint16_t> keys;
    form->OnKeyDown = [&](TObject*, uint16_t& key, TShiftState shift) {
        if (shift & SS_ALT) keys.push_back(key);
    };
    PressKey('S', SS_ALT);
    EXPECT_EQ(keys, (std::vector<uint16_t>{'S'}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"btnSave"}));
}

}  // namespace
}  // namespace kw
