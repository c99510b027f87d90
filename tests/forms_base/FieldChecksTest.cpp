// Date fields and required fields of the base condition form: masks and
// conversions in the five date styles, the checks on entering and leaving
// a date field, and the highlight and test of required fields.
#include <gtest/gtest.h>

#include "controls/SelectPnl.h"
#include "tests/forms_base/BaseProbeForm.h"
#include "platform/core/CodePage.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/InputSim.h"
#include "platform/ui/Mask.h"
#include "platform/ui/StdCtrls.h"
#include "tests/forms_base/FormFixture.h"

using namespace kw;
using namespace kw::testing;

namespace {

class FieldChecksTest : public FormTest<TfrmBaseProbe> {
protected:
    TMaskEdit* edDate = nullptr;
    TEdit* edPlain = nullptr;
    TSelectPanel* sp01 = nullptr;
    TEdit* edOther = nullptr;
    std::vector<std::string> log;

    void SetUp() override {
        FormTest::SetUp();
        ASSERT_TRUE(form->Initialize(ShellParams(5)));
        edDate = Place<TMaskEdit>("edDate", 8);
        edDate->OnExit = [this](TObject*) { log.push_back("edDate own exit"); };
        edPlain = Place<TEdit>("edPlain", 36);
        sp01 = Place<TSelectPanel>("sp01", 64);
        edOther = Place<TEdit>("edOther", 200);
        form->Show();
    }
    // Moves the focus as a user does: the control left hears its exit.
    static void FocusControl(TWinControl& control) {
        control.SetFocus();
        Application()->ProcessMessages();
    }
    // The company's date style and separator, read anew.
    void UseStyle(int style, const std::string& separator = "/") {
        host->Counter->SysInfo = {{"Sys001", std::to_string(style)}, {"Sys002", separator}};
        form->GetSysInfo("");
    }
};

struct StyleCase {
    int Style;
    const char* Mask;
    const char* Blank;
    const char* YearMonthMask;
    const char* Shown;  // 5 January 2004 as shown in the style
    const char* ShownYearMonth;
};

TEST_F(FieldChecksTest, MasksBlanksAndConversionsFollowTheDateStyle) {
    const StyleCase cases[] = {
        {1, "9999/99/99;1; ", "    /  /  ", "9999/99;1; ", "2004/1/5", "2004/01"},
        {2, "99/99/9999;1; ", "  /  /    ", "99/9999;1; ", "01/05/2004", "01/2004"},
        {3, "99/99/9999;1; ", "  /  /    ", "99/9999;1; ", "05/01/2004", "01/2004"},
        {4, "99/99/99;1; ", "  /  /  ", "99/99;1; ", "93/01/05", "93/01"},
        {5, "999/99/99;1; ", "   /  /  ", "999/99;1; ", "093/01/05", "093/01"},
    };
    for (const StyleCase& c : cases) {
        SCOPED_TRACE(c.Style);
        UseStyle(c.Style);
        EXPECT_EQ(form->DateMask(), c.Mask);
        EXPECT_EQ(form->BlankDate(), c.Blank);
        EXPECT_EQ(form->YearMonthMask(), c.YearMonthMask);
        EXPECT_EQ(form->DisplayToStorage(c.Shown), "20040105");
        EXPECT_EQ(form->YearMonthToStorage(c.ShownYearMonth), "200401");
        EXPECT_EQ(form->DisplayToStorage(c.Blank), "");
        EXPECT_EQ(form->DisplayToStorage(form->StorageToDisplay("20040105")), "20040105");
    }
    UseStyle(1);
    EXPECT_EQ(form->DisplayToStorage("abc/01/05"), "abc/01/05");
    EXPECT_EQ(form->DisplayToStorage("2004/01"), "2004/01");
    EXPECT_EQ(form->YearMonthToStorage("2004/00"), "2004/00");
    // Storage texts keep their width for years below 1000, so they read back.
    EXPECT_EQ(form->YearMonthToStorage("0025/07"), "002507");
    EXPECT_EQ(form->DisplayToStorage("0025/07/01"), "00250701");
    EXPECT_EQ(form->YearMonthToStorage(form->YearMonthStorageToDisplay("002507")), "002507");
    UseStyle(1, "-");
    EXPECT_EQ(form->DateMask(), "9999-99-99;1; ");
    EXPECT_EQ(form->DisplayToStorage("2004-1-5"), "20040105");
}

TEST_F(FieldChecksTest, LeavingADateFieldChecksTheDate) {
    struct Case {
        const char* Text;
        bool Passes;
    };
    // A day before 1753 is refused by release 9 only: release 7 takes any
    // calendar day.
    const Case cases[] = {{"2004/02/30", false}, {"1753/01/01", true}, {"1752/12/31", KWT_RELEASE == 7},
                          {"abc/01/05", false},  {"2004/01/05", true}, {"", true}};
    form->SetDateFields("edDate,edPlain");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        edDate->SetText("");
        FocusControl(*edOther);
        log.clear();
        FocusControl(*edDate);
        EXPECT_EQ(edDate->EditMask(), form->DateMask());
        edDate->SetText(c.Text);
        if (!c.Passes) ui.Answer(mrOk, "MSG E;000005");
        FocusControl(*edOther);
        EXPECT_EQ(form->CheckFailed, !c.Passes);
        EXPECT_EQ(form->ActiveControl(), c.Passes ? static_cast<TWinControl*>(edOther) : edDate);
        // The field's own exit handler runs only after a passed check.
        EXPECT_EQ(log.size(), c.Passes ? 1u : 0u);
    }
}

// Leaving a date field towards Cancel checks nothing in release 9 (the user
// is leaving the form); release 7 checks it all the same.
TEST_F(FieldChecksTest, APlainEditGetsTheBlankDateAndLeavingTowardsCancelChecksOnlyInRelease7) {
    form->SetDateFields("edPlain");
    FocusControl(*edPlain);
    EXPECT_EQ(edPlain->Text(), form->BlankDate());
    edPlain->SetText("2004/13/01");
    const bool checked = KWT_RELEASE == 7;
    if (checked) ui.Answer(mrOk, "MSG E;000005");
    FocusControl(*form->btnCancel);
    EXPECT_EQ(form->CheckFailed, checked);
    EXPECT_EQ(form->ActiveControl(), checked ? static_cast<TWinControl*>(edPlain) : form->btnCancel);
}

// Without captions of its own the company's item-category schemes are named
// by release 9's defaults; release 7 leaves them empty.
TEST_F(FieldChecksTest, ItemCategoryCaptionsFallBackToTheDefaultsOfRelease9) {
    host->Counter->SysInfo = {{"SYS008", "Colour"}};
    form->GetSysInfo("");
    struct Case {
        const char* Key;
        std::string Release9, Release7;
    };
    const Case cases[] = {{"SYS007", DesignText("商品分类方式一"), ""},
                          {"sys010", DesignText("商品分类方式四"), ""},
                          {"SYS008", "Colour", "Colour"},
                          {"SYS011", "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Key);
        EXPECT_EQ(form->GetSysInfo(c.Key), KWT_RELEASE >= 9 ? c.Release9 : c.Release7);
    }
}

TEST_F(FieldChecksTest, APanelTakesTheDateStyleAndChecksBothEdits) {
    UseStyle(2, "-");
    form->SetDateFields("sp01");
    EXPECT_EQ(sp01->ValueType(), vt_Date);
    EXPECT_EQ(sp01->DateType(), dt_MMDDYYYY);
    EXPECT_EQ(sp01->DateSign(), "-");
    EXPECT_TRUE(form->CheckDateField(sp01, true));
    EXPECT_EQ(sp01->EditMask(), form->DateMask());
    sp01->BeginEdit()->SetText("01-05-2004");
    sp01->EndEdit()->SetText("02-30-2004");
    ui.Answer(mrOk, "MSG E;000005");
    EXPECT_FALSE(form->CheckDateField(sp01, false));
    EXPECT_EQ(form->ActiveControl(), sp01->EndEdit());
}

TEST_F(FieldChecksTest, ADateCheckOfAnotherKindOfControlSaysWhichKindsItTakes) {
    auto* box = Place<TCheckBox>("chkBox", 120);
    ui.Answer(mrOk, "TSelectPanel, TMaskedit, TEdit");
    EXPECT_FALSE(form->CheckDateField(box, false));
}

TEST_F(FieldChecksTest, SettingDateFieldsTwiceHooksEachFieldOnceWithThePrintDateLast) {
    EXPECT_EQ(form->DateFields, "edPrintDate");
    form->SetDateFields("edDate");
    EXPECT_EQ(form->DateFields, "edDate,edPrintDate");
    form->SetDateFields("edDate");
    EXPECT_EQ(form->DateFields, "edDate,edPrintDate");
    EXPECT_EQ(edDate->OnExit.Method(), form->OnDateFieldExit.Method());
    // The own handler runs once per exit, however often the list was set.
    FocusControl(*edDate);
    edDate->SetText("2004/01/05");
    FocusControl(*edOther);
    EXPECT_EQ(log, std::vector<std::string>{"edDate own exit"});
    // A list of other fields gives the field its own handler back.
    form->SetDateFields("edPlain,edPrintDate");
    EXPECT_NE(edDate->OnExit.Method(), form->OnDateFieldExit.Method());
    edDate->OnExit(edDate);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(FieldChecksTest, RequiredEntriesHighlightTheirPartsAndGiveColoursBack) {
    const TColor required = 0x00AFFFFF;
    const TColor before = edPlain->Color();
    form->SetRequiredFields("edPlain;N, sp01;;2, nosuch");
    EXPECT_EQ(edPlain->Color(), required);
    EXPECT_EQ(sp01->EndEdit()->Color(), required);
    EXPECT_NE(sp01->BeginEdit()->Color(), required);
    EXPECT_NE(sp01->ListView()->Color(), required);
    EXPECT_EQ(form->btnOk->OnClick.Method(), form->OnRequiredExit.Method());
    form->SetRequiredFields("sp01");
    EXPECT_EQ(edPlain->Color(), before);
    EXPECT_EQ(sp01->BeginEdit()->Color(), required);
    EXPECT_EQ(sp01->ListView()->Color(), required);
}

TEST_F(FieldChecksTest, AnEmptyRequiredFieldStopsOkAndComesForward) {
    int okClicks = 0;
    form->btnOk->OnClick = [&okClicks](TObject*) { ++okClicks; };
    form->SetRequiredFields("edPlain;N,sp01");
    form->pgOption->SetActivePage(form->tsOption2);

    // A range panel with only its begin filled is empty; the flag N keeps
    // the empty edPlain from being tested.
    sp01->BeginEdit()->SetText("A001");
    ui.Answer(mrOk, "MSG E;000037");
    EXPECT_TRUE(ClickControl(*form->btnOk));
    EXPECT_EQ(okClicks, 0);
    EXPECT_TRUE(form->CheckFailed);
    EXPECT_EQ(form->pgOption->ActivePage(), form->tsOption1);
    EXPECT_EQ(form->ActiveControl(), sp01->BeginEdit());

    sp01->EndEdit()->SetText("A009");
    EXPECT_TRUE(ClickControl(*form->btnOk));
    EXPECT_EQ(okClicks, 1);
    EXPECT_FALSE(form->CheckFailed);
}

TEST_F(FieldChecksTest, AListPanelIsFilledByOneRowAndAMaskedEditByMoreThanItsLiterals) {
    sp01->SetStyle(sp_Discrete);
    ui.Answer(mrOk, "MSG E;000037");
    EXPECT_TRUE(form->CheckRequiredFields("sp01"));
    EXPECT_EQ(form->ActiveControl(), sp01->ListView());
    sp01->AddRow({"A001"});
    EXPECT_FALSE(form->CheckRequiredFields("sp01"));

    edDate->SetEditMask(form->DateMask());
    EXPECT_TRUE(form->IsBlank(edDate));
    edDate->SetText("2004/01/05");
    EXPECT_FALSE(form->IsBlank(edDate));
    EXPECT_EQ(edDate->Text(), "2004/01/05");
}

}  // namespace
