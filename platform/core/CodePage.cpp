/*
 * Converts text between byte code pages and UTF-16LE u16strings through iconv. Code page 0 stands
 * for the system code page, which is read lazily from KWT_ACP and can be overridden. Every
 * conversion goes through convert, which handles pure-ASCII text to or from the wide form directly
 * and otherwise uses descriptors cached per thread. The Try functions fail on the first
 * unconvertible unit; the plain ones put "?" in its place and never report failure. UTF-8 text is
 * always converted by way of the wide form.
 */
#include "platform/core/CodePage.h"

#include <iconv.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

namespace kw {

namespace {

// 0 means the code page has not been determined yet.
std::atomic<int> g_systemCodePage{0};

int codePageFromEnvironment() {
    const char* value = std::getenv("KWT_ACP");
    if (value) {
        const int cp = std::atoi(value);
        // atoi yields 0 for non-numeric text, which is not accepted, so the default applies.
        if (cp == CP_GBK || cp == CP_BIG5 || cp == CP_US) return cp;
    }
    return CP_GBK;
}

const char* iconvName(int codePage) {
    // An unknown code page yields nullptr, which convert treats as failure.
    switch (codePage == 0 ? SystemCodePage() : codePage) {
        case CP_GBK: return "CP936";
        case CP_BIG5: return "CP950";
        case CP_US: return "CP437";
        case CP_UTF8: return "UTF-8";
        default: return nullptr;
    }
}

constexpr const char* WideName = "UTF-16LE";

// The descriptors of one thread, one per direction, kept open: opening one
// loads the C library's conversion modules and closing the last unloads
// them, which costs far more than converting a short text.
class DescriptorCache {
public:
    ~DescriptorCache() {
        for (auto& [key, cd] : open_) iconv_close(cd);
    }
    // A descriptor in its initial state, or none.
    iconv_t Get(const char* from, const char* to) {
        // Keyed as "from>to", so each direction gets its own descriptor.
        const std::string key = std::string(from) + '>' + to;
        auto it = open_.find(key);
        if (it == open_.end()) {
            iconv_t cd = iconv_open(to, from);
            // A failed open is not cached, so the next call tries again.
            if (cd == reinterpret_cast<iconv_t>(-1)) return cd;
            it = open_.emplace(key, cd).first;
        }
        // Resets the shift state that an earlier conversion, perhaps stopped on an error, may have
        // left.
        iconv(it->second, nullptr, nullptr, nullptr, nullptr);
        return it->second;
    }

private:
    std::unordered_map<std::string, iconv_t> open_;
};

// Text of ASCII characters only reads the same in every code page here.
bool IsAscii(const char* in, size_t size, size_t unit) {
    for (size_t i = 0; i < size; i += unit)
        if (static_cast<unsigned char>(in[i]) >= 0x80 || (unit == 2 && in[i + 1] != 0)) return false;
    return true;
}

// ASCII text between a byte code page (unit 1) and UTF-16LE (unit 2).
void ConvertAscii(const char* in, size_t size, size_t unit, std::string& out) {
    out.clear();
    if (unit == 1) {
        out.reserve(size * 2);
        // Each byte becomes one little-endian code unit: 'A' becomes "A\0".
        for (size_t i = 0; i < size; ++i) out.append({in[i], '\0'});
    } else {
        out.reserve(size / 2);
        // Keeps the low byte of each code unit.
        for (size_t i = 0; i < size; i += 2) out += in[i];
    }
}

// Converts between two iconv encodings. With lenient set, input that cannot
// be converted becomes one "?" per offending unit and conversion goes on;
// otherwise the first such unit fails the whole conversion.
bool convert(const char* from, const char* to, const char* in, size_t inSize, size_t unit, std::string& out,
             bool lenient, const std::string& replacement) {
    if (!from || !to) return false;
    // The shortcut applies only when one side is UTF-16LE; byte-to-byte pairs always go through
    // iconv.
    const bool wideSide = std::strcmp(from, WideName) == 0 || std::strcmp(to, WideName) == 0;
    if (wideSide && IsAscii(in, inSize, unit)) {
        ConvertAscii(in, inSize, unit, out);
        return true;
    }
    thread_local DescriptorCache descriptors;
    iconv_t cd = descriptors.Get(from, to);
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    out.clear();
    char buffer[4096];
    char* src = const_cast<char*>(in);
    size_t left = inSize;
    bool ok = true;
    while (left > 0) {
        char* dst = buffer;
        size_t room = sizeof(buffer);
        // iconv advances src and dst and decreases left and room; the output is appended before
        // the error check, so partial progress is kept.
        const size_t rc = iconv(cd, &src, &left, &dst, &room);
        out.append(buffer, static_cast<size_t>(dst - buffer));
        if (rc != static_cast<size_t>(-1)) continue;
        // E2BIG only means the buffer is full; the loop drains it and continues.
        if (errno == E2BIG) continue;
        if (!lenient) {
            ok = false;
            break;
        }
        // EILSEQ or EINVAL: skip one input unit and put a replacement.
        out += replacement;
        // unit is 1 for byte input and 2 for wide input, so one replacement goes in per skipped
        // byte or code unit.
        const size_t skip = std::min(unit, left);
        src += skip;
        left -= skip;
    }
    if (ok) {
        char* dst = buffer;
        size_t room = sizeof(buffer);
        // Flushes any closing shift sequence, and only after a successful pass.
        iconv(cd, nullptr, nullptr, &dst, &room);
        out.append(buffer, static_cast<size_t>(dst - buffer));
    }
    return ok;
}

// "?" as one UTF-16LE code unit: the byte '?' followed by a zero.
std::string wideQuestionMark() { return std::string("?\0", 2); }

std::u16string bytesToWide(const std::string& bytes) {
    // Takes half the byte count, so a trailing odd byte is dropped.
    std::u16string wide(bytes.size() / 2, u'\0');
    std::memcpy(wide.data(), bytes.data(), wide.size() * 2);
    return wide;
}

}  // namespace

int SystemCodePage() {
    // Two threads that see 0 at the same time both read the environment and store the result.
    int cp = g_systemCodePage.load();
    if (cp == 0) {
        cp = codePageFromEnvironment();
        g_systemCodePage.store(cp);
    }
    return cp;
}

std::string SystemCodePageText() { return std::to_string(SystemCodePage()); }

// Storing 0 makes the next SystemCodePage read the environment again.
void SetSystemCodePage(int codePage) { g_systemCodePage.store(codePage); }

int CodePageOfCharset(int charset) {
    switch (charset) {
        case 134: return CP_GBK;
        case 136: return CP_BIG5;
        // Any other charset falls back to the system code page.
        default: return SystemCodePage();
    }
}

bool TryMultiByteToWide(const std::string& bytes, int codePage, std::u16string& out) {
    std::string raw;
    // On failure, out is left unchanged.
    if (!convert(iconvName(codePage), WideName, bytes.data(), bytes.size(), 1, raw, false, {})) return false;
    out = bytesToWide(raw);
    return true;
}

bool TryWideToMultiByte(const std::u16string& wide, int codePage, std::string& out) {
    std::string converted;
    if (!convert(WideName, iconvName(codePage), reinterpret_cast<const char*>(wide.data()), wide.size() * 2, 2,
                 converted, false, {}))
        return false;
    out = std::move(converted);
    return true;
}

std::u16string MultiByteToWide(const std::string& bytes, int codePage) {
    std::string raw;
    // The result is ignored: an unknown code page or a descriptor that fails to open leaves raw
    // empty, so the result is an empty string.
    convert(iconvName(codePage), WideName, bytes.data(), bytes.size(), 1, raw, true, wideQuestionMark());
    return bytesToWide(raw);
}

std::string WideToMultiByte(const std::u16string& wide, int codePage) {
    std::string out;
    convert(WideName, iconvName(codePage), reinterpret_cast<const char*>(wide.data()), wide.size() * 2, 2, out, true,
            "?");
    return out;
}

std::string Utf8ToCodePage(const std::string& utf8, int codePage) {
    // Characters that the target code page lacks come out as "?".
    return WideToMultiByte(Utf8ToWide(utf8), codePage);
}

std::string CodePageToUtf8(const std::string& bytes, int codePage) {
    return WideToUtf8(MultiByteToWide(bytes, codePage));
}

std::u16string Utf8ToWide(const std::string& utf8) { return MultiByteToWide(utf8, CP_UTF8); }

std::string WideToUtf8(const std::u16string& wide) { return WideToMultiByte(wide, CP_UTF8); }

}  // namespace kw
