/*
 * Lays out controls in five passes, one per alignment kind, each cutting its strips from one
 * shrinking rectangle that starts as the client area. Controls with any other alignment are not
 * moved.
 */
#include "platform/ui/Alignment.h"

#include <algorithm>

namespace kw {

void ArrangeAligned(const std::vector<TControl*>& controls, TRect client) {
    TRect r = client;
    auto place = [&](TAlign align) {
        std::vector<TControl*> list;
        for (TControl* c : controls)
            if (c->Align() == align && c->Visible()) list.push_back(c);
        // The stable sort keeps the given order for equal keys. Bottom and right controls sort by
        // their far edge, descending, so the one nearest the container's edge goes first: bottoms
        // at 300 and 250 place the 300 one at the very bottom.
        std::stable_sort(list.begin(), list.end(), [align](TControl* a, TControl* b) {
            switch (align) {
                case alTop: return a->Top() < b->Top();
                case alBottom: return a->Top() + a->Height() > b->Top() + b->Height();
                case alLeft: return a->Left() < b->Left();
                case alRight: return a->Left() + a->Width() > b->Left() + b->Width();
                default: return false;
            }
        });
        for (TControl* c : list) {
            switch (align) {
                case alTop:
                    c->SetBounds(r.Left, r.Top, r.Width(), c->Height());
                    r.Top += c->Height();
                    break;
                case alBottom:
                    c->SetBounds(r.Left, r.Bottom - c->Height(), r.Width(), c->Height());
                    r.Bottom -= c->Height();
                    break;
                case alLeft:
                    c->SetBounds(r.Left, r.Top, c->Width(), r.Height());
                    r.Left += c->Width();
                    break;
                case alRight:
                    c->SetBounds(r.Right - c->Width(), r.Top, c->Width(), r.Height());
                    r.Right -= c->Width();
                    break;
                // Every client-aligned control gets the same remaining area. Negative sizes, left
                // when the strips overrun the client area, are clamped to 0 only here.
                case alClient: c->SetBounds(r.Left, r.Top, std::max(r.Width(), 0), std::max(r.Height(), 0)); break;
                default: break;
            }
        }
    };
    // Because top and bottom strips are cut first, they span the full width, while left and right
    // strips get only the height between them.
    for (TAlign a : {alTop, alBottom, alLeft, alRight, alClient}) place(a);
}

}  // namespace kw
