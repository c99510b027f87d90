// TfrmBaseOpt: creation and show, the server object and the user rights,
// the layout of the system-options page, the saved controls of schemes and
// the date pickers of its date fields.
#include "forms/options/BaseOpt.h"
#include "forms/base/TextFit.h"
#include "forms/options/GeneConditionCF.h"

#include <algorithm>

#include "controls/BtChkBox.h"
#include "controls/F2Button.h"
#include "controls/KwRadioButton.h"
#include "controls/KwRadioGroup.h"
#include "controls/KwSpin.h"
#include "controls/SelectPnl.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/core/Automation.h"
#include "platform/data/SocketConn.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "platform/core/SysUtils.h"

namespace kw {

// Each Component call binds a name in the form text to a member pointer, and each Method call
// binds a handler name to a member function. The notification members and the every-N-hours
// members are registered only when KWT_RELEASE >= 9, which matches the conditional members of the
// header.
KW_BEGIN_CLASS(TfrmBaseOpt, TfrmBaseGene)
b.Creatable();
b.Component("grpGenTime", &TfrmBaseOpt::grpGenTime);
b.Component("rdoRealTime", &TfrmBaseOpt::rdoRealTime);
b.Component("rdoQueue", &TfrmBaseOpt::rdoQueue);
b.Component("rdoExceptTime", &TfrmBaseOpt::rdoExceptTime);
b.Component("pnlTime", &TfrmBaseOpt::pnlTime);
b.Component("edDate", &TfrmBaseOpt::edDate);
b.Component("btnDate", &TfrmBaseOpt::btnDate);
b.Component("edHour", &TfrmBaseOpt::edHour);
b.Component("edMin", &TfrmBaseOpt::edMin);
b.Component("edSec", &TfrmBaseOpt::edSec);
#if KWT_RELEASE >= 9
b.Component("chkNotify", &TfrmBaseOpt::chkNotify);
b.Component("btnNotify", &TfrmBaseOpt::btnNotify);
b.Method<TNotifyEvent, &TfrmBaseOpt::chkNotifyClick>("chkNotifyClick");
b.Method<TNotifyEvent, &TfrmBaseOpt::btnNotifyClick>("btnNotifyClick");
#endif
b.Component("grpAlarm", &TfrmBaseOpt::grpAlarm);
b.Component("chkAlarm", &TfrmBaseOpt::chkAlarm);
b.Component("chkKwPager", &TfrmBaseOpt::chkKwPager);
b.Component("btnPeriod", &TfrmBaseOpt::btnPeriod);
b.Component("btnSpd", &TfrmBaseOpt::btnSpd);
b.Component("btnOK01", &TfrmBaseOpt::btnOK01);
b.Component("btnOK02", &TfrmBaseOpt::btnOK02);
b.Component("pmOKExit", &TfrmBaseOpt::pmOKExit);
b.Component("miOKExit", &TfrmBaseOpt::miOKExit);
b.Component("miOKNoExit", &TfrmBaseOpt::miOKNoExit);
b.Component("tsPeriodOption", &TfrmBaseOpt::tsPeriodOption);
b.Method<TNotifyEvent, &TfrmBaseOpt::btnOkClick>("btnOkClick");
b.Method<TNotifyEvent, &TfrmBaseOpt::btnCancelClick>("btnCancelClick");
b.Method<TNotifyEvent, &TfrmBaseOpt::btnSpdClick>("btnSpdClick");
b.Method<TNotifyEvent, &TfrmBaseOpt::miOKExitClick>("miOKExitClick");
b.Method<TNotifyEvent, &TfrmBaseOpt::miOKNoExitClick>("miOKNoExitClick");
b.Method<TNotifyEvent, &TfrmBaseOpt::rdoQueueClick>("rdoQueueClick");
b.Method<TNotifyEvent, &TfrmBaseOpt::rdoExceptTimeClick>("rdoExceptTimeClick");
b.Component("sePeriodHour", &TfrmBaseOpt::sePeriodHour);
b.Component("sePeriodMin", &TfrmBaseOpt::sePeriodMin);
b.Component("gbCycleStyle", &TfrmBaseOpt::gbCycleStyle);
b.Component("rdoEveryday", &TfrmBaseOpt::rdoEveryday);
b.Component("rdoEveryWeek", &TfrmBaseOpt::rdoEveryWeek);
b.Component("rdoEveryMonth", &TfrmBaseOpt::rdoEveryMonth);
b.Component("pnDay", &TfrmBaseOpt::pnDay);
b.Component("pnWeek", &TfrmBaseOpt::pnWeek);
b.Component("pnMonth", &TfrmBaseOpt::pnMonth);
b.Component("meDay", &TfrmBaseOpt::meDay);
b.Component("meWeek", &TfrmBaseOpt::meWeek);
b.Component("cboDayofWeek", &TfrmBaseOpt::cboDayofWeek);
b.Component("rdomonth_1", &TfrmBaseOpt::rdomonth_1);
b.Component("rdomonth_2", &TfrmBaseOpt::rdomonth_2);
b.Component("meMonth_M1", &TfrmBaseOpt::meMonth_M1);
b.Component("meMonth_D", &TfrmBaseOpt::meMonth_D);
b.Component("meMonth_M2", &TfrmBaseOpt::meMonth_M2);
b.Component("cbo1Month_M2", &TfrmBaseOpt::cbo1Month_M2);
b.Component("cbo2Month_M2", &TfrmBaseOpt::cbo2Month_M2);
#if KWT_RELEASE >= 9
b.Component("rbEveryHour", &TfrmBaseOpt::rbEveryHour);
b.Component("pnEveryHour", &TfrmBaseOpt::pnEveryHour);
b.Component("edEveryHour", &TfrmBaseOpt::edEveryHour);
b.Method<TNotifyEvent, &TfrmBaseOpt::rbEveryHourClick>("rbEveryHourClick");
b.Method<TNotifyEvent, &TfrmBaseOpt::edEveryHourExit>("edEveryHourExit");
b.Method<TKeyPressEvent, &TfrmBaseOpt::edEveryHourKeyPress>("edEveryHourKeyPress");
#endif
b.Component("gbCycleRang", &TfrmBaseOpt::gbCycleRang);
b.Component("lblPeriod11", &TfrmBaseOpt::lblPeriod11);
b.Component("meStartDate", &TfrmBaseOpt::meStartDate);
b.Component("rbCycleRang_1", &TfrmBaseOpt::rbCycleRang_1);
b.Component("rbCycleRang_2", &TfrmBaseOpt::rbCycleRang_2);
b.Component("rbCycleRang_3", &TfrmBaseOpt::rbCycleRang_3);
b.Component("meCycleRang_2", &TfrmBaseOpt::meCycleRang_2);
b.Component("meEndDate", &TfrmBaseOpt::meEndDate);
b.Component("gbDynamicFields", &TfrmBaseOpt::gbDynamicFields);
b.Component("cbocondition", &TfrmBaseOpt::cbocondition);
b.Component("pnSp", &TfrmBaseOpt::pnSp);
b.Component("pnEdit", &TfrmBaseOpt::pnEdit);
b.Component("spChangeDate_B", &TfrmBaseOpt::spChangeDate_B);
b.Component("spChangeDate_E", &TfrmBaseOpt::spChangeDate_E);
b.Component("edChangeDate", &TfrmBaseOpt::edChangeDate);
b.Method<TNotifyEvent, &TfrmBaseOpt::btnPeriodClick>("btnPeriodClick");
b.Method<TNotifyEvent, &TfrmBaseOpt::tsPeriodOptionShow>("tsPeriodOptionShow");
b.Method<TNotifyEvent, &TfrmBaseOpt::rdoEverydayClick>("rdoEverydayClick");
b.Method<TNotifyEvent, &TfrmBaseOpt::rdoEveryWeekClick>("rdoEveryWeekClick");
b.Method<TNotifyEvent, &TfrmBaseOpt::rdoEveryMonthClick>("rdoEveryMonthClick");
b.Method<TNotifyEvent, &TfrmBaseOpt::rdomonth_1Click>("rdomonth_1Click");
b.Method<TNotifyEvent, &TfrmBaseOpt::rdomonth_2Click>("rdomonth_2Click");
b.Method<TNotifyEvent, &TfrmBaseOpt::rbCycleRang_1Click>("rbCycleRang_1Click");
b.Method<TNotifyEvent, &TfrmBaseOpt::rbCycleRang_2Click>("rbCycleRang_2Click");
b.Method<TNotifyEvent, &TfrmBaseOpt::rbCycleRang_3Click>("rbCycleRang_3Click");
b.Method<TNotifyEvent, &TfrmBaseOpt::meCycleRang_2Change>("meCycleRang_2Change");
b.Method<TNotifyEvent, &TfrmBaseOpt::meEndDateChange>("meEndDateChange");
b.Method<TNotifyEvent, &TfrmBaseOpt::meEndDateExit>("meEndDateExit");
b.Method<TNotifyEvent, &TfrmBaseOpt::meCountExit>("meCountExit");
b.Method<TNotifyEvent, &TfrmBaseOpt::meMonth_DExit>("meMonth_DExit");
b.Method<TNotifyEvent, &TfrmBaseOpt::sePeriodHourExit>("sePeriodHourExit");
b.Method<TNotifyEvent, &TfrmBaseOpt::seDayExit>("seDayExit");
b.Method<TNotifyEvent, &TfrmBaseOpt::cboconditionChange>("cboconditionChange");
b.Method<TNotifyEvent, &TfrmBaseOpt::spChangeDate_BClick>("spChangeDate_BClick");
b.Method<TNotifyEvent, &TfrmBaseOpt::spChangeDate_EClick>("spChangeDate_EClick");
b.Method<TNotifyEvent, &TfrmBaseOpt::edChangeDateClick>("edChangeDateClick");
b.Method<TNotifyEvent, &TfrmBaseOpt::cboDay2Change>("cboDay2Change");
b.Method<TNotifyEvent, &TfrmBaseOpt::cboDay_B2Change>("cboDay_B2Change");
b.Method<TNotifyEvent, &TfrmBaseOpt::cboDay_E2Change>("cboDay_E2Change");
b.Method<TNotifyEvent, &TfrmBaseOpt::seDay1Change>("seDay1Change");
b.Method<TNotifyEvent, &TfrmBaseOpt::seDay_B1Change>("seDay_B1Change");
b.Method<TNotifyEvent, &TfrmBaseOpt::seDay1Enter>("seDay1Enter");
b.Method<TNotifyEvent, &TfrmBaseOpt::seDay_B1Enter>("seDay_B1Enter");
b.Method<TNotifyEvent, &TfrmBaseOpt::btnPreviewClick>("btnPreviewClick");
KW_END_CLASS(TfrmBaseOpt)

TfrmBaseOpt::TfrmBaseOpt(TComponent* owner) : TfrmBaseGene(owner) {}

// The base form is destroyed first, then the DateRules list made in FormCreate is freed. Resetting
// the pointer makes a second call delete nothing.
void TfrmBaseOpt::DoDestroy() {
    TfrmBaseGene::DoDestroy();
    delete DateRules;
    DateRules = nullptr;
}

// ---------------------------------------------------------------- Creation and show

void TfrmBaseOpt::FormCreate() {
    // The base form is created first; the layer's own state is set up after it.
    TfrmBaseGene::FormCreate();
    // DateRules is owned by the form from here until DoDestroy; the periodic page keeps it
    // parallel to the items of cbocondition.
    DateRules = new TStringList();
    // The glyph matches CloseAfterSubmit = true below, so from the start btnOk shows that the
    // window closes after submitting.
    SetOkGlyph(true);
    if (edDate) edDate->SetText("");
    CloseAfterSubmit = true;
}

// After the base show, every option page is refitted to its texts, then btnSpd is placed as the
// drop-down part of btnOk.
void TfrmBaseOpt::FormShow() {
    TfrmBaseGene::FormShow();
    // Translated texts may need more room than the pages were designed with.
    if (pgOption)
        for (int i = 0; i < pgOption->PageCount(); ++i) FitRowsToTexts(*pgOption->Pages(i));
    // Both buttons are needed for the placement; without either of them btnSpd keeps its designed
    // state.
    if (!btnSpd || !btnOk) return;
    btnSpd->SetVisible(true);
    // btnSpd is glued to btnOk's right edge with the same top and height, for example btnOk at
    // left 200 and width 75 puts btnSpd at left 275.
    btnSpd->SetBounds(btnOk->Left() + btnOk->Width(), btnOk->Top(), btnSpd->Width(), btnOk->Height());
}

void TfrmBaseOpt::btnSpdClick(TObject*) {
    // Popup takes screen coordinates, so btnOk's bottom-left corner is converted from its parent's
    // client coordinates; the menu opens just below btnOk.
    const TPoint corner = btnOk->Parent()->ClientToScreen({btnOk->Left(), btnOk->Top() + btnOk->Height()});
    pmOKExit->Popup(corner.X, corner.Y);
}

void TfrmBaseOpt::miOKExitClick(TObject*) {
    // The choice and the glyph are set before btnOk->Click(), so the submission the click starts
    // already sees them; the choice also stays in force for later OK clicks.
    CloseAfterSubmit = true;
    SetOkGlyph(true);
    btnOk->Click();
}

void TfrmBaseOpt::miOKNoExitClick(TObject*) {
    // Same order as miOKExitClick, but the window stays open after a successful submission.
    CloseAfterSubmit = false;
    SetOkGlyph(false);
    btnOk->Click();
}

void TfrmBaseOpt::SetOkGlyph(bool closeAfterSubmit) {
    // Without btnOk there is nowhere to put a glyph. When the glyph source is missing in either
    // release, the current glyph stays.
    if (!btnOk) return;
#if KWT_RELEASE >= 9
    // The two hidden buttons hold the glyphs.
    if (TBitBtn* holder = closeAfterSubmit ? btnOK02 : btnOK01) btnOk->SetGlyph(holder->Glyph());
#else
    // The menu items name their glyphs in the form's image list.
    const TMenuItem* item = closeAfterSubmit ? miOKExit : miOKNoExit;
    // A local bitmap is filled from the popup's image list at the item's ImageIndex; it is set on
    // btnOk only when GetBitmap succeeded.
    TBitmap glyph;
    if (item && pmOKExit && pmOKExit->Images() && pmOKExit->Images()->GetBitmap(item->ImageIndex(), glyph))
        btnOk->SetGlyph(&glyph);
#endif
}

// ---------------------------------------------------------------- Program, connection, rights

void TfrmBaseOpt::DefineProgram() {
    // The layer's three date fields are declared after the base form's, so they come last in
    // DateFields. The periodic page relies on this when it drops the last four entries.
    TfrmBaseGene::DefineProgram();
    SetDateFields("edDate,meStartDate,meEndDate");
    // Twelve header entries leave room for entry 10, the run mode, and entry 12, the notification
    // entry.
    HeaderCount = 12;
    OptionBits = 4;
}

void TfrmBaseOpt::ConfigureConnection(TSocketConnection* connection) {
    TfrmBaseGene::ConfigureConnection(connection);
    // A null connection is skipped; the server object is named only after the base configuration
    // has run.
    if (connection) connection->SetServerName("ReportCounterS.dmReportCounter");
}

bool TfrmBaseOpt::Initialize(const Variant& params) {
    // The layer's own set-up runs only when the base initialisation succeeded; the result is
    // passed on unchanged.
    const bool result = TfrmBaseGene::Initialize(params);
    if (result) {
        if (edDate) edDate->SetText("");
        // A failure of the SQLType call is recorded and does not stop loading the rights or
        // showing the window.
        try {
            CallMethod(AppServer, "SQLType");
        } catch (const Exception& e) {
            RecordError(e.what());
        }
        // The rights are loaded outside the try, so a failing GetPower call is not caught here.
        LoadUserRights();
        // Outside a library build the window is shown here, after the rights are known.
        if (!IsLibraryBuild()) SetVisible(true);
        // The periodic tab follows btnPeriod's current state, and FirstPeriodic makes the next
        // PreparePeriodicPage reset the periodic page.
        ShowPeriodicTab();
        FirstPeriodic = true;
    }
#if KWT_RELEASE >= 9
    // The recipients are cleared on every Initialize, even when the base initialisation failed.
    NotifyXml.clear();
#endif
    return result;
}

void TfrmBaseOpt::ShowPeriodicTab() {
    // The periodic page is always the last page; its tab is visible only in periodic mode. With no
    // pages nothing changes.
    if (pgOption && pgOption->PageCount() > 0)
        pgOption->Pages(pgOption->PageCount() - 1)->SetTabVisible(PeriodicMode());
}

void TfrmBaseOpt::LoadUserRights() {
    // GetPower takes one array: the database, the user, the program code and an empty text. The
    // answer goes unchanged to ApplyUserRights.
    const Variant rights = CallMethod(
        AppServer, "GetPower",
        {Variant::ArrayOf({Variant(DatabaseName), Variant(UserId), Variant(ProgramCode), Variant(std::string())})});
    ApplyUserRights(rights);
}

void TfrmBaseOpt::AfterRightsLoaded() {
    // The saved controls are collected only once the rights are applied.
    TfrmBaseGene::AfterRightsLoaded();
    CollectSchemeControls();
    // When no control is kept (whitespace alone counts as none), the condition panel is hidden.
    if (Trim(SavedPropertyList).empty() && pnlCondition) pnlCondition->SetVisible(false);
}

// The property a scheme keeps of a control, or "" for a control it does not keep.
static std::string SavedProperty(const TWinControl* control) {
    // The kinds are tried in this order and the first match decides; for example a combo box gives
    // ".itemindex" and a check box gives ".checked".
    if (dynamic_cast<const TSelectPanel*>(control)) return ".style";
    if (dynamic_cast<const TComboBox*>(control) || dynamic_cast<const TKwRadioGroup*>(control)) return ".itemindex";
    if (dynamic_cast<const TCheckBox*>(control) || dynamic_cast<const TRadioButton*>(control) ||
        dynamic_cast<const TBitCheckBox*>(control) || dynamic_cast<const TKwRadioButton*>(control))
        return ".checked";
    // A memo is also a custom edit, so it is excluded explicitly; memos are not kept by schemes.
    if (dynamic_cast<const TCustomEdit*>(control) && !dynamic_cast<const TMemo*>(control)) return ".text";
    return {};
}

// The system-options page and the periodic page are skipped, and the other pages are walked in tab
// order. The list is only appended to, never cleared.
void TfrmBaseOpt::CollectSchemeControls() {
    if (!pgOption) return;
    for (int p = 0; p < pgOption->PageCount(); ++p) {
        TTabSheet* page = pgOption->Pages(p);
        // tsOption2 and tsPeriodOption hold run settings, not conditions, so schemes do not keep
        // them.
        if (page == tsOption2 || page == tsPeriodOption) continue;
        std::vector<TWinControl*> controls;
        page->GetTabOrderList(controls);
        for (const TWinControl* control : controls) {
            // The parts of a compound control (a panel's edits) are its own,
            // not the form's: the form cannot find them by name to restore.
            if (control->Owner() != this) continue;
            const std::string suffix = SavedProperty(control);
            // Each kept control adds "Name.suffix;", for example a combo box cboKind adds
            // "cboKind.itemindex;". Unnamed controls and kinds SavedProperty does not know are
            // skipped.
            if (!control->Name().empty() && !suffix.empty()) SavedPropertyList += control->Name() + suffix + ";";
        }
    }
}

// ---------------------------------------------------------------- The system-options page

void TfrmBaseOpt::ArrangeSystemPage() {
    // The flag is captured before the base call. When it was already set, or tsOption2 is absent,
    // the layer's layout below is skipped.
    const bool arranged = SystemPageArranged;
    TfrmBaseGene::ArrangeSystemPage();
    if (arranged || !tsOption2) return;
    // The form only grows, to at least 340 by 275.
    if (Height() < 275) SetHeight(275);
    if (Width() < 340) SetWidth(340);
    if (edPrintDate) edPrintDate->SetTabOrder(0);
    if (grpGenTime) {
        grpGenTime->SetBounds(8, 41, 220, 115);
        grpGenTime->SetTabOrder(1);
    }
    // order counts the tab positions of the radios inside grpGenTime. With all three present
    // pnlTime gets 3; with rdoQueue missing it gets 2.
    int order = 0;
    for (TWinControl* radio : {static_cast<TWinControl*>(rdoRealTime), static_cast<TWinControl*>(rdoQueue),
                               static_cast<TWinControl*>(rdoExceptTime)}) {
        if (!radio) continue;
        radio->SetLeft(5);
        radio->SetTabOrder(order++);
    }
    // These tops are fixed inside grpGenTime; a missing radio just leaves a gap.
    if (rdoRealTime) rdoRealTime->SetTop(12);
    if (rdoQueue) rdoQueue->SetTop(28);
    if (rdoExceptTime) rdoExceptTime->SetTop(43);
    if (pnlTime) {
        // pnlTime comes after the radios in the tab order.
        pnlTime->SetBounds(15, 60, 200, 50);
        pnlTime->SetTabOrder(order);
    }
    // edDate moves to the top-left corner of pnlTime and keeps its size.
    if (edDate) edDate->SetBounds(1, 1, edDate->Width(), edDate->Height());
    // The spins sit at lefts 1, 64 and 130 on top 27, and each label sits about 35 pixels to the
    // right of its spin on top 32.
    const int lefts[] = {1, 64, 130}, labelLefts[] = {36, 100, 165};
    const char* labels[] = {"lblHour", "lblMin", "lblSec"};
    TKwSpinEdit* spins[] = {edHour, edMin, edSec};
    for (int i = 0; i < 3; ++i) {
        if (spins[i]) spins[i]->SetBounds(lefts[i], 27, spins[i]->Width(), spins[i]->Height());
        // The labels are found by name; a missing or non-control component is skipped.
        if (auto* label = dynamic_cast<TControl*>(FindComponent(labels[i]))) {
            label->SetLeft(labelLefts[i]);
            label->SetTop(32);
        }
    }
    // btnDate is aligned only after edDate has moved.
    if (btnDate) btnDate->AlignToControl();
#if KWT_RELEASE >= 9
    if (chkNotify) {
        // The notification check box goes below grpGenTime, at tab position 2 after the print date
        // and the group.
        chkNotify->SetBounds(10, 162, chkNotify->Width(), chkNotify->Height());
        chkNotify->SetTabOrder(2);
    }
    if (btnNotify)
        btnNotify->SetBounds(UICodePage() == "437" ? 160 : 108, 156, btnNotify->Width(), btnNotify->Height());
    // The check box reaches up to the button, so that the longer English
    // caption (the button moves right for it) is not cut.
    if (chkNotify && btnNotify) {
        const int gap = 4;
        // Example: chkNotify at left 10 and btnNotify at left 160 give a width of at least 146.
        // The width only grows, never shrinks.
        chkNotify->SetWidth(std::max(chkNotify->Width(), btnNotify->Left() - gap - chkNotify->Left()));
    }
#else
    // The ways of telling take the place of the notification.
    if (grpAlarm) {
        // grpAlarm takes the same place and tab position as chkNotify in release 9.
        grpAlarm->SetBounds(10, 162, grpAlarm->Width(), grpAlarm->Height());
        grpAlarm->SetTabOrder(2);
    }
#endif
}

// ---------------------------------------------------------------- Saving a scheme

void TfrmBaseOpt::btnInsertClick(TObject* sender) {
    // A failed check in the base step (CheckFailed) stops the save before the name dialog opens.
    TfrmBaseGene::btnInsertClick(sender);
    if (CheckFailed) return;
    // The last four date fields are the layer's run, start and end dates
    // and the print date, which schemes do not keep.
    const Variant answer = AskSchemeName(this, DateFields, 4);
    const std::string name = VarToStr(answer[0]);
    // An empty name means the dialog was left without one, so nothing is saved and the list is not
    // reloaded.
    if (name.empty()) return;
    // Only the controls gathered by CollectSchemeControls are saved; the third answer entry is
    // passed on as a flag.
    SaveScheme(SavedPropertyList, name, answer[2].toBool());
    LoadSchemeList();
}

// ---------------------------------------------------------------- Lookups

void TfrmBaseOpt::LookupOnControl(int key, TWinControl* control) {
    // The base lookups run first; a date picker is added only for the layer's three date fields.
    TfrmBaseGene::LookupOnControl(key, control);
    if (!control) return;
    const std::string& name = control->Name();
    if (name != "edDate" && name != "meStartDate" && name != "meEndDate") return;
    // The picker starts from the field's current text, and its result replaces that text. Controls
    // that are not custom edits are unchanged.
    if (auto* edit = dynamic_cast<TCustomEdit*>(control)) edit->SetText(PickDate(edit->Text()));
}

}  // namespace kw
