/*
 * Keeps the mark in step with the claim by three routes: once at start, whenever dialogs close,
 * and from a timer that re-arms itself.
 */
#include "game/rewards/DailyRewardEntry.h"

#include "game/rewards/DailyCalendar.h"
#include "game/ui/DialogController.h"
#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/time/Timers.h"

REGISTER_COMPONENT(DailyRewardEntry);

void DailyRewardEntry::start() {
    if (DialogController* presenter = DialogController::instance())
        presenter->onDialogsClosed.add(*this, [this] { refresh(); });
    refresh();
    recheckLater();
}

void DailyRewardEntry::refresh() {
    if (mark) mark->setActive(DailyCalendar::canClaimToday());
}

void DailyRewardEntry::recheckLater() {
    Timers::after(*this, RECHECK_SECONDS, Clock::Real, [this] {
        refresh();
        // The timer fires once, so each run books the next; start() begins the single chain.
        recheckLater();
    });
}
