// TfrmKWDialog: the base of the module's small dialogs. It takes its owner
// form's caption, hands F2, F3 and F4 (pressed, or asked for by the lookup
// messages 1034-1036) to three overridable actions, and moves on with Enter
// as a data-entry form does.
#pragma once

#include <cstdint>

#include "forms/base/KWForm.h"
#include "platform/classes/Messages.h"

namespace kw {

class TWinControl;

inline constexpr uint32_t WM_F3REQUEST = WM_USER + 11;  // 1035
inline constexpr uint32_t WM_F4REQUEST = WM_USER + 12;  // 1036

class TfrmKWDialog : public TKWForm {
    KW_CLASS(TfrmKWDialog)
public:
    explicit TfrmKWDialog(TComponent* owner);

    // What F2, F3 and F4 do on a control; each gives the control the focus
    // unless a dialog does more.
    virtual void F2Action(uint16_t key, TWinControl* control);
    virtual void F3Action(uint16_t key, TWinControl* control);
    virtual void F4Action(uint16_t key, TWinControl* control);

protected:
    void FormCreate() override;
    void FormKeyDown(TObject* sender, uint16_t& key, TShiftState shift);
    void FormKeyPress(TObject* sender, char& key);

private:
    void WMF2Request(TMessage& message);
    void WMF3Request(TMessage& message);
    void WMF4Request(TMessage& message);
    // Runs the action of an F-key on a control.
    void RunAction(uint16_t key, TWinControl* control);
};

}  // namespace kw
