/*
 * Implements the run-time helpers declared in SysUtils.h: byte-string text routines, integer and
 * float conversions, a printf-like Format over Variant arguments, and date arithmetic on a day
 * count whose day 0 is 1899-12-30. One process-wide TFormatSettings, reached through
 * FormatSettings(), supplies the separators and the short date and long time formats. FloatToStr,
 * TryStrToFloat, FormatDateTime, DateTimeToStr and TryStrToDateTime read it on each call, so a
 * change affects every later call. The double-byte text routines ask SystemCodePage() each time
 * and step over lead/trail pairs only for GBK and Big5. Bad input shows as false from the Try
 * forms or as an EConvertError naming the text from the plain forms.
 */
#include "platform/core/SysUtils.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/core/CodePage.h"

namespace kw {

// A function-local static, built on first use and shared by every caller; callers change the
// settings by writing through the returned reference.
TFormatSettings& FormatSettings() {
    static TFormatSettings settings;
    return settings;
}

// ---------------------------------------------------------------- Text helpers

std::string TrimLeft(const std::string& text) {
    // Every byte up to and including space (0x20) counts as blank, so tabs and line ends go too;
    // bytes at 0x80 and above always stay.
    size_t i = 0;
    while (i < text.size() && static_cast<unsigned char>(text[i]) <= ' ') ++i;
    return text.substr(i);
}

std::string TrimRight(const std::string& text) {
    // n ends as the length of the kept prefix; an all-blank text gives "".
    size_t n = text.size();
    while (n > 0 && static_cast<unsigned char>(text[n - 1]) <= ' ') --n;
    return text.substr(0, n);
}

std::string Trim(const std::string& text) { return TrimRight(TrimLeft(text)); }

std::string UpperCase(const std::string& text) {
    std::string out = text;
    for (auto& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string LowerCase(const std::string& text) {
    std::string out = text;
    for (auto& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Answers -1, 0 or 1. Example: "abc" against "ABD" folds equal until 'C' meets 'D', giving -1;
// when one text is a prefix of the other, the shorter sorts first ("ab" against "ABC" is -1).
int CompareText(const std::string& a, const std::string& b) {
    // Byte by byte with ASCII letters folded to upper case; no copies.
    const auto fold = [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 'a' && u <= 'z' ? static_cast<unsigned char>(u - 'a' + 'A') : u;
    };
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const unsigned char x = fold(a[i]), y = fold(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// Texts of different length never match, so the size test skips the byte loop for them.
bool SameText(const std::string& a, const std::string& b) { return a.size() == b.size() && CompareText(a, b) == 0; }

namespace {

// Only 936 and 950 are treated as double-byte; for any other code page the routines below fall
// back to plain byte operations.
bool hasLeadBytes(int codePage) { return codePage == CP_GBK || codePage == CP_BIG5; }

// Lead bytes of the double-byte code pages in use (GBK and Big5 alike).
bool isLeadByte(char byte) {
    const auto value = static_cast<unsigned char>(byte);
    return value >= 0x81 && value <= 0xFE;
}

// A double-byte character starts at pos: a lead byte followed by a byte that
// can trail it. No trail byte of GBK or Big5 is below 0x40, so a lead byte
// left alone before a control character or punctuation (a line end, a field
// mark, ";") does not swallow it.
bool startsDoubleByte(const std::string& text, size_t pos) {
    // A lead byte in the last position never starts a double-byte character, because pos + 1 must
    // still be inside the text.
    return pos + 1 < text.size() && isLeadByte(text[pos]) && static_cast<unsigned char>(text[pos + 1]) >= 0x40;
}

}  // namespace

// Walks by characters, never landing on a trail byte. Example: text "\x81\x5Cx" and needle "\x5C":
// pos 0 does not match, and the pair at 0 is stepped over as one character, so the 0x5C at 1 is
// never tested and the answer is npos. A from past the last possible start returns npos without
// testing anything.
size_t AnsiPos(const std::string& text, const std::string& needle, size_t from) {
    // These checks come first so that last below cannot wrap around below zero.
    if (needle.empty() || needle.size() > text.size()) return std::string::npos;
    if (!hasLeadBytes(SystemCodePage())) return text.find(needle, from);
    const size_t last = text.size() - needle.size();
    for (size_t pos = from; pos <= last;) {
        // The cheap first-byte test rules out most positions before the full compare.
        if (text[pos] == needle[0] && text.compare(pos, needle.size(), needle) == 0) return pos;
        pos += startsDoubleByte(text, pos) ? 2 : 1;
    }
    return std::string::npos;
}

size_t AnsiCharLength(const std::string& text, size_t pos) {
    if (pos >= text.size()) return 0;
    if (hasLeadBytes(SystemCodePage()) && startsDoubleByte(text, pos)) return 2;
    return 1;
}

// Walks character by character, remembering where the last character starts. The answer is true
// only when that character is a single lead byte. Example: "\xB0\xA1\xB0" has characters at 0 (two
// bytes) and 2 (one byte), so last is 2, which is size - 1, and 0xB0 is a lead byte, giving true.
// "\xB0\xA1" has last 0, which is not 1, giving false.
bool EndsInLeadByte(const std::string& text) {
    if (text.empty() || !hasLeadBytes(SystemCodePage())) return false;
    size_t last = 0;
    for (size_t pos = 0; pos < text.size(); pos += AnsiCharLength(text, pos)) last = pos;
    return last == text.size() - 1 && isLeadByte(text[last]);
}

std::string StringReplaceAll(const std::string& text, const std::string& from, const std::string& to) {
    // An empty from would match at every position without moving pos, so the text is returned
    // unchanged.
    if (from.empty()) return text;
    std::string out;
    size_t pos = 0;
    // The search goes on in the original text after each match, so inserted text is never searched
    // again. Example: "aaa" with "aa" -> "a" gives "aa". This is a plain byte search, not the
    // double-byte walk of AnsiPos.
    for (size_t hit; (hit = text.find(from, pos)) != std::string::npos; pos = hit + from.size())
        out.append(text, pos, hit - pos).append(to);
    return out.append(text, pos);
}

// ---------------------------------------------------------------- Numbers

std::string IntToStr(int64_t value) { return std::to_string(value); }

std::string IntToHex(int64_t value, int digits) {
    char buffer[32];
    // The value is cast to 64-bit unsigned, so a negative value prints as sixteen two's-complement
    // digits; digits is a minimum width padded with zeros, so IntToHex(255, 4) gives "00FF".
    std::snprintf(buffer, sizeof buffer, "%0*llX", digits, static_cast<unsigned long long>(value));
    return buffer;
}

// Accepts an optional '+' and then '$', "0x" or "0X" for hex, so "$1F" and "0x1F" both give 31.
// Anything else goes to from_chars as base 10. Values outside int64 range, trailing characters and
// empty text all raise.
int64_t StrToInt64(const std::string& text) {
    const std::string t = Trim(text);
    int64_t value = 0;
    const char* begin = t.data();
    const char* end = t.data() + t.size();
    if (begin != end && *begin == '+') ++begin;
    int base = 10;
    if (begin != end && *begin == '$') {
        base = 16;
        ++begin;
    } else if (end - begin > 2 && begin[0] == '0' && (begin[1] == 'x' || begin[1] == 'X')) {
        base = 16;
        begin += 2;
    }
    auto [ptr, ec] = std::from_chars(begin, end, value, base);
    if (t.empty() || ec != std::errc() || ptr != end)
        throw EConvertError("'" + text + "' is not a valid integer value");
    return value;
}

int StrToInt(const std::string& text) {
    const int64_t value = StrToInt64(text);
    // Anything that parses as int64 but falls outside 32 bits raises with the same message as
    // unparsable text.
    if (value < INT32_MIN || value > INT32_MAX) throw EConvertError("'" + text + "' is not a valid integer value");
    return static_cast<int>(value);
}

bool TryStrToInt(const std::string& text, int& value) {
    // Only EConvertError is turned into false; any other exception still propagates.
    try {
        value = StrToInt(text);
        return true;
    } catch (const EConvertError&) {
        return false;
    }
}

int StrToIntDef(const std::string& text, int fallback) {
    int value;
    return TryStrToInt(text, value) ? value : fallback;
}

bool TryStrToFloat(const std::string& text, double& value) {
    std::string t = Trim(text);
    if (t.empty()) return false;
    // The settings' separator becomes '.', and a literal '.' is refused when the separator is
    // something else. With ',', "1,5" gives 1.5 and "1.5" gives false.
    const char sep = FormatSettings().DecimalSeparator;
    for (auto& c : t) {
        if (c == sep)
            c = '.';
        else if (c == '.' && sep != '.')
            return false;
    }
    // from_chars takes no leading '+', so it is dropped here.
    if (t[0] == '+') t.erase(0, 1);
    // The character filter refuses forms such as "inf", "nan" and hex floats that from_chars would
    // otherwise read.
    for (char c : t)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == 'e' || c == 'E' || c == '+'))
            return false;
    auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    return ec == std::errc() && ptr == t.data() + t.size();
}

double StrToFloat(const std::string& text) {
    double value;
    if (!TryStrToFloat(text, value)) throw EConvertError("'" + text + "' is not a valid floating point value");
    return value;
}

// Worked example: 1234.5 prints as "1.23450000000000e+03", giving exponent 3 and digits "12345"
// once trailing zeros go. intDigits is 4, so the result is "1234" + separator + "5". 0.001 has
// exponent -3 and becomes "0." + "00" + "1". 1e15 goes to exponent form as "1E15".
std::string FloatToStr(double value) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    // -0.0 compares equal to 0 as well, so it also prints as "0".
    if (value == 0) return "0";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", value);  // 15 significant digits
    std::string s = buffer;
    const size_t ePos = s.find('e');
    const int exponent = std::atoi(s.c_str() + ePos + 1);
    std::string digits;
    // Only digits are gathered, so the sign and the decimal point of the snprintf text are
    // dropped.
    for (size_t i = 0; i < ePos; ++i)
        if (std::isdigit(static_cast<unsigned char>(s[i]))) digits += s[i];
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const std::string sign = value < 0 ? "-" : "";
    // Exponent form applies from 1E15 upward and below 0.0001. Example: 1.5e-5 has exponent -5 and
    // gives "1.5E-5".
    if (exponent >= 15 || exponent < -4) {
        std::string mantissa = digits.substr(0, 1);
        if (digits.size() > 1) mantissa += FormatSettings().DecimalSeparator + digits.substr(1);
        return sign + mantissa + "E" + std::to_string(exponent);
    }
    std::string out;
    if (exponent < 0) {
        out = "0";
        out += FormatSettings().DecimalSeparator;
        out += std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    } else {
        const size_t intDigits = static_cast<size_t>(exponent) + 1;
        if (digits.size() <= intDigits) {
            out = digits + std::string(intDigits - digits.size(), '0');
        } else {
            out = digits.substr(0, intDigits) + FormatSettings().DecimalSeparator + digits.substr(intDigits);
        }
    }
    return sign + out;
}

// ---------------------------------------------------------------- Format

namespace {

[[noreturn]] void formatError(const std::string& format) {
    throw EConvertError("Format '" + format + "' invalid or incompatible with argument");
}

// Date counts as a float kind, so %f, %e, %g and %n accept date values; integers are refused by
// those kinds.
bool isIntegerKind(const Variant& v) { return v.type() == VarType::Int32 || v.type() == VarType::Int64; }
bool isFloatKind(const Variant& v) { return v.type() == VarType::Double || v.type() == VarType::Date; }

// A comma goes after each digit that still has a multiple of three digits before the point.
// Example: "-1234567.89" becomes "-1,234,567.89". The sign and the fraction are copied unchanged.
std::string groupThousands(const std::string& fixed) {
    const size_t start = (!fixed.empty() && fixed[0] == '-') ? 1 : 0;
    size_t end = fixed.find('.');
    if (end == std::string::npos) end = fixed.size();
    std::string out = fixed.substr(0, start);
    for (size_t i = start; i < end; ++i) {
        out += fixed[i];
        const size_t remaining = end - i - 1;
        if (remaining > 0 && remaining % 3 == 0) out += ',';
    }
    return out + fixed.substr(end);
}

// precision -1 means none was given. 'f' and 'n' default to 2 decimals, capped at 18. For 'e',
// precision counts significant digits (1..18, default 15), and the exponent is padded to at least
// three digits: 1234.5 with %.3e gives "1.23E+003". For 'g', no precision or 15 and above falls
// back to FloatToStr.
std::string formatFloat(char kind, int precision, double value) {
    char buffer[512];
    switch (kind) {
        case 'f':
        case 'n':
            std::snprintf(buffer, sizeof buffer, "%.*f", precision < 0 ? 2 : std::min(precision, 18), value);
            return kind == 'n' ? groupThousands(buffer) : buffer;
        case 'e': {
            const int digits = precision < 0 ? 15 : std::clamp(precision, 1, 18);
            std::snprintf(buffer, sizeof buffer, "%.*E", digits - 1, value);
            std::string s = buffer;  // d.dddE+xx -> d.dddE+0xx (three exponent digits)
            const size_t e = s.find('E');
            std::string exponent = s.substr(e + 2);
            while (exponent.size() < 3) exponent = "0" + exponent;
            return s.substr(0, e + 2) + exponent;
        }
        default: {  // 'g'
            if (precision < 0 || precision >= 15) return FloatToStr(value);
            std::snprintf(buffer, sizeof buffer, "%.*G", std::max(precision, 1), value);
            return buffer;
        }
    }
}

}  // namespace

// Reads the format once, left to right. next indexes the next argument and advances on each
// takeArg, including '*' widths and precisions. Example: Format("%-5s|%.3d", {"ab", 7}) gives "ab
// |007".
std::string Format(const std::string& format, const std::vector<Variant>& args) {
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            out += format[i];
            continue;
        }
        // A '%' as the last character raises.
        if (++i >= format.size()) formatError(format);
        if (format[i] == '%') {
            out += '%';
            continue;
        }
        auto takeArg = [&]() -> const Variant& {
            if (next >= args.size()) formatError(format);
            return args[next++];
        };
        // '*' takes an integer argument; otherwise digits are read. When there are no digits,
        // target keeps its value: -1 for width, 0 for a precision after '.'.
        auto readNumber = [&](int& target) {
            if (format[i] == '*') {
                const Variant& v = takeArg();
                if (!isIntegerKind(v)) formatError(format);
                target = v.toInt();
                ++i;
                return;
            }
            int n = 0;
            bool any = false;
            while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i]))) {
                n = n * 10 + (format[i++] - '0');
                any = true;
            }
            if (any) target = n;
        };
        // Optional argument index "n:".
        {
            // Digits followed by ':' reset next, so later plain specifiers go on from index + 1.
            // Example: "%1:s %0:s %s" with {"a", "b"} gives "b a b". Digits without ':' are left
            // in place and read again as the width.
            size_t j = i;
            int index = 0;
            bool any = false;
            while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j]))) {
                index = index * 10 + (format[j++] - '0');
                any = true;
            }
            if (any && j < format.size() && format[j] == ':') {
                next = static_cast<size_t>(index);
                i = j + 1;
            }
        }
        bool left = false;
        if (i < format.size() && format[i] == '-') {
            left = true;
            ++i;
        }
        int width = -1, precision = -1;
        if (i < format.size()) readNumber(width);
        if (i < format.size() && format[i] == '.') {
            ++i;
            precision = 0;
            if (i < format.size()) readNumber(precision);
        }
        // The format ended before a conversion letter.
        if (i >= format.size()) formatError(format);
        // Conversion letters are case-insensitive; only 'X' chooses upper-case hex digits.
        const char kind = static_cast<char>(std::tolower(static_cast<unsigned char>(format[i])));
        const bool upperHex = format[i] == 'X';
        const Variant& arg = takeArg();
        std::string piece;
        switch (kind) {
            case 'd':
            case 'u': {
                if (!isIntegerKind(arg)) formatError(format);
                int64_t value = arg.toInt64();
                // A negative value keeps its low 32 bits read as unsigned, so -1 prints
                // 4294967295.
                if (kind == 'u' && value < 0) value = static_cast<int64_t>(static_cast<uint32_t>(value));
                // Zero padding applies to the magnitude and the sign goes in front afterwards, so
                // "%.3d" of -7 gives "-007".
                std::string digits = std::to_string(value < 0 ? -value : value);
                if (precision > 0 && static_cast<int>(digits.size()) < precision)
                    digits = std::string(static_cast<size_t>(precision) - digits.size(), '0') + digits;
                piece = (value < 0 ? "-" : "") + digits;
                break;
            }
            case 'x': {
                if (!isIntegerKind(arg)) formatError(format);
                char buffer[32];
                // Int32 goes through uint32, so -1 prints "ffffffff" rather than sixteen digits.
                const auto value = static_cast<unsigned long long>(arg.type() == VarType::Int32
                                                                       ? static_cast<uint32_t>(arg.toInt())
                                                                       : static_cast<uint64_t>(arg.toInt64()));
                std::snprintf(buffer, sizeof buffer, upperHex ? "%llX" : "%llx", value);
                piece = buffer;
                if (precision > 0 && static_cast<int>(piece.size()) < precision)
                    piece = std::string(static_cast<size_t>(precision) - piece.size(), '0') + piece;
                break;
            }
            case 'f':
            case 'e':
            case 'g':
            case 'n':
                if (!isFloatKind(arg)) formatError(format);
                piece = formatFloat(kind, precision, arg.toDouble());
                break;
            case 's':
                if (!arg.isText()) formatError(format);
                piece = arg.toString();
                // The precision limits the length in bytes: "%.2s" of "abc" gives "ab".
                if (precision >= 0 && static_cast<int>(piece.size()) > precision)
                    piece.resize(static_cast<size_t>(precision));
                break;
            default: formatError(format);
        }
        // The width counts bytes; it pads shorter pieces and never cuts longer ones.
        if (width > static_cast<int>(piece.size())) {
            const std::string pad(static_cast<size_t>(width) - piece.size(), ' ');
            piece = left ? piece + pad : pad + piece;
        }
        out += piece;
    }
    return out;
}

// ---------------------------------------------------------------- Dates

namespace {

// Days from 0001-01-01 style civil calendar (proleptic Gregorian) to the
// platform's day count (day 0 = 1899-12-30).
int64_t daysFromCivil(int64_t y, int m, int d) {
    // Counts years from March, so the leap day falls at the end of the year; eras are 400-year
    // cycles of 146097 days. The result counts days from 1970-01-01, and callers add UnixEpochDay.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;  // days since 1970-01-01
}

// 25569 days separate 1899-12-30 from 1970-01-01.
constexpr int64_t UnixEpochDay = 25569;  // 1970-01-01 in the platform's count

void civilFromDays(int64_t z, int& year, int& month, int& day) {
    // The inverse of daysFromCivil: z counts days from 1970-01-01, and the day, month and year
    // come out in the proleptic Gregorian calendar.
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = yoe + era * 400;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2));
}

const char* const ShortMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const LongMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};
const char* const ShortDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const LongDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Pads with leading zeros and never truncates: pad(5, 2) gives "05" and pad(123, 2) gives "123".
std::string pad(int value, int width) {
    std::string s = std::to_string(value);
    return s.size() < static_cast<size_t>(width) ? std::string(static_cast<size_t>(width) - s.size(), '0') + s : s;
}

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInAMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A month out of range gives 0, so IsValidDate then rejects every day.
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool IsValidDate(int year, int month, int day) {
    // Years 1..9999 match the span of MinDateTime to MaxDateTime.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInAMonth(year, month);
}

bool TryEncodeDate(int year, int month, int day, double& date) {
    if (!IsValidDate(year, month, day)) return false;
    // Example: 2000-01-01 is 10957 days after 1970-01-01; adding 25569 gives 36526.
    date = static_cast<double>(daysFromCivil(year, month, day) + UnixEpochDay);
    return true;
}

double EncodeDate(int year, int month, int day) {
    double date;
    if (!TryEncodeDate(year, month, day, date)) throw EConvertError("Invalid argument to date encode");
    return date;
}

bool TryEncodeTime(int hour, int min, int sec, int msec, double& time) {
    if (hour < 0 || hour > 23 || min < 0 || min > 59 || sec < 0 || sec > 59 || msec < 0 || msec > 999) return false;
    // The time is the fraction of a day in milliseconds: 12:00 gives 0.5 and 06:00 gives 0.25.
    time = (hour * 3600000.0 + min * 60000.0 + sec * 1000.0 + msec) / 86400000.0;
    return true;
}

double EncodeTime(int hour, int min, int sec, int msec) {
    double time;
    if (!TryEncodeTime(hour, min, sec, msec, time)) throw EConvertError("Invalid argument to time encode");
    return time;
}

void DecodeDate(double date, int& year, int& month, int& day) {
    // Truncation goes toward zero, so -1.25 decodes as day -1 (1899-12-29); the fraction is
    // ignored.
    civilFromDays(static_cast<int64_t>(std::trunc(date)) - UnixEpochDay, year, month, day);
}

void DecodeTime(double time, int& hour, int& min, int& sec, int& msec) {
    // Uses the absolute fraction, so -1.25 gives 06:00 like 1.25 does.
    const double fraction = std::fabs(time - std::trunc(time));
    int64_t ms = static_cast<int64_t>(std::llround(fraction * 86400000.0));
    // A fraction within half a millisecond of a whole day would round to hour 24, so it is held at
    // 23:59:59.999.
    if (ms >= 86400000) ms = 86399999;
    hour = static_cast<int>(ms / 3600000);
    min = static_cast<int>(ms / 60000 % 60);
    sec = static_cast<int>(ms / 1000 % 60);
    msec = static_cast<int>(ms % 1000);
}

int DayOfWeek(double date) {
    // 1899-12-30 was a Saturday (7).
    const int64_t days = static_cast<int64_t>(std::trunc(date));
    // The remainder is made non-negative before adding 1. Day 0 gives ((-1 % 7) + 7) % 7 + 1 = 7
    // (Saturday), and day 1 gives 1 (Sunday).
    return static_cast<int>(((days - 1) % 7 + 7) % 7) + 1;
}

double Now() {
    using namespace std::chrono;
    // Local wall-clock fields come from localtime_r; the milliseconds come from the same clock
    // reading, as its count since the epoch modulo 1000.
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    return EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
           EncodeTime(local.tm_hour, local.tm_min, local.tm_sec, ms);
}

double Date() { return std::trunc(Now()); }

double IncMonth(double date, int months) {
    int y, m, d;
    DecodeDate(date, y, m, d);
    // Months are counted in one running number so that carries cross years. The day is clamped to
    // the target month, so 2024-01-31 plus one month gives 2024-02-29. The time of day is kept,
    // and results outside years 1..9999 raise.
    int64_t total = static_cast<int64_t>(y) * 12 + (m - 1) + months;
    y = static_cast<int>(total / 12);
    m = static_cast<int>(total % 12) + 1;
    d = std::min(d, DaysInAMonth(y, m));
    double result;
    if (!TryEncodeDate(y, m, d, result)) throw EConvertError("Invalid argument to date encode");
    return result + (date - std::trunc(date));
}

std::string FormatDateTime(const std::string& format, double dateTime) {
    const auto& settings = FormatSettings();
    int year, month, day, hour, min, sec, msec;
    DecodeDate(dateTime, year, month, day);
    DecodeTime(dateTime, hour, min, sec, msec);
    std::string out;
    bool lastWasHour = false;
    // Each step takes a run of the same letter regardless of case, and the run length picks the
    // form: "m" gives 1, "mm" gives 01, "mmm" gives Jan and "mmmm" gives January. Example:
    // "yyyy/mm/dd" on 36526 gives "2000/01/01" with the default separator.
    for (size_t i = 0; i < format.size();) {
        const char c = format[i];
        const char lc = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        size_t run = 1;
        while (i + run < format.size() && std::tolower(static_cast<unsigned char>(format[i + run])) == lc) ++run;
        if (c == '"' || c == '\'') {
            // The text between matching quotes is copied as is; a quote with no closing partner
            // copies the rest of the format.
            const size_t close = format.find(c, i + 1);
            const size_t stop = close == std::string::npos ? format.size() : close;
            out += format.substr(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        switch (lc) {
            case 'y': out += run <= 2 ? pad(year % 100, 2) : pad(year, 4); break;
            case 'm':
                // An 'm' run of one or two right after an 'h' means minutes: "hh:mm" prints
                // minutes, because ':' leaves lastWasHour unchanged.
                if (lastWasHour && run <= 2) {
                    out += pad(min, run == 2 ? 2 : 1);
                } else if (run >= 4) {
                    out += LongMonths[month - 1];
                } else if (run == 3) {
                    out += ShortMonths[month - 1];
                } else {
                    out += pad(month, static_cast<int>(run));
                }
                break;
            case 'd':
                if (run >= 4)
                    out += LongDays[DayOfWeek(dateTime) - 1];
                else if (run == 3)
                    out += ShortDays[DayOfWeek(dateTime) - 1];
                else
                    out += pad(day, static_cast<int>(run));
                break;
            case 'h': out += pad(hour, run >= 2 ? 2 : 1); break;
            case 'n': out += pad(min, run >= 2 ? 2 : 1); break;
            case 's': out += pad(sec, run >= 2 ? 2 : 1); break;
            case 'z': out += pad(msec, run >= 3 ? 3 : 1); break;
            case 'c': {
                out += FormatDateTime(settings.ShortDateFormat, dateTime);
                // "c" recurses on the settings' formats and adds the long time only when there is
                // a time part.
                if (dateTime != std::trunc(dateTime)) out += " " + FormatDateTime(settings.LongTimeFormat, dateTime);
                break;
            }
            // Each '/' or ':' becomes the settings' separator, one for each character of the run.
            case '/': out += std::string(run, settings.DateSeparator); break;
            case ':': out += std::string(run, settings.TimeSeparator); break;
            default: out += format.substr(i, run); break;
        }
        // Only 'h' sets lastWasHour; date and time letters clear it, and any other character
        // leaves it as it was.
        if (lc == 'h')
            lastWasHour = true;
        else if (lc == 'y' || lc == 'm' || lc == 'd' || lc == 'n' || lc == 's')
            lastWasHour = false;
        i += run;
    }
    return out;
}

std::string DateToStr(double date) { return FormatDateTime(FormatSettings().ShortDateFormat, date); }

std::string DateTimeToStr(double dateTime) {
    const auto& settings = FormatSettings();
    const double datePart = std::trunc(dateTime);
    if (dateTime == datePart) return FormatDateTime(settings.ShortDateFormat, dateTime);
    // A value with no whole days, including -0.5, whose truncation -0.0 equals 0, prints as time
    // only.
    if (datePart == 0) return FormatDateTime(settings.LongTimeFormat, dateTime);
    return FormatDateTime(settings.ShortDateFormat + " " + settings.LongTimeFormat, dateTime);
}

bool TryStrToDateTime(const std::string& text, double& value) {
    const auto& settings = FormatSettings();
    const std::string t = Trim(text);
    if (t.empty()) return false;
    // Order of year, month and day in the short date format.
    std::string order;
    // The order comes from the first y, m and d letters of the short date format: "dd/mm/yyyy"
    // gives "dmy". If any letter is missing, "ymd" is used.
    for (char c : LowerCase(settings.ShortDateFormat))
        if ((c == 'y' || c == 'm' || c == 'd') && order.find(c) == std::string::npos) order += c;
    if (order.size() != 3) order = "ymd";

    size_t pos = 0;
    // Reads at most maxDigits digits and answers how many it read, so "12345/..." reads 1234 and
    // then fails because '5' is not a separator.
    auto readInt = [&](int& target, size_t maxDigits) {
        size_t start = pos;
        int n = 0;
        while (pos < t.size() && pos - start < maxDigits && std::isdigit(static_cast<unsigned char>(t[pos])))
            n = n * 10 + (t[pos++] - '0');
        target = n;
        return pos - start;
    };
    int parts[3] = {0, 0, 0};
    size_t yearDigits = 4;
    double date = 0;
    // A date part is read only when the text contains the date separator; otherwise the whole text
    // has to be a time.
    const bool hasDate = t.find(settings.DateSeparator) != std::string::npos;
    if (hasDate) {
        for (int k = 0; k < 3; ++k) {
            const size_t digits = readInt(parts[k], 4);
            if (digits == 0) return false;
            if (order[k] == 'y') yearDigits = digits;
            if (k < 2) {
                if (pos >= t.size() || t[pos] != settings.DateSeparator) return false;
                ++pos;
            }
        }
        int y = 0, m = 0, d = 0;
        for (int k = 0; k < 3; ++k) (order[k] == 'y' ? y : order[k] == 'm' ? m : d) = parts[k];
        // A year of one or two digits goes into the current century, less 100 if that lands more
        // than 50 years ahead. With a current year of 2030, "99" becomes 1999 and "45" becomes
        // 2045.
        if (yearDigits <= 2) {
            int currentYear, cm, cd;
            DecodeDate(Date(), currentYear, cm, cd);
            y += (currentYear / 100) * 100;
            if (y > currentYear + 50) y -= 100;
        }
        if (!TryEncodeDate(y, m, d, date)) return false;
        while (pos < t.size() && t[pos] == ' ') ++pos;
    }
    double time = 0;
    // Hours and minutes are required; seconds are optional, and milliseconds may follow the
    // seconds after '.' or the time separator. Any trailing character makes the text invalid.
    if (pos < t.size()) {
        int h = 0, n = 0, s = 0, z = 0;
        if (readInt(h, 2) == 0) return false;
        if (pos >= t.size() || t[pos] != settings.TimeSeparator) return false;
        ++pos;
        if (readInt(n, 2) == 0) return false;
        if (pos < t.size() && t[pos] == settings.TimeSeparator) {
            ++pos;
            if (readInt(s, 2) == 0) return false;
            if (pos < t.size() && (t[pos] == '.' || t[pos] == settings.TimeSeparator)) {
                ++pos;
                if (readInt(z, 3) == 0) return false;
            }
        }
        if (pos != t.size() || !TryEncodeTime(h, n, s, z, time)) return false;
    } else if (!hasDate) {
        return false;
    }
    value = date + time;
    return true;
}

double StrToDateTime(const std::string& text) {
    double value;
    if (!TryStrToDateTime(text, value)) throw EConvertError("'" + text + "' is not a valid date and time");
    return value;
}

}  // namespace kw
