/*
 * Builds the condition window of KTXR58 on top of TfrmBaseRpt. DefineProgram names the date
 * controls and the required panel and reserves six condition slots. Initialize caps the item-code
 * edits and adds chk06 to PageEndControls. The two Fill methods write slots 1 to 6 of the caption
 * and value arrays in the same order, so caption n describes the control whose value is value n.
 * Every override runs the base layer first; the Fill methods stop when it fails, while Initialize
 * goes on and only carries its result.
 */
#include "forms/report/Ktxr58CF.h"

#include "controls/BtChkBox.h"
#include "controls/F2Button.h"
#include "controls/SelectPnl.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/ui/Mask.h"
#include "platform/ui/StdCtrls.h"

namespace kw {

namespace {

// Applied by Initialize to both the begin and the end edit of sp01.
constexpr int ItemCodeLength = 20;

// The lookup of the parent items (release 7 knows it by its earlier key).
#if KWT_RELEASE >= 9
constexpr const char* ItemLookup = "BOMMJ";
#else
constexpr const char* ItemLookup = "BOMMI";
#endif

// "Y" when checked and "N" otherwise, as a string Variant; this is the form the value slots of
// chk04 and chk06 take.
Variant Flag(const TBitCheckBox* box) { return Variant(std::string(box->Checked() ? "Y" : "N")); }

// A caption slot is a two-element array: the text shown, then the name of the control the slot
// belongs to.
Variant CaptionPair(const std::string& caption, const char* name) {
    return Variant::ArrayOf({Variant(caption), Variant(name)});
}

// The control is one of the panel's parts: its begin or end edit or its list.
bool InPanel(const TSelectPanel* panel, const TWinControl* control) {
    // A null panel or control gives false; the list view is compared by pointer like the two
    // edits.
    return panel && control &&
           (control == panel->BeginEdit() || control == panel->EndEdit() ||
            control == static_cast<const TWinControl*>(panel->ListView()));
}

}  // namespace

// Registers TfrmKtxr58 as creatable and binds each listed component name to the field of the same
// name.
KW_BEGIN_CLASS(TfrmKtxr58, TfrmBaseRpt)
b.Creatable();
b.Component("gp01", &TfrmKtxr58::gp01);
b.Component("sp01", &TfrmKtxr58::sp01);
b.Component("sp02", &TfrmKtxr58::sp02);
b.Component("sp03", &TfrmKtxr58::sp03);
b.Component("chk04", &TfrmKtxr58::chk04);
b.Component("gp02", &TfrmKtxr58::gp02);
b.Component("lbl05", &TfrmKtxr58::lbl05);
b.Component("me05", &TfrmKtxr58::me05);
b.Component("F2Button1", &TfrmKtxr58::F2Button1);
b.Component("chk06", &TfrmKtxr58::chk06);
KW_END_CLASS(TfrmKtxr58)

TfrmKtxr58::TfrmKtxr58(TComponent* owner) : TfrmBaseRpt(owner) {}

void TfrmKtxr58::DefineProgram() {
    TfrmBaseRpt::DefineProgram();
    // me05 is listed with the two panels, so all three are handled as dates.
    SetDateFields("sp02,sp03,me05");
    SetRequiredFields("sp01");
    // Six must match slots 1 to 6 written by FillConditionCaptions and FillConditionValues;
    // changing one means changing the others.
    SetConditionCount(6);
}

bool TfrmKtxr58::Initialize(const Variant& params) {
    // A failed base Initialize still lets the item-code limits be set; the false result is kept.
    bool result = TfrmBaseRpt::Initialize(params);
    try {
        sp01->BeginEdit()->SetMaxLength(ItemCodeLength);
        sp01->EndEdit()->SetMaxLength(ItemCodeLength);
        PageEndControls().push_back(chk06);
    } catch (const Exception& e) {
        RecordError(e.what());
        result = false;
    }
    return result;
}

bool TfrmKtxr58::FillConditionCaptions(Variant& captions, int offset) {
    if (!TfrmBaseRpt::FillConditionCaptions(captions, offset)) return false;
    try {
        // Slots are written from 1 whatever offset is; offset only goes to the base layer.
        captions[1] = CaptionPair(sp01->Caption(), "sp01");
        captions[2] = CaptionPair(sp02->Caption(), "sp02");
        captions[3] = CaptionPair(sp03->Caption(), "sp03");
        captions[4] = CaptionPair(chk04->Caption(), "chk04");
        // Slot 5 takes the caption of lbl05 but names me05, the edit that holds the value.
        captions[5] = CaptionPair(lbl05->Caption(), "me05");
        captions[6] = CaptionPair(chk06->Caption(), "chk06");
        return true;
    } catch (const Exception& e) {
        RecordError(e.what());
        return false;
    }
}

bool TfrmKtxr58::FillConditionValues(Variant& values, int offset) {
    if (!TfrmBaseRpt::FillConditionValues(values, offset)) return false;
    try {
        PutPanelValue(sp01, values, 1);
        // Each date panel fills one slot with the range built from its begin and end text.
        PutDateRange(sp02->BeginEdit()->Text(), sp02->EndEdit()->Text(), values, 2);
        PutDateRange(sp03->BeginEdit()->Text(), sp03->EndEdit()->Text(), values, 3);
        values[4] = Flag(chk04);
        values[5] = Variant(DisplayToStorage(me05->Text()));
        values[6] = Flag(chk06);
        return true;
    } catch (const Exception& e) {
        RecordError(e.what());
        return false;
    }
}

void TfrmKtxr58::LookupOnControl(int key, TWinControl* control) {
    TfrmBaseRpt::LookupOnControl(key, control);
    // A lookup in any part of sp01 opens ItemLookup with key "01" and the typed text, then returns
    // so no date picker opens too.
    if (InPanel(sp01, control)) {
        LookupIntoPanel(control, ItemLookup, "01", false, control->Text(), Variant::ArrayOf({Variant(std::string())}));
        return;
    }
    // Only me05 and the four edits of the two date panels get the date picker; any other control
    // keeps its text.
    const bool dateEdit = control == me05 || control == sp02->BeginEdit() || control == sp02->EndEdit() ||
                          control == sp03->BeginEdit() || control == sp03->EndEdit();
    if (dateEdit) control->SetText(PickDate(control->Text()));
}

}  // namespace kw
