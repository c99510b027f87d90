/*
 * Turns the condition form's variant array into a TBomConditions. The first six slots are read by
 * position from the low bound, and the four report-layer slots from the end, so any extra slots
 * between them are skipped. Each reader checks the shape of its slot and raises EConditionError
 * naming the 1-based slot. A leading '\x04' element marks a range and a leading '\x05' element
 * marks a list. Day texts are checked and range bounds are put in order before the report layer
 * sees them.
 */
#include "serverlib/BomConditions.h"

#include "platform/core/SysUtils.h"
#include "serverlib/ReportText.h"
#include "services/LibStrs.h"

namespace kw {

namespace {

constexpr int OwnSlots = 6;
constexpr int ReservedSlots = 4;
constexpr char RangeMark = '\x04';
constexpr char ListMark = '\x05';

// The form's captions of slots 1-6, for arrays that carry no captions.
const char* const DefaultCaptions[OwnSlots] = {"选择品号",     "选择录入日期", "选择更改日期",
                                               "不同品号分页", "选择有效日期", "仅打印纳入标准成本元件品号"};

// A non-array counts as 0 elements, so a scalar is never IsMarked and never passes a size check.
int CountOf(const Variant& array) { return array.isArray() ? array.high() - array.low() + 1 : 0; }

// Positions count from 0 above the low bound: for an array with low bound 1, position 0 reads
// element 1.
const Variant& At(const Variant& array, int position) { return array[array.low() + position]; }

std::string SlotName(int slot) { return "condition " + std::to_string(slot); }

bool IsMarked(const Variant& value, char mark) {
    return CountOf(value) >= 1 && TextOf(At(value, 0)) == std::string(1, mark);
}

TTextRange ReadRange(const Variant& value, int slot) {
    // Empty, null or blank text gives an open range with both bounds blank.
    if (VarIsEmptyOrNull(value) || (value.isText() && TextOf(value).empty())) return {};
    // For example, [#4, " A ", "Z"] gives {"A", "Z"}; an unmarked array or one of two or four
    // elements raises.
    if (!IsMarked(value, RangeMark) || CountOf(value) != 3)
        throw EConditionError(SlotName(slot) + " is not a range [#4, begin, end]");
    return {Trim(TextOf(At(value, 1))), Trim(TextOf(At(value, 2)))};
}

void CheckDay(const std::string& day, int slot) {
    if (!IsValidDateText(day)) throw EConditionError(SlotName(slot) + " holds \"" + day + "\", not a date YYYYMMDD");
}

TTextRange ReadDateRange(const Variant& value, int slot) {
    TTextRange range = ReadRange(value, slot);
    CheckDay(range.Begin, slot);
    CheckDay(range.End, slot);
    // Eight-digit day texts sort as text in the same order as the days, so a reversed pair is
    // swapped. A range with one blank bound is left as it is.
    if (!range.Begin.empty() && !range.End.empty() && range.Begin > range.End) std::swap(range.Begin, range.End);
    return range;
}

// Only "Y" or "y", with any surrounding blanks, is true; anything else, including empty, is false.
bool ReadSwitch(const Variant& value) { return UpperCase(Trim(TextOf(value))) == "Y"; }

// Slot 1: a range, a list whose rows are [item, sub-items...], or one item.
void ReadItems(const Variant& value, TBomConditions& conditions) {
    // Element 0 is the mark, so rows start at 1. Only the first element of an array row is taken,
    // so sub-items are dropped, and blank items are skipped.
    if (IsMarked(value, ListMark)) {
        conditions.ItemsAsList = true;
        for (int i = 1; i < CountOf(value); ++i) {
            const Variant& row = At(value, i);
            const std::string item = Trim(TextOf(row.isArray() && CountOf(row) > 0 ? At(row, 0) : row));
            if (!item.empty()) conditions.ItemList.push_back(item);
        }
    } else if (value.isText()) {
        conditions.ItemsAsList = true;
        if (const std::string item = Trim(TextOf(value)); !item.empty()) conditions.ItemList.push_back(item);
    } else {
        // Anything else must be a range, or it raises for slot 1.
        conditions.ItemRange = ReadRange(value, 1);
    }
}

// [every-page caption, every page, id, line 1, line 2, line 3]
TReportBlock ReadBlock(const Variant& value, int slot) {
    TReportBlock block;
    if (VarIsEmptyOrNull(value)) return block;
    // Element 0, the caption, is not read.
    if (CountOf(value) != 6) throw EConditionError(SlotName(slot) + " is not a footer or sign-off block of 6 elements");
    const Variant& everyPage = At(value, 1);
    // A Boolean is taken as it is; any other value is read as a "Y" switch.
    block.EveryPage = everyPage.type() == VarType::Boolean ? everyPage.toBool() : ReadSwitch(everyPage);
    block.Id = Trim(TextOf(At(value, 2)));
    for (int i = 3; i < 6; ++i)
        if (std::string line = TextOf(At(value, i)); !Trim(line).empty()) block.Lines.push_back(line);
    return block;
}

int ReadDateStyle(const Variant& value) {
    // Reads an array's first element or the value itself; a non-numeric value falls back to style
    // 1.
    const Variant& style = CountOf(value) >= 1 ? At(value, 0) : value;
    return style.isNumeric() ? style.toInt() : 1;
}

std::string CaptionOf(const Variant& captions, int slot) {
    // A captions array shorter than the slot, or a blank caption, falls back to the form's own
    // caption.
    if (CountOf(captions) >= slot) {
        const Variant& pair = At(captions, slot - 1);
        const std::string caption = TextOf(pair.isArray() && CountOf(pair) > 0 ? At(pair, 0) : pair);
        if (!caption.empty()) return caption;
    }
    return DefaultCaptions[slot - 1];
}

}  // namespace

TBomConditions ReadBomConditions(const Variant& values, const Variant& captions) {
    const int count = CountOf(values);
    // Ten slots at least: six of the form and four of the report layer.
    if (count < OwnSlots + ReservedSlots)
        throw EConditionError("the condition values hold " + std::to_string(count) + " slots, at least " +
                              std::to_string(OwnSlots + ReservedSlots) + " expected");
    TBomConditions conditions;
    ReadItems(At(values, 0), conditions);
    conditions.EntryDates = ReadDateRange(At(values, 1), 2);
    conditions.ChangeDates = ReadDateRange(At(values, 2), 3);
    conditions.PagePerParent = ReadSwitch(At(values, 3));
    conditions.EffectiveDate = Trim(TextOf(At(values, 4)));
    CheckDay(conditions.EffectiveDate, 5);
    conditions.CostLinesOnly = ReadSwitch(At(values, 5));

    // For example, 12 slots give reserved 8: the sign-off is at position 8 and is reported as slot
    // 9, and the print date is reported as slot 12.
    const int reserved = count - ReservedSlots;
    conditions.SignOff = ReadBlock(At(values, reserved), reserved + 1);
    conditions.Footer = ReadBlock(At(values, reserved + 1), reserved + 2);
    conditions.DateStyle = ReadDateStyle(At(values, reserved + 2));
    conditions.PrintDate = Trim(TextOf(At(values, reserved + 3)));
    CheckDay(conditions.PrintDate, reserved + 4);

    // Always six captions, one per form slot.
    for (int slot = 1; slot <= OwnSlots; ++slot) conditions.Captions.push_back(CaptionOf(captions, slot));
    return conditions;
}

}  // namespace kw
