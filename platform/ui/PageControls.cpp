/*
 * Keeps a page control's pages in one ordered list that gives both page order and tab order, with
 * each sheet pointing back at its control. Only the active page is visible: SetActivePage shows it
 * and hides the rest without events. The user path (ChangePageByUser, SelectNextPage,
 * SelectTabByUser) asks OnChanging first and raises OnChange afterwards. Tabs count only pages
 * whose tab is visible, so tab indexes and page indexes can differ. Owner-drawn tabs are laid out
 * by TabRect and drawn through OnDrawTab onto a bitmap the size of the control.
 */
#include "platform/ui/PageControls.h"

#include <algorithm>

#include "platform/classes/ClassBuilder.h"

namespace kw {

KW_DEFINE_ENUM(TTabStyle, "tsTabs", "tsButtons", "tsFlatButtons")
KW_DEFINE_ENUM(TTabPosition, "tpTop", "tpBottom", "tpLeft", "tpRight")

// ---------------------------------------------------------------- tab sheets

KW_BEGIN_CLASS(TTabSheet, TWinControl)
b.Prop("Caption", TypeCaption(), &TTabSheet::Text, &TTabSheet::SetText);
b.Prop("PageIndex", &TTabSheet::PageIndex, &TTabSheet::SetPageIndex);
b.Prop("TabVisible", &TTabSheet::TabVisible, &TTabSheet::SetTabVisible);
b.Prop("ImageIndex", &TTabSheet::ImageIndex, &TTabSheet::SetImageIndex);
b.Event("OnShow", "TNotifyEvent", &TTabSheet::OnShow);
b.Event("OnHide", "TNotifyEvent", &TTabSheet::OnHide);
b.Creatable();
KW_END_CLASS(TTabSheet)

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner) {
    // A sheet fills its control and starts hidden until the control shows it as the active page.
    SetAlign(alClient);
    TControl::SetVisible(false);
}

TTabSheet::~TTabSheet() {
    BeforeDestruction();
    // Leaving through RemovePage lets the control pick another active page when this one was
    // active.
    if (pageControl_) pageControl_->RemovePage(this);
}

void TTabSheet::SetPageControl(TPageControl* control) {
    if (control == pageControl_) return;
    // Never sets pageControl_ itself; RemovePage and InsertPage do. Passing null only leaves the
    // current control.
    if (pageControl_) pageControl_->RemovePage(this);
    if (control) control->InsertPage(this);
}

void TTabSheet::VisibleChanged() {
    TWinControl::VisibleChanged();
    // While loading or destroying, neither OnShow nor OnHide is raised.
    if ((ComponentState() & csLoading) || Destroying()) return;
    if (Visible())
        OnShow(this);
    else
        OnHide(this);
}

TComponent* TTabSheet::GetParentComponent() const { return pageControl_; }

void TTabSheet::SetParentComponent(TComponent* parent) {
    if (auto pc = dynamic_cast<TPageControl*>(parent)) SetPageControl(pc);
}

int TTabSheet::PageIndex() const {
    if (!pageControl_) return -1;
    auto& pages = pageControl_->pages_;
    return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TTabSheet::SetPageIndex(int index) {
    if (!pageControl_) return;
    auto& pages = pageControl_->pages_;
    // The index is clamped to the full list before the page is taken out. Because reinsertion
    // restores the size, the clamp still fits: on a three-page control, SetPageIndex(7) moves the
    // page last and SetPageIndex(-2) moves it first.
    index = std::clamp(index, 0, static_cast<int>(pages.size()) - 1);
    pages.erase(std::find(pages.begin(), pages.end(), this));
    pages.insert(pages.begin() + index, this);
}

void TTabSheet::SetTabVisible(bool v) {
    if (v == tabVisible_) return;
    tabVisible_ = v;
    // Hiding or showing a tab shifts the TabIndex of every later tab.
    Changed(TControlChange::State);
}

// Counts the visible tabs before this page. For pages A, B (tab hidden) and C, C gets tab index 1.
int TTabSheet::TabIndex() const {
    if (!pageControl_ || !tabVisible_) return -1;
    int index = 0;
    for (TTabSheet* p : pageControl_->pages_) {
        if (p == this) return index;
        if (p->tabVisible_) ++index;
    }
    return -1;
}

// ---------------------------------------------------------------- page control

KW_BEGIN_CLASS(TPageControl, TWinControl)
b.Prop("ActivePage", &TPageControl::ActivePage, &TPageControl::SetActivePage);
b.Prop("Style", &TPageControl::Style, &TPageControl::SetStyle);
b.Prop("TabPosition", &TPageControl::TabPosition, &TPageControl::SetTabPosition);
b.Prop("TabHeight", &TPageControl::TabHeight, &TPageControl::SetTabHeight);
b.Prop("TabWidth", &TPageControl::TabWidth, &TPageControl::SetTabWidth);
b.Prop("OwnerDraw", &TPageControl::OwnerDraw, &TPageControl::SetOwnerDraw);
b.Prop("MultiLine", &TPageControl::MultiLine, &TPageControl::SetMultiLine);
b.Prop("HotTrack", &TPageControl::HotTrack, &TPageControl::SetHotTrack);
b.Prop("Images", &TPageControl::Images, &TPageControl::SetImages);
b.Event("OnChange", "TNotifyEvent", &TPageControl::OnChange);
b.Event("OnChanging", "TTabChangingEvent", &TPageControl::OnChanging);
b.Event("OnDrawTab", "TDrawTabEvent", &TPageControl::OnDrawTab);
b.Creatable();
KW_END_CLASS(TPageControl)

TPageControl::TPageControl(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 289, 193);
    SetTabStop(true);
}

TPageControl::~TPageControl() {
    BeforeDestruction();
    // The pages are detached here, not freed. Clearing their back pointer means their own
    // destructors skip RemovePage on this control.
    for (TTabSheet* p : pages_) p->pageControl_ = nullptr;
    pages_.clear();
    activePage_ = nullptr;
    // Owned here; created by the first TabCanvas call.
    delete tabSurface_;
}

void TPageControl::InsertPage(TTabSheet* page) {
    pages_.push_back(page);
    page->pageControl_ = this;
    // The sheet goes last in page order and becomes a child control of this control.
    page->SetParent(this);
}

void TPageControl::RemovePage(TTabSheet* page) {
    if (page == activePage_) {
        // The next page forward takes over, whether or not its tab is visible. With only this
        // page, FindNextPage wraps back to this same page, so the control is left with no active
        // page.
        TTabSheet* next = FindNextPage(page, true, false);
        activePage_ = nullptr;
        // activePage_ is already null, and ShowOnly still finds the leaving page in pages_ at this
        // point and hides it.
        if (next && next != page && !Destroying()) SetActivePage(next);
    }
    pages_.erase(std::remove(pages_.begin(), pages_.end(), page), pages_.end());
    page->pageControl_ = nullptr;
}

int TPageControl::ActivePageIndex() const { return activePage_ ? activePage_->PageIndex() : -1; }

void TPageControl::SetActivePageIndex(int index) {
    // An index outside 0..PageCount()-1 clears the active page instead of failing.
    SetActivePage(index >= 0 && index < PageCount() ? pages_[index] : nullptr);
}

void TPageControl::ShowOnly(TTabSheet* page) {
    // Every other page is hidden first, then the chosen page is shown and brought to the front. A
    // null page leaves all pages hidden.
    for (TTabSheet* p : pages_)
        if (p != page) p->SetVisible(false);
    if (page) {
        page->SetVisible(true);
        page->BringToFront();
    }
}

void TPageControl::SetActivePage(TTabSheet* page) {
    // A page belonging to another control is ignored.
    if (page && page->pageControl_ != this) return;
    // While loading, only the pointer is stored; Loaded shows the page afterwards.
    if (ComponentState() & csLoading) {
        activePage_ = page;
        return;
    }
    if (page == activePage_) return;
    activePage_ = page;
    ShowOnly(page);
    Changed(TControlChange::State);
}

void TPageControl::Loaded() {
    TWinControl::Loaded();
    ShowOnly(activePage_);
}

int TPageControl::TabCount() const {
    return static_cast<int>(std::count_if(pages_.begin(), pages_.end(), [](TTabSheet* p) { return p->TabVisible(); }));
}

TTabSheet* TPageControl::PageForTab(int tabIndex) const {
    int index = 0;
    for (TTabSheet* p : pages_)
        if (p->TabVisible() && index++ == tabIndex) return p;
    return nullptr;
}

TTabSheet* TPageControl::FindNextPage(TTabSheet* current, bool goForward, bool checkTabVisible) const {
    int n = PageCount();
    if (n == 0) return nullptr;
    auto it = std::find(pages_.begin(), pages_.end(), current);
    // A current page not in the list, such as null, starts the search so the first step lands on
    // the first page going forward or the last going backward.
    int start = it == pages_.end() ? (goForward ? n - 1 : 0) : static_cast<int>(it - pages_.begin());
    int i = start;
    do {
        // Steps wrap around and stop after returning to start. With three pages and start 2 going
        // forward, pages 0, 1 and 2 are tried, so the current page itself comes back when it is
        // the only one that qualifies.
        i = goForward ? (i + 1) % n : (i == 0 ? n - 1 : i - 1);
        if (!checkTabVisible || pages_[i]->TabVisible()) return pages_[i];
    } while (i != start);
    return nullptr;
}

bool TPageControl::CanChange() {
    bool allow = true;
    // OnChanging receives allow as true and may set it false to refuse the change.
    OnChanging(this, allow);
    return allow;
}

void TPageControl::Change() { OnChange(this); }

bool TPageControl::ChangePageByUser(TTabSheet* page) {
    // Null, already active and foreign pages are refused before OnChanging runs, so a change that
    // would do nothing raises no events.
    if (!page || page == activePage_ || page->pageControl_ != this) return false;
    if (!CanChange()) return false;
    SetActivePage(page);
    Change();
    return true;
}

void TPageControl::SelectNextPage(bool goForward, bool checkTabVisible) {
    ChangePageByUser(FindNextPage(activePage_, goForward, checkTabVisible));
}

bool TPageControl::SelectTabByUser(int tabIndex) { return ChangePageByUser(PageForTab(tabIndex)); }

void TPageControl::SetImages(TImageList* images) {
    images_ = images;
    if (images) images->FreeNotification(this);
}

void TPageControl::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    if (operation == opRemove && component == images_) images_ = nullptr;
}

void TPageControl::SetFixedWidthTabs(bool v) {
    if (v == fixedWidthTabs_) return;
    fixedWidthTabs_ = v;
    Changed(TControlChange::State);
}

TRect TPageControl::TabRect(int tabIndex) const {
    // When TabHeight is 0 or less, the height falls back to the font's digit height plus 6.
    const int height = tabHeight_ > 0 ? tabHeight_ : TextExtent("0").cy + 6;
    // Each caption needs its text width plus 12.
    auto captionWidth = [this](int tab) { return TextExtent(PageForTab(tab)->Caption()).cx + 12; };
    int fixedWidth = tabWidth_;
    // Under FixedWidthTabs without a TabWidth, every tab takes the widest caption's width.
    // Captions needing 40 and 70 give two 70-wide tabs, at x 2 and x 72.
    if (fixedWidth <= 0 && fixedWidthTabs_)
        for (int i = 0; i < TabCount(); ++i) fixedWidth = std::max(fixedWidth, captionWidth(i));
    int x = 2;
    for (int i = 0; i < TabCount(); ++i) {
        const int width = fixedWidth > 0 ? fixedWidth : captionWidth(i);
        if (i == tabIndex) return Bounds(x, 2, width, height);
        x += width;
    }
    // A tab index outside the visible tabs gives an empty rectangle.
    return {};
}

void TPageControl::DrawTab(int tabIndex, const TRect& rect, bool active) { OnDrawTab(this, tabIndex, rect, active); }

void TPageControl::DrawTabs() {
    for (int i = 0; i < TabCount(); ++i) DrawTab(i, TabRect(i), PageForTab(i) == activePage_);
}

TCanvas* TPageControl::TabCanvas() {
    if (!tabSurface_) {
        tabSurface_ = new TBitmap;
        // The surface is created once with 24-bit pixels. It is resized to the control and given
        // the control's font on every call.
        tabSurface_->SetPixelFormat(pf24bit);
    }
    tabSurface_->SetSize(Width(), Height());
    tabSurface_->Canvas()->Font()->Assign(Font());
    return tabSurface_->Canvas();
}

TBitmap& TPageControl::PaintTabs() {
    TabCanvas()->ClearTexts();
    DrawTabs();
    return *tabSurface_;
}

}  // namespace kw
