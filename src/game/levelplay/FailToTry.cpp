#include "game/levelplay/FailToTry.h"

#include "game/levelplay/GameController.h"
#include "platform/data/TypeRegistry.h"

REGISTER_COMPONENT(FailToTry);

void FailToTry::onEnable() {
    if (counted_) return;
    counted_ = true;
    Routines::start(*this, countdown());
}

Routine FailToTry::countdown() {
    for (const char* digit : {"3", "2", "1"}) {
        if (txt) txt->text = digit;
        co_await WaitSeconds{1};
    }
    if (auto* controller = GameController::find()) controller->onReset();
}
