/*
 * Builds Qt menus from the class library's menu items and shows its pop-up menus. AddItems walks
 * the visible items recursively, and chosen records which action stands for which item.
 * ContextMenu lets the model's Popup run first and shows the menu itself only when Popup never
 * reached ShowPopupMenu. ShowPopupMenu runs the menu modally, deletes it, and only then clicks the
 * chosen item as user input.
 */
#include "platform/qt/QtMenus.h"

#include <QActionGroup>
#include <map>

#include "platform/qt/QtBackend.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtText.h"

namespace kw {

QString MenuItemCaption(const TMenuItem& item) { return DecodeText(item.Caption(), MenuTextCodePage()); }

namespace {
void AddItems(QMenu& menu, const TMenuItem& parent, std::unordered_map<const QAction*, TMenuItem*>& chosen) {
    // Radio groups are keyed by GroupIndex per menu level, so equal indexes in different sub-menus
    // stay separate groups; each group is owned by the menu.
    std::map<int, QActionGroup*> radioGroups;
    const TMenu* owner = parent.Menu();
    for (int i = 0; i < parent.Count(); ++i) {
        TMenuItem* item = parent.Items(i);
        if (!item->Visible()) continue;
        if (item->Caption() == "-") {
            menu.addSeparator();
            continue;
        }
        const QString caption = MenuItemCaption(*item);
        if (item->Count() > 0) {
            QMenu* sub = menu.addMenu(caption);
            sub->setEnabled(item->Enabled());
            AddItems(*sub, *item, chosen);
            continue;
        }
        QAction* action = menu.addAction(ImageListIcon(owner ? owner->Images() : nullptr, item->ImageIndex()), caption);
        action->setEnabled(item->Enabled());
        action->setToolTip(DecodeText(item->Hint(), HintTextCodePage()));
        // A plain unchecked item gets no check mark, while radio and auto-check items are
        // checkable even when unchecked.
        if (item->Checked() || item->RadioItem() || item->AutoCheck()) {
            action->setCheckable(true);
            action->setChecked(item->Checked());
        }
        if (item->RadioItem()) {
            QActionGroup*& group = radioGroups[item->GroupIndex()];
            if (!group) group = new QActionGroup(&menu);
            group->addAction(action);
        }
        if (item->Default()) {
            QFont bold = action->font();
            bold.setBold(true);
            action->setFont(bold);
        }
        chosen[action] = item;
    }
}
}  // namespace

QMenu* BuildMenu(const TMenuItem& root, QWidget* parent, std::unordered_map<const QAction*, TMenuItem*>& chosen) {
    auto* menu = new QMenu(parent);
    AddItems(*menu, root, chosen);
    return menu;
}

void TQtBackend::ShowPopupMenu(TPopupMenu& menu, TPoint at) {
    // Set before the early return, so ContextMenu sees that Popup got here even when this call
    // shows nothing.
    popupShown_ = true;
    if (menuShownByWidget_) return;
    std::unordered_map<const QAction*, TMenuItem*> chosen;
    TComponent* component = menu.PopupComponent();
    auto* control = dynamic_cast<TControl*>(component);
    QMenu* shown = BuildMenu(*menu.Items(), control ? WidgetOf(*control) : nullptr, chosen);
    QAction* action = shown->exec(QPoint(at.X, at.Y));
    // Actions of sub-menus are not in chosen and yield no item.
    TMenuItem* item = action && chosen.count(action) ? chosen[action] : nullptr;
    delete shown;
    if (item) UserInput([item] { item->Click(); });
}

void TQtBackend::ContextMenu(TPopupMenu& menu, TControl& control, QPoint global) {
    // Cleared so that a call of ShowPopupMenu from within Popup can be told apart afterwards.
    popupShown_ = false;
    UserInput([&] {
        menu.SetPopupComponent(&control);
        menu.Popup(global.x(), global.y());
    });
    // A class library whose Popup does not show the menu leaves it to us.
    if (!popupShown_) ShowPopupMenu(menu, TPoint{global.x(), global.y()});
}

}  // namespace kw
