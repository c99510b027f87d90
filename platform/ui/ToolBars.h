// Tool bars and their tool buttons.
#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/ImgList.h"
#include "platform/ui/Menus.h"

namespace kw {

enum TToolButtonStyle { tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider };
KW_DECLARE_ENUM(TToolButtonStyle)

class TToolBar;

class TToolButton : public TGraphicControl {
    KW_CLASS(TToolButton)
public:
    explicit TToolButton(TComponent* owner);
    TToolButtonStyle Style() const { return style_; }
    void SetStyle(TToolButtonStyle s);
    int ImageIndex() const { return imageIndex_; }
    // Only a repaint follows. The button's size and position stay as they are.
    void SetImageIndex(int i) {
        imageIndex_ = i;
        Invalidate();
    }
    TPopupMenu* DropdownMenu() const { return dropdownMenu_; }
    void SetDropdownMenu(TPopupMenu* m);
    bool Down() const { return down_; }
    void SetDown(bool d);
    bool Grouped() const { return grouped_; }
    // This only sets the flag. Other buttons are raised only when a grouped check button next goes
    // down.
    void SetGrouped(bool g) { grouped_ = g; }
    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool a) { allowAllUp_ = a; }
    bool Wrap() const { return wrap_; }
    void SetWrap(bool w) { wrap_ = w; }
    // This is the parent cast to a bar, or null when the button is not on a bar.
    TToolBar* ToolBar() const;
    // This is the position among the bar's buttons sorted by Left, not the child order.
    int Index() const;
    // A check button toggles (in a group: one down at a time), then OnClick.
    void Click() override;
    // The drop-down arrow: the menu pops up below the button.
    void ClickArrow();
    // After the base reparenting, the new bar, if there is one, lays its buttons out again.
    void SetParent(TWinControl* parent) override;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    // ArrangeButtons reads this: tbsSeparator and tbsDivider get a separator width instead of the
    // button width.
    TToolButtonStyle style_ = tbsButton;
    int imageIndex_ = -1;
    TPopupMenu* dropdownMenu_ = nullptr;
    bool down_ = false;
    bool grouped_ = false;
    bool allowAllUp_ = false;
    bool wrap_ = false;
};

class TToolBar : public TWinControl {
    KW_CLASS(TToolBar)
public:
    explicit TToolBar(TComponent* owner);
    bool Flat() const { return flat_; }
    void SetFlat(bool f) { flat_ = f; }
    int ButtonWidth() const { return buttonWidth_; }
    void SetButtonWidth(int w);
    int ButtonHeight() const { return buttonHeight_; }
    void SetButtonHeight(int h);
    TImageList* Images() const { return images_; }
    void SetImages(TImageList* i);
    bool ShowCaptions() const { return showCaptions_; }
    void SetShowCaptions(bool s) { showCaptions_ = s; }
    bool List() const { return list_; }
    void SetList(bool l) { list_ = l; }
    bool Wrapable() const { return wrapable_; }
    void SetWrapable(bool w) { wrapable_ = w; }
    // Only TToolButton children are counted; other child controls are skipped.
    int ButtonCount() const;
    TToolButton* Buttons(int index) const;
    // Places the buttons left to right in the order of their Left.
    void ArrangeButtons();
    void Loaded() override;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    bool flat_ = false;
    // This matches the 23 by 22 size a new TToolButton starts with, so a fresh button does not
    // change size when it is first arranged.
    int buttonWidth_ = 23;
    int buttonHeight_ = 22;
    TImageList* images_ = nullptr;
    bool showCaptions_ = false;
    bool list_ = false;
    bool wrapable_ = true;
};

}  // namespace kw
