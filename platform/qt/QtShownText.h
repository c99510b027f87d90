// What the desktop's widgets hold of a component's texts, read back from
// the widgets themselves (not from the model), for dumps and tests that
// check what a person reads on the screen.
#pragma once

#include <optional>
#include <string>

#include "platform/classes/Classes.h"

namespace kw {

struct TShownTexts {
    std::optional<std::string> Text;  // UTF-8; none where the widget shows no text of its own
    std::optional<std::string> Hint;  // the tool tip, UTF-8; none when it has none
};

// A control's widget text (label, button, edit, group box title, window
// title, the tab of a page), and a menu item's caption as its menu shows it.
TShownTexts ShownTexts(const TComponent& component);

}  // namespace kw
