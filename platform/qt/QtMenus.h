// Menus of the class library as Qt menus.
#pragma once

#include <QMenu>
#include <unordered_map>

#include "platform/ui/Menus.h"

namespace kw {

// The visible items under Root as a menu: captions read with the screen's menu font,
// "-" as a separator, check and radio marks, images of the menu's image
// list, sub-menus. Chosen tells which item an action stands for.
// The caption of an item as its menu shows it.
QString MenuItemCaption(const TMenuItem& item);

QMenu* BuildMenu(const TMenuItem& root, QWidget* parent, std::unordered_map<const QAction*, TMenuItem*>& chosen);

}  // namespace kw
