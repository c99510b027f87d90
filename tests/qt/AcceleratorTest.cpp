// Caption accelerators on the desktop: Alt and the underlined letter (and
// the plain letter where the focused control takes no characters) go
// through the model's key handling to the control whose caption has it,
// native widgets with Qt mnemonics and painted controls alike.
#include <string>
#include <vector>

#include "controls/BtChkBox.h"
#include "platform/ui/StdCtrls.h"
#include "tests/qt/QtFixture.h"

namespace kw {
namespace {

using testing::QtTest;
using testing::TQtUser;

class DesktopAccelerator : public QtTest {
protected:
    TForm* form = nullptr;
    TEdit* edFirst = nullptr;
    TEdit* edName = nullptr;
    TButton* btnSave = nullptr;
    TLabel* lblName = nullptr;
    TBitCheckBox* chkKeep = nullptr;
    std::vector<std::string> log;

    template <class T>
    T* Make(const char* name, int top) {
        auto* c = new T(form);
        c->SetName(name);
        c->SetParent(form);
        c->SetTop(top);
        return c;
    }
    void SetUp() override {
        QtTest::SetUp();
        form = new TForm(nullptr);
        form->SetBounds(0, 0, 300, 220);
        edFirst = Make<TEdit>("edFirst", 8);
        edName = Make<TEdit>("edName", 40);
        edName->SetLeft(80);
        lblName = Make<TLabel>("lblName", 44);
        lblName->SetCaption("&Name");
        lblName->SetFocusControl(edName);
        btnSave = Make<TButton>("btnSave", 80);
        btnSave->SetCaption("&Save");
        btnSave->OnClick = [this](TObject*) { log.push_back("click btnSave"); };
        chkKeep = Make<TBitCheckBox>("chkKeep", 120);
        chkKeep->SetCaption("&Keep");
        chkKeep->OnClick = [this](TObject*) { log.push_back("click chkKeep"); };
        form->SetKeyPreview(true);
        form->OnKeyDown = [this](TObject*, uint16_t& key, TShiftState shift) {
            if ((shift & SS_ALT) && key >= 'A' && key <= 'Z')
                log.push_back(std::string("key Alt+") + static_cast<char>(key));
        };
        form->Show();
        edFirst->SetFocus();
        Settle();
    }
    void TearDown() override {
        form->Free();
        QtTest::TearDown();
    }
};

TEST_F(DesktopAccelerator, AltAndTheLetterGoThroughTheModelToTheCaptionsControl) {
    TQtUser user(Desktop());
    user.PressAccelerator('k');
    EXPECT_TRUE(chkKeep->Checked());
    EXPECT_TRUE(chkKeep->Focused());

    user.PressAccelerator('s');  // a native button with its own Qt mnemonic
    user.PressAccelerator('n');
    EXPECT_TRUE(edName->Focused());
    EXPECT_EQ(log, (std::vector<std::string>{"key Alt+K", "key Alt+S", "click btnSave", "key Alt+N"}));
}

TEST_F(DesktopAccelerator, APlainLetterWorksTheCaptionsControlOnlyOutsideEdits) {
    TQtUser user(Desktop());
    user.Type("k");
    EXPECT_EQ(edFirst->Text(), "k");
    EXPECT_FALSE(chkKeep->Checked());

    btnSave->SetFocus();
    Settle();
    user.Type("k");
    EXPECT_TRUE(chkKeep->Checked());
    EXPECT_TRUE(chkKeep->Focused());
    user.Type("s");
    EXPECT_EQ(log, (std::vector<std::string>{"click btnSave"}));
}

}  // namespace
}  // namespace kw
