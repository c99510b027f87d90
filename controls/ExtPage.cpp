/*
 * Implements the page control whose tabs are owner-drawn at a fixed width, and registers its
 * OnDrawTab event. DrawTab hands over to the base class's DrawTab whenever OnDrawTab is assigned.
 */
#include "controls/ExtPage.h"

#include "platform/classes/ClassBuilder.h"

namespace kw {

KW_BEGIN_CLASS(TExtPageControl, TPageControl)
b.Event("OnDrawTab", "TDrawTabEvent", &TExtPageControl::OnDrawTab);
b.Creatable();
KW_END_CLASS(TExtPageControl)

TExtPageControl::TExtPageControl(TComponent* owner) : TPageControl(owner) {
    SetOwnerDraw(true);
    SetFixedWidthTabs(true);
}

void TExtPageControl::DrawTab(int tabIndex, const TRect& rect, bool active) {
    if (OnDrawTab.Assigned()) {
        TPageControl::DrawTab(tabIndex, rect, active);
        return;
    }
    TTabSheet* page = PageForTab(tabIndex);
    if (!page) return;
    TCanvas& canvas = *TabCanvas();
    canvas.Font()->Assign(Font());
    TRect area = rect;
    TRect text = rect;
    if (active) {
        area = Rect(rect.Left + 2, rect.Top + 2, rect.Right - 2, rect.Bottom - 2);
        text = area;
        canvas.Brush()->SetColor(clActiveCaption);
        // Style is a bit set indexed by fsBold, so bold is added or removed without touching the
        // other style bits.
        canvas.Font()->SetStyle(canvas.Font()->Style() | (1u << fsBold));
        canvas.Font()->SetColor(clCaptionText);
    } else {
        // An inactive tab keeps its whole rectangle filled, and only its text is moved 2 pixels
        // down.
        text = Rect(rect.Left, rect.Top + 2, rect.Right, rect.Bottom + 2);
        canvas.Brush()->SetColor(clInactiveCaption);
        canvas.Font()->SetStyle(canvas.Font()->Style() & ~(1u << fsBold));
        canvas.Font()->SetColor(clInactiveCaptionText);
    }
    canvas.Brush()->SetStyle(bsSolid);
    canvas.FillRect(area);
    canvas.DrawText(text, page->Caption(), tfSingleLine | tfCenter | tfVerticalCenter);
}

}  // namespace kw
