// TfrmBaseRpt: creation and show, the outputs and date style, the footer and
// sign-off blocks with their defaults, checks and lookups, the header
// entries and reserved condition positions, and the system page's layout.
#include "forms/report/BaseRpt.h"

#include <algorithm>

#include "controls/BtChkBox.h"
#include "controls/DBLabel.h"
#include "controls/F2Button.h"
#include "controls/KwRadioButton.h"
#include "forms/base/TextFit.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/core/CodePage.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Mask.h"
#include "platform/ui/StdCtrls.h"
#include "services/CodeConverter.h"

namespace kw {

namespace {

// The maximum length given to all six footer and sign-off text lines in DefineProgram.
constexpr int LineMaxLength = 255;
// Keeps the three output bits set in chkViewClick: 1 view, 2 HTML and 4 direct print.
constexpr uint8_t OutputMask = 7;

// A record the validator answered: an array with at least one element.
bool IsRecord(const Variant& value) { return value.isArray() && value.high() >= value.low(); }

// Yields "" for a non-array, an index out of range, or an empty or null element, so callers can
// index records of any length.
std::string Element(const Variant& record, int index) {
    return record.isArray() && index >= record.low() && index <= record.high() && !VarIsEmptyOrNull(record[index])
               ? VarToStr(record[index])
               : std::string();
}

}  // namespace

KW_BEGIN_CLASS(TfrmBaseRpt, TfrmBaseOpt)
b.Creatable();
b.Component("grpGenType", &TfrmBaseRpt::grpGenType);
b.Component("chkView", &TfrmBaseRpt::chkView);
b.Component("chkHTML", &TfrmBaseRpt::chkHTML);
b.Component("chkDirectPrint", &TfrmBaseRpt::chkDirectPrint);
b.Component("lblDateType", &TfrmBaseRpt::lblDateType);
b.Component("cboDateType", &TfrmBaseRpt::cboDateType);
b.Component("grpNote", &TfrmBaseRpt::grpNote);
b.Component("edNoteID", &TfrmBaseRpt::edNoteID);
b.Component("btnNote", &TfrmBaseRpt::btnNote);
b.Component("edNote1", &TfrmBaseRpt::edNote1);
b.Component("edNote2", &TfrmBaseRpt::edNote2);
b.Component("edNote3", &TfrmBaseRpt::edNote3);
b.Component("chkNoteEPPrint", &TfrmBaseRpt::chkNoteEPPrint);
b.Component("grpSignIn", &TfrmBaseRpt::grpSignIn);
b.Component("edSignInID", &TfrmBaseRpt::edSignInID);
b.Component("btnSignIn", &TfrmBaseRpt::btnSignIn);
b.Component("edSignIn1", &TfrmBaseRpt::edSignIn1);
b.Component("edSignIn2", &TfrmBaseRpt::edSignIn2);
b.Component("edSignIn3", &TfrmBaseRpt::edSignIn3);
b.Component("chkSignInEPPrint", &TfrmBaseRpt::chkSignInEPPrint);
b.Component("btnQuery", &TfrmBaseRpt::btnQuery);
b.Component("btnDesign", &TfrmBaseRpt::btnDesign);
b.Method<TNotifyEvent, &TfrmBaseRpt::chkViewClick>("chkViewClick");
b.Method<TNotifyEvent, &TfrmBaseRpt::edNoteIDEnter>("edNoteIDEnter");
b.Method<TNotifyEvent, &TfrmBaseRpt::edNoteIDExit>("edNoteIDExit");
b.Method<TNotifyEvent, &TfrmBaseRpt::edSignInIDExit>("edSignInIDExit");
b.Method<TNotifyEvent, &TfrmBaseRpt::btnQueryClick>("btnQueryClick");
b.Method<TNotifyEvent, &TfrmBaseRpt::btnDesignClick>("btnDesignClick");
#if KWT_RELEASE >= 9
b.Component("btnWebDesign", &TfrmBaseRpt::btnWebDesign);
b.Method<TNotifyEvent, &TfrmBaseRpt::btnWebDesignClick>("btnWebDesignClick");
#endif
KW_END_CLASS(TfrmBaseRpt)

TfrmBaseRpt::TfrmBaseRpt(TComponent* owner) : TfrmBaseOpt(owner) {}

// ---------------------------------------------------------------- creation and show

void TfrmBaseRpt::FormCreate() {
    TfrmBaseOpt::FormCreate();
    ExtName.clear();
    LastLookupId.clear();
#if KWT_RELEASE >= 9
    // Puts the web design button 15 pixels right of the periodic button.
    if (btnWebDesign && btnPeriod) btnWebDesign->SetLeft(btnPeriod->Left() + btnPeriod->Width() + 15);
#endif
}

void TfrmBaseRpt::FormShow() {
    TfrmBaseOpt::FormShow();
    PlaceBottomButtons();
    // Binds each F2 lookup button to its ID edit.
    if (btnNote) btnNote->SetF2Control(edNoteID);
    if (btnSignIn) btnSignIn->SetF2Control(edSignInID);
#if KWT_RELEASE >= 9
    if (btnWebDesign) btnWebDesign->SetVisible(GetSysInfo("SYS181") != "N");
#endif
}

void TfrmBaseRpt::PlaceBottomButtons() {
    // The report buttons follow the web button (release 7: the periodic
    // button) left to right; OK with its drop-down and Cancel keep to the
    // right edge of the form.
    const int gap = 5;
#if KWT_RELEASE >= 9
    const TControl* before = btnWebDesign;
#else
    const TControl* before = btnPeriod;
#endif
    // Worked example: a button before at Left 100 and Width 75 gives left 180. btnQuery then goes
    // to 180, and with Width 75 btnDesign goes to 260, leaving left at 340.
    int left = before ? before->Left() + before->Width() + gap : 0;
    for (TBitBtn* button : {btnQuery, btnDesign}) {
        if (!button) continue;
        button->SetLeft(left);
        left += button->Width() + gap;
    }
    if (!btnOk || !btnCancel || !btnOk->Parent()) return;
    // Cancel keeps 8 pixels from the parent's right edge. With ClientWidth 600 and Width 75, it
    // goes to 517. With btnSpd Width 16 and btnOk Width 75, OK goes to 517-10-16-75=416, and
    // btnSpd to 491.
    const int right = btnOk->Parent()->ClientWidth() - 8;
    btnCancel->SetLeft(right - btnCancel->Width());
    const int spdWidth = btnSpd ? btnSpd->Width() : 0;
    // The max keeps OK to the right of the report buttons on a narrow form.
    btnOk->SetLeft(std::max(left, btnCancel->Left() - 2 * gap - spdWidth - btnOk->Width()));
    if (btnSpd) btnSpd->SetLeft(btnOk->Left() + btnOk->Width());
}

void TfrmBaseRpt::DefineProgram() {
    TfrmBaseOpt::DefineProgram();
    // FillHeader writes positions 13 and 14, so the header needs those entries.
    HeaderCount = 14;
    ReservedCount = 4;
    ConditionCount = 0;
    SetConditionCount(0);
    ProgramKind = "R";
    OutputFlags = 1;
    // Date styles are counted from 1 and combo items from 0; FillConditionValues adds the 1 back.
    if (cboDateType) cboDateType->SetItemIndex(DateStyle() - 1);
    for (TEdit* line : {edNote1, edNote2, edNote3, edSignIn1, edSignIn2, edSignIn3})
        if (line) line->SetMaxLength(LineMaxLength);
#if KWT_RELEASE >= 9
    SetWidth(Width() + 80);
#endif
}

bool TfrmBaseRpt::Initialize(const Variant& params) {
    // Defaults are loaded only when the base succeeded. A failure while loading is recorded and
    // turns the result false, but the query buttons are set in every case.
    bool result = TfrmBaseOpt::Initialize(params);
    if (result) {
        try {
            LoadProgramDefaults();
            // Without the Minguo calendar only the three Gregorian styles stay.
            if (GetSysInfo("SYS026") == "2" && cboDateType && cboDateType->Items()->Count() >= 5) {
                cboDateType->Items()->Delete(4);
                cboDateType->Items()->Delete(3);
            }
        } catch (const Exception& e) {
            RecordError(e.what());
            result = false;
        }
    }
    SetQueryButtons();
    return result;
}

// ---------------------------------------------------------------- outputs

void TfrmBaseRpt::chkViewClick(TObject*) {
    if (!chkView || !chkHTML || !chkDirectPrint) return;
    // With all three outputs cleared, the message is shown and OutputFlags keeps its previous
    // value. For example, view with direct print gives 1|4=5.
    if (!chkView->Checked() && !chkHTML->Checked() && !chkDirectPrint->Checked()) {
        ShowCatalogDialog("I", "000005", 0, {});
        return;
    }
    OutputFlags = (chkView->Checked() ? 1 : 0) | (chkHTML->Checked() ? 2 : 0) | (chkDirectPrint->Checked() ? 4 : 0);
}

bool TfrmBaseRpt::FillHeader(Variant& header, int count) {
    const bool result = TfrmBaseOpt::FillHeader(header, count);
    // Writes only when the header reaches index 14; otherwise the base result is returned
    // unchanged.
    if (header.isArray() && header.high() >= 14) {
        header[13] = Variant(static_cast<int>(OutputFlags & OutputMask));
        header[14] = Variant(ExtName);
    }
    return result;
}

// ---------------------------------------------------------------- reserved condition positions

bool TfrmBaseRpt::FillConditionCaptions(Variant& captions, int offset) {
    const bool result = TfrmBaseOpt::FillConditionCaptions(captions, offset);
    // Each entry is [caption, component name]. The date type entry pairs the label's caption with
    // the combo's name.
    const auto caption = [](TControl* control, const char* name) {
        return Variant::ArrayOf({Variant(control ? control->Caption() : std::string()), Variant(name)});
    };
    captions[offset + 1] = caption(grpSignIn, "grpSignIn");
    captions[offset + 2] = caption(grpNote, "grpNote");
    captions[offset + 3] = caption(lblDateType, "cboDateType");
    return result;
}

bool TfrmBaseRpt::FillConditionValues(Variant& values, int offset) {
    const bool result = TfrmBaseOpt::FillConditionValues(values, offset);
    // Each block answers six values: the every-page caption and state, the ID, and the three text
    // lines.
    const auto blockValue = [](TCheckBox* everyPage, const TTextBlock& block) {
        return Variant::ArrayOf({Variant(everyPage->Caption()), Variant(everyPage->Checked()),
                                 Variant(block.Id->Text()), Variant(block.Lines[0]->Text()),
                                 Variant(block.Lines[1]->Text()), Variant(block.Lines[2]->Text())});
    };
    values[offset + 1] = blockValue(chkSignInEPPrint, SignInBlock());
    values[offset + 2] = blockValue(chkNoteEPPrint, NoteBlock());
    values[offset + 3] = Variant::ArrayOf({Variant(cboDateType->ItemIndex() + 1), Variant(cboDateType->Text())});
    return result;
}

void TfrmBaseRpt::CollectSchemeControls() {
    TfrmBaseOpt::CollectSchemeControls();
    for (TGroupBox* group : {grpNote, grpSignIn}) {
        if (!group) continue;
        for (TControl* control : group->ControlList()) {
            // Adds "name.checked;" for each check box and "name.text;" for each edit inside the
            // two groups, so that their state is kept with a scheme.
            if (dynamic_cast<TCheckBox*>(control))
                SavedPropertyList += control->Name() + ".checked;";
            else if (dynamic_cast<TCustomEdit*>(control))
                SavedPropertyList += control->Name() + ".text;";
        }
    }
}

// ---------------------------------------------------------------- footer and sign-off

void TfrmBaseRpt::LoadProgramDefaults() {
    // Both lookups start enabled, so without a program record both blocks stay editable.
    btnNote->SetEnabled(true);
    btnSignIn->SetEnabled(true);
    Variant record;
    if (ValidatorQuery("CMSMT", "01", false, record, Variant::ArrayOf({Variant(ProgramCode)})) && IsRecord(record)) {
        if (KwConverter()) record = KwConverter()->ConvertDBVariant(record);
        // Record layout as read here: footer ID at 0, footer lines at 3 to 5 and footer flag at 1;
        // sign-off ID at 6, sign-off lines at 9 to 11 and sign-off flag at 7. Only "Y" enables a
        // lookup button.
        edNoteID->SetText(Element(record, 0));
        edNote1->SetText(Element(record, 3));
        edNote2->SetText(Element(record, 4));
        edNote3->SetText(Element(record, 5));
        edSignInID->SetText(Element(record, 6));
        edSignIn1->SetText(Element(record, 9));
        edSignIn2->SetText(Element(record, 10));
        edSignIn3->SetText(Element(record, 11));
        btnNote->SetEnabled(Element(record, 1) == "Y");
        btnSignIn->SetEnabled(Element(record, 7) == "Y");
    }
    // Each block's edits are read-only exactly when its lookup button is disabled.
    for (TEdit* edit : {edNoteID, edNote1, edNote2, edNote3}) edit->SetReadOnly(!btnNote->Enabled());
    for (TEdit* edit : {edSignInID, edSignIn1, edSignIn2, edSignIn3}) edit->SetReadOnly(!btnSignIn->Enabled());
}

void TfrmBaseRpt::edNoteIDEnter(TObject* sender) {
    // Remembers the ID on entry, so the exit handlers can skip the check when it is unchanged.
    if (auto* edit = dynamic_cast<TEdit*>(sender)) LastLookupId = edit->Text();
}

bool TfrmBaseRpt::CheckBlockId(const TTextBlock& block, const std::string& kind, const std::string& id,
                               const char* nameId) {
    // The block is cleared first. An empty ID is accepted and leaves it blank, and an unknown ID
    // also leaves it blank after the warning.
    block.Id->SetText("");
    for (TEdit* line : block.Lines) line->SetText("");
    if (id.empty()) return true;
    Variant record;
    if (ValidatorQuery("CMSMS", "01", false, record, Variant::ArrayOf({Variant(kind), Variant(id)}))) {
        block.Id->SetText(id);
        // Lines come from record elements 1 to 3.
        for (int i = 0; i < 3; ++i) block.Lines[i]->SetText(Element(record, i + 1));
        return true;
    }
    ShowCatalogDialog("W", "000004", 0, {Variant(GetCatalogText("R", nameId))});
    return false;
}

void TfrmBaseRpt::edNoteIDExit(TObject*) {
    const std::string id = edNoteID->Text();
    if (id == LastLookupId) return;
    // A rejected ID sends focus back to the edit when it can take focus.
    if (!CheckBlockId(NoteBlock(), "1", id, "100235") && edNoteID->CanFocus()) edNoteID->SetFocus();
}

void TfrmBaseRpt::edSignInIDExit(TObject*) {
    const std::string id = edSignInID->Text();
    if (id == LastLookupId) return;
    if (!CheckBlockId(SignInBlock(), "2", id, "100236") && edSignInID->CanFocus()) edSignInID->SetFocus();
}

void TfrmBaseRpt::LookupBlock(const TTextBlock& block, const std::string& kind) {
    Variant rows;
    LookupData("CMSMS", "01", rows, false, "", Variant::ArrayOf({Variant(kind)}));
    if (VarIsEmptyOrNull(rows) || !rows.isArray() || rows.high() < rows.low()) return;
    // Takes the first row when the answer is an array of rows, and otherwise treats the answer
    // itself as the row.
    const Variant& row = rows[rows.low()].isArray() ? rows[rows.low()] : rows;
    block.Id->SetText(Element(row, 0));
    // Recording the chosen ID makes the following exit handler see it as unchanged, so it is not
    // queried again.
    LastLookupId = block.Id->Text();
    // Lookup rows carry the lines at elements 2 to 4, one place later than the records
    // CheckBlockId reads.
    for (int i = 0; i < 3; ++i) block.Lines[i]->SetText(Element(row, i + 2));
}

void TfrmBaseRpt::LookupOnControl(int key, TWinControl* control) {
    // F2 on either ID edit opens its own block lookup; any other control goes to the base.
    if (control && control == edNoteID) return LookupBlock(NoteBlock(), "1");
    if (control && control == edSignInID) return LookupBlock(SignInBlock(), "2");
    TfrmBaseOpt::LookupOnControl(key, control);
}

// ---------------------------------------------------------------- the system page

void TfrmBaseRpt::ArrangeSystemPage() {
    TfrmBaseOpt::ArrangeSystemPage();
    // Keeps the form at least 585 by 460 so that the fixed positions below fit.
    if (Height() < 460) SetHeight(460);
    if (Width() < 585) SetWidth(585);
    // Null controls are skipped. Tab order is set only for windowed controls and only when a
    // non-negative order is given.
    const auto place = [](TControl* control, int left, int top, int tabOrder = -1) {
        if (!control) return;
        control->SetLeft(left);
        control->SetTop(top);
        if (auto* windowed = dynamic_cast<TWinControl*>(control); windowed && tabOrder >= 0)
            windowed->SetTabOrder(tabOrder);
    };
    place(dynamic_cast<TControl*>(FindComponent("lblToday")), 8, 9);
    place(edPrintDate, 70, 5, 0);
    if (edPrintDate) edPrintDate->SetWidth(75);
    if (auto* button = dynamic_cast<TF2Button*>(FindComponent("btnPrintDate"))) button->AlignToControl();
    place(lblDateType, 224, 9);
    place(cboDateType, 280, 5, 1);
    if (grpGenTime) {
        place(grpGenTime, grpGenTime->Left(), 31, 2);
        grpGenTime->SetWidth(225);
    }
    if (grpGenType) {
        grpGenType->SetBounds(242, 31, 146, 62);
        grpGenType->SetTabOrder(3);
        int top = 13;
        for (TCheckBox* box : {chkView, chkHTML, chkDirectPrint}) {
            place(box, 8, top);
            top += 15;
        }
    }
#if KWT_RELEASE >= 9
    place(chkNotify, 241, 120, 4);
    place(btnNotify, 350, 116);
#else
    place(grpAlarm, 242, 96, 4);
    if (grpAlarm) grpAlarm->SetWidth(146);
#endif
    // Lays out one group at 420 by 99. The ID edit sits at 53,12 with Width 65, and the three
    // lines sit at tops 34, 54 and 74 with Width 365.
    const auto block = [&](TGroupBox* group, int top, int tabOrder, const TTextBlock& edits, TCheckBox* everyPage,
                           const char* idLabel, int labelLeft, int firstLabelTop, int checkTop) {
        if (!group) return;
        group->SetBounds(8, top, 420, 99);
        group->SetTabOrder(tabOrder);
        place(dynamic_cast<TControl*>(FindComponent(idLabel)), 22, 16);
        place(edits.Id, 53, 12);
        edits.Id->SetWidth(65);
        for (int i = 0; i < 3; ++i) {
            place(edits.Lines[i], 53, 34 + 20 * i);
            edits.Lines[i]->SetWidth(365);
        }
        // Line labels are found by name: lblNote1 to 3 or lblSignIn1 to 3, chosen from the ID
        // label's name.
        const std::string prefix = idLabel == std::string("lblNoteID") ? "lblNote" : "lblSignIn";
        for (int i = 0; i < 3; ++i)
            place(dynamic_cast<TControl*>(FindComponent(prefix + std::to_string(i + 1))), labelLeft,
                  firstLabelTop + 20 * i);
        place(everyPage, 148, checkTop);
        everyPage->SetWidth(261);
    };
    block(grpNote, 152, 5, NoteBlock(), chkNoteEPPrint, "lblNoteID", 10, 39, 15);
    block(grpSignIn, 256, 6, SignInBlock(), chkSignInEPPrint, "lblSignInID", 9, 38, 16);
    if (btnNote) btnNote->AlignToControl();
    if (btnSignIn) btnSignIn->AlignToControl();
    // Rows are fitted last, after every control has its position.
    FitRowsToTexts(*tsOption2);
}

}  // namespace kw
