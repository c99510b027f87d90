// TfrmGeneCondition: the dialog a scheme is saved through. It asks for the
// scheme's name (and whether to replace a scheme of that name) and lets the
// user give each date condition of the form a dynamic date rule, so that
// the scheme keeps that date moved from the day it is opened on.
#pragma once

#include <memory>
#include <string>

#include "forms/base/KWForm.h"
#include "forms/options/DateRuleEditor.h"
#include "platform/core/Variant.h"
#include "platform/ui/Dialogs.h"

namespace kw {

class TBitBtn;
class TEdit;
class TfrmBaseGene;
class TGroupBox;

class TfrmGeneCondition : public TKWForm {
    KW_CLASS(TfrmGeneCondition)
public:
    // Owner: the condition form whose date fields (DateFields, of which the
    // last SkipCount entries are not the form's own) get rules.
    TfrmGeneCondition(TComponent* owner, std::string dateFields = "", int skipCount = 4);
    ~TfrmGeneCondition() override;

    // [name as typed, the date fields received, replace flag], or
    // ["", "", ""] after Cancel.
    Variant Result() const;

    TEdit* edConName = nullptr;
    TGroupBox* gbDateFields = nullptr;
    TComboBox* cbodatecondition = nullptr;
    TPanel* pnSp = nullptr;
    TPanel* pnEdit = nullptr;
    TCheckBox* spDate_B = nullptr;
    TCheckBox* spDate_E = nullptr;
    TCheckBox* edSetDate = nullptr;
    TBitBtn* btnOk = nullptr;
    TBitBtn* btnCancel = nullptr;

    bool Replace = false;
    bool RuleEditing = false;

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormKeyPress(TObject* sender, char& key);
    void btnOkClick(TObject* sender);
    void cbodateconditionChange(TObject* sender);
    void spDate_BClick(TObject* sender);
    void spDate_EClick(TObject* sender);
    void edSetDateClick(TObject* sender);
    void cboSetDay2Change(TObject* sender);
    void cboSetDay_B2Change(TObject* sender);
    void cboSetDay_E2Change(TObject* sender);
    void seSetDay1Change(TObject* sender);
    void seSetDay_B1Change(TObject* sender);
    void seSetDay1Enter(TObject* sender);
    void seSetDay_B1Enter(TObject* sender);
    void seSetDayExit(TObject* sender);

private:
    TfrmBaseGene* ConditionForm() const;
    // The display name of an edit date condition without a captions entry.
    std::string EditDisplayName(TComponent* edit) const;
    void CollectDateConditions();
    // Shows a message box through the dialog's converter.
    int ShowText(const char* name, const char* defaultText, TMsgDlgType type, TMsgDlgButtons buttons);

    std::string dateFields_;
    int skipCount_;
    std::unique_ptr<TDateRuleEditor> editor_;
};

// Shows the dialog for the form and answers its result array.
Variant AskSchemeName(TfrmBaseGene* form, const std::string& dateFields, int skipCount);

}  // namespace kw
