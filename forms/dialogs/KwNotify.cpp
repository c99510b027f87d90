/*
 * Prepares the recipients grid at creation: headers, widths, per-column editors and the one
 * remaining type line. LoadRecipients then fills the grid from the recipients text through
 * ParseRecipients. While editing, F2 or the code column's edit button fills the current row,
 * either from the owner form's lookup or from the portal's user list shown by PickPortalUser. OK
 * turns the grid rows into RecipientsXml. EditNotifyRecipients runs the whole cycle of create,
 * load, show modally and free.
 */
#include "forms/dialogs/KwNotify.h"

#include "forms/base/BaseGene.h"
#include "forms/dialogs/PortalUser.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/core/CodePage.h"
#include "platform/core/ScopeGuard.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/AlignGrid.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/StdCtrls.h"
#include "services/PortalUserList.h"
#include "services/WebService.h"
#include "services/XmlUtils.h"

namespace kw {

namespace {

// Column indexes equal the TRecipientCell values, so grid column 0 is the code and column 7 the
// e-mail channel.
constexpr int ColumnCount = rcCellCount;
// Prefix of both failure messages in FetchPortalUsers.
constexpr const char* PortalFailure = "Call portal webservice error! ";
// The column headers, in design text until the form's texts are converted.
constexpr int ColumnWidths[ColumnCount] = {80, 80, 100, 124, 100, 40, 40, 40};
// After conversion, the resource strings Cells<col>0 of TfrmNotify replace these headers when the
// package has them.
constexpr const char* ColumnHeaders[ColumnCount] = {"收件人", "姓名", "手机号码", "邮箱地址",
                                                    "类型",   "消息", "短信",     "邮件"};

}  // namespace

KW_BEGIN_CLASS(TfrmNotify, TKWForm)
b.Component("grReceive", &TfrmNotify::grReceive);
b.Component("me01", &TfrmNotify::me01);
b.Component("me04", &TfrmNotify::me04);
b.Component("BitBtn1", &TfrmNotify::BitBtn1);
b.Component("BitBtn2", &TfrmNotify::BitBtn2);
b.Method<TKeyEvent, &TfrmNotify::FormKeyDown>("FormKeyDown");
b.Method<TKeyEvent, &TfrmNotify::grReceiveKeyDown>("grReceiveKeyDown");
b.Method<TNotifyEvent, &TfrmNotify::grReceiveEditButtonClick>("grReceiveEditButtonClick");
b.Method<TNotifyEvent, &TfrmNotify::BitBtn1Click>("BitBtn1Click");
KW_END_CLASS(TfrmNotify)

TfrmNotify::TfrmNotify(TComponent* owner, std::string portalFlag, std::string portalService)
    : TKWForm(owner), PortalFlag(std::move(portalFlag)), PortalService(std::move(portalService)) {}

// Both conditions must hold. A flag of "y", or an empty service address, means the system's users
// are used.
bool TfrmNotify::PortalMode() const { return PortalFlag == "Y" && !PortalService.empty(); }

// The empty string when me01 has no line left.
std::string TfrmNotify::TypeLine() const { return me01->Lines()->Count() > 0 ? me01->Lines()->Strings(0) : ""; }

// Null when the owner is not a TfrmBaseGene. The lookup then does nothing, and the portal request
// goes without user and company.
TfrmBaseGene* TfrmNotify::ConditionForm() const { return dynamic_cast<TfrmBaseGene*>(Owner()); }

void TfrmNotify::FormCreate() {
    TKWForm::FormCreate();
    // The type list is cut to one line below, so the language package (which
    // names both lines) is applied now instead of when the dialog shows.
    TranslateForm(this, true);
    // Without this, the show step would apply the package again and give me01 back both lines.
    SetTranslateOnShow(false);
    for (int col = 0; col < ColumnCount; ++col) {
        grReceive->SetCells(col, 0, DesignText(ColumnHeaders[col]));
        grReceive->SetColWidths(col, ColumnWidths[col]);
    }
    // One type line stays: the portal's in portal mode, the system's otherwise.
    const char kept = PortalMode() ? '5' : '1';
    TStrings* types = me01->Lines();
    // The loop walks backwards so that deleting a line does not shift lines still to be checked.
    // Empty lines are dropped too.
    for (int i = types->Count() - 1; i >= 0; --i)
        if (types->Strings(i).empty() || types->Strings(i)[0] != kept) types->Delete(i);
    // The code column gets an edit button that starts the lookup. The type column picks from the
    // remaining type line. The three channel columns are check boxes storing "Y" or "N".
    grReceive->SetColumnControl(rcCode, ccEditButton);
    grReceive->SetColumnControl(rcType, ccPickList);
    grReceive->PickList(rcType)->Assign(types);
    for (TRecipientCell channel : {rcMessage, rcShortMessage, rcEmail}) {
        grReceive->SetColumnControl(channel, ccCheckBox);
        grReceive->SetCheckValues(channel, "Y", "N");
    }
    if (grReceive->HasOption(goEditing) && me04->Lines()->Count() > 0)
        grReceive->SetColumnHint(rcCode, me04->Lines()->Strings(0));
    // Converts after all design texts are in place, so the headers are converted with the rest of
    // the form.
    ConvertOnce();
    for (int col = 0; col < ColumnCount; ++col) {
        std::string header;
        // Default is the header already converted, so ConvertDefault is false.
        GetResourceString("TfrmNotify", "Cells" + std::to_string(col) + "0", header, false, grReceive->Cells(col, 0));
        grReceive->SetCells(col, 0, header);
    }
}

// ---------------------------------------------------------------- recipients and grid

void TfrmNotify::LoadRecipients(const std::string& text) {
    std::vector<std::string> typeLines;
    for (int i = 0; i < me01->Lines()->Count(); ++i) typeLines.push_back(me01->Lines()->Strings(i));
    // ParseRecipients returns at least one row, so the grid always keeps a data row, and every
    // cell of each row is written.
    const std::vector<TRecipientRow> rows = ParseRecipients(text, typeLines);
    grReceive->SetRowCount(grReceive->FixedRows() + 1);
    for (int col = 0; col < ColumnCount; ++col) grReceive->SetCells(col, grReceive->FixedRows(), "");
    grReceive->SetRowCount(grReceive->FixedRows() + static_cast<int>(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r)
        for (int col = 0; col < ColumnCount; ++col)
            grReceive->SetCells(col, grReceive->FixedRows() + static_cast<int>(r), rows[r][col]);
}

// One entry per data row, including empty ones. RecipientsXml skips rows without a code.
std::vector<TRecipientRow> TfrmNotify::GridRows() const {
    std::vector<TRecipientRow> rows;
    for (int row = grReceive->FixedRows(); row < grReceive->RowCount(); ++row) {
        TRecipientRow& cells = rows.emplace_back();
        for (int col = 0; col < ColumnCount; ++col) cells[col] = grReceive->Cells(col, row);
    }
    return rows;
}

void TfrmNotify::BitBtn1Click(TObject*) {
    // Stored before the modal result is set, because EditNotifyRecipients reads it after ShowModal
    // returns.
    RecipientsXml = kw::RecipientsXml(GridRows());
    SetModalResult(mrOk);
}

void TfrmNotify::grReceiveKeyDown(TObject*, uint16_t& key, TShiftState shift) {
    const int row = grReceive->Row();
    // Down on the last row appends a row. For example, RowCount 3 on row 2 gives 4 rows with row 3
    // selected. The key is zeroed so the grid does not move again.
    if (key == VK_DOWN && shift == 0 && row == grReceive->RowCount() - 1) {
        grReceive->SetRowCount(grReceive->RowCount() + 1);
        grReceive->SetRow(row + 1);
        key = 0;
    } else if (key == VK_DELETE && shift == SS_CTRL && row >= grReceive->FixedRows()) {
        // The grid keeps one data row to type into.
        if (grReceive->RowCount() - grReceive->FixedRows() > 1)
            grReceive->DeleteRow(row);
        else
            for (int col = 0; col < ColumnCount; ++col) grReceive->SetCells(col, row, "");
        key = 0;
    }
}

// ---------------------------------------------------------------- recipient lookup

void TfrmNotify::FormKeyDown(TObject*, uint16_t& key, TShiftState shift) {
    // Only an unshifted F2 counts, and only while the grid or its in-place editor has the focus.
    if (key != VK_F2 || shift != 0) return;
    TWinControl* active = ActiveControl();
    if (active != grReceive && active != grReceive->InplaceEditor()) return;
    key = 0;
    LookupRecipient();
}

void TfrmNotify::grReceiveEditButtonClick(TObject*) { LookupRecipient(); }

// Cells are written from column 0 on, so the lookup fills code, name, mobile and mail, and the
// portal fills code and name. The type and the message channel are then always set.
void TfrmNotify::PutRecipient(const std::vector<std::string>& cells) {
    const int row = grReceive->Row();
    for (size_t col = 0; col < cells.size(); ++col) grReceive->SetCells(static_cast<int>(col), row, cells[col]);
    grReceive->SetCells(rcType, row, TypeLine());
    grReceive->SetCells(rcMessage, row, "Y");
}

void TfrmNotify::LookupRecipient() {
    if (!grReceive->HasOption(goEditing) || grReceive->Col() != rcCode || grReceive->Row() < grReceive->FixedRows())
        return;
    // With the flag "Y" but no service address, the portal path is taken and FetchPortalUsers
    // returns "", so nothing changes.
    if (PortalFlag != "Y") {
        TfrmBaseGene* form = ConditionForm();
        if (!form) return;
        Variant rows;
        form->LookupData("KWTMA", "04", rows, false, "", Variant());
        if (!rows.isArray() || rows.high() < rows.low()) return;
        // The result is either an array of rows, of which the first is used, or a single row.
        const Variant& first = rows[rows.low()].isArray() ? rows[rows.low()] : rows;
        std::vector<std::string> cells;
        // At most rcType (4) values are taken. Empty or null values become "".
        for (int i = first.low(); i <= first.high() && cells.size() < rcType; ++i)
            cells.push_back(VarIsEmptyOrNull(first[i]) ? "" : VarToStr(first[i]));
        PutRecipient(cells);
        return;
    }
    const std::string answer = FetchPortalUsers();
    if (answer.empty()) return;
    std::string code, name;
    if (PickPortalUser(this, PortalUsersOf(LoadXmlTextNormalized(answer)), code, name)) PutRecipient({code, name});
}

std::string TfrmNotify::FetchPortalUsers() {
    if (PortalService.empty()) return "";
    TfrmBaseGene* form = ConditionForm();
    // Without a condition form, user and company are sent empty and the locale comes from this
    // form's own code page text.
    const std::string user = form ? form->UserId : "", company = form ? form->CompanyId : "";
    const std::string locale = PortalLocale(form ? form->SystemCodePageText() : SystemCodePageText());
    std::string answer;
    try {
        CallWebService(PortalService, PortalUserMethod, BuildPortalUserRequest(user, company, locale), answer);
    } catch (const Exception& e) {
        // Any answer received before the exception is shown after "Result:".
        ShowConvertedDialog(PortalFailure + std::string(e.what()) + "\n\rResult:" + answer, mtError,
                            MsgDlgButtons({mbOK}));
        return "";
    }
    // An empty answer ends quietly, without a message.
    if (answer.empty()) return "";
    std::string description;
    if (!PortalAnswerAccepted(LoadXmlTextNormalized(answer), description)) {
        ShowConvertedDialog(std::string(PortalFailure) + "\n\r" + description, mtError, MsgDlgButtons({mbOK}));
        return "";
    }
    return answer;
}

// ---------------------------------------------------------------- the dialog as the option layer opens it

std::string EditNotifyRecipients(TfrmBaseGene* form, const std::string& text, const std::string& portalFlag,
                                 const std::string& portalService) {
    auto* dialog = CreateForm<TfrmNotify>(form, portalFlag, portalService);
    // The dialog is freed on every way out, including exceptions, after its result has been read.
    ScopeExit freeDialog([dialog] { dialog->Free(); });
    dialog->LoadRecipients(text);
    return dialog->ShowModal() == mrOk ? dialog->RecipientsXml : text;
}

}  // namespace kw
