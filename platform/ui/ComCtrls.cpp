/*
 * Implements the common controls (page control with tab sheets, tool bar with tool buttons, status
 * bar with a panel collection, and an animation control) and registers their properties with the
 * class builder. A TPageControl and its sheets keep two-way links, the sheet's pageControl_ and
 * the control's pages_ list, which InsertPage and RemovePage update together; ShowOnly hides every
 * sheet except the active one. Tool buttons are ordered by their Left position, and the bar lays
 * them out in one row whenever a button, style or size changes. Status panels repaint the bar
 * through the collection's OnUpdate, and TAnimate records its play state and raises OnStart and
 * OnStop.
 */
#include "platform/ui/ComCtrls.h"

#include <algorithm>

#include "platform/classes/ClassBuilder.h"
#include "platform/ui/Forms.h"

namespace kw {

KW_DEFINE_ENUM(TTabStyle, "tsTabs", "tsButtons", "tsFlatButtons")
KW_DEFINE_ENUM(TTabPosition, "tpTop", "tpBottom", "tpLeft", "tpRight")
KW_DEFINE_ENUM(TToolButtonStyle, "tbsButton", "tbsCheck", "tbsDropDown", "tbsSeparator", "tbsDivider")
KW_DEFINE_ENUM(TStatusPanelStyle, "psText", "psOwnerDraw")
KW_DEFINE_ENUM(TStatusPanelBevel, "pbNone", "pbLowered", "pbRaised")
KW_DEFINE_ENUM(TCommonAVI, "aviNone", "aviFindFolder", "aviFindFile", "aviFindComputer", "aviCopyFiles",
               "aviCopyFile", "aviRecycleFile", "aviEmptyRecycle", "aviDeleteFile")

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
    // Sheets fill the page control and start hidden. SetActivePage or Loaded shows the chosen one.
    SetAlign(alClient);
    TControl::SetVisible(false);
}

TTabSheet::~TTabSheet() {
    BeforeDestruction();
    // Unlinking through RemovePage lets the control pick another active page if this one was
    // active.
    if (pageControl_) pageControl_->RemovePage(this);
}

// Moving to another control first removes this sheet from the old list; passing null only detaches
// it. InsertPage appends, so the sheet becomes the last page.
void TTabSheet::SetPageControl(TPageControl* control) {
    if (control == pageControl_) return;
    if (pageControl_) pageControl_->RemovePage(this);
    if (control) control->InsertPage(this);
}

void TTabSheet::VisibleChanged() {
    TWinControl::VisibleChanged();
    // OnShow and OnHide fire only for changes made after loading, and not during teardown.
    if ((ComponentState() & csLoading) || Destroying()) return;
    if (Visible())
        OnShow(this);
    else
        OnHide(this);
}

// The page control, not the parent window, is reported as parent component. SetParentComponent
// ignores any parent that is not a page control.
TComponent* TTabSheet::GetParentComponent() const { return pageControl_; }

void TTabSheet::SetParentComponent(TComponent* parent) {
    if (auto pc = dynamic_cast<TPageControl*>(parent)) SetPageControl(pc);
}

int TTabSheet::PageIndex() const {
    if (!pageControl_) return -1;
    auto& pages = pageControl_->pages_;
    // The position counts sheets whose tabs are hidden too.
    return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TTabSheet::SetPageIndex(int index) {
    if (!pageControl_) return;
    auto& pages = pageControl_->pages_;
    // Out-of-range indices are clamped. With 3 pages, 7 becomes 2: the sheet is erased from its
    // slot and reinserted at the end.
    index = std::clamp(index, 0, static_cast<int>(pages.size()) - 1);
    pages.erase(std::find(pages.begin(), pages.end(), this));
    pages.insert(pages.begin() + index, this);
}

void TTabSheet::SetTabVisible(bool v) {
    if (v == tabVisible_) return;
    tabVisible_ = v;
    // Hiding or showing a tab shifts the tab indices of later sheets, so the control is told its
    // state changed.
    Changed(TControlChange::State);
}

int TTabSheet::TabIndex() const {
    if (!pageControl_ || !tabVisible_) return -1;
    // Only visible tabs are counted. With pages A (tab hidden), B and C, C's tab index is 1; a
    // sheet with a hidden tab gets -1.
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
    // Sheets are left alive but unlinked, so their destructors do not call RemovePage on this
    // control while it is being torn down.
    for (TTabSheet* p : pages_) p->pageControl_ = nullptr;
    pages_.clear();
    activePage_ = nullptr;
    // tabSurface_ is created on first use by TabCanvas and owned here.
    delete tabSurface_;
}

void TPageControl::InsertPage(TTabSheet* page) {
    pages_.push_back(page);
    page->pageControl_ = this;
    page->SetParent(this);
}

void TPageControl::RemovePage(TTabSheet* page) {
    // Removing the active page activates the next one, ignoring tab visibility, except while this
    // control is being destroyed. activePage_ is cleared first so SetActivePage does not stop on
    // equality and runs ShowOnly; next equals page when it is the only page, which leaves no
    // active page.
    if (page == activePage_) {
        TTabSheet* next = FindNextPage(page, true, false);
        activePage_ = nullptr;
        if (next && next != page && !Destroying()) SetActivePage(next);
    }
    pages_.erase(std::remove(pages_.begin(), pages_.end(), page), pages_.end());
    page->pageControl_ = nullptr;
}

int TPageControl::ActivePageIndex() const { return activePage_ ? activePage_->PageIndex() : -1; }

void TPageControl::SetActivePageIndex(int index) {
    // Any index outside 0..PageCount()-1 clears the active page.
    SetActivePage(index >= 0 && index < PageCount() ? pages_[index] : nullptr);
}

void TPageControl::ShowOnly(TTabSheet* page) {
    // Hides every other sheet and brings the chosen one to the front; null hides them all.
    for (TTabSheet* p : pages_)
        if (p != page) p->SetVisible(false);
    if (page) {
        page->SetVisible(true);
        page->BringToFront();
    }
}

void TPageControl::SetActivePage(TTabSheet* page) {
    // Sheets of other controls are ignored. While loading, only the pointer is stored, and Loaded
    // applies the visibility afterwards.
    if (page && page->pageControl_ != this) return;
    if (ComponentState() & csLoading) {
        activePage_ = page;
        return;
    }
    if (page == activePage_) return;
    // This setter raises neither OnChanging nor OnChange; ChangePageByUser adds both around it.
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
    // index advances only on visible tabs, so tab n maps to the n-th sheet with a visible tab.
    // Past the last one the result is null.
    for (TTabSheet* p : pages_)
        if (p->TabVisible() && index++ == tabIndex) return p;
    return nullptr;
}

TTabSheet* TPageControl::FindNextPage(TTabSheet* current, bool goForward, bool checkTabVisible) const {
    int n = PageCount();
    if (n == 0) return nullptr;
    auto it = std::find(pages_.begin(), pages_.end(), current);
    // If current is not in the list (for example null), the search starts as if from the end:
    // going forward yields the first page, going back the last.
    int start = it == pages_.end() ? (goForward ? n - 1 : 0) : static_cast<int>(it - pages_.begin());
    int i = start;
    do {
        // The search wraps and stops back at start, so current itself is the last candidate. With
        // one page, that page is returned.
        i = goForward ? (i + 1) % n : (i == 0 ? n - 1 : i - 1);
        if (!checkTabVisible || pages_[i]->TabVisible()) return pages_[i];
    } while (i != start);
    return nullptr;
}

bool TPageControl::CanChange() {
    bool allow = true;
    // OnChanging may set allow to false to veto the switch.
    OnChanging(this, allow);
    return allow;
}

void TPageControl::Change() { OnChange(this); }

bool TPageControl::ChangePageByUser(TTabSheet* page) {
    // A user switch needs a different sheet of this control and the handler's consent. OnChange
    // fires after the new sheet is shown.
    if (!page || page == activePage_ || page->pageControl_ != this) return false;
    if (!CanChange()) return false;
    SetActivePage(page);
    Change();
    return true;
}

void TPageControl::SelectNextPage(bool goForward, bool checkTabVisible) {
    // When FindNextPage gives null or the current page, nothing happens.
    ChangePageByUser(FindNextPage(activePage_, goForward, checkTabVisible));
}

bool TPageControl::SelectTabByUser(int tabIndex) { return ChangePageByUser(PageForTab(tabIndex)); }

void TPageControl::SetImages(TImageList* images) {
    images_ = images;
    // FreeNotification lets Notification clear images_ when the list is removed.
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
    // Tab height defaults to the height of "0" plus 6. Tabs sit in one row from x=2, each its
    // caption width plus 12, unless TabWidth is set, or FixedWidthTabs makes every tab as wide as
    // the widest. For captions 30 and 50 wide, tab 1 starts at x=44, or at x=64 when fixed.
    const int height = tabHeight_ > 0 ? tabHeight_ : TextExtent("0").cy + 6;
    auto captionWidth = [this](int tab) { return TextExtent(PageForTab(tab)->Caption()).cx + 12; };
    int fixedWidth = tabWidth_;
    if (fixedWidth <= 0 && fixedWidthTabs_)
        for (int i = 0; i < TabCount(); ++i) fixedWidth = std::max(fixedWidth, captionWidth(i));
    int x = 2;
    for (int i = 0; i < TabCount(); ++i) {
        const int width = fixedWidth > 0 ? fixedWidth : captionWidth(i);
        if (i == tabIndex) return Bounds(x, 2, width, height);
        x += width;
    }
    // An index beyond the visible tabs gives an empty rect.
    return {};
}

void TPageControl::DrawTab(int tabIndex, const TRect& rect, bool active) {
    // Drawing a tab is left entirely to OnDrawTab.
    OnDrawTab(this, tabIndex, rect, active);
}

void TPageControl::DrawTabs() {
    // Each visible tab is drawn in its rect, flagged when it belongs to the active page.
    for (int i = 0; i < TabCount(); ++i) DrawTab(i, TabRect(i), PageForTab(i) == activePage_);
}

TCanvas* TPageControl::TabCanvas() {
    // Made 24-bit on first use, then resized to the control on every call and given its font.
    if (!tabSurface_) {
        tabSurface_ = new TBitmap;
        tabSurface_->SetPixelFormat(pf24bit);
    }
    tabSurface_->SetSize(Width(), Height());
    tabSurface_->Canvas()->Font()->Assign(Font());
    return tabSurface_->Canvas();
}

TBitmap& TPageControl::PaintTabs() {
    // The surface exists here because TabCanvas has just created or resized it.
    TabCanvas()->ClearTexts();
    DrawTabs();
    return *tabSurface_;
}

// ---------------------------------------------------------------- tool bar

KW_BEGIN_CLASS(TToolButton, TGraphicControl)
    b.Prop("Caption", TypeCaption(), &TToolButton::Text, &TToolButton::SetText);
    b.Prop("Style", &TToolButton::Style, &TToolButton::SetStyle);
    b.Prop("ImageIndex", &TToolButton::ImageIndex, &TToolButton::SetImageIndex);
    b.Prop("DropdownMenu", &TToolButton::DropdownMenu, &TToolButton::SetDropdownMenu);
    b.Prop("Down", &TToolButton::Down, &TToolButton::SetDown);
    b.Prop("Grouped", &TToolButton::Grouped, &TToolButton::SetGrouped);
    b.Prop("AllowAllUp", &TToolButton::AllowAllUp, &TToolButton::SetAllowAllUp);
    b.Prop("Wrap", &TToolButton::Wrap, &TToolButton::SetWrap);
    b.Creatable();
KW_END_CLASS(TToolButton)

TToolButton::TToolButton(TComponent* owner) : TGraphicControl(owner) { SetBounds(0, 0, 23, 22); }

// A button counts as on a tool bar only when its parent window is a TToolBar.
TToolBar* TToolButton::ToolBar() const { return dynamic_cast<TToolBar*>(Parent()); }

// The index is the button's place in Left order, the same order Buttons uses.
int TToolButton::Index() const {
    TToolBar* bar = ToolBar();
    if (!bar) return -1;
    for (int i = 0; i < bar->ButtonCount(); ++i)
        if (bar->Buttons(i) == this) return i;
    return -1;
}

void TToolButton::SetStyle(TToolButtonStyle s) {
    style_ = s;
    // Separators are sized differently from buttons, so a style change lays the bar out again.
    if (TToolBar* bar = ToolBar()) bar->ArrangeButtons();
}

void TToolButton::SetParent(TWinControl* parent) {
    TGraphicControl::SetParent(parent);
    if (TToolBar* bar = ToolBar()) bar->ArrangeButtons();
}

void TToolButton::SetDropdownMenu(TPopupMenu* m) {
    dropdownMenu_ = m;
    if (m) m->FreeNotification(this);
}

void TToolButton::Notification(TComponent* component, TOperation operation) {
    TGraphicControl::Notification(component, operation);
    if (operation == opRemove && component == dropdownMenu_) dropdownMenu_ = nullptr;
}

void TToolButton::SetDown(bool d) {
    if (d == down_) return;
    down_ = d;
    // Only grouped check buttons are exclusive, and the group is the unbroken run of them on each
    // side. With C1 C2 B C3, where B is plain, putting C2 down clears C1 but not C3.
    if (d && grouped_ && style_ == tbsCheck && ToolBar()) {
        // The grouped check buttons next to this one come up.
        TToolBar* bar = ToolBar();
        int index = Index();
        for (int step : {-1, 1})
            for (int i = index + step; i >= 0 && i < bar->ButtonCount(); i += step) {
                TToolButton* other = bar->Buttons(i);
                if (!other->grouped_ || other->style_ != tbsCheck) break;
                other->down_ = false;
            }
    }
    Invalidate();
}

void TToolButton::Click() {
    // Check buttons toggle when clicked; a grouped one that is down comes up only with AllowAllUp.
    if (style_ == tbsCheck) {
        if (!down_)
            SetDown(true);
        else if (!grouped_ || allowAllUp_)
            SetDown(false);
    }
    TGraphicControl::Click();
}

void TToolButton::ClickArrow() {
    if (!dropdownMenu_) return;
    // The menu drops from the button's bottom-left corner, in screen coordinates.
    TPoint p = ClientToScreen({0, Height()});
    dropdownMenu_->SetPopupComponent(this);
    dropdownMenu_->Popup(p.X, p.Y);
}

KW_BEGIN_CLASS(TToolBar, TWinControl)
    b.Prop("Flat", &TToolBar::Flat, &TToolBar::SetFlat);
    b.Prop("ButtonWidth", &TToolBar::ButtonWidth, &TToolBar::SetButtonWidth);
    b.Prop("ButtonHeight", &TToolBar::ButtonHeight, &TToolBar::SetButtonHeight);
    b.Prop("Images", &TToolBar::Images, &TToolBar::SetImages);
    b.Prop("ShowCaptions", &TToolBar::ShowCaptions, &TToolBar::SetShowCaptions);
    b.Prop("List", &TToolBar::List, &TToolBar::SetList);
    b.Prop("Wrapable", &TToolBar::Wrapable, &TToolBar::SetWrapable);
    b.Creatable();
KW_END_CLASS(TToolBar)

TToolBar::TToolBar(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 150, 29);
    SetAlign(alTop);
}

int TToolBar::ButtonCount() const {
    int n = 0;
    // Only tool-button children are counted; other controls on the bar are ignored.
    for (TControl* c : ControlList()) n += dynamic_cast<TToolButton*>(c) ? 1 : 0;
    return n;
}

TToolButton* TToolBar::Buttons(int index) const {
    std::vector<TToolButton*> buttons;
    for (TControl* c : ControlList())
        if (auto b = dynamic_cast<TToolButton*>(c)) buttons.push_back(b);
    // Buttons are re-sorted by Left on each call, so index order follows screen position.
    // stable_sort keeps child-list order for equal Left, and at() throws for an index out of
    // range.
    std::stable_sort(buttons.begin(), buttons.end(), [](TToolButton* a, TToolButton* b) { return a->Left() < b->Left(); });
    return buttons.at(index);
}

void TToolBar::ArrangeButtons() {
    // Skipped while loading or destroying; Loaded runs it once streaming ends.
    if (ComponentState() & (csLoading | csDestroying)) return;
    int n = ButtonCount();
    std::vector<TToolButton*> buttons;
    // The order is captured before any button moves, because SetBounds changes the Left values the
    // sort depends on.
    for (int i = 0; i < n; ++i) buttons.push_back(Buttons(i));
    int x = 0;
    for (TToolButton* b : buttons) {
        bool separator = b->Style() == tbsSeparator || b->Style() == tbsDivider;
        // Buttons take ButtonWidth. A separator keeps its own width unless that width is zero or
        // equals ButtonWidth, in which case it takes 8. With ButtonWidth 23, a 23-wide separator
        // becomes 8 and a 6-wide one stays 6.
        int width = separator ? (b->Width() > 0 && b->Width() != buttonWidth_ ? b->Width() : 8) : buttonWidth_;
        b->SetBounds(x, 0, width, buttonHeight_);
        x += width;
    }
}

void TToolBar::SetButtonWidth(int w) {
    buttonWidth_ = w;
    ArrangeButtons();
}

void TToolBar::SetButtonHeight(int h) {
    buttonHeight_ = h;
    ArrangeButtons();
}

void TToolBar::SetImages(TImageList* i) {
    images_ = i;
    if (i) i->FreeNotification(this);
}

void TToolBar::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    if (operation == opRemove && component == images_) images_ = nullptr;
}

void TToolBar::Loaded() {
    TWinControl::Loaded();
    ArrangeButtons();
}

// ---------------------------------------------------------------- status bar

KW_BEGIN_CLASS(TStatusPanel, TCollectionItem)
    b.Prop("Text", &TStatusPanel::Text, &TStatusPanel::SetText);
    b.Prop("Width", &TStatusPanel::Width, &TStatusPanel::SetWidth);
    b.Prop("Alignment", &TStatusPanel::Alignment, &TStatusPanel::SetAlignment);
    b.Prop("Style", &TStatusPanel::Style, &TStatusPanel::SetStyle);
    b.Prop("Bevel", &TStatusPanel::Bevel, &TStatusPanel::SetBevel);
KW_END_CLASS(TStatusPanel)

void TStatusPanel::Assign(const TPersistent* source) {
    auto p = dynamic_cast<const TStatusPanel*>(source);
    // Other sources are handed to the base class.
    if (!p) return TCollectionItem::Assign(source);
    text_ = p->text_;
    width_ = p->width_;
    alignment_ = p->alignment_;
    style_ = p->style_;
    bevel_ = p->bevel_;
    // Every field is copied before a single Changed call.
    Changed();
}

KW_BEGIN_CLASS(TStatusPanels, TCollection)
KW_END_CLASS(TStatusPanels)

TStatusPanels::TStatusPanels(TStatusBar* owner)
    : TCollection(owner, [](TCollection* c) { return new TStatusPanel(c); }) {}

KW_BEGIN_CLASS(TStatusBar, TWinControl)
    b.Object("Panels", &TStatusBar::Panels, &TStatusBar::SetPanels);
    b.Prop("SimplePanel", &TStatusBar::SimplePanel, &TStatusBar::SetSimplePanel);
    b.Prop("SimpleText", &TStatusBar::SimpleText, &TStatusBar::SetSimpleText);
    b.Prop("SizeGrip", &TStatusBar::SizeGrip, &TStatusBar::SetSizeGrip);
    b.Creatable();
KW_END_CLASS(TStatusBar)

TStatusBar::TStatusBar(TComponent* owner) : TWinControl(owner), panels_(new TStatusPanels(this)) {
    SetBounds(0, 0, 100, 19);
    SetAlign(alBottom);
    // Any panel update repaints the whole bar; the item argument is not used.
    panels_->OnUpdate = [this](TCollectionItem*) { Invalidate(); };
}

TStatusBar::~TStatusBar() {
    BeforeDestruction();
    // The panel collection created in the constructor is owned and deleted here.
    delete panels_;
}

// ---------------------------------------------------------------- animation

KW_BEGIN_CLASS(TAnimate, TWinControl)
    b.Prop("CommonAVI", &TAnimate::CommonAVI, &TAnimate::SetCommonAVI);
    b.Prop("FileName", &TAnimate::FileName, &TAnimate::SetFileName);
    b.Prop("Active", &TAnimate::Active, &TAnimate::SetActive);
    b.Prop("Center", &TAnimate::Center, &TAnimate::SetCenter);
    b.Prop("Transparent", &TAnimate::Transparent, &TAnimate::SetTransparent);
    b.Prop("Repetitions", &TAnimate::Repetitions, &TAnimate::SetRepetitions);
    b.Prop("StartFrame", &TAnimate::StartFrame, &TAnimate::SetStartFrame);
    b.Prop("StopFrame", &TAnimate::StopFrame, &TAnimate::SetStopFrame);
    b.Event("OnStart", "TNotifyEvent", &TAnimate::OnStart);
    b.Event("OnStop", "TNotifyEvent", &TAnimate::OnStop);
    b.Creatable();
KW_END_CLASS(TAnimate)

TAnimate::TAnimate(TComponent* owner) : TWinControl(owner) { SetBounds(0, 0, 100, 80); }

void TAnimate::SetActive(bool a) {
    // While loading, only the flag is stored, and Loaded starts playback afterwards.
    if (ComponentState() & csLoading) {
        active_ = a;
        return;
    }
    if (a == active_) return;
    // Turning it on plays again with the stored range and repetition count.
    if (a)
        Play(startFrame_, stopFrame_, repetitions_);
    else
        Stop();
}

// The arguments become the published StartFrame, StopFrame and Repetitions values. The method then
// reports a state change and raises OnStart; no frames are drawn here.
void TAnimate::Play(int fromFrame, int toFrame, int count) {
    startFrame_ = fromFrame;
    stopFrame_ = toFrame;
    repetitions_ = count;
    active_ = true;
    Changed(TControlChange::State);
    OnStart(this);
}

void TAnimate::Stop() {
    // Stopping an animation that is not active raises no OnStop.
    if (!active_) return;
    active_ = false;
    Changed(TControlChange::State);
    OnStop(this);
}

void TAnimate::Loaded() {
    TWinControl::Loaded();
    if (active_) {
        // Playback requested during streaming starts here, using the streamed frames and count.
        active_ = false;
        Play(startFrame_, stopFrame_, repetitions_);
    }
}

}  // namespace kw
