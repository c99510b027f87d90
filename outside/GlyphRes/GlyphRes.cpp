/*
 * Serves numbered glyph pictures that are embedded as resources. GetMaxBmpID scans the resource
 * names once for the highest number, and LoadBmp loads one picture into the caller's bitmap by its
 * number.
 */
#include "outside/GlyphRes/GlyphRes.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/ui/Graphics.h"
#include "platform/classes/Resources.h"
#include "platform/core/SysUtils.h"

namespace {

// The pictures are embedded as "GlyphRes_NNN" (NNN the glyph number).
constexpr std::string_view PicturePrefix = "GlyphRes_";

// %.3d pads to at least three digits: 7 gives "GlyphRes_007", while 1234 gives "GlyphRes_1234".
std::string PictureName(int number) { return kw::Format("GlyphRes_%.3d", {number}); }

int HighestNumber() {
    int highest = 0;
    for (const std::string& name : kw::ResourceNames()) {
        if (name.size() <= PicturePrefix.size() ||
            !kw::SameText(name.substr(0, PicturePrefix.size()), std::string(PicturePrefix)))
            continue;
        // A suffix that is not a number counts as 0, so it never raises the highest.
        highest = std::max(highest, kw::StrToIntDef(name.substr(PicturePrefix.size()), 0));
    }
    return highest;
}

}  // namespace

extern "C" int GetMaxBmpID() {
    // Computed on the first call only; later calls return the same value.
    static const int highest = HighestNumber();
    return highest;
}

extern "C" bool LoadBmp(kw::TBitmap* bitmap, int number) {
    if (!bitmap || number < 1) return false;
    std::string_view bytes;
    if (!kw::FindResource(PictureName(number), bytes)) return false;
    bitmap->LoadFromBytes(bytes);
    return true;
}
