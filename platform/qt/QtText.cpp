/*
 * Converts between the model's code-page byte strings and Qt strings, and maps byte offsets to
 * character offsets and back. It also turns model fonts and colours into Qt ones. Offset mapping
 * decodes or re-encodes prefixes. CharacterStart first snaps a byte offset back to the start of a
 * double-byte character, so the offset never lands inside one. QtFont caches each QFont it builds
 * under a key made of the font's fields. QtColor resolves system colours through a fixed table.
 */
#include "platform/qt/QtText.h"

#include <QFontDatabase>
#include <algorithm>
#include <iterator>
#include <unordered_map>

#include "platform/core/CodePage.h"

namespace kw {

QString DecodeText(const std::string& bytes, int codePage) {
    // An empty string gives an empty QString without calling the converter.
    if (bytes.empty()) return {};
    std::u16string wide = MultiByteToWide(bytes, codePage);
    return QString::fromUtf16(wide.data(), static_cast<qsizetype>(wide.size()));
}

std::string EncodeText(const QString& text, int codePage) {
    if (text.isEmpty()) return {};
    std::u16string wide(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size()));
    return WideToMultiByte(wide, codePage);
}

namespace {
bool IsDoubleByteCodePage(int codePage) {
    // Code page 0 stands for the system code page, so it is resolved before the check.
    if (codePage == 0) codePage = SystemCodePage();
    return codePage == CP_GBK || codePage == CP_BIG5;
}

// The byte position where the character that holds Pos starts.
int CharacterStart(const std::string& bytes, int pos, int codePage) {
    // Positions outside the string are clamped first, so a negative or too-large offset still
    // gives a valid result.
    pos = std::clamp(pos, 0, static_cast<int>(bytes.size()));
    if (!IsDoubleByteCodePage(codePage)) return pos;
    int i = 0;
    while (i < pos) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        // In a double-byte code page, a byte from 0x81 to 0xFE starts a two-byte character unless
        // it is the last byte. For bytes 41 B0 A1 and pos 2, i goes from 0 to 1, and the pair at 1
        // would end at 3, past 2, so the answer is 1.
        const int width = (c >= 0x81 && c <= 0xFE && i + 1 < static_cast<int>(bytes.size())) ? 2 : 1;
        if (i + width > pos) break;
        i += width;
    }
    return i;
}
}  // namespace

int CharPosOfBytePos(const std::string& bytes, int bytePos, int codePage) {
    const int start = CharacterStart(bytes, bytePos, codePage);
    // The character position is the UTF-16 length of the decoded prefix up to that character
    // start, so a byte offset inside a character maps to that character.
    return static_cast<int>(DecodeText(bytes.substr(0, start), codePage).size());
}

int BytePosOfCharPos(const std::string& bytes, int charPos, int codePage) {
    const QString text = DecodeText(bytes, codePage);
    charPos = std::clamp(charPos, 0, static_cast<int>(text.size()));
    // Decodes the whole text, keeps the first charPos UTF-16 units, and re-encodes them to count
    // bytes. For example, two Chinese characters in a two-byte code page give 4.
    return static_cast<int>(EncodeText(text.left(charPos), codePage).size());
}

namespace {
// The Chinese system fonts of the platform the forms were designed on.
bool IsChineseSystemFont(const QString& name) {
    static const QStringList names = {"SimSun",
                                      "NSimSun",
                                      QString::fromUtf8("宋体"),
                                      QString::fromUtf8("新宋体"),
                                      "SimHei",
                                      QString::fromUtf8("黑体"),
                                      "MingLiU",
                                      "PMingLiU",
                                      QString::fromUtf8("細明體"),
                                      QString::fromUtf8("新細明體"),
                                      QString::fromUtf8("细明体"),
                                      QString::fromUtf8("新细明体"),
                                      "Microsoft YaHei",
                                      QString::fromUtf8("微软雅黑"),
                                      "Microsoft JhengHei",
                                      QString::fromUtf8("微軟正黑體"),
                                      "KaiTi",
                                      QString::fromUtf8("楷体"),
                                      "FangSong",
                                      QString::fromUtf8("仿宋")};
    return names.contains(name.trimmed(), Qt::CaseInsensitive);
}
}  // namespace

QString FontFamilyFor(const TFont& font) {
    QString name = FontText(font.Name(), font);
    // Form texts hold font names in the design code page whatever the charset.
    if (name.contains(QChar(0xFFFD)) || name.contains('?')) name = DecodeText(font.Name(), CP_DESIGN);
    // An empty name, a listed Chinese system font, and a family not installed all fall back to
    // CjkFontFamily.
    if (name.isEmpty() || IsChineseSystemFont(name) || !QFontDatabase::hasFamily(name))
        return QString::fromLatin1(CjkFontFamily);
    return name;
}

QFont QtFont(const TFont& font) {
    // Fonts that differ only in colour share one entry, since the key leaves colour out and a
    // QFont carries none.
    static std::unordered_map<std::string, QFont> cache;
    std::string key = font.Name();
    key += '|' + std::to_string(font.Height()) + '|' + std::to_string(font.Style()) + '|' +
           std::to_string(font.Charset()) + '|' + std::to_string(static_cast<int>(font.Pitch()));
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    QFont q(FontFamilyFor(font));
    // The height is taken as a pixel size whatever its sign. For example, -13 and 13 both give 13
    // px, and 0 falls back to 12 px.
    int pixels = font.Height() < 0 ? -font.Height() : font.Height();
    q.setPixelSize(pixels > 0 ? pixels : 12);
    const TFontStyles style = font.Style();
    // TFontStyles is a bit set indexed by the style enum, so each flag tests one bit.
    q.setBold(style & (1u << fsBold));
    q.setItalic(style & (1u << fsItalic));
    q.setUnderline(style & (1u << fsUnderline));
    q.setStrikeOut(style & (1u << fsStrikeOut));
    if (font.Pitch() == fpFixed) q.setFixedPitch(true);
    cache.emplace(std::move(key), q);
    return q;
}

int DesktopSystemColor(int index) {
    // The platform's current default scheme (BGR values, as the class library
    // stores colours). The classic scheme the headless backend keeps draws
    // inactive captions silver on grey, which a person can hardly read.
    static const int colors[] = {0xC8C8C8, 0x000000, 0xD1B499, 0xDBCDBF, 0xF0F0F0, 0xFFFFFF, 0x646464,
                                 0x000000, 0x000000, 0x000000, 0xB4B4B4, 0xFCF7F4, 0xABABAB, 0xD77800,
                                 0xFFFFFF, 0xF0F0F0, 0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF,
                                 0x696969, 0xE3E3E3, 0x000000, 0xE1FFFF};
    // An index outside the table gives 0.
    return index >= 0 && index < static_cast<int>(std::size(colors)) ? colors[index] : 0;
}

QColor QtColor(TColor color) {
    // clNone and clDefault become fully transparent.
    if (color == clNone || color == clDefault) return QColor(Qt::transparent);
    // A negative colour is a system colour whose low byte picks the table entry. Other values are
    // used as they are and split into red, green and blue.
    const TColor rgb = color < 0 ? DesktopSystemColor(color & 0xFF) : color;
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

}  // namespace kw
