/*
 * Converts between BMP file bytes and a top-down array of TColor. DecodeBmp checks the signature
 * and fixed header fields. For 1, 4 and 8 bits it reads the palette. It then walks each padded
 * row, putting bottom-up files into top-down order, and throws EInvalidGraphic on any failed
 * check. EncodeBmp writes the headers, a two-entry palette for monochrome, and rows bottom-up,
 * each padded to four bytes. The little-endian helpers bounds-check header reads and write values
 * low byte first.
 */
#include "platform/ui/BmpFormat.h"

#include <cstdlib>

namespace kw {

namespace {
// Reads four bytes low byte first. The top byte is widened to uint32_t before the shift by 24, so
// bit 31 stays in unsigned range. Throws when fewer than four bytes remain at at.
uint32_t Le32(std::string_view b, size_t at) {
    if (at + 4 > b.size()) throw EInvalidGraphic("Bitmap image is not valid");
    return static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8) |
           (static_cast<uint8_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24);
}
uint16_t Le16(std::string_view b, size_t at) {
    if (at + 2 > b.size()) throw EInvalidGraphic("Bitmap image is not valid");
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8));
}
// Appends v low byte first, so 0x00000036 becomes the bytes 36 00 00 00.
void Put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void Put16(std::string& out, uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}
}  // namespace

TBmpImage DecodeBmp(std::string_view b) {
    // 54 bytes is the 14-byte file header plus a 40-byte info header, the least needed to read
    // every fixed field below.
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') throw EInvalidGraphic("Bitmap image is not valid");
    uint32_t dataOffset = Le32(b, 10);
    uint32_t headerSize = Le32(b, 14);
    int32_t w = static_cast<int32_t>(Le32(b, 18));
    int32_t h = static_cast<int32_t>(Le32(b, 22));
    uint16_t bits = Le16(b, 28);
    uint32_t compression = Le32(b, 30);
    uint32_t colorsUsed = Le32(b, 46);
    // Only uncompressed data is accepted. Width must be 1..16384. A negative height marks rows
    // stored top to bottom, so only its magnitude is limited.
    if (compression != 0 || w <= 0 || h == 0 || w > 16384 || std::abs(h) > 16384)
        throw EInvalidGraphic("Bitmap image is not valid");
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        throw EInvalidGraphic("Bitmap image is not valid");
    bool topDown = h < 0;
    h = std::abs(h);
    std::vector<TColor> palette;
    if (bits <= 8) {
        // A colorsUsed of zero means the full table for the depth, such as 256 entries at 8 bits.
        // Entries start right after the info header, whose size is taken from the file, and each
        // is stored blue, green, red, then a spare byte.
        uint32_t n = colorsUsed ? colorsUsed : (1u << bits);
        size_t at = 14 + headerSize;
        for (uint32_t i = 0; i < n; ++i, at += 4) {
            if (at + 4 > b.size()) throw EInvalidGraphic("Bitmap image is not valid");
            palette.push_back(
                RGB(static_cast<uint8_t>(b[at + 2]), static_cast<uint8_t>(b[at + 1]), static_cast<uint8_t>(b[at])));
        }
    }
    // Rows are padded to whole four-byte words. For w=5 at 24 bits, (120+31)/32 = 4 words, so 16
    // bytes per row.
    size_t stride = ((static_cast<size_t>(w) * bits + 31) / 32) * 4;
    // The whole pixel area is checked once here, so the loop below reads through raw pointers
    // without further bounds checks.
    if (dataOffset + stride * h > b.size()) throw EInvalidGraphic("Bitmap image is not valid");
    std::vector<TColor> px(static_cast<size_t>(w) * h);
    for (int row = 0; row < h; ++row) {
        // Bottom-up files store the last image row first; y maps each stored row to its top-down
        // position.
        int y = topDown ? row : h - 1 - row;
        const unsigned char* line = reinterpret_cast<const unsigned char*>(b.data()) + dataOffset + stride * row;
        for (int x = 0; x < w; ++x) {
            TColor c;
            if (bits == 24 || bits == 32) {
                // 32-bit pixels use the same blue, green, red order and skip the fourth byte.
                const unsigned char* p = line + x * (bits / 8);
                c = RGB(p[2], p[1], p[0]);
            } else {
                unsigned index;
                // At 4 bits the first pixel is the high nibble. At 1 bit it is the top bit, so
                // x=10 reads bit 5 of byte 1.
                if (bits == 8)
                    index = line[x];
                else if (bits == 4)
                    index = (line[x / 2] >> ((x % 2) ? 0 : 4)) & 0xF;
                else
                    index = (line[x / 8] >> (7 - x % 8)) & 1;
                // A palette shorter than the depth allows can leave indices with no entry; these
                // are rejected rather than read past the table.
                if (index >= palette.size()) throw EInvalidGraphic("Bitmap image is not valid");
                c = palette[index];
            }
            px[static_cast<size_t>(y) * w + x] = c;
        }
    }
    // Height is positive here. BitsPerPixel records the source depth, while Pixels hold the
    // resolved colours.
    return {w, h, bits, std::move(px)};
}

// pixels must hold at least width*height entries, top row first. Rows are written bottom row first
// to match the positive height in the header.
std::string EncodeBmp(int width, int height, const std::vector<TColor>& pixels, bool mono) {
    const int bits = mono ? 1 : 24;
    const size_t stride = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
    // The monochrome palette is two four-byte entries, black at index 0 and white at index 1, so
    // pixel data starts at byte 62.
    const uint32_t paletteSize = mono ? 8 : 0;
    const uint32_t offset = 54 + paletteSize;
    std::string out = "BM";
    // The total file size counts the headers, the palette and the padded rows.
    Put32(out, static_cast<uint32_t>(offset + stride * height));
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(width));
    Put32(out, static_cast<uint32_t>(height));
    Put16(out, 1);
    Put16(out, static_cast<uint16_t>(bits));
    Put32(out, 0);
    Put32(out, static_cast<uint32_t>(stride * height));
    Put32(out, 2835);
    Put32(out, 2835);
    // Number of palette entries in use: two for monochrome, and none for 24-bit, which has no
    // table.
    Put32(out, mono ? 2 : 0);
    Put32(out, 0);
    if (mono) {
        Put32(out, 0x000000);
        Put32(out, 0xFFFFFF);
    }
    for (int y = height - 1; y >= 0; --y) {
        std::string line(stride, '\0');
        for (int x = 0; x < width; ++x) {
            TColor c = pixels[static_cast<size_t>(y) * width + x];
            if (mono) {
                // A set bit selects white. Bit 7 of each byte is the leftmost of its eight pixels,
                // the same order DecodeBmp reads.
                if (c != clBlack) line[x / 8] = static_cast<char>(line[x / 8] | (0x80 >> (x % 8)));
            } else {
                // 24-bit pixels are stored blue, green, red.
                line[x * 3] = static_cast<char>(GetBValue(c));
                line[x * 3 + 1] = static_cast<char>(GetGValue(c));
                line[x * 3 + 2] = static_cast<char>(GetRValue(c));
            }
        }
        out += line;
    }
    return out;
}

}  // namespace kw
