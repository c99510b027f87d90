// Alignment: places a container's aligned controls in its client area.
#pragma once

#include <vector>

#include "platform/ui/Controls.h"

namespace kw {

// Top-aligned controls go first (in the order of their tops), then bottom,
// left and right ones, each taking its strip off the area left; client-aligned
// controls fill what remains. Hidden controls take no room.
void ArrangeAligned(const std::vector<TControl*>& controls, TRect client);

}  // namespace kw
