// A glyph library whose pictures cannot be read (every LoadBmp raises),
// installed in place of "GlyphRes" for the life of a TUnreadableGlyphsScope.
#pragma once

#include <memory>

#include "controls/GlyphLibrary.h"
#include "platform/ui/Graphics.h"

namespace kw::testing {

class TUnreadableGlyphs : public IGlyphLibrary {
public:
    int GetMaxBmpID() override { return 100; }
    bool LoadBmp(TBitmap&, int) override { throw EInvalidGraphic("Bitmap image is not valid"); }
};

class TUnreadableGlyphsScope {
public:
    TUnreadableGlyphsScope() : previous_(SetGlyphLibrary(std::make_unique<TUnreadableGlyphs>())) {}
    ~TUnreadableGlyphsScope() { SetGlyphLibrary(std::move(previous_)); }
    TUnreadableGlyphsScope(const TUnreadableGlyphsScope&) = delete;
    TUnreadableGlyphsScope& operator=(const TUnreadableGlyphsScope&) = delete;

private:
    std::unique_ptr<IGlyphLibrary> previous_;
};

}  // namespace kw::testing
