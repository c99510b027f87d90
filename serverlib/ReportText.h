// Texts of the run array as UTF-8. The condition forms send byte strings in
// the data code page (936) or, tagged with a code page of their own, in that
// one; wide strings are UTF-16. Numbers and Booleans read as their text;
// empty, null, arrays and objects as "".
#pragma once

#include <string>

#include "platform/core/Variant.h"

namespace kw {

// The code page of untagged byte strings the condition forms send.
inline constexpr int RunDataCodePage = 936;

std::string TextOf(const Variant& value);

}  // namespace kw
