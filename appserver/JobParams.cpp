/*
 * Checks the shape of a job parameter array and reads the header entries kept beside it.
 * CheckJobParams looks at the outer array first, then the header at element 0. The header yields
 * the condition count, which the caption and value arrays at elements 1 and 2 must match. For a
 * five-element array it then checks the schedule and date rules. Only the first problem found is
 * reported. SummarizeJobParams does no checking of its own and reads header entries by position,
 * so it expects an array that CheckJobParams accepted.
 */
#include "appserver/JobParams.h"

#include "appserver/DataText.h"

namespace kw {

namespace {

bool IsOneDim(const Variant& value) { return value.isArray() && value.dimCount() == 1; }

// Only Int32 and Int64 pass; a Double holding a whole number is not taken as a count.
bool IsInteger(const Variant& value) { return value.type() == VarType::Int32 || value.type() == VarType::Int64; }

// Wide text is tested by its wide characters and byte text by its bytes; a variant of any other
// type fails.
bool IsNonEmptyText(const Variant& value) {
    if (value.type() == VarType::WideString) return !value.toWide().empty();
    return value.type() == VarType::String && !value.bytes().empty();
}

// Lets an unset or null entry through as well, for the header texts that may be left out.
bool IsTextOrEmpty(const Variant& value) { return value.isText() || value.isEmpty() || value.isNull(); }

// A Double is accepted as a moment as well as a Date.
bool IsMoment(const Variant& value) { return value.type() == VarType::Date || value.type() == VarType::Double; }

// Builds the message prefix, e.g. Entry(3, "condition count") gives "header entry 3 (condition
// count)".
std::string Entry(int index, const char* name) { return "header entry " + std::to_string(index) + " (" + name + ")"; }

// The header must start at 1 and reach at least 9. Entry 8 is not looked at. Entries 10 and 11 are
// checked only when the header reaches them. conditionCount is written only once entry 3 has
// passed.
std::string CheckHeader(const Variant& header, int& conditionCount) {
    if (!IsOneDim(header) || header.low() != 1 || header.high() < 9)
        return "element 0 must be the header array 1..H with at least 9 entries";
    const Variant& headerCount = header[2];
    // Entry 2 must repeat the header's own upper bound, e.g. a header 1..11 holds 11 there.
    if (!IsInteger(headerCount) || headerCount.toInt() != header.high())
        return Entry(2, "header count") + " does not match the header's " + std::to_string(header.high()) + " entries";
    if (!IsInteger(header[3]) || header[3].toInt() < 0) return Entry(3, "condition count") + " is not a count";
    conditionCount = header[3].toInt();
    if (!IsNonEmptyText(header[1])) return Entry(1, "program code") + " is empty or not a text";
    if (!IsTextOrEmpty(header[4])) return Entry(4, "company") + " is not a text";
    if (!IsNonEmptyText(header[5])) return Entry(5, "user") + " is empty or not a text";
    if (!IsTextOrEmpty(header[6])) return Entry(6, "database") + " is not a text";
    if (!IsMoment(header[7])) return Entry(7, "submission time") + " is not a date";
    if (!IsTextOrEmpty(header[9])) return Entry(9, "program kind") + " is not a text";
    if (header.high() >= 10 && !(IsInteger(header[10]) && header[10].toInt() >= 0 && header[10].toInt() <= 2))
        return Entry(10, "run mode") + " must be 0, 1 or 2";
    if (header.high() >= 11 && !IsMoment(header[11])) return Entry(11, "start time") + " is not a date";
    return "";
}

// Both arrays must run 1..count, so a count of 0 needs empty arrays 1..0. Each caption must be a
// two-element pair whose second element is a non-empty text. The first element and the values
// themselves are not checked.
std::string CheckConditions(const Variant& captions, const Variant& values, int count) {
    if (!IsOneDim(captions) || captions.low() != 1 || captions.high() != count)
        return "element 1 must hold the " + std::to_string(count) + " condition captions 1.." + std::to_string(count);
    if (!IsOneDim(values) || values.low() != 1 || values.high() != count)
        return "element 2 must hold the " + std::to_string(count) + " condition values 1.." + std::to_string(count);
    for (int i = 1; i <= count; ++i) {
        const Variant& pair = captions[i];
        if (!IsOneDim(pair) || pair.array().size() != 2 || !IsNonEmptyText(pair[pair.low() + 1]))
            return "condition caption " + std::to_string(i) + " must be [caption, component name]";
    }
    return "";
}

std::string CheckPeriodic(const Variant& schedule, const Variant& rules) {
    if (!IsOneDim(schedule) || schedule.low() != 0 || schedule.high() != 3)
        return "element 3 must be the schedule array 0..3";
    if (!schedule[0].isText() || VarToStr(schedule[0]) != "Y") return "schedule entry 0 must be \"Y\"";
    // Entry 0 of the rules must equal the array's upper bound, e.g. rules 0..3 hold 3 at entry 0.
    if (!IsOneDim(rules) || rules.low() != 0 || !IsInteger(rules[0]) || rules[0].toInt() != rules.high())
        return "element 4 must be the date-rule array with its rule count at 0";
    return "";
}

}  // namespace

std::string CheckJobParams(const Variant& params) {
    if (!IsOneDim(params) || params.low() != 0 || (params.high() != 2 && params.high() != 4))
        return "the job parameters must be an array 0..2 (0..4 for a periodic job)";
    int conditionCount = 0;
    std::string problem = CheckHeader(params[0], conditionCount);
    // The conditions are checked only after the header passes, since their expected count comes
    // from it.
    if (problem.empty()) problem = CheckConditions(params[1], params[2], conditionCount);
    if (problem.empty() && params.high() == 4) problem = CheckPeriodic(params[3], params[4]);
    return problem.empty() ? "" : "not a job parameter array: " + problem;
}

TJobSummary SummarizeJobParams(const Variant& params) {
    const Variant& header = params[0];
    TJobSummary summary;
    summary.ProgramCode = OptionalDataTextToUtf8(header[1], "program code");
    summary.CompanyId = OptionalDataTextToUtf8(header[4], "company");
    summary.UserId = OptionalDataTextToUtf8(header[5], "user");
    summary.ProgramKind = OptionalDataTextToUtf8(header[9], "program kind");
    // Without entries 10 or 11, RunMode stays 0 and HasStartTime stays false.
    if (header.high() >= 10) summary.RunMode = header[10].toInt();
    if (header.high() >= 11) {
        summary.HasStartTime = true;
        summary.StartTime = header[11].toDate();
    }
    return summary;
}

}  // namespace kw
