/*
 * Turns passed levels and watched videos into unlocked skins and holds their notices until
 * showManUnlockTip is called. Both events end in unlockNext, which stores the unlock at once and
 * adds one element to each of three parallel queues. Those queues must be pushed and popped
 * together, since their fronts describe the same notice.
 */
#include "game/characters/ManUnlockTipManager.h"

#include "game/ads/AdsControl.h"
#include "game/characters/DialogManUnlock.h"
#include "game/characters/ManStyleManager.h"
#include "game/progression/PrefManager.h"
#include "game/ui/DialogController.h"
#include "game/ui/MessageManager.h"
#include "platform/core/ServiceSlot.h"
#include "platform/data/TypeRegistry.h"
#include "platform/time/Timers.h"

REGISTER_COMPONENT(ManUnlockTipManager);

namespace {
ServiceSlot<ManUnlockTipManager> live;

// Copies the entries by value, so the lists keep the ids and thresholds they had at awake,
// whatever the catalogue swaps later.
std::vector<ManConfig> copies(const std::vector<ManConfig*>& mans) {
    std::vector<ManConfig> out;
    for (const ManConfig* m : mans) out.push_back(*m);
    return out;
}
}  // namespace

ManUnlockTipManager* ManUnlockTipManager::instance() { return live.get(); }

void ManUnlockTipManager::awake() {
    if (!live.claimForRun(*this)) return;
    MessageManager::instance().Subscribe(MessageManager::NEW_LEVEL_PASSED,
                                         funsig<>(this, &ManUnlockTipManager::onNewLevelPassed));
    ManStyleManager& skins = ManStyleManager::instance();
    levelMans = copies(skins.getMansByType(ManConfig::TYPE_LEVEL));
    videoMans = copies(skins.getMansByType(ManConfig::TYPE_VIDEO));
}

// The video facade sits beside this on the persistent root and may be made after it.
void ManUnlockTipManager::start() {
    AdsControl::subscribe(*this, [this](const std::string& from) { onRewardVideoComplete(from); });
}

// Unlocks at most one skin per call, stopping at the first locked one even if `count` would reach
// further. For videos (10, 20, 35, 50) with "38" owned, a count of 15 gives false, while 20
// unlocks "6" and queues "23" as the next. Skins already owned are skipped.
bool ManUnlockTipManager::unlockNext(const std::vector<ManConfig>& kind, int count, int from) {
    for (std::size_t i = 0; i < kind.size(); ++i) {
        if (ManStyleManager::isUnlocked(kind[i].manID)) continue;
        if (count < kind[i].unlockValue) return false;
        PrefManager::unlockMan(kind[i].manID);
        unlockedManShow.push_back(kind[i].manID);
        unlockedManType.push_back(from);
        unlockedManNext.push_back(i + 1 < kind.size() ? std::optional(kind[i + 1]) : std::nullopt);
        return true;
    }
    return false;
}

void ManUnlockTipManager::queueNotice(const std::string& id) {
    unlockedManShow.push_back(id);
    unlockedManType.push_back(DialogManUnlock::FROM_OTHER);
    unlockedManNext.push_back(std::nullopt);
}

void ManUnlockTipManager::onNewLevelPassed() {
    unlockNext(levelMans, PrefManager::getLevelPassed(), DialogManUnlock::FROM_LEVEL);
}

// Every completed video counts, whatever its source. The new total is stored before the unlock
// test, so it is kept when no skin is earned.
void ManUnlockTipManager::onRewardVideoComplete(const std::string& from) {
    const int watched = PrefManager::getVideoWatchedCount() + 1;
    PrefManager::setVideoWatchedCount(watched);
    if (unlockNext(videoMans, watched, DialogManUnlock::FROM_VIDEO) && from == "hint") videoFromHint = true;
}

bool ManUnlockTipManager::showManUnlockTip() {
    // The flag holds back one call and leaves the queue as it is, so the notice appears at the
    // following call.
    if (videoFromHint) {
        videoFromHint = false;
        return false;
    }
    if (unlockedManShow.empty()) return false;
    DialogManUnlock* dialog = DialogManUnlock::make(unlockedManShow.front(), "");
    // The queues are popped after this check, so a notice whose dialog could not be made stays at
    // the front.
    if (!dialog) return false;
    dialog->unlockFrom = unlockedManType.front();
    dialog->nextMan = unlockedManNext.front();
    unlockedManShow.pop_front();
    unlockedManType.pop_front();
    unlockedManNext.pop_front();
    // Tested after the pop, so the closing handler is added just when another notice waits; each
    // shown dialog thus leads to the next until the queue is empty.
    if (!unlockedManShow.empty())
        dialog->onDialogClosed.add(*this, [this](Dialog&) {
            Timers::after(*this, NEXT_TIP_DELAY, Clock::Real, [this] { showManUnlockTip(); });
        });
    DialogController::instance()->ShowDialog(dialog, DialogShow::OVER_CURRENT);
    return true;
}
