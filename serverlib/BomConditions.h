// The conditions of the bills-of-materials report as the KTXR58 condition
// form fills its slots: 1 parent items (range or list), 2 entry dates,
// 3 change dates (ranges of day texts), 4 a page per parent item ("Y"),
// 5 the effective date of the component lines (day text or ""), 6 only lines
// that count towards the standard cost ("Y"); then the four slots of the
// report layer: sign-off block, page footer, date style, print date.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Exception.h"
#include "platform/core/Variant.h"

namespace kw {

// A condition that is not what its slot holds; the message names the slot.
class EConditionError : public Exception {
public:
    using Exception::Exception;
};

// Bounds of a range; a blank bound leaves that side open.
struct TTextRange {
    std::string Begin;
    std::string End;
    bool IsOpen() const { return Begin.empty() && End.empty(); }
};

// A page footer or sign-off block: its id and lines, on every page or once
// at the end of the report.
struct TReportBlock {
    bool EveryPage = false;
    std::string Id;
    std::vector<std::string> Lines;  // the non-blank lines, in order
};

struct TBomConditions {
    bool ItemsAsList = false;
    TTextRange ItemRange;
    std::vector<std::string> ItemList;
    TTextRange EntryDates;
    TTextRange ChangeDates;
    bool PagePerParent = false;
    std::string EffectiveDate;
    bool CostLinesOnly = false;
    TReportBlock SignOff;
    TReportBlock Footer;
    int DateStyle = 1;  // 1..5; another value prints day texts as they are
    std::string PrintDate;
    std::vector<std::string> Captions;  // of slots 1-6, as the user saw them
};

// values: the condition values (slots from its low bound); captions: the
// caption pairs, or empty for the form's own captions. Texts as UTF-8.
// Raises EConditionError.
TBomConditions ReadBomConditions(const Variant& values, const Variant& captions);

}  // namespace kw
