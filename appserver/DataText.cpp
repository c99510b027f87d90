/*
 * Converts texts between callers' variants and the database's UTF-8. DataTextToUtf8 takes a wide
 * string, or a byte string read in its own code page, where CP_ACP means DataCodePage. It widens
 * the text, and CheckHoldable refuses any text that could not be answered back unchanged. The
 * other functions narrow UTF-8 back to DataCodePage. Pure ASCII skips conversion both ways, as its
 * bytes are the same in UTF-8 and in that code page.
 */
#include "appserver/DataText.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "platform/core/CodePage.h"

namespace kw {

namespace {

bool IsAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool IsAscii(const std::u16string& text) {
    return std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; });
}

std::string CodePointName(uint32_t c) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", c);
    return name;
}

// Refuses a text that would not come back as it went in: one with half a
// surrogate pair, or with a character the data code page cannot hold (the
// answer would carry "?" in its place, a name the caller could not use).
void CheckHoldable(const std::u16string& wide, const std::string& what) {
    if (IsAscii(wide)) return;
    for (size_t i = 0; i < wide.size(); ++i) {
        const char16_t c = wide[i];
        const bool high = c >= 0xD800 && c <= 0xDBFF;
        const bool low = c >= 0xDC00 && c <= 0xDFFF;
        // A high surrogate followed by a low one is a valid pair, and both are stepped over. A
        // lone surrogate is refused with its 1-based position: u"a" followed by 0xD800 names
        // U+D800 at character 2.
        if (high && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 && wide[i + 1] <= 0xDFFF) {
            ++i;
        } else if (high || low) {
            throw EArgumentError(what + " holds half a surrogate pair (" + CodePointName(c) + ") at character " +
                                 std::to_string(i + 1));
        }
    }
    std::string bytes;
    // The whole text is tried first. Only when that fails is each character tried alone, to name
    // the first one that cannot be held.
    if (TryWideToMultiByte(wide, DataCodePage, bytes)) return;
    for (size_t i = 0; i < wide.size(); ++i) {
        const bool pair = wide[i] >= 0xD800 && wide[i] <= 0xDBFF;
        const std::u16string one = wide.substr(i, pair ? 2 : 1);
        if (!TryWideToMultiByte(one, DataCodePage, bytes)) {
            // The pair is decoded to its code point: 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) +
            // 0x200 = 0x1F600.
            const uint32_t c = pair ? 0x10000 + ((wide[i] - 0xD800) << 10) + (wide[i + 1] - 0xDC00) : wide[i];
            throw EArgumentError(what + " holds the character " + CodePointName(c) + ", which code page " +
                                 std::to_string(DataCodePage) + " cannot hold");
        }
        if (pair) ++i;
    }
    // This is reached when each character converts alone but the whole text does not.
    throw EArgumentError(what + " cannot be held in code page " + std::to_string(DataCodePage));
}

}  // namespace

std::string DataTextToUtf8(const Variant& value, const std::string& what) {
    std::u16string wide;
    if (value.type() == VarType::WideString) {
        wide = value.toWide();
    } else if (value.type() == VarType::String) {
        const std::string& bytes = value.bytes();
        // ASCII bytes are returned as they are, without decoding or the holdable check.
        if (IsAscii(bytes)) return bytes;
        const int codePage = value.codePage() == CP_ACP ? DataCodePage : value.codePage();
        if (!TryMultiByteToWide(bytes, codePage, wide))
            throw EArgumentError(what + " is not valid text in code page " + std::to_string(codePage));
    } else {
        throw EArgumentError(what + " must be a text, not " + value.typeName());
    }
    CheckHoldable(wide, what);
    return WideToUtf8(wide);
}

std::string OptionalDataTextToUtf8(const Variant& value, const std::string& what) {
    // Both empty and null give "" without any type check.
    if (VarIsEmptyOrNull(value)) return "";
    return DataTextToUtf8(value, what);
}

size_t DataTextBytes(const std::string& utf8) {
    if (IsAscii(utf8)) return utf8.size();
    // The length in the data code page differs from the UTF-8 length. A common Chinese character
    // takes 3 bytes in UTF-8 but 2 in code page 936.
    return WideToMultiByte(Utf8ToWide(utf8), DataCodePage).size();
}

Variant Utf8ToDataText(const std::string& utf8) {
    if (IsAscii(utf8)) return Variant(utf8, DataCodePage);
    return Variant(WideToMultiByte(Utf8ToWide(utf8), DataCodePage), DataCodePage);
}

Variant DataTextArray(const std::vector<std::string>& texts) {
    std::vector<Variant> items;
    items.reserve(texts.size());
    // Each text goes through Utf8ToDataText, so the array carries byte strings tagged with
    // DataCodePage.
    for (const std::string& text : texts) items.push_back(Utf8ToDataText(text));
    return Variant::ArrayOf(std::move(items));
}

}  // namespace kw
