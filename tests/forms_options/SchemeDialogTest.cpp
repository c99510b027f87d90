// The scheme-name dialog: the date conditions it offers and their display
// names, the name checks and the replace question, the result array, and the
// dynamic dates a saved scheme keeps.
#include <gtest/gtest.h>

#include "controls/DBLabel.h"
#include "controls/KwSpin.h"
#include "controls/SelectPnl.h"
#include "forms/options/GeneConditionCF.h"
#include "platform/core/CodePage.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Mask.h"
#include "platform/ui/StdCtrls.h"
#include "services/LibStrs.h"
#include "tests/forms_base/FormFixture.h"
#include "tests/forms_options/OptProbeForm.h"

namespace kw::testing {
namespace {

// The one-character rule separator, used to build the expected rule texts.
const std::string F(1, RuleFieldSeparator);

// The option probe with date conditions of every kind: meRun at captions
// slots 2 and 3, meLabelled with a bound label, meBare with neither, and the
// range panel spDates.
class TDatesProbe : public TfrmOptProbe {
public:
    using TfrmOptProbe::TfrmOptProbe;
    TMaskEdit* meRun = nullptr;
    TMaskEdit* meLabelled = nullptr;
    TMaskEdit* meBare = nullptr;
    TSelectPanel* spDates = nullptr;
    bool WithDates = true;
    // meLabelled gets a display name through a label whose FocusControl points at it. meBare has
    // no caption and no label, so it is listed under its own name. All four controls are declared
    // as date fields.
    void DefineProgram() override {
        TfrmOptProbe::DefineProgram();
        meRun = Add<TMaskEdit>("meRun");
        meLabelled = Add<TMaskEdit>("meLabelled");
        meBare = Add<TMaskEdit>("meBare");
        spDates = Add<TSelectPanel>("spDates");
        spDates->SetText("Dates");
        auto* label = Add<TDBLabel>("lblLabelled");
        label->SetCaption("Labelled day");
        label->SetFocusControl(meLabelled);
        SetDateFields("meRun,meLabelled,meBare,spDates");
        ConditionCount = 0;
        SetConditionCount(3);
    }
    // Both slots name meRun, so meRun appears twice in the condition list and the other date
    // fields have no caption slot.
    bool FillConditionCaptions(Variant& captions, int offset) override {
        captions[2] = Variant::ArrayOf({Variant("Run day"), Variant("meRun")});
        captions[3] = Variant::ArrayOf({Variant("Run day again"), Variant("meRun")});
        return TfrmOptProbe::FillConditionCaptions(captions, offset);
    }

private:
    // The form owns each control it creates here, and each is placed on the first option page.
    template <class T>
    T* Add(const char* name) {
        auto* control = new T(this);
        control->SetName(name);
        control->SetParent(tsOption1);
        return control;
    }
};

class SchemeDialogTest : public FormTest<TDatesProbe> {
protected:
    TfrmGeneCondition* dialog = nullptr;
    void SetUp() override {
        FormTest::SetUp();
        ASSERT_TRUE(form->Initialize(ShellParams(5)));
        form->Show();
    }
    void TearDown() override {
        if (dialog) dialog->Free();
        FormTest::TearDown();
    }
    // The dialog receives the form's date-field list, and the form then holds one dynamic rule for
    // each listed condition.
    TfrmGeneCondition* Open() {
        dialog = CreateForm<TfrmGeneCondition>(form, form->DateFields, 4);
        return dialog;
    }
    std::vector<std::string> Conditions() const {
        std::vector<std::string> items;
        for (int i = 0; i < dialog->cbodatecondition->Items()->Count(); ++i)
            items.push_back(dialog->cbodatecondition->Items()->Strings(i));
        return items;
    }
    template <class T>
    T* Part(const char* name) {
        return dynamic_cast<T*>(dialog->FindComponent(name));
    }
};

// Names come from captions first, in slot order, then from the bound label, then the bare control
// name, then the panel's text. There are five rules. meRun's starts with 1, and the range's starts
// with 0 followed by spDates.
TEST_F(SchemeDialogTest, EachDateConditionGetsARuleUnderItsDisplayName) {
    Open();
    EXPECT_EQ(Conditions(), (std::vector<std::string>{"Run day", "Run day again", "Labelled day", "meBare", "Dates"}));
    ASSERT_EQ(form->DynamicDateRules->Count(), 5);
    EXPECT_EQ(form->DynamicDateRules->Strings(0),
              "1" + F + "meRun" + F + "N" + F + "0" + F + "0" + F + "0" + F + "0" + F + "D");
    EXPECT_TRUE(form->DynamicDateRules->Strings(4).starts_with("0" + F + "spDates" + F));
    EXPECT_TRUE(dialog->gbDateFields->Enabled());
    EXPECT_EQ(dialog->Caption(), form->Caption());
}

// A name made only of blanks brings up the message. ModalResult stays mrNone, so the dialog stays
// open.
TEST_F(SchemeDialogTest, ANameOfBlanksIsRefusedAndTheDialogStays) {
    Open();
    dialog->edConName->SetText("   ");
    ui.Answer(mrOk, "方案名不可空白!");
    dialog->btnOk->Click();
    EXPECT_EQ(dialog->ModalResult(), mrNone);
}

// The saved scheme and the checker record make "mine" an existing name. Cancel on the replace
// question keeps the dialog open, and OK closes it. The result holds the name, the date-field list
// and true.
TEST_F(SchemeDialogTest, AnExistingNameIsReplacedOnlyAfterOk) {
    ASSERT_TRUE(form->SaveScheme(form->SavedPropertyList, "mine", false));
    host->Checker->Records["GENES"] = Variant::ArrayOf({Variant("mine")});
    Open();
    dialog->edConName->SetText("mine");
    ui.Answer(mrCancel, "此方案名已存在");
    dialog->btnOk->Click();
    EXPECT_EQ(dialog->ModalResult(), mrNone);
    ui.Answer(mrOk, "此方案名已存在");
    dialog->btnOk->Click();
    EXPECT_EQ(dialog->ModalResult(), mrOk);
    const Variant result = dialog->Result();
    EXPECT_EQ(result[0].toString(), "mine");
    EXPECT_EQ(result[1].toString(), form->DateFields);
    EXPECT_TRUE(result[2].toBool());
}

// btnInsert opens the dialog. After Cancel the reloaded scheme list is still empty.
TEST_F(SchemeDialogTest, CancelAnswersEmptyTextsAndSavesNothing) {
    ui.AnswerWith([](TCustomForm& shown) {
        auto& asked = dynamic_cast<TfrmGeneCondition&>(shown);
        asked.edConName->SetText("never");
        asked.btnCancel->Click();
    });
    dynamic_cast<TControl*>(form->FindComponent("btnInsert"))->Click();
    ASSERT_TRUE(form->LoadSchemeList());
    EXPECT_EQ(form->lstCondition->Items()->Count(), 0);
}

TEST_F(SchemeDialogTest, ASavedSchemeKeepsTheDatesMovedByTheirRules) {
    // The range's begin: one month back, first day; its end stays unmoved.
    form->spDates->BeginEdit()->SetText("2026/05/14");
    form->spDates->EndEdit()->SetText("2026/05/20");
    form->meRun->SetText("2026/05/14");
    ui.AnswerWith([](TCustomForm& shown) {
        auto& asked = dynamic_cast<TfrmGeneCondition&>(shown);
        asked.cbodatecondition->SetItemIndex(4);
        asked.cbodatecondition->OnChange(asked.cbodatecondition);
        asked.spDate_B->Click();
        auto* count = dynamic_cast<TKwSpinEdit*>(asked.FindComponent("seSetDay_B1"));
        count->OnEnter(count);
        count->SetText("-1");
        dynamic_cast<TComboBox*>(asked.FindComponent("cboSetDay_B1"))->SetItemIndex(1);
        auto* mode = dynamic_cast<TComboBox*>(asked.FindComponent("cboSetDay_B2"));
        mode->SetItemIndex(1);
        mode->OnChange(mode);
        asked.edConName->SetText("moving");
        asked.btnOk->Click();
    });
    // After OK the scheme is saved and the list holds exactly one entry.
    dynamic_cast<TControl*>(form->FindComponent("btnInsert"))->Click();
    ASSERT_EQ(form->lstCondition->Items()->Count(), 1);

    // The range is cleared before the scheme is opened, so the dates checked below can only come
    // from the saved scheme.
    form->spDates->BeginEdit()->SetText("");
    form->spDates->EndEdit()->SetText("");
    form->lstCondition->SetSelected(form->lstCondition->Items()->Item(0));
    dynamic_cast<TControl*>(form->FindComponent("btnOpen"))->Click();
    // The ticked begin rule of -1 with both combo indexes at 1 moves 2026/05/14 to 2026/04/01. The
    // unticked end and meRun's default rule keep their dates.
    EXPECT_EQ(form->spDates->BeginEdit()->Text(), "2026/04/01") << "mid-May moved to the first of April";
    EXPECT_EQ(form->spDates->EndEdit()->Text(), "2026/05/20");
    EXPECT_EQ(form->meRun->Text(), "2026/05/14") << "a rule that does not move its date keeps it";
}

// With only the end filled, ticking the begin rule leaves field 1 of the range's dynamic value
// empty instead of inventing a date.
TEST_F(SchemeDialogTest, ABlankBeginStaysBlankUnderARule) {
    form->spDates->EndEdit()->SetText("2026/05/20");
    Open();
    dialog->cbodatecondition->SetItemIndex(4);
    dialog->cbodatecondition->OnChange(dialog->cbodatecondition);
    dialog->spDate_B->Click();
    EXPECT_EQ(GetDelimitedField(form->DynamicValue(form->spDates), F, 1), "");
}

using SchemeDialogWithoutDatesTest = FormTest<TfrmOptProbe>;

// The plain probe declares no date fields, so the dialog's group is disabled and no rules are
// built. FormTest does not initialize the form here, which is why the test does it first.
TEST_F(SchemeDialogWithoutDatesTest, OnlyTheLayersDatesLeaveTheGroupDisabled) {
    ASSERT_TRUE(form->Initialize(ShellParams(5)));
    auto* asked = CreateForm<TfrmGeneCondition>(form, form->DateFields, 4);
    EXPECT_FALSE(asked->gbDateFields->Enabled());
    EXPECT_EQ(form->DynamicDateRules->Count(), 0);
    asked->Free();
}

}  // namespace
}  // namespace kw::testing
