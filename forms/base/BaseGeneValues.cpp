// TfrmBaseGene: the job parameter array. CollectParameters has each layer
// fill the header and its condition slots through the hooks, checks that
// every slot was filled, and keeps the result (texts as data text) in
// JobParams. The base layer owns the header entries 1-9 and the last slot,
// the print date.
#include <algorithm>
#include <vector>

#include "controls/SelectPnl.h"
#include "forms/base/BaseGene.h"
#include "platform/core/CodePage.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Mask.h"
#include "platform/ui/StdCtrls.h"
#include "services/CodeConverter.h"
#include "services/LibStrs.h"

namespace kw {

namespace {

// First element of a range value, followed by its begin and end texts.
constexpr char RangeMark = '\x04';
// Element 0 of a list value, followed by one array of cells per row.
constexpr char ListMark = '\x05';

Variant MarkText(char mark) { return Variant(std::string(1, mark)); }

}  // namespace

bool TfrmBaseGene::CollectParameters() {
    const int headerCount = HeaderCount, conditionCount = ConditionCount;
    // With no header slots, or with no condition slots unless AutoSubmit is set, nothing is
    // collected and JobParams stays as it was.
    if (headerCount <= 0 || (conditionCount <= 0 && !AutoSubmit)) {
        ShowCatalogDialog("I", "000003", 0, {Variant(std::string())});
        return false;
    }
    // The parts are 1-based and all start as Null, so collect can find any slot that no hook
    // filled.
    Variant header = Variant::Array(1, headerCount);
    Variant captions = Variant::Array(1, conditionCount);
    Variant values = Variant::Array(1, conditionCount);
    for (Variant* part : {&header, &captions, &values})
        for (int i = part->low(); i <= part->high(); ++i) (*part)[i] = Variant::Null();

    // Fills one part through its hook and checks that it has exactly Count
    // slots, none of them left empty or Null.
    auto collect = [this](Variant& part, int count, bool filled, const char* nameKey, const char* nameDefault) {
        if (!filled) return false;
        const std::string partName = ResourceString("TfrmBaseGene", nameKey, DesignText(nameDefault));
        // A hook that replaced the part with a non-array yields -1, which fails the check for any
        // positive count.
        const int highBound = part.isArray() ? part.high() : -1;
        if (highBound != count) {
            ShowCatalogDialog("W", "000002", 0, {Variant(partName), Variant(count), Variant(highBound)});
            return false;
        }
        for (int slot = 1; slot <= count; ++slot) {
            if (!IsEmptyOrNull(part[slot])) continue;
            ShowCatalogDialog("W", "000003", 0, {Variant(partName), Variant(count), Variant(slot)});
            return false;
        }
        return true;
    };
    // The base's slot, offset + ReservedCount, is always the last condition slot; with
    // ConditionCount 6 and ReservedCount 2, offset is 4 and the print date goes to slot 6.
    const int offset = conditionCount - ReservedCount;
    // Captions are filled first, then values, then the header; the first part that fails ends
    // collection and JobParams is left untouched.
    if (!collect(captions, conditionCount, FillConditionCaptions(captions, offset), "sOption", "选择条件文字"))
        return false;
    if (!collect(values, conditionCount, FillConditionValues(values, offset), "sOptionInf", "选择条件信息"))
        return false;
    if (!collect(header, headerCount, FillHeader(header, headerCount), "sEnvSetting", "环境设置")) return false;

    // Only captions and values pass through the code converter; the header is kept as collected.
    auto toData = [this](const Variant& v) { return KwConverter() ? KwConverter()->ConvertToDBVariant(v) : v; };
    JobParams = Variant::ArrayOf({header, toData(captions), toData(values)});
    return true;
}

bool TfrmBaseGene::FillHeader(Variant& header, int count) {
    // These nine entries fill slots 1 to 9 in order; with HeaderCount 12, slots 10 to 12 stay Null
    // for a derived layer's FillHeader to fill, or collect reports slot 10.
    const std::vector<Variant> entries = {Variant(UpperCase(ProgramCode)),
                                          Variant(HeaderCount),
                                          Variant(ConditionCount),
                                          Variant(CompanyId),
                                          Variant(UserId),
                                          Variant(DatabaseName),
                                          Variant::FromDate(Now()),
                                          Variant(ServerClassName),
                                          Variant(UpperCase(ProgramKind))};
    // A header shorter than the base's entries keeps the ones it has room
    // for; the collection then reports the slots it lacks.
    const int last = std::min<int>(static_cast<int>(entries.size()), header.isArray() ? header.high() : 0);
    for (int entry = 1; entry <= last; ++entry) header[entry] = entries[entry - 1];
    return true;
}

bool TfrmBaseGene::FillConditionCaptions(Variant& captions, int offset) {
    // Set before anything else, even when this fill fails; RunServerLibrary passes it on as 1 or
    // 0.
    CaptionsCollected = true;
    try {
        auto* label = dynamic_cast<TControl*>(FindComponent("lblToday"));
        // The last slot holds a pair: the lblToday caption ("" when there is no such label) and
        // the edit's name.
        captions[offset + ReservedCount] =
            Variant::ArrayOf({Variant(label ? label->Caption() : std::string()), Variant("edPrintDate")});
        return true;
    } catch (const Exception&) {
        ShowCatalogMessages("E;000030;" + GetCatalogText("I", "000011"));
        return false;
    }
}

bool TfrmBaseGene::FillConditionValues(Variant& values, int offset) {
    try {
        const std::string text = edPrintDate ? edPrintDate->Text() : std::string();
        const std::string trimmed = Trim(text);
        const std::string separator = DateSeparator();
        // A blank mask ("    /  /  ") trims to a text that starts with the
        // separator: no date was given.
        const bool blank =
            trimmed.empty() ||
            (!separator.empty() && (trimmed.front() == separator.front() || trimmed.back() == separator.front()));
        // The untrimmed text is what gets converted to the storage form.
        values[offset + ReservedCount] = Variant(blank ? std::string() : DisplayToStorage(text));
        return true;
    } catch (const Exception&) {
        ShowCatalogMessages("E;000030");
        return false;
    }
}

void TfrmBaseGene::PutPanelValue(TSelectPanel* panel, Variant& values, int index) {
    Variant value;
    // Range texts are stored as shown, without the storage conversion that PutDateRange applies.
    if (panel->IsRangeMode()) {
        value = Variant::ArrayOf(
            {MarkText(RangeMark), Variant(panel->BeginEdit()->Text()), Variant(panel->EndEdit()->Text())});
    } else {
        TListItems* rows = panel->ListView()->Items();
        // Bounds are 0..Count, so two rows give three elements: the mark and two row arrays.
        value = Variant::Array(0, rows->Count());
        value[0] = MarkText(ListMark);
        for (int i = 0; i < rows->Count(); ++i) {
            TListItem* row = rows->Item(i);
            std::vector<Variant> cells{Variant(row->Caption())};
            for (int s = 0; s < row->SubItems()->Count(); ++s) cells.emplace_back(row->SubItems()->Strings(s));
            value[i + 1] = Variant::ArrayOf(std::move(cells));
        }
    }
    // A negative index replaces the whole of values with this one panel value.
    if (index < 0)
        values = std::move(value);
    else
        values[index] = std::move(value);
}

void TfrmBaseGene::PutDateRange(const std::string& beginText, const std::string& endText, Variant& values, int index) {
    std::string first = DisplayToStorage(beginText), last = DisplayToStorage(endText);
    // Both texts are in storage form; when both are given and the begin compares later
    // (case-insensitively), they are swapped so a reversed range is stored from low to high.
    if (!first.empty() && !last.empty() && CompareText(first, last) > 0) std::swap(first, last);
    values[index] = Variant::ArrayOf({MarkText(RangeMark), Variant(first), Variant(last)});
}

}  // namespace kw
