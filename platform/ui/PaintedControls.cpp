// The painted controls of Controls.h: TGraphicControl and TCustomControl,
// each drawing on a bitmap of its size.
#include "platform/classes/ClassBuilder.h"
#include "platform/ui/Controls.h"

namespace kw {

// ---------------------------------------------------------------- painted controls

KW_BEGIN_CLASS(TGraphicControl, TControl)
KW_END_CLASS(TGraphicControl)

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner) {}
TGraphicControl::~TGraphicControl() {
    BeforeDestruction();
    delete surface_;
}

// The surface is created on first use, then resized to the control and given its font on every
// call, so a size or font change takes effect at the next Canvas call.
TCanvas* TGraphicControl::Canvas() {
    if (!surface_) surface_ = new TBitmap;
    surface_->SetSize(Width(), Height());
    surface_->Canvas()->Font()->Assign(Font());
    return surface_->Canvas();
}

KW_BEGIN_CLASS(TCustomControl, TWinControl)
KW_END_CLASS(TCustomControl)

TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner) {}
TCustomControl::~TCustomControl() {
    BeforeDestruction();
    delete surface_;
}

// Unlike TGraphicControl's surface, this one is set to 24-bit pixels when it is created.
TCanvas* TCustomControl::Canvas() {
    if (!surface_) {
        surface_ = new TBitmap;
        surface_->SetPixelFormat(pf24bit);
    }
    surface_->SetSize(Width(), Height());
    surface_->Canvas()->Font()->Assign(Font());
    return surface_->Canvas();
}

// Clears the canvas texts, runs the control's Paint on it and returns the surface Canvas() just
// sized. The same bitmap object is returned until the control is destroyed.
TBitmap& TCustomControl::PaintToBitmap() {
    Canvas()->ClearTexts();
    Paint();
    return *surface_;
}

}  // namespace kw
