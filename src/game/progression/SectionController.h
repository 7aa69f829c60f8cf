#pragma once
// The section selection screen's controller.
#include "game/progression/BaseController.h"
#include "platform/core/ProcessValues.h"

class SectionController : public BaseController {
public:
    // Set when playing on reached a section that needs more stars, so the screen says why it opened.
    static inline ProcessValue<bool> showStarUnlockTip{false};
};
