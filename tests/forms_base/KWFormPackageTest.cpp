// A language package that cannot be read (empty, cut short, random bytes)
// must not stop a form from showing: the form keeps its built-in texts and
// the failure is logged.
#include <gtest/gtest.h>

#include <string>

#include "forms/base/KWForm.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/ui/StdCtrls.h"
#include "tests/lang/LangTestSupport.h"

namespace kw {
namespace {

// A form with one button named btnOk on it, the component that both packages written below
// address.
class TPackagedForm : public TKWForm {
    KW_CLASS(TPackagedForm)
public:
    explicit TPackagedForm(TComponent* owner) : TKWForm(owner) {
        button = new TButton(this);
        button->SetName("btnOk");
        button->SetParent(this);
    }
    TButton* button;
};

// Names TKWForm as the base of the class entry; the test expects the package written for TKWForm
// to reach this form's button as well.
KW_BEGIN_CLASS(TPackagedForm, TKWForm)
KW_END_CLASS(TPackagedForm)

struct BrokenPackage {
    const char* name;
    std::string content;
};

// Parameterised over the broken package contents below, with the language installation supplying
// WritePackage, DesignText, the client folder and the date.
class KWFormPackages : public testing::LangInstallation, public ::testing::WithParamInterface<BrokenPackage> {
protected:
    // Today's alert log of the forms, "" when none.
    std::string FormsLog() const {
        // The file name comes from the client folder, the "forms" log, kind "D" and today's
        // Date(), so this reads the log the failure should have been written to today.
        return testing::ReadWholeFile(NormalisePath(AlertLogFileName(ClientFolder(), "forms", "D", Date())));
    }
};

TEST_P(KWFormPackages, AnUnreadablePackageLeavesTheBuiltInTextsAndIsLogged) {
    // The base class's package is readable and sets only the button's hint, so a hint that arrives
    // proves the readable package still applied while the broken one was passed over.
    WritePackage("CHS", "TKWForm", R"(<L><btnOk Hint="from the base package"/></L>)");
    WritePackage("CHS", "TPackagedForm", GetParam().content);
    auto* form = new TPackagedForm(nullptr);
    // The captions are set after InitializeForm and before Show, so the checks below show that
    // showing with a broken package leaves them as they were set.
    form->InitializeForm();
    form->SetCaption(DesignText("样例"));
    form->button->SetCaption(DesignText("确定"));
    EXPECT_NO_THROW(form->Show());
    EXPECT_TRUE(form->Visible());
    EXPECT_EQ(form->Caption(), DesignText("样例"));
    EXPECT_EQ(form->button->Caption(), DesignText("确定"));
    EXPECT_EQ(form->button->Hint(), "from the base package") << "the readable packages still apply";
    form->Free();
    // The whole log text is searched for the form's class name, and it is printed if the check
    // fails.
    EXPECT_NE(FormsLog().find("TPackagedForm"), std::string::npos) << FormsLog();
}

// The explicit length of 10 keeps the embedded zero byte and the bytes after it, which
// construction from a plain C string would cut off at the zero.
const BrokenPackage BrokenPackages[] = {
    {"Empty", ""},
    {"CutShort", R"(<L Caption="Broken"><btnOk Caption="OK")"},
    {"RandomBytes", std::string("\x8f\x00\xfe<\x01\xc3\x28>\xa0\xa1", 10)},
};

INSTANTIATE_TEST_SUITE_P(Packages, KWFormPackages, ::testing::ValuesIn(BrokenPackages),
                         [](const ::testing::TestParamInfo<BrokenPackage>& info) { return info.param.name; });

}  // namespace
}  // namespace kw
