// Page controls: TPageControl and its tab sheets, one page shown at a time.
#pragma once

#include <vector>

#include "platform/ui/Controls.h"
#include "platform/ui/ImgList.h"

namespace kw {

class TPageControl;

class TTabSheet : public TWinControl {
    KW_CLASS(TTabSheet)
public:
    explicit TTabSheet(TComponent* owner);
    ~TTabSheet() override;
    TPageControl* PageControl() const { return pageControl_; }
    void SetPageControl(TPageControl* control);
    int PageIndex() const;
    void SetPageIndex(int index);
    bool TabVisible() const { return tabVisible_; }
    void SetTabVisible(bool v);
    // The position of the page's tab among the shown tabs, -1 when hidden.
    int TabIndex() const;
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int i) { imageIndex_ = i; }
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* parent) override;

    TNotifyEvent OnShow;
    TNotifyEvent OnHide;

protected:
    void VisibleChanged() override;

private:
    friend class TPageControl;
    TPageControl* pageControl_ = nullptr;
    bool tabVisible_ = true;
    int imageIndex_ = -1;
};

enum TTabStyle { tsTabs, tsButtons, tsFlatButtons };
KW_DECLARE_ENUM(TTabStyle)
enum TTabPosition { tpTop, tpBottom, tpLeft, tpRight };
KW_DECLARE_ENUM(TTabPosition)

using TTabChangingEvent = TEvent<TObject*, bool&>;
using TDrawTabEvent = TEvent<TPageControl*, int, const TRect&, bool>;

class TPageControl : public TWinControl {
    KW_CLASS(TPageControl)
public:
    explicit TPageControl(TComponent* owner);
    ~TPageControl() override;
    int PageCount() const { return static_cast<int>(pages_.size()); }
    TTabSheet* Pages(int index) const { return pages_.at(index); }
    TTabSheet* ActivePage() const { return activePage_; }
    // Showing another page raises no events (as a program's change does).
    void SetActivePage(TTabSheet* page);
    int ActivePageIndex() const;
    void SetActivePageIndex(int index);
    // The active page's position among the shown tabs.
    int TabIndex() const { return activePage_ ? activePage_->TabIndex() : -1; }
    int TabCount() const;
    TTabSheet* PageForTab(int tabIndex) const;
    TTabSheet* FindNextPage(TTabSheet* current, bool goForward, bool checkTabVisible) const;
    // As the user changes pages: OnChanging may refuse, then OnChange.
    void SelectNextPage(bool goForward, bool checkTabVisible = true);
    bool SelectTabByUser(int tabIndex);
    bool ChangePageByUser(TTabSheet* page);

    TTabStyle Style() const { return style_; }
    void SetStyle(TTabStyle s) { style_ = s; }
    TTabPosition TabPosition() const { return tabPosition_; }
    void SetTabPosition(TTabPosition p) { tabPosition_ = p; }
    int TabHeight() const { return tabHeight_; }
    void SetTabHeight(int h) { tabHeight_ = h; }
    int TabWidth() const { return tabWidth_; }
    void SetTabWidth(int w) { tabWidth_ = w; }
    bool OwnerDraw() const { return ownerDraw_; }
    void SetOwnerDraw(bool v) { ownerDraw_ = v; }
    // The platform's fixed-width tab style: every tab as wide as the widest
    // caption needs (TabWidth, when set, gives every tab its width anyway).
    bool FixedWidthTabs() const { return fixedWidthTabs_; }
    void SetFixedWidthTabs(bool v);
    bool MultiLine() const { return multiLine_; }
    void SetMultiLine(bool v) { multiLine_ = v; }
    bool HotTrack() const { return hotTrack_; }
    void SetHotTrack(bool v) { hotTrack_ = v; }
    TImageList* Images() const { return images_; }
    void SetImages(TImageList* images);
    // The rectangle of a shown tab; tabs side by side, each TabWidth wide
    // when it is set, else as wide as its caption needs (the widest
    // caption's under FixedWidthTabs).
    TRect TabRect(int tabIndex) const;
    // Draws a tab on the tab canvas: OnDrawTab when assigned; the default
    // draws nothing.
    virtual void DrawTab(int tabIndex, const TRect& rect, bool active);
    void DrawTabs();
    // The canvas owner-drawn tabs are drawn on: a surface the size of the
    // control in the control's font, tabs at their TabRect.
    TCanvas* TabCanvas();
    // Clears the tab canvas's texts, draws every tab and gives the surface
    // back (what a backend shows as the tabs of an owner-drawn control).
    TBitmap& PaintTabs();
    void Loaded() override;

    TNotifyEvent OnChange;
    TTabChangingEvent OnChanging;
    TDrawTabEvent OnDrawTab;

protected:
    virtual bool CanChange();
    virtual void Change();
    void Notification(TComponent* component, TOperation operation) override;

private:
    friend class TTabSheet;
    void InsertPage(TTabSheet* page);
    void RemovePage(TTabSheet* page);
    void ShowOnly(TTabSheet* page);
    std::vector<TTabSheet*> pages_;
    TTabSheet* activePage_ = nullptr;
    TTabStyle style_ = tsTabs;
    TTabPosition tabPosition_ = tpTop;
    int tabHeight_ = 0;
    int tabWidth_ = 0;
    bool ownerDraw_ = false;
    bool fixedWidthTabs_ = false;
    bool multiLine_ = false;
    bool hotTrack_ = false;
    TImageList* images_ = nullptr;
    TBitmap* tabSurface_ = nullptr;
};

}  // namespace kw
