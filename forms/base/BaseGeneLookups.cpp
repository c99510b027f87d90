// TfrmBaseGene: the shell's lookup window as the base form uses it — F2 on
// a control, the lookup argument array, lookups placed into a selection
// panel, the date picker and phrases.
#include "controls/SelectPnl.h"
#include "forms/base/BaseGene.h"
#include "platform/core/Automation.h"
#include "platform/core/CodePage.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Mask.h"
#include "services/CodeConverter.h"
#include "services/LibStrs.h"

namespace kw {

namespace {

// The columns of a row from its low bound, at most four unless AllColumns.
std::vector<std::string> RowColumns(const Variant& row, bool allColumns) {
    // An empty result for anything other than a one-dimensional array, so a plain value adds no
    // columns.
    std::vector<std::string> columns;
    if (!row.isArray() || row.dimCount() != 1) return columns;
    // Without allColumns, only the first four columns from the low bound are taken. For example,
    // bounds 0..5 give columns 0..3.
    const int last = allColumns ? row.high() : std::min(row.high(), row.low() + 3);
    // Empty and null cells become "" so that the columns keep their positions.
    for (int i = row.low(); i <= last; ++i) columns.push_back(VarIsEmptyOrNull(row[i]) ? "" : VarToStr(row[i]));
    return columns;
}

// The columns joined into one text, Discard between the non-empty ones.
std::string JoinColumns(const std::vector<std::string>& columns, const std::string& discard) {
    // For example, {"A", "", "B"} with discard "-" gives "A-B". Empty columns add neither text nor
    // a separator.
    std::string text;
    for (const std::string& column : columns) {
        if (column.empty()) continue;
        if (!text.empty()) text += discard;
        text += column;
    }
    return text;
}

bool IsNonEmptyArray(const Variant& value) {
    // Also rejects an array whose high bound is below its low bound, which is how an empty array
    // reads.
    return value.isArray() && value.dimCount() == 1 && value.high() >= value.low();
}

}  // namespace

// Focuses the control before the lookup. In this form, only edPrintDate has a lookup here: the
// date picker.
void TfrmBaseGene::LookupOnControl(int key, TWinControl* control) {
    if (!control) return;
    if (control->CanFocus()) control->SetFocus();
    // The edit receives whatever PickDate returns, which is an empty string when there is no
    // lookup window.
    if (control == edPrintDate) edPrintDate->SetText(PickDate(edPrintDate->Text()));
}

std::string TfrmBaseGene::PickDate(const std::string& text) {
    if (!LookupWindow.isDispatch()) return {};
    // Only an 8-character text is passed as the starting day. Anything else starts the picker at
    // today, as yyyymmdd.
    const std::string initial = text.size() == 8 ? text : FormatDateTime("yyyymmdd", Date());
    std::string picked;
    try {
        picked = Trim(VarToStr(
            CallMethod(LookupWindow, "ShowInputDay",
                       {Variant::ArrayOf({Variant(DateStyle() > 3), Variant(initial), Variant(DatabaseName)})})));
    } catch (const Exception& e) {
        RecordError(e.what());
        // On a failed call or an empty choice, the date already in the edit is kept.
        return text;
    }
    if (picked.empty()) return text;
    // The picked yyyymmdd text is shown in the form's date style and separator.
    return FormatDateByStyle(DateStyle(), DateSeparator(), DateFromYMDText(picked));
}

void TfrmBaseGene::LookupData(const std::string& key, const std::string& mode, Variant& result, bool multi,
                              const std::string& text, const Variant& params) {
    // The result is reset first, so a caller sees an empty Variant when there is no lookup window
    // or the call fails.
    result = Variant();
    if (!LookupWindow.isDispatch()) return;
    // Parameters and search text are sent in database form when a converter exists.
    auto toData = [this](const Variant& v) { return KwConverter() ? KwConverter()->ConvertToDBVariant(v) : v; };
    // The lookup window reads these positionally, so their order must be kept. The KWT_RELEASE 9
    // build adds the host object and user id at the end.
    const Variant arguments = Variant::ArrayOf(std::vector<Variant>{
        Variant(key),
        Variant(mode),
        toData(params),
        Variant(multi),
        toData(Variant(text)),
        Variant(CompanyId),
        Variant(DatabaseName),
        Variant(static_cast<int64_t>(Handle())),
        Variant(1),
        Variant(false),
        Variant(ProductId),
        Variant(std::string()),
        Variant(std::string()),
        Variant(std::string()),
        Variant(WideToMultiByte(LimitText, CP_ACP)),
        Variant(RightsFlagB),
        Variant(RightsFlagA),
#if KWT_RELEASE >= 9
        HostObject,
        Variant(UserId),
#endif
    });
    try {
        result = CallMethod(LookupWindow, "F2GetData", {arguments});
    } catch (const Exception& e) {
        RecordError(e.what());
        result = Variant();
        return;
    }
    // Converted back to screen text only when conversion is on.
    if (Converted() && KwConverter()) result = KwConverter()->ConvertDBVariant(result);
}

void TfrmBaseGene::FillFromPhrase(TWinControl* control) {
    std::string text;
    // A failed or missing lookup window leaves text empty, and then the control keeps its own
    // text.
    if (LookupWindow.isDispatch()) {
        try {
            Args args{Variant(UserId), Variant(DatabaseName), Variant(static_cast<int64_t>(Handle()))};
            text = VarToStr(LookupWindow.toObject()->Invoke("GetPhrase", args));
        } catch (const Exception& e) {
            RecordError(e.what());
        }
    }
    if (Converted() && KwConverter()) text = VarToStr(KwConverter()->ConvertDBVariant(Variant(text)));
    if (!text.empty() && control) control->SetText(text);
}

// Fills a selection panel from a lookup. Its list view gets every returned row. Its begin or end
// edit gets the first row, or the plain value.
void TfrmBaseGene::LookupIntoPanel(TWinControl* control, const std::string& key, const std::string& mode,
                                   bool allColumns, const std::string& text, const Variant& params) {
    // The control's owner must be a selection panel. Any other control gets an error dialog and no
    // lookup.
    auto* panel = control ? dynamic_cast<TSelectPanel*>(control->Owner()) : nullptr;
    if (!panel) {
        std::string message;
        GetResourceString("TfrmBaseGene", "sBBM", message, true,
                          DesignText("同学, 你吗帮帮忙, 这个 Procedure 是专门给TSelectPanel元件用的!"));
        ShowDialog(message, mtError, MsgDlgButtons({mbOK}));
        return;
    }
    Variant rows;
    if (control == panel->ListView()) {
        LookupData(key, mode, rows, true, text, params);
        if (!IsNonEmptyArray(rows)) return;
        for (int i = rows.low(); i <= rows.high(); ++i) {
            const Variant& row = rows[i];
            // With UseDiscard, each row becomes one item of joined text. Otherwise the row's
            // columns become the item's cells, and a row that is not an array is dropped.
            if (panel->UseDiscard())
                panel->AddRow({JoinColumns(RowColumns(row, allColumns), panel->Discard())});
            else if (row.isArray())
                panel->AddRow(RowColumns(row, allColumns));
        }
        return;
    }
    // Any other part of the panel is ignored.
    if (control != panel->BeginEdit() && control != panel->EndEdit()) return;
    LookupData(key, mode, rows, false, text, params);
    if (VarIsEmptyOrNull(rows)) return;
    // A single lookup answers a row, an array of rows or a plain value.
    const Variant& first = IsNonEmptyArray(rows) && rows[rows.low()].isArray() ? rows[rows.low()] : rows;
    if (panel->UseDiscard())
        control->SetText(JoinColumns(RowColumns(first, allColumns), panel->Discard()));
    else if (IsNonEmptyArray(first))
        control->SetText(VarIsEmptyOrNull(first[first.low()]) ? "" : VarToStr(first[first.low()]));
    else if (!first.isArray())
        control->SetText(VarToStr(first));
}

}  // namespace kw
