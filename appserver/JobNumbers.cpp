#include "appserver/JobNumbers.h"

#include "platform/core/Exception.h"

namespace kw {

namespace {

constexpr size_t DayDigits = 8;
constexpr size_t FirstWidth = 6;
// Widths beyond this would pass what an int64 counts.
constexpr size_t LastWidth = 17;

int64_t AllNines(size_t width) {
    int64_t nines = 0;
    for (size_t i = 0; i < width; ++i) nines = nines * 10 + 9;
    return nines;
}

}  // namespace

std::string JobSequenceText(int64_t n) {
    std::string text;
    size_t width = FirstWidth;
    // Each full width is spent as its run of nines before the next begins.
    while (n > AllNines(width)) {
        if (width == LastWidth) throw Exception("no job numbers left for the day");
        n -= AllNines(width);
        text += std::string(width, '9');
        ++width;
    }
    const std::string digits = std::to_string(n);
    return text + std::string(width - digits.size(), '0') + digits;
}

int64_t JobSequenceOf(const std::string& digits) {
    if (digits.find_first_not_of("0123456789") != std::string::npos) return -1;
    int64_t base = 0;
    size_t at = 0;
    size_t width = FirstWidth;
    while (digits.size() - at > width) {
        if (width == LastWidth || digits.compare(at, width, std::string(width, '9')) != 0) return -1;
        base += AllNines(width);
        at += width;
        ++width;
    }
    if (digits.size() - at != width) return -1;
    return base + std::stoll(digits.substr(at));
}

std::string JobNoAfter(const std::string& lastNo, const std::string& today) {
    if (lastNo.size() > DayDigits && lastNo.substr(0, DayDigits) >= today) {
        const int64_t last = JobSequenceOf(lastNo.substr(DayDigits));
        if (last < 0) throw Exception("the last job number " + lastNo + " is not one this server writes");
        return lastNo.substr(0, DayDigits) + JobSequenceText(last + 1);
    }
    return today + JobSequenceText(1);
}

}  // namespace kw
