/*
 * Registers the running window's label and animation with the class builder and keeps the
 * animation stopped once the form is created. SetAnimationActive then starts or stops it, and does
 * nothing when the window or its animation is absent.
 */
#include "forms/dialogs/RunningWinCF.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/ui/Animations.h"
#include "platform/ui/StdCtrls.h"

namespace kw {

KW_BEGIN_CLASS(TfrmRunningWinC, TKWForm)
b.Creatable();
b.Component("Label1", &TfrmRunningWinC::Label1);
b.Component("Animate1", &TfrmRunningWinC::Animate1);
KW_END_CLASS(TfrmRunningWinC)

TfrmRunningWinC::TfrmRunningWinC(TComponent* owner) : TKWForm(owner) {}

void TfrmRunningWinC::FormCreate() {
    TKWForm::FormCreate();
    if (Animate1) Animate1->SetActive(false);
}

void SetAnimationActive(TfrmRunningWinC* window, bool active) {
    if (window && window->Animate1) window->Animate1->SetActive(active);
}

}  // namespace kw
