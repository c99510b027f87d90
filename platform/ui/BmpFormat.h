// BMP files: reads the uncompressed forms with 1, 4, 8, 24 and 32 bits per
// pixel, writes 24-bit and monochrome ones.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Graphics.h"

namespace kw {

struct TBmpImage {
    int Width = 0;
    int Height = 0;
    int BitsPerPixel = 0;
    std::vector<TColor> Pixels;  // row after row from the top
};

// Raises EInvalidGraphic for bytes it cannot read.
TBmpImage DecodeBmp(std::string_view bytes);
// Pixels row after row from the top; a monochrome image writes black as black
// and any other colour as white.
std::string EncodeBmp(int width, int height, const std::vector<TColor>& pixels, bool mono);

}  // namespace kw
