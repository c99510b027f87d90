// Common controls: page controls, list views, tree views, tool bars, status
// bars and animations, each family in a header of its own.
#pragma once

#include "platform/ui/Animations.h"
#include "platform/ui/ListViews.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/StatusBars.h"
#include "platform/ui/ToolBars.h"
#include "platform/ui/TreeViews.h"
