// Hints: the parts of a control's hint "short|long".
#pragma once

#include <string>

namespace kw {

// The text before the bar, and the text after it (the whole hint when it has
// no bar).
std::string GetShortHint(const std::string& hint);
std::string GetLongHint(const std::string& hint);

}  // namespace kw
