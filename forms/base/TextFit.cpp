#include "forms/base/TextFit.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "controls/BtChkBox.h"
#include "controls/KwRadioButton.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StdCtrls.h"

namespace kw {

namespace {

// Room for the box or circle before a button's text and the space after it
// (the desktop draws the text 23 pixels from the button's left edge).
constexpr int ButtonMarkWidth = 24;
constexpr int Gap = 4;
constexpr int MinimumEditWidth = 24;
// Room for a drop-down list's frame and arrow beside its text.
constexpr int ComboMarkWidth = 30;

bool SameRow(const TControl& a, const TControl& b) {
    return a.Top() < b.Top() + b.Height() && b.Top() < a.Top() + a.Height();
}

// The width the control's text needs, or 0 for a control without a text of
// its own that could be cut.
int NeededWidth(const TControl& control) {
    if (dynamic_cast<const TCustomLabel*>(&control)) return control.TextExtent(control.Caption()).cx;
    const bool markedButton = dynamic_cast<const TCheckBox*>(&control) || dynamic_cast<const TRadioButton*>(&control) ||
                              dynamic_cast<const TKwRadioButton*>(&control) ||
                              dynamic_cast<const TBitCheckBox*>(&control);
    if (markedButton && !control.Caption().empty()) return control.TextExtent(control.Caption()).cx + ButtonMarkWidth;
    return 0;
}

// A drop-down list grows to show its widest item whole, into the room that
// is free to its right on its row.
void FitComboToItems(TComboBox& combo, const std::vector<TControl*>& controls, const TWinControl& container) {
    int widest = 0;
    for (int i = 0; i < combo.Items()->Count(); ++i)
        widest = std::max(widest, combo.TextExtent(combo.Items()->Strings(i)).cx);
    const int needed = widest + ComboMarkWidth;
    if (needed <= combo.Width()) return;
    // A page not yet shown has no width of its own to keep to.
    int limit = container.ClientWidth() > 0 ? container.ClientWidth() - Gap : INT_MAX;
    for (const TControl* other : controls)
        if (other != &combo && SameRow(combo, *other) && other->Left() > combo.Left())
            limit = std::min(limit, other->Left() - Gap);
    combo.SetWidth(std::max(combo.Width(), std::min(needed, limit - combo.Left())));
}

}  // namespace

void FitRowsToTexts(TWinControl& container) {
    std::vector<TControl*> controls = container.ControlList();
    std::sort(controls.begin(), controls.end(),
              [](const TControl* a, const TControl* b) { return a->Left() < b->Left(); });
    for (TControl* control : controls) {
        if (auto* combo = dynamic_cast<TComboBox*>(control)) FitComboToItems(*combo, controls, container);
        const int needed = NeededWidth(*control);
        if (needed == 0) continue;
        // A button's text is cut at its width, a label's runs on.
        if (!dynamic_cast<TCustomLabel*>(control) && control->Width() < needed) control->SetWidth(needed);
        // The nearest control to the right on the row, in left order.
        const auto next = std::find_if(controls.begin(), controls.end(), [&](const TControl* other) {
            return other != control && SameRow(*control, *other) && other->Left() > control->Left();
        });
        if (next == controls.end()) continue;
        const int shift = control->Left() + needed + Gap - (*next)->Left();
        if (shift > 0)
            for (TControl* other : controls) {
                if (other == control || !SameRow(*control, *other) || other->Left() <= control->Left()) continue;
                other->SetLeft(other->Left() + shift);
                // An edit pushed past the container's edge gives up width instead.
                const int overflow = other->Left() + other->Width() - (container.ClientWidth() - Gap);
                if (overflow > 0 && dynamic_cast<TCustomEdit*>(other) && other->Width() - overflow >= MinimumEditWidth)
                    other->SetWidth(other->Width() - overflow);
            }
        // A button wider than its text gives up what reaches under the next
        // control, which it would otherwise cover on the desktop.
        const int room = (*next)->Left() - Gap - control->Left();
        if (!dynamic_cast<TCustomLabel*>(control) && control->Width() > room) control->SetWidth(room);
    }
    for (TControl* control : container.ControlList())
        if (auto* inner = dynamic_cast<TWinControl*>(control); inner && inner->ControlCount() > 0)
            FitRowsToTexts(*inner);
}

}  // namespace kw
