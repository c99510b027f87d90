/*
 * Runs the dialog through which a scheme is saved: it asks for the scheme's name and lets the user
 * attach a date rule to each date condition of the owning form. The constructor keeps the date
 * field list and skip count. FormCreate builds a TDateRuleEditor over three rows of controls.
 * CollectDateConditions then fills the condition combo and the owner's DynamicDateRules together.
 * The combo and row handlers forward each change to the editor and call Store only when the editor
 * reports a change. btnOkClick checks the name before closing with mrOk, Result packs the answer,
 * and AskSchemeName wraps creation, modal display and freeing.
 */
#include "forms/options/GeneConditionCF.h"

#include "controls/DBLabel.h"
#include "controls/KwSpin.h"
#include "controls/SelectPnl.h"
#include "forms/base/BaseGene.h"
#include "forms/base/FieldLists.h"
#include "forms/base/TextFit.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/core/CodePage.h"
#include "platform/core/ScopeGuard.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "services/CodeConverter.h"
#include "services/PropAccess.h"

namespace kw {

namespace {

// The component name at a captions position ([caption, name]).
std::string CaptionNameAt(const Variant& captions, int position) {
    // The name is the entry's second element, counted from entry.low(). A scalar or a one-element
    // entry yields "".
    const Variant& entry = captions[position];
    return entry.isArray() && entry.high() >= entry.low() + 1 ? VarToStr(entry[entry.low() + 1]) : "";
}

}  // namespace

// Binds the design-time component names to the member pointers and the handler names to the
// methods. A name here must match the form resource for streaming to hook it up.
KW_BEGIN_CLASS(TfrmGeneCondition, TKWForm)
b.Component("edConName", &TfrmGeneCondition::edConName);
b.Component("gbDateFields", &TfrmGeneCondition::gbDateFields);
b.Component("cbodatecondition", &TfrmGeneCondition::cbodatecondition);
b.Component("pnSp", &TfrmGeneCondition::pnSp);
b.Component("pnEdit", &TfrmGeneCondition::pnEdit);
b.Component("spDate_B", &TfrmGeneCondition::spDate_B);
b.Component("spDate_E", &TfrmGeneCondition::spDate_E);
b.Component("edSetDate", &TfrmGeneCondition::edSetDate);
b.Component("btnOk", &TfrmGeneCondition::btnOk);
b.Component("btnCancel", &TfrmGeneCondition::btnCancel);
b.Method<TKeyPressEvent, &TfrmGeneCondition::FormKeyPress>("FormKeyPress");
b.Method<TNotifyEvent, &TfrmGeneCondition::btnOkClick>("btnOkClick");
b.Method<TNotifyEvent, &TfrmGeneCondition::cbodateconditionChange>("cbodateconditionChange");
b.Method<TNotifyEvent, &TfrmGeneCondition::spDate_BClick>("spDate_BClick");
b.Method<TNotifyEvent, &TfrmGeneCondition::spDate_EClick>("spDate_EClick");
b.Method<TNotifyEvent, &TfrmGeneCondition::edSetDateClick>("edSetDateClick");
b.Method<TNotifyEvent, &TfrmGeneCondition::cboSetDay2Change>("cboSetDay2Change");
b.Method<TNotifyEvent, &TfrmGeneCondition::cboSetDay_B2Change>("cboSetDay_B2Change");
b.Method<TNotifyEvent, &TfrmGeneCondition::cboSetDay_E2Change>("cboSetDay_E2Change");
b.Method<TNotifyEvent, &TfrmGeneCondition::seSetDay1Change>("seSetDay1Change");
b.Method<TNotifyEvent, &TfrmGeneCondition::seSetDay_B1Change>("seSetDay_B1Change");
b.Method<TNotifyEvent, &TfrmGeneCondition::seSetDay1Enter>("seSetDay1Enter");
b.Method<TNotifyEvent, &TfrmGeneCondition::seSetDay_B1Enter>("seSetDay_B1Enter");
b.Method<TNotifyEvent, &TfrmGeneCondition::seSetDayExit>("seSetDayExit");
KW_END_CLASS(TfrmGeneCondition)

TfrmGeneCondition::TfrmGeneCondition(TComponent* owner, std::string dateFields, int skipCount)
    : TKWForm(owner), dateFields_(std::move(dateFields)), skipCount_(skipCount) {}

TfrmGeneCondition::~TfrmGeneCondition() = default;

// Null when the owner is not a TfrmBaseGene; every caller in this file checks for that before
// using the owner form.
TfrmBaseGene* TfrmGeneCondition::ConditionForm() const { return dynamic_cast<TfrmBaseGene*>(Owner()); }

void TfrmGeneCondition::FormCreate() {
    TKWForm::FormCreate();
    TfrmBaseGene* form = ConditionForm();
    if (form) SetCaption(form->Caption());
    ConvertOnce();
    // Finds the four controls of one rule row by name. For example, suffix "_B" gives seSetDay_B1,
    // cboSetDay_B1, cboSetDay_B2 and seSetDay_B2, and the empty suffix gives seSetDay1 and the
    // rest. A missing or differently typed control becomes null through dynamic_cast.
    const auto row = [this](TCheckBox* box, const std::string& suffix) {
        return TRuleEditorRow{box, dynamic_cast<TKwSpinEdit*>(FindComponent("seSetDay" + suffix + "1")),
                              dynamic_cast<TComboBox*>(FindComponent("cboSetDay" + suffix + "1")),
                              dynamic_cast<TComboBox*>(FindComponent("cboSetDay" + suffix + "2")),
                              dynamic_cast<TKwSpinEdit*>(FindComponent("seSetDay" + suffix + "2"))};
    };
    // The rules live in the form's DynamicDateRules, one per condition.
    editor_ =
        std::make_unique<TDateRuleEditor>(cbodatecondition, form ? form->DynamicDateRules : nullptr, pnSp, pnEdit,
                                          row(spDate_B, "_B"), row(spDate_E, "_E"), row(edSetDate, ""), RuleEditing);
    editor_->Reset();
    try {
        // The editor must exist first, because each collected rule is built from the editor's
        // Begin, End or Single row.
        CollectDateConditions();
    } catch (const Exception& e) {
        // The dialog opens with the conditions collected so far.
        if (form) form->RecordError(e.what());
    }
    // The date group is usable only when at least one condition was found. The change handler is
    // called directly so that the first rule is loaded into the editor as the dialog opens.
    const bool any = cbodatecondition->Items()->Count() > 0;
    gbDateFields->SetEnabled(any);
    if (any) {
        cbodatecondition->SetItemIndex(0);
        cbodateconditionChange(cbodatecondition);
    }
}

void TfrmGeneCondition::FormShow() {
    TKWForm::FormShow();
    // Translated texts may need more room than the rows were designed with.
    FitRowsToTexts(*this);
}

// Tries three sources in order: the edit's own Caption property, then a TDBLabel on the owner form
// whose FocusControl is this edit, and finally the component name.
std::string TfrmGeneCondition::EditDisplayName(TComponent* edit) const {
    if (HasProperty(edit, "Caption")) return GetTextProperty(edit, "Caption");
    if (TfrmBaseGene* form = ConditionForm())
        for (TComponent* component : form->ComponentList())
            if (auto* label = dynamic_cast<TDBLabel*>(component); label && label->FocusControl() == edit)
                return label->Caption();
    return edit->Name();
}

// Each date field adds one combo item and one rule at the same time. Item i and rule i therefore
// stem from the same field, in the order of the field list.
void TfrmGeneCondition::CollectDateConditions() {
    TfrmBaseGene* form = ConditionForm();
    if (!form || !form->DynamicDateRules) return;
    form->DynamicDateRules->Clear();
    // The upper bound is at least 1, so the captions array is not empty when the form has no
    // conditions.
    Variant captions = Variant::Array(1, std::max(form->ConditionCount, 1));
    // The offset is the number of the form's own conditions; positions after it belong to reserved
    // entries, which the loop below does not read.
    form->FillConditionCaptions(captions, form->ConditionCount - form->ReservedCount);
    const int ownConditions = form->ConditionCount - form->ReservedCount;
    std::vector<std::string> fields = FieldListNames(dateFields_);
    // A negative skip counts as 0. The resize drops the last skip names, or all of them when there
    // are no more names than that. For example, six fields with skip 4 leave the first two, and
    // three fields with skip 4 leave none.
    const size_t skip = static_cast<size_t>(std::max(skipCount_, 0));
    fields.resize(fields.size() > skip ? fields.size() - skip : 0);
    for (const std::string& field : fields) {
        const std::string name = Trim(field);
        TComponent* component = form->FindComponent(name);
        if (auto* panel = dynamic_cast<TSelectPanel*>(component)) {
            cbodatecondition->Items()->Add(panel->Text());
            form->DynamicDateRules->Add(RangeRule(name, editor_->Begin(), editor_->End()));
        } else if (dynamic_cast<TCustomEdit*>(component)) {
            bool named = false;
            // p is also bounded by captions.high(), so a condition count larger than the array is
            // never indexed. A name found at several positions adds one item and one rule for
            // each.
            for (int p = 1; p <= ownConditions && p <= captions.high(); ++p) {
                if (CaptionNameAt(captions, p) != name) continue;
                named = true;
                // The first element of the entry is the caption the user sees.
                cbodatecondition->Items()->Add(VarToStr(captions[p][captions[p].low()]));
                form->DynamicDateRules->Add(SingleRule(name, editor_->Single()));
            }
            // An edit with no captions entry still gets one rule, shown under EditDisplayName.
            if (named) continue;
            cbodatecondition->Items()->Add(EditDisplayName(component));
            form->DynamicDateRules->Add(SingleRule(name, editor_->Single()));
        }
    }
}

Variant TfrmGeneCondition::Result() const {
    // Any close other than OK answers three empty strings, so Replace and the typed name are not
    // passed on.
    if (ModalResult() != mrOk) return Variant::ArrayOf({Variant(""), Variant(""), Variant("")});
    return Variant::ArrayOf({Variant(edConName->Text()), Variant(dateFields_), Variant(Replace)});
}

int TfrmGeneCondition::ShowText(const char* name, const char* defaultText, TMsgDlgType type, TMsgDlgButtons buttons) {
    std::string text;
    // The text is looked up by name under this class's resources, with the given text as the
    // design-time default.
    GetResourceString("TfrmGeneCondition", name, text, true, DesignText(defaultText));
    return KwConverter() ? KwConverter()->ShowMessageDialog(text, type, buttons)
                         : ShowConvertedDialog(text, type, buttons);
}

void TfrmGeneCondition::btnOkClick(TObject*) {
    const auto backToName = [this] {
        // Focus is only moved to a visible control that can take it.
        if (Visible() && edConName->CanFocus()) edConName->SetFocus();
    };
    if (Trim(edConName->Text()).empty()) {
        ShowText("sEmptyProjName", "方案名不可空白!", mtError, MsgDlgButtons({mbOK}));
        // The dialog stays open; no modal result is set.
        return backToName();
    }
    TfrmBaseGene* form = ConditionForm();
    Variant found;
    // Without an owner form, no lookup is made and the name counts as new.
    const bool exists =
        form && form->ValidatorQuery(
                    "GENES", "01", false, found,
                    Variant::ArrayOf({Variant(edConName->Text()), Variant(form->UserId), Variant(form->ProgramCode)}));
    if (exists) {
        if (ShowText("sReplaceProj", "此方案名已存在！是否将原来的方案替换为此方案?", mtConfirmation,
                     MsgDlgButtons({mbOK, mbCancel})) != mrOk)
            return backToName();
        Replace = true;
    }
    // Only reached once the name is non-blank and either new or confirmed for replacing.
    SetModalResult(mrOk);
}

void TfrmGeneCondition::FormKeyPress(TObject*, char& key) {
    // Enter moves to the next tab stop, forward. The key is cleared so that the focused control
    // does not also handle it.
    if (key != '\r') return;
    key = 0;
    SelectNext(ActiveControl(), true, true);
}

// ---------------------------------------------------------------- rule editor

void TfrmGeneCondition::cbodateconditionChange(TObject*) {
    // Guards against change events that arrive before FormCreate has created the editor.
    if (!editor_) return;
    try {
        // An exception from loading or storing is swallowed, so changing the selection cannot
        // close or break the dialog.
        editor_->LoadSelected();
        editor_->Store();
    } catch (const Exception&) {
        // A rule that cannot be shown leaves the editor as it was.
    }
}

void TfrmGeneCondition::spDate_BClick(TObject*) {
    // Each check box passes its own row, and Store runs only when the editor reports that the
    // click changed something.
    if (editor_ && editor_->BoxClicked(editor_->Begin())) editor_->Store();
}

void TfrmGeneCondition::spDate_EClick(TObject*) {
    if (editor_ && editor_->BoxClicked(editor_->End())) editor_->Store();
}

void TfrmGeneCondition::edSetDateClick(TObject*) {
    if (editor_ && editor_->BoxClicked(editor_->Single())) editor_->Store();
}

void TfrmGeneCondition::cboSetDay2Change(TObject*) {
    // The mode combos map to rows as follows: cboSetDay2 to Single, _B2 to Begin and _E2 to End.
    if (editor_ && editor_->ModeChanged(editor_->Single())) editor_->Store();
}

void TfrmGeneCondition::cboSetDay_B2Change(TObject*) {
    if (editor_ && editor_->ModeChanged(editor_->Begin())) editor_->Store();
}

void TfrmGeneCondition::cboSetDay_E2Change(TObject*) {
    if (editor_ && editor_->ModeChanged(editor_->End())) editor_->Store();
}

void TfrmGeneCondition::seSetDay1Change(TObject*) {
    // Both spin handlers ask the editor about a value change without naming a row.
    if (editor_ && editor_->ValueChanged()) editor_->Store();
}

void TfrmGeneCondition::seSetDay_B1Change(TObject*) {
    if (editor_ && editor_->ValueChanged()) editor_->Store();
}

// Entering a spin edit sets the public RuleEditing flag, the same member FormCreate hands to the
// editor.
void TfrmGeneCondition::seSetDay1Enter(TObject*) { RuleEditing = true; }
void TfrmGeneCondition::seSetDay_B1Enter(TObject*) { RuleEditing = true; }

void TfrmGeneCondition::seSetDayExit(TObject* sender) {
    auto* edit = dynamic_cast<TCustomEdit*>(sender);
    // Text that is blank, non-numeric or zero becomes "0". For example, "abc" parses to the
    // default 0 and is replaced, while "7" is left as typed.
    if (edit && StrToIntDef(Trim(edit->Text()), 0) == 0) edit->SetText("0");
}

// ---------------------------------------------------------------- the dialog as the option layer opens it

Variant AskSchemeName(TfrmBaseGene* form, const std::string& dateFields, int skipCount) {
    // The dialog is owned by the form. The guard frees it on every exit, including an exception
    // from ShowModal, after Result has built the return value.
    auto* dialog = CreateForm<TfrmGeneCondition>(form, dateFields, skipCount);
    ScopeExit freeDialog([dialog] { dialog->Free(); });
    dialog->ShowModal();
    return dialog->Result();
}

}  // namespace kw
