/*
 * Reads back the texts a component's native widget actually displays. Menu items take their
 * caption from their menu. For a control, the backend supplies its widget, and the widget's Qt
 * class decides which property holds the text. Tab sheets are read from their page control's tab
 * bar instead. A non-empty tool tip becomes the hint.
 */
#include "platform/qt/QtShownText.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>

#include "platform/ui/ComCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/qt/QtBackend.h"
#include "platform/qt/QtMenus.h"

namespace kw {

namespace {
std::optional<std::string> Utf8(const QString& text) { return text.toStdString(); }

std::optional<std::string> TabText(const TTabSheet& sheet) {
    const TPageControl* pages = sheet.PageControl();
    QWidget* widget = pages ? QtBackend()->WidgetOf(*pages) : nullptr;
    auto* bar = widget ? widget->findChild<QTabBar*>() : nullptr;
    // Gives none when the sheet has no page control, the page control has no tab bar, or the
    // sheet's tab index falls outside the bar's tabs.
    if (!bar || sheet.TabIndex() < 0 || sheet.TabIndex() >= bar->count()) return std::nullopt;
    return Utf8(bar->tabText(sheet.TabIndex()));
}

std::optional<std::string> WidgetText(const TControl& control, QWidget& w) {
    // A sheet's own widget holds no caption, so it is handled before the generic cases and read
    // from the tab bar.
    if (auto sheet = dynamic_cast<const TTabSheet*>(&control)) return TabText(*sheet);
    if (w.isWindow()) return Utf8(w.windowTitle());
    if (auto* label = qobject_cast<QLabel*>(&w)) return Utf8(label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(&w)) return Utf8(button->text());
    if (auto* edit = qobject_cast<QLineEdit*>(&w)) return Utf8(edit->text());
    if (auto* combo = qobject_cast<QComboBox*>(&w)) return Utf8(combo->currentText());
    if (auto* box = qobject_cast<QGroupBox*>(&w)) return Utf8(box->title());
    if (auto* memo = qobject_cast<QPlainTextEdit*>(&w)) return Utf8(memo->toPlainText());
    return std::nullopt;
}
}  // namespace

TShownTexts ShownTexts(const TComponent& component) {
    TShownTexts shown;
    if (auto item = dynamic_cast<const TMenuItem*>(&component)) {
        shown.Text = Utf8(MenuItemCaption(*item));
        return shown;
    }
    auto control = dynamic_cast<const TControl*>(&component);
    // Neither field is set for a component that is neither a menu item nor a control, for a
    // control without a widget, or when there is no backend.
    QWidget* widget = control && QtBackend() ? QtBackend()->WidgetOf(*control) : nullptr;
    if (!widget) return shown;
    shown.Text = WidgetText(*control, *widget);
    if (!widget->toolTip().isEmpty()) shown.Hint = Utf8(widget->toolTip());
    return shown;
}

}  // namespace kw
