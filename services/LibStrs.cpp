// Text routines of LibStrs: delimited fields, replacement, counted lists,
// dialog captions, number reading and small variant helpers.
#include "services/LibStrs.h"

#include <cctype>
#include <charconv>
#include <filesystem>
#include <system_error>

#include "platform/core/CodePage.h"
#include "platform/os/FilePaths.h"
#include "platform/core/SysUtils.h"
#include "platform/os/SystemInfo.h"
#include "services/LibStrsPrivate.h"

namespace kw {

// Walks from delimiter to delimiter with AnsiPos, recording the span of the current field on each
// pass. Example: "a,b,c" with "," and n 2: the first pass finds 1 and start becomes 2; the second
// finds 3, so the field is [2,3), giving "b".
std::string GetDelimitedField(const std::string& text, const std::string& delimiter, int n) {
    if (n < 1) return {};
    size_t start = 0;
    size_t fieldStart = 0;
    size_t fieldEnd = 0;
    int taken = 0;
    // A text that ends in the delimiter has no empty last field: for "a," and n 2 the loop stops
    // once start reaches the end, taken stays 1, and the result is "". An empty text gives "" for
    // every n.
    while (taken < n && start < text.size()) {
        const size_t found = AnsiPos(text, delimiter, start);
        fieldStart = start;
        ++taken;
        if (found == std::string::npos) {
            fieldEnd = text.size();
            break;
        }
        fieldEnd = found;
        start = found + delimiter.size();
    }
    if (taken < n) return {};
    return text.substr(fieldStart, fieldEnd - fieldStart);
}

int CountDelimitedFields(const std::string& text, const std::string& delimiter) {
    if (text.empty()) return 0;
    // Each occurrence counts once; the next search starts one byte after the
    // start of the previous one, so overlapping occurrences count as well.
    int count = 1;
    // Example: in "a,,,b" the delimiter ",," is found at 1 and again at 2, so the count is 3.
    for (size_t found = AnsiPos(text, delimiter); found != std::string::npos;
         found = AnsiPos(text, delimiter, found + 1)) {
        ++count;
    }
    return count;
}

std::string SplitFirstField(std::string& text, const std::string& delimiter) {
    const size_t found = AnsiPos(text, delimiter);
    std::string first;
    if (found == std::string::npos) {
        // swap moves the whole text into the result and leaves text empty without copying it.
        first.swap(text);
    } else {
        first = text.substr(0, found);
        text.erase(0, found + delimiter.size());
    }
    return first;
}

std::string ReplaceAllText(const std::string& text, const std::string& searched, const std::string& replacement,
                           bool trim) {
    std::string result = text;
    // A replacement that differs only in letter case, such as "abc" to "ABC", leaves the text
    // unchanged, trimmed when asked.
    if (!searched.empty() && !SameText(searched, replacement)) {
        if (AnsiPos(replacement, searched) == std::string::npos) {
            // Search again from the start: a removal may join two halves into
            // a new occurrence, which goes as well.
            for (size_t found = AnsiPos(result, searched); found != std::string::npos;
                 found = AnsiPos(result, searched)) {
                // Example: removing "ab" from "aabb" leaves "ab", which the next search from the
                // start also removes, giving "".
                result.replace(found, searched.size(), replacement);
            }
        } else {
            // The replacement brings the searched text back; searching from
            // the start again would never end, so replace each occurrence once.
            for (size_t found = AnsiPos(result, searched); found != std::string::npos;
                 found = AnsiPos(result, searched, found + replacement.size())) {
                // The search resumes after the inserted text. Example: "a" to "aa" in "aXa"
                // replaces at 0 to give "aaXa", then searches from 2 and replaces at 3, giving
                // "aaXaa".
                result.replace(found, searched.size(), replacement);
            }
        }
    }
    return trim ? Trim(result) : result;
}

// The prefix is converted from the system ANSI code page, the count through UTF-8 and each item
// with VarToWideStr. A trailing separator always follows. A count of 0 or less gives just the
// prefix, the separator, the count and the separator.
std::u16string JoinCountedList(const std::string& prefix, const Variant& countedList) {
    constexpr char16_t separator = RuleFieldSeparator;
    try {
        const int count = countedList[0].toInt();
        std::u16string joined = MultiByteToWide(prefix, CP_ACP);
        joined += separator;
        joined += Utf8ToWide(IntToStr(count));
        joined += separator;
        for (int index = 1; index <= count; ++index) {
            joined += VarToWideStr(countedList[index]);
            joined += separator;
        }
        return joined;
    } catch (const std::exception&) {
        return {};
    }
}

std::string DialogButtonCaption(const std::string& buttonName) {
    struct Caption {
        const char* name;
        const char* caption;  // UTF-8
    };
    static constexpr Caption captions[] = {
        {"Yes", "是(&Y)"},       {"No", "否(&N)"},         {"OK", "确定"},         {"Cancel", "取消"},
        {"Abort", "中断(&A)"},   {"Retry", "重试(&R)"},    {"Ignore", "忽略(&I)"}, {"All", "全部(&A)"},
        {"NoToAll", "全否(&o)"}, {"YesToAll", "全是(&A)"}, {"Help", "帮助(&H)"},
    };
    for (const Caption& entry : captions) {
        // Names match case-sensitively and exactly. Only a match goes through DesignText; an
        // unknown name comes back as given.
        if (buttonName == entry.name) return DesignText(entry.caption);
    }
    return buttonName;
}

#if KWT_RELEASE >= 9
// Example: "+2.5" skips the '+' and parses "2.5"; "-.5" parses from the '-' as -0.5; "+-1" fails
// the first-character check. "1.5x" stops before 'x', and an out-of-range value sets an error, so
// both give fallback.
double TextToFloatDef(const std::string& text, double fallback) {
    const char* const first = text.data();
    const char* const last = first + text.size();
    const char* digits = first;
    if (digits != last && (*digits == '+' || *digits == '-')) ++digits;
    // Only decimal numbers: no "inf", "nan" or a second sign.
    if (digits == last || !(std::isdigit(static_cast<unsigned char>(*digits)) || *digits == '.')) {
        return fallback;
    }
    double value = 0;
    const char* const parseFrom = *first == '+' ? digits : first;  // from_chars takes no '+'
    const auto [end, error] = std::from_chars(parseFrom, last, value, std::chars_format::general);
    if (error != std::errc() || end != last) return fallback;
    return value;
}
#endif

Variant VariantIfThen(bool flag, const Variant& ifTrue, const Variant& ifFalse) { return flag ? ifTrue : ifFalse; }

bool IsEmptyOrNull(const Variant& value) { return VarIsEmptyOrNull(value); }

bool IsLoopbackAddress(const std::string& address) { return address == "127.0.0.1"; }

#if KWT_RELEASE >= 9
// A path longer than MaxPathLength gives "" before any resolving. std::filesystem::canonical also
// fails, and gives "", when the folder does not exist.
std::string LongTempFolder() {
    constexpr size_t MaxPathLength = 260;
    const std::string temp = TempFolder();
    if (temp.size() > MaxPathLength) return {};
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::canonical(temp, error);
    if (error) return {};
    return IncludeTrailingPathDelimiter(resolved.string());
}
#endif

}  // namespace kw
