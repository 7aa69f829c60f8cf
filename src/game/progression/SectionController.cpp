#include "game/progression/SectionController.h"

#include "platform/core/ProcessValues.h"

namespace {
[[maybe_unused]] const bool tipResets = [] {
    ProcessValues::onReset([] { SectionController::showStarUnlockTip = false; });
    return true;
}();
}  // namespace
