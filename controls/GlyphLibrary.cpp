/*
 * Gives the process one glyph library. GlyphLibrary creates, on first use, an implementation that
 * loads the glyph resource library dynamically and forwards calls to its two exported functions.
 * SetGlyphLibrary swaps in another implementation and hands back the one it replaces.
 */
#include "controls/GlyphLibrary.h"

#include "platform/os/DynLib.h"
#include "services/LogUtils.h"

namespace kw {

namespace {

class TGlyphResLibrary : public IGlyphLibrary {
public:
    TGlyphResLibrary() {
        if (library_.Load(GlyphLibraryName)) {
            getMaxBmpID_ = library_.Function<int()>("GetMaxBmpID");
            loadBmp_ = library_.Function<bool(TBitmap*, int)>("LoadBmp");
        }
        // If either export is missing, one alert is logged here, and every later call answers 0 or
        // false instead of calling into the library.
        if (!getMaxBmpID_ || !loadBmp_)
            WriteAlertLog("controls", std::string(GlyphLibraryName) + " is not usable: " + library_.ErrorText(), "D");
    }
    // Reports 0 unless both exports were found, so no positive number passes the n <= GetMaxBmpID
    // check of the glyph button.
    int GetMaxBmpID() override { return getMaxBmpID_ && loadBmp_ ? getMaxBmpID_() : 0; }
    bool LoadBmp(TBitmap& bitmap, int number) override { return loadBmp_ && loadBmp_(&bitmap, number); }

private:
    DynLib library_;
    int (*getMaxBmpID_)() = nullptr;
    bool (*loadBmp_)(TBitmap*, int) = nullptr;
};

std::unique_ptr<IGlyphLibrary>& Installed() {
    static std::unique_ptr<IGlyphLibrary> library;
    return library;
}

}  // namespace

IGlyphLibrary& GlyphLibrary() {
    auto& library = Installed();
    if (!library) library = std::make_unique<TGlyphResLibrary>();
    return *library;
}

std::unique_ptr<IGlyphLibrary> SetGlyphLibrary(std::unique_ptr<IGlyphLibrary> library) {
    // The returned pointer is empty if nothing was installed yet. Installing an empty pointer
    // makes the next GlyphLibrary call create the resource library again.
    auto previous = std::move(Installed());
    Installed() = std::move(library);
    return previous;
}

}  // namespace kw
