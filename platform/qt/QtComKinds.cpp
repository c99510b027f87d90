// Page controls, list views, tree views, tool bars, status bars and the
// animation as native widgets. Clicks on tabs, items and nodes reach the
// model's own user paths (SelectTabByUser, ClickItem, SetSelected) before
// the press itself, as the platform's common controls act on the press.
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>
#include <iostream>
#include <qdrawutil.h>

#include "platform/ui/ComCtrls.h"
#include "platform/qt/QtBackend.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtKinds.h"
#include "platform/qt/QtMenus.h"
#include "platform/qt/QtText.h"

namespace kw {

namespace {
// Stores in the mirror's ShownItems the strings a widget was last built from, and reports whether
// now differs from them. Callers rebuild native content only when it returns true, so an unchanged
// model costs one vector comparison.
bool Moved(TMirror& m, std::vector<std::string> now) {
    if (m.ShownItems == now) return false;
    m.ShownItems = std::move(now);
    return true;
}

// ---------------------------------------------------------------- page control

// Tabs as wide as the page control lays them out, or as the style needs
// to show the whole caption. An owner-drawn page control's tabs are exactly
// its tab rectangles and show what its tab drawing painted on its tab canvas.
class TQtTabBar : public QTabBar {
public:
    explicit TQtTabBar(QWidget* parent) : QTabBar(parent) {
        setDrawBase(false);
        setExpanding(false);
    }

protected:
    // The model is found through the mirror of the parent widget, the page control this bar sits
    // in; it is null when no mirror is attached.
    TPageControl* Model() const {
        TMirror* m = MirrorAt(parentWidget());
        return m ? static_cast<TPageControl*>(m->Control) : nullptr;
    }
    QSize tabSizeHint(int index) const override {
        const TPageControl* pc = Model();
        if (!pc) return QTabBar::tabSizeHint(index);
        const TRect r = pc->TabRect(index);
        // Owner-drawn tabs take exactly the model's size so the painted canvas lines up with them.
        // Plain tabs grow to the larger of the model's and the style's size in each direction.
        if (pc->OwnerDraw()) return {r.Width(), r.Height()};
        const QSize native = QTabBar::tabSizeHint(index);
        return {std::max(r.Width(), native.width()), std::max(r.Height(), native.height())};
    }
    void paintEvent(QPaintEvent* event) override {
        TPageControl* pc = Model();
        if (!pc || !pc->OwnerDraw() || !count()) {
            QTabBar::paintEvent(event);
            return;
        }
        QPainter painter(this);
        QRegion tabs;
        // Painting is clipped to the union of the tab rectangles, so canvas content outside every
        // tab stays hidden.
        for (int i = 0; i < count(); ++i) tabs += tabRect(i);
        painter.setClipRegion(tabs);
        const TRect first = pc->TabRect(0);
        // Shifts the painter so the model's first tab rectangle falls on the native first tab; a
        // model tab at (2,2) over a native tab at (0,0) translates by (-2,-2).
        painter.translate(tabRect(0).topLeft() - QPoint(first.Left, first.Top));
        // A failure in the model's tab drawing is logged and swallowed so it does not escape the
        // paint event.
        try {
            PaintCanvas(painter, *pc->PaintTabs().Canvas());
        } catch (const std::exception& e) {
            std::cerr << "Painting the tabs of " << pc->Name() << " failed: " << e.what() << '\n';
        }
    }
};

class TQtPageControl : public QWidget {
public:
    explicit TQtPageControl(QWidget* parent) : QWidget(parent), tabs(new TQtTabBar(this)) {}
    TQtTabBar* tabs;
    // Zero when there are no tabs, so the frame and the pages then start at the top.
    int TabsHeight() const { return tabs->count() ? tabs->sizeHint().height() : 0; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QStyleOptionTabWidgetFrame frame;
        frame.initFrom(this);
        // The frame starts one pixel above the bottom of the tab bar so that it meets the tabs.
        frame.rect = rect().adjusted(0, TabsHeight() - 1, 0, 0);
        style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
    }
};

class TPageControlKind : public TWidgetKind {
public:
    QWidget* Create(TMirror& m, QWidget* parent) const override { return new TQtPageControl(parent); }
    void SyncState(TMirror& m) const override {
        auto* w = static_cast<TQtPageControl*>(m.Widget.data());
        const auto& pc = static_cast<const TPageControl&>(*m.Control);
        // The tabs are laid out anew when a caption or a tab's size in the
        // model changes (a fixed tab width follows every caption).
        std::vector<std::string> captions, shown;
        for (int i = 0; i < pc.TabCount(); ++i) {
            const TRect r = pc.TabRect(i);
            captions.push_back(pc.PageForTab(i)->Caption());
            // Each entry joins caption and tab size, e.g. "Files\n60x20", so a change in either
            // one makes Moved report a difference.
            shown.push_back(captions.back() + '\n' + std::to_string(r.Width()) + 'x' + std::to_string(r.Height()));
        }
        if (Moved(m, shown)) {
            TSyncGuard guard(m);
            while (w->tabs->count()) w->tabs->removeTab(0);
            for (const std::string& c : captions) w->tabs->addTab(FontText(c, *pc.Font()));
        }
        // Runs after any rebuild, because removing and re-adding tabs can change the bar's current
        // index.
        if (w->tabs->currentIndex() != pc.TabIndex()) w->tabs->setCurrentIndex(pc.TabIndex());
        const QRect bar(0, 0, w->width(), w->TabsHeight());
        if (w->tabs->geometry() != bar) w->tabs->setGeometry(bar);
        // Raised on every sync so the bar stays in front of the page control's other children.
        w->tabs->raise();
        // Each page that already has a native widget is placed by ChildGeometry; pages without one
        // are skipped.
        for (int i = 0; i < pc.PageCount(); ++i)
            if (QWidget* page = QtBackend()->WidgetOf(*pc.Pages(i))) {
                const TTabSheet& sheet = *pc.Pages(i);
                const QRect r =
                    ChildGeometry(m, sheet, QRect(sheet.Left(), sheet.Top(), sheet.Width(), sheet.Height()));
                if (page->geometry() != r) page->setGeometry(r);
            }
    }
    // Pages lie below the tabs, inside the frame.
    QRect ChildGeometry(const TMirror& m, const TControl& child, const QRect& bounds) const override {
        // Children other than tab sheets keep the bounds they were given.
        if (!dynamic_cast<const TTabSheet*>(&child)) return bounds;
        const int top = static_cast<const TQtPageControl*>(m.Widget.data())->TabsHeight();
        // Pages are inset 2 pixels inside the frame below the tabs: a 200x150 control with
        // 24-pixel tabs gives QRect(2, 26, 196, 122), and sizes never go below zero.
        return QRect(2, top + 2, std::max(m.Control->Width() - 4, 0), std::max(m.Control->Height() - top - 4, 0));
    }
    void BeforePress(TMirror& m, QPoint pos) const override {
        auto* w = static_cast<TQtPageControl*>(m.Widget.data());
        // The press position is in page-control coordinates and is mapped into the tab bar before
        // the hit test. A press off the tabs gives -1 and selects nothing.
        const int tab = w->tabs->tabAt(w->tabs->mapFrom(w, pos));
        if (tab >= 0) static_cast<TPageControl*>(m.Control)->SelectTabByUser(tab);
    }
};

// ---------------------------------------------------------------- list view

class TQtListView : public QWidget {
public:
    explicit TQtListView(QWidget* parent)
        : QWidget(parent), icons(new QListWidget(this)), report(new QTreeWidget(this)) {
        report->setRootIsDecorated(false);
        report->setUniformRowHeights(true);
        icons->setMovement(QListView::Static);
        icons->setResizeMode(QListView::Adjust);
        // Header clicks reach the model only while its ColumnClick is set, and they run through
        // UserInput like other user actions.
        connect(report->header(), &QHeaderView::sectionClicked, this, [this](int column) {
            TMirror* m = MirrorAt(this);
            if (!m) return;
            auto* view = static_cast<TListView*>(m->Control);
            if (view->ColumnClick()) QtBackend()->UserInput([view, column] { view->ClickColumn(column); });
        });
    }
    // Both views always exist; whichever one the style made visible answers hit tests and hosts
    // the editor.
    QAbstractItemView* Shown() const { return report->isVisible() ? static_cast<QAbstractItemView*>(report) : icons; }
    // Both views cover the whole widget, and only one of them is visible at a time.
    void resizeEvent(QResizeEvent*) override {
        icons->setGeometry(rect());
        report->setGeometry(rect());
    }
    QListWidget* icons;
    QTreeWidget* report;
    // Guarded pointer that becomes null once the editor is deleted, which lets SyncEditor open a
    // new one later.
    QPointer<QLineEdit> editor;
};

// The in-place editor of a caption: Enter accepts, Esc cancels, leaving it
// accepts, each through the model's EndEdit.
class TCaptionEditor : public QLineEdit {
public:
    TCaptionEditor(QWidget* parent, TListView* view) : QLineEdit(parent), view_(view) {}

protected:
    // Return and Enter accept, Escape cancels, and every other key edits normally.
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return End(true);
        if (e->key() == Qt::Key_Escape) return End(false);
        QLineEdit::keyPressEvent(e);
    }
    void focusOutEvent(QFocusEvent* e) override {
        QLineEdit::focusOutEvent(e);
        End(true);
    }

private:
    // Ends only once: when the editor is removed after Enter it loses focus again, and the flag
    // stops that from ending the edit twice. The text is converted with the view's font and
    // applied through UserInput only if the view is still editing at that point.
    void End(bool accept) {
        if (ended_) return;
        ended_ = true;
        TListView* view = view_;
        const std::string text = FontBytes(this->text(), *view->Font());
        QtBackend()->UserInput([view, text, accept] {
            if (view->IsEditing()) view->EndEdit(text, accept);
        });
    }
    TListView* view_;
    bool ended_ = false;
};

class TListViewKind : public TWidgetKind {
public:
    QWidget* Create(TMirror& m, QWidget* parent) const override { return new TQtListView(parent); }
    void SyncState(TMirror& m) const override {
        auto* w = static_cast<TQtListView*>(m.Widget.data());
        auto& view = static_cast<TListView&>(*m.Control);
        const TViewStyle style = view.ViewStyle();
        w->report->setVisible(style == vsReport);
        w->icons->setVisible(style != vsReport);
        // Icon style uses the large images and every other style the small ones.
        TImageList* images = style == vsIcon ? view.LargeImages() : view.SmallImages();
        // The style and the image list's address open the key, so switching either one rebuilds
        // the views even when no item changed.
        std::vector<std::string> shown{std::to_string(style), std::to_string(reinterpret_cast<uintptr_t>(images))};
        for (int i = 0; i < view.Columns()->Count(); ++i) {
            const TListColumn* c = view.Columns()->Items(i);
            // Fields are joined with \x01, so a column Name that is 120 wide gives "Name\x01120".
            shown.push_back(c->Caption() + '\x01' + std::to_string(c->Width()));
        }
        for (int i = 0; i < view.Items()->Count(); ++i) {
            const TListItem* item = view.Items()->Item(i);
            std::string line = item->Caption() + '\x01' + std::to_string(item->ImageIndex());
            for (const std::string& sub : item->SubItems()->ToVector()) line += '\x01' + sub;
            shown.push_back(std::move(line));
        }
        if (Moved(m, shown)) Rebuild(*w, view, images);
        // Selection is synced item by item on every pass, rebuilt or not, in both views, and is
        // only touched where it differs.
        for (int i = 0; i < view.Items()->Count(); ++i) {
            const bool selected = view.Items()->Item(i)->Selected();
            if (QTreeWidgetItem* row = w->report->topLevelItem(i); row && row->isSelected() != selected)
                row->setSelected(selected);
            if (QListWidgetItem* cell = w->icons->item(i); cell && cell->isSelected() != selected)
                cell->setSelected(selected);
        }
        const auto mode =
            view.MultiSelect() ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection;
        w->report->setSelectionMode(mode);
        w->icons->setSelectionMode(mode);
        w->report->setHeaderHidden(!view.ShowColumnHeaders());
        SyncEditor(*w, view);
    }
    void SyncColors(TMirror& m) const override {
        TWidgetKind::SyncColors(m);
        // The Base role colours the item area of both views from the control's Color.
        QPalette palette = m.Widget->palette();
        palette.setColor(QPalette::Base, QtColor(m.Control->Color()));
        m.Widget->setPalette(palette);
    }
    // The item under the mouse is clicked before the press.
    void BeforePress(TMirror& m, QPoint pos) const override {
        auto* w = static_cast<TQtListView*>(m.Widget.data());
        QAbstractItemView* shown = w->Shown();
        // The row is looked up in the visible view after mapping into its viewport. A press on
        // empty space gives -1 and no click.
        const int row = shown->indexAt(shown->viewport()->mapFrom(w, pos)).row();
        if (row >= 0) static_cast<TListView*>(m.Control)->ClickItem(row, KeyboardShiftState());
    }
    // The column headers and the caption editor work by themselves.
    bool RoutesInputOf(const TMirror& m, const QWidget* part) const override {
        // Walks up from the part to the list view. Anything inside a header or the caption editor
        // takes its input from Qt directly instead of being routed to the model.
        for (const QWidget* p = part; p && p != m.Widget; p = p->parentWidget())
            if (qobject_cast<const QHeaderView*>(p) || qobject_cast<const QLineEdit*>(p)) return false;
        return TWidgetKind::RoutesInputOf(m, part);
    }

private:
    static void Rebuild(TQtListView& w, const TListView& view, const TImageList* images) {
        const TFont& font = *view.Font();
        w.report->clear();
        w.icons->clear();
        QStringList headers;
        for (int i = 0; i < view.Columns()->Count(); ++i)
            headers << FontText(view.Columns()->Items(i)->Caption(), font);
        // At least one column is kept so the report view can still show items when the model has
        // no columns.
        w.report->setColumnCount(std::max<int>(headers.size(), 1));
        w.report->setHeaderLabels(headers);
        for (int i = 0; i < view.Columns()->Count(); ++i)
            w.report->setColumnWidth(i, view.Columns()->Items(i)->Width());
        const TViewStyle style = view.ViewStyle();
        w.icons->setViewMode(style == vsIcon ? QListView::IconMode : QListView::ListMode);
        // Small icons flow left to right, list style top to bottom, and icon style left to right.
        w.icons->setFlow(style == vsSmallIcon ? QListView::LeftToRight
                         : style == vsList    ? QListView::TopToBottom
                                              : QListView::LeftToRight);
        w.icons->setWrapping(style != vsReport);
        if (images) {
            const QSize size(images->Width(), images->Height());
            w.icons->setIconSize(size);
            w.report->setIconSize(size);
        }
        for (int i = 0; i < view.Items()->Count(); ++i) {
            const TListItem* item = view.Items()->Item(i);
            const QIcon icon = ImageListIcon(images, item->ImageIndex());
            auto* cell = new QListWidgetItem(icon, FontText(item->Caption(), font), w.icons);
            if (style == vsIcon) cell->setTextAlignment(Qt::AlignHCenter);
            QStringList texts{FontText(item->Caption(), font)};
            for (const std::string& sub : item->SubItems()->ToVector()) texts << FontText(sub, font);
            auto* row = new QTreeWidgetItem(w.report, texts);
            // The report view always takes its icons from the small images, whichever list the
            // icon view uses.
            row->setIcon(0, ImageListIcon(view.SmallImages(), item->ImageIndex()));
        }
    }
    static void SyncEditor(TQtListView& w, TListView& view) {
        TListItem* item = view.EditingItem();
        // With no item being edited, any open editor is scheduled for deletion, and the QPointer
        // clears itself once it is gone.
        if (!item) {
            if (w.editor) w.editor->deleteLater();
            return;
        }
        // An editor that is already open is left alone, so repeated syncs don't replace it while
        // the user types.
        if (w.editor) return;
        QAbstractItemView* shown = w.Shown();
        QRect r = shown->visualRect(shown->model()->index(item->Index(), 0));
        // The item's rectangle is in viewport coordinates and is moved into the list view's own,
        // where the editor is placed 40 pixels wider to leave room for typing.
        r.moveTopLeft(shown->viewport()->mapTo(&w, r.topLeft()));
        auto* editor = new TCaptionEditor(&w, &view);
        editor->setText(FontText(item->Caption(), *view.Font()));
        editor->setGeometry(r.adjusted(0, 0, 40, 0));
        editor->selectAll();
        editor->show();
        editor->setFocus();
        w.editor = editor;
    }
};

// ---------------------------------------------------------------- tree view

class TTreeViewKind : public TWidgetKind {
public:
    QWidget* Create(TMirror& m, QWidget* parent) const override {
        auto* tree = new QTreeWidget(parent);
        tree->setHeaderHidden(true);
        return tree;
    }
    void SyncState(TMirror& m) const override {
        auto* tree = static_cast<QTreeWidget*>(m.Widget.data());
        const auto& view = static_cast<const TTreeView&>(*m.Control);
        std::vector<std::string> shown;
        for (int i = 0; i < view.Items()->Count(); ++i) {
            const TTreeNode* node = view.Items()->Item(i);
            // Each node is keyed by level, text and expanded state, so folding a node in the model
            // also rebuilds the native tree.
            shown.push_back(std::to_string(node->Level()) + '\x01' + node->Text() + '\x01' +
                            std::to_string(node->Expanded()));
        }
        if (Moved(m, shown)) {
            tree->clear();
            std::vector<QTreeWidgetItem*> levels;
            for (int i = 0; i < view.Items()->Count(); ++i) {
                const TTreeNode* node = view.Items()->Item(i);
                const size_t level = static_cast<size_t>(node->Level());
                // levels holds the last item made at each depth, and cutting it to the node's
                // level leaves the parent at the back. A level-2 node after [a, b, c] cuts it to
                // [a, b], so b becomes the parent. This needs nodes in depth-first order, each at
                // most one level deeper than the node before.
                levels.resize(level);
                auto* row = level == 0 ? new QTreeWidgetItem(tree) : new QTreeWidgetItem(levels.back());
                row->setText(0, FontText(node->Text(), *view.Font()));
                row->setIcon(0, ImageListIcon(view.Images(), node->ImageIndex()));
                row->setExpanded(node->Expanded());
                levels.push_back(row);
            }
        }
        tree->setRootIsDecorated(view.ShowRoot());
        // Selection is matched by position: the iterator visits items in the order they were built
        // from Items(), so the i-th item stands for absolute index i, and -1 clears every
        // selection.
        const int selected = view.Selected() ? view.Selected()->AbsoluteIndex() : -1;
        QTreeWidgetItemIterator it(tree);
        for (int i = 0; *it; ++it, ++i)
            if ((*it)->isSelected() != (i == selected)) (*it)->setSelected(i == selected);
    }
    void BeforePress(TMirror& m, QPoint pos) const override {
        auto* tree = static_cast<QTreeWidget*>(m.Widget.data());
        QTreeWidgetItem* hit = tree->itemAt(tree->viewport()->mapFrom(tree, pos));
        if (!hit) return;
        int index = 0;
        // The hit item's position in the same pre-order walk is taken as the model's item index.
        for (QTreeWidgetItemIterator it(tree); *it && *it != hit; ++it) ++index;
        auto& view = static_cast<TTreeView&>(*m.Control);
        if (index < view.Items()->Count()) view.SetSelected(view.Items()->Item(index));
    }
};

// ---------------------------------------------------------------- tool bar

class TToolBarKind : public TWidgetKind {
public:
    QWidget* Create(TMirror& m, QWidget* parent) const override {
        auto* bar = new QWidget(parent);
        bar->setAutoFillBackground(true);
        return bar;
    }
};

// A tool button with its tool bar's image; a drop-down button opens its
// menu from the arrow (the model's ClickArrow raises OnPopup first).
class TToolButtonKind : public TWidgetKind {
public:
    QWidget* Create(TMirror& m, QWidget* parent) const override {
        auto* button = new QToolButton(parent);
        auto* menu = new QMenu(button);
        menu->setObjectName("dropdown");
        // The items are built anew each time the menu opens; each action
        // runs its item once (the menu's own triggered signal comes twice for
        // actions of a menu built inside it).
        auto built = std::make_shared<QPointer<QMenu>>();
        // built holds the menu made on the previous opening and is shared by every run of this
        // handler. The items are rebuilt whenever the menu is about to show.
        QObject::connect(menu, &QMenu::aboutToShow, button, [button, menu, built] {
            menu->clear();
            // Deleting the previous menu also drops the triggered connections that used it as
            // their context.
            delete built->data();
            TMirror* mirror = MirrorAt(button);
            if (!mirror) return;
            auto* tool = static_cast<TToolButton*>(mirror->Control);
            // DropdownMenu is read only after ClickArrow has run, so whatever the model does in
            // that call shows in this opening.
            QtBackend()->MenuShownByWidget(true);
            QtBackend()->UserInput([tool] { tool->ClickArrow(); });
            QtBackend()->MenuShownByWidget(false);
            if (!tool->DropdownMenu()) return;
            std::unordered_map<const QAction*, TMenuItem*> chosen;
            *built = BuildMenu(*tool->DropdownMenu()->Items(), menu, chosen);
            for (QAction* a : (*built)->actions()) menu->addAction(a);
            // One connection per chosen item carries its click. The built menu is the context, so
            // the connections vanish with the next rebuild.
            for (const auto& [action, item] : chosen)
                QObject::connect(action, &QAction::triggered, *built,
                                 [item] { QtBackend()->UserInput([item] { item->Click(); }); });
        });
        return button;
    }
    void SyncText(TMirror& m) const override {
        if (m.ShownText == m.Control->Text()) return;
        m.ShownText = m.Control->Text();
        static_cast<QToolButton*>(m.Widget.data())->setText(FontText(*m.ShownText, *m.Control->Font()));
    }
    void SyncState(TMirror& m) const override {
        auto* button = static_cast<QToolButton*>(m.Widget.data());
        const auto& tool = static_cast<const TToolButton&>(*m.Control);
        const TToolBar* bar = tool.ToolBar();
        const bool separator = tool.Style() == tbsSeparator || tool.Style() == tbsDivider;
        // Buttons outside a bar, buttons on flat bars and separators draw without a raised frame.
        button->setAutoRaise(!bar || bar->Flat() || separator);
        button->setEnabled(tool.Enabled() && !separator);
        QMenu* menu = tool.Style() == tbsDropDown ? button->findChild<QMenu*>("dropdown") : nullptr;
        // The drop-down menu is the child made in Create, found by its object name. Other styles
        // get no menu.
        if (button->menu() != menu) {
            button->setMenu(menu);
            button->setPopupMode(QToolButton::MenuButtonPopup);
        }
        const QIcon icon = separator ? QIcon() : ImageListIcon(bar ? bar->Images() : nullptr, tool.ImageIndex());
        // Keyed by the image list's address, the image index and the separator flag; the icon is
        // replaced only when one of these changes.
        const std::vector<std::string> shown{std::to_string(reinterpret_cast<uintptr_t>(bar ? bar->Images() : nullptr)),
                                             std::to_string(tool.ImageIndex()), std::to_string(separator)};
        if (Moved(m, shown)) button->setIcon(icon);
        if (bar && bar->Images()) button->setIconSize(QSize(bar->Images()->Width(), bar->Images()->Height()));
        button->setToolButtonStyle(bar && bar->ShowCaptions() ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
        button->setCheckable(tool.Style() == tbsCheck);
        if (button->isChecked() != tool.Down()) button->setChecked(tool.Down());
    }
    void ShowPressed(TMirror& m, bool down) const override {
        static_cast<QToolButton*>(m.Widget.data())->setDown(down);
    }
    // The arrow of a drop-down button opens the menu by itself.
    bool RoutesMouseAt(const TMirror& m, QPoint pos) const override {
        const auto& tool = static_cast<const TToolButton&>(*m.Control);
        // Presses within 13 pixels of a drop-down button's right edge stay with Qt, so its arrow
        // opens the menu.
        return tool.Style() != tbsDropDown || pos.x() < m.Widget->width() - 13;
    }
};

// ---------------------------------------------------------------- status bar

class TQtStatusBar : public QWidget {
public:
    explicit TQtStatusBar(QWidget* parent) : QWidget(parent) { setAutoFillBackground(true); }

protected:
    void paintEvent(QPaintEvent*) override {
        TMirror* m = MirrorAt(this);
        if (!m) return;
        const auto& bar = static_cast<const TStatusBar&>(*m->Control);
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        auto cell = [&](const QRect& r, const std::string& text, TAlignment alignment) {
            qDrawShadePanel(&painter, r, palette(), true, 1);
            const Qt::Alignment align = alignment == taCenter         ? Qt::AlignHCenter
                                        : alignment == taRightJustify ? Qt::AlignRight
                                                                      : Qt::AlignLeft;
            painter.drawText(r.adjusted(3, 0, -3, 0), align | Qt::AlignVCenter, FontText(text, *bar.Font()));
        };
        // In simple mode a single left-aligned cell with the simple text fills the bar.
        if (bar.SimplePanel()) return cell(rect().adjusted(0, 2, 0, 0), bar.SimpleText(), taLeftJustify);
        int x = 0;
        for (int i = 0; i < bar.Panels()->Count(); ++i) {
            const TStatusPanel* p = bar.Panels()->Items(i);
            const bool last = i == bar.Panels()->Count() - 1;
            // The last panel takes the remaining width: a 300-pixel bar whose earlier panels are
            // 100 and 80 wide gives it 120. Each cell is drawn 2 pixels narrower than its slot and
            // starts 2 pixels down.
            const int w = last ? width() - x : p->Width();
            cell(QRect(x, 2, w - 2, height() - 2), p->Text(), p->Alignment());
            x += w;
        }
    }
};

class TStatusBarKind : public TWidgetKind {
public:
    QWidget* Create(TMirror& m, QWidget* parent) const override { return new TQtStatusBar(parent); }
    void SyncState(TMirror& m) const override {
        const auto& bar = static_cast<const TStatusBar&>(*m.Control);
        // Only texts enter the key, so a change of panel text or simple text is what repaints the
        // bar here.
        std::vector<std::string> shown{bar.SimplePanel() ? bar.SimpleText() : std::string()};
        for (int i = 0; i < bar.Panels()->Count(); ++i) shown.push_back(bar.Panels()->Items(i)->Text());
        if (Moved(m, shown)) m.Widget->update();
    }
};

// ---------------------------------------------------------------- animation

// The find-file animation as a busy bar while it plays.
class TAnimateKind : public TWidgetKind {
public:
    QWidget* Create(TMirror& m, QWidget* parent) const override {
        auto* bar = new QProgressBar(parent);
        bar->setTextVisible(false);
        return bar;
    }
    void SyncState(TMirror& m) const override {
        auto* bar = static_cast<QProgressBar*>(m.Widget.data());
        const bool active = static_cast<const TAnimate&>(*m.Control).Active();
        // A range of 0 to 0 makes Qt show a busy indicator; 0 to 1 leaves a still bar.
        bar->setRange(0, active ? 0 : 1);
    }
};
}  // namespace

// The kinds are function-level statics, so the registered pointers stay valid for the rest of the
// program. Each kind is registered under the name of the model class it mirrors.
void RegisterComKinds() {
    static const TPageControlKind pages;
    static const TListViewKind listView;
    static const TTreeViewKind treeView;
    static const TToolBarKind toolBar;
    static const TToolButtonKind toolButton;
    static const TStatusBarKind statusBar;
    static const TAnimateKind animate;
    RegisterWidgetKind("TPageControl", &pages);
    RegisterWidgetKind("TListView", &listView);
    RegisterWidgetKind("TTreeView", &treeView);
    RegisterWidgetKind("TToolBar", &toolBar);
    RegisterWidgetKind("TToolButton", &toolButton);
    RegisterWidgetKind("TStatusBar", &statusBar);
    RegisterWidgetKind("TAnimate", &animate);
}

}  // namespace kw
