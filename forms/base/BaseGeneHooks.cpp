// TfrmBaseGene: the base behaviour of the hooks that the layers extend.
#include "forms/base/BaseGene.h"

#include "controls/F2Button.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Mask.h"
#include "platform/ui/StdCtrls.h"
#include "platform/core/SysUtils.h"

namespace kw {

void TfrmBaseGene::ArrangeSystemPage() {
    // The flag is set before any work, so the page is arranged at most once even when the hook is
    // called again.
    if (SystemPageArranged || !tsOption2) return;
    SystemPageArranged = true;
    tsOption2->Font()->Assign(Font());
    tsOption2->Font()->SetSize(9);
    // The form is grown to at least 315 by 110 so that the system page's date row fits.
    if (Height() < 110) SetHeight(110);
    if (Width() < 315) SetWidth(315);
    if (auto* label = FindComponent("lblToday")) {
        if (auto* control = dynamic_cast<TControl*>(label)) {
            control->SetLeft(8);
            control->SetTop(12);
        }
        if (auto* custom = dynamic_cast<TCustomLabel*>(label)) custom->SetAutoSize(true);
    }
    if (edPrintDate) edPrintDate->SetBounds(60, 8, 85, edPrintDate->Height());
    KeepClearOfLabel(dynamic_cast<TControl*>(FindComponent("lblToday")), edPrintDate);
    if (auto* button = dynamic_cast<TF2Button*>(FindComponent("btnPrintDate"))) button->AlignToControl();
}

void TfrmBaseGene::KeepClearOfLabel(const TControl* label, TControl* control) {
    // A control is moved only when both share a parent, the label is visible, their vertical spans
    // overlap, and the control starts right of the label's left. For example, a label at 8 and 60
    // wide gives clearLeft 72, so an edit at 60 moves to 72. Controls are only ever moved right.
    if (!label || !control || label->Parent() != control->Parent() || !label->Visible()) return;
    const int labelGap = 4;
    const int clearLeft = label->Left() + label->Width() + labelGap;
    const bool beside =
        label->Top() < control->Top() + control->Height() && control->Top() < label->Top() + label->Height();
    if (beside && label->Left() < control->Left() && control->Left() < clearLeft) control->SetLeft(clearLeft);
}

}  // namespace kw
