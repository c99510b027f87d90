// TfrmRunningWinC: the small borderless window that tells the user a report
// is being opened, with a running animation, shown while the report layer
// waits for its work.
#pragma once

#include "forms/base/KWForm.h"

namespace kw {

class TAnimate;
class TLabel;

class TfrmRunningWinC : public TKWForm {
    KW_CLASS(TfrmRunningWinC)
public:
    explicit TfrmRunningWinC(TComponent* owner);

    TLabel* Label1 = nullptr;
    TAnimate* Animate1 = nullptr;

protected:
    void FormCreate() override;
};

// Starts or stops the running window's animation.
void SetAnimationActive(TfrmRunningWinC* window, bool active);

}  // namespace kw
