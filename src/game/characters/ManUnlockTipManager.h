#pragma once
// Unlocks the skins earned by progress (levels passed, rewarded videos watched) the moment they
// are earned, without interrupting the player: the notices wait in a queue and are presented one
// after the other when the next level starts. It lives on the persistent root, since the queue is
// filled after a win and emptied in the next level's scene; the queue is not stored, the skins are.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "game/characters/ManConfig.h"
#include "platform/core/Component.h"

class ManUnlockTipManager : public Component {
public:
    static constexpr float NEXT_TIP_DELAY = 0.1f;

    // The one of the run, or null before the persistent root exists.
    static ManUnlockTipManager* instance();

    // Waiting to be presented, first in first out: the skin, how it was earned (FROM_LEVEL,
    // FROM_VIDEO, or FROM_OTHER) and the next skin of its kind (none after the last one, or another way).
    std::deque<std::string> unlockedManShow;
    std::deque<int> unlockedManType;
    std::deque<std::optional<ManConfig>> unlockedManNext;
    // A hint video earned a skin: the restarted level plays the hint, so its start shows nothing.
    bool videoFromHint = false;
    std::vector<ManConfig> levelMans;
    std::vector<ManConfig> videoMans;

    void awake() override;
    void start() override;

    // Queues the notice of a skin already unlocked while nothing could present it (start-up).
    void queueNotice(const std::string& id);
    // Presents the next queued skin; true when a notice was shown.
    bool showManUnlockTip();
    void onNewLevelPassed();
    void onRewardVideoComplete(const std::string& from);

private:
    // Unlocks the first locked skin of `kind` when `count` reaches it, and queues its notice.
    bool unlockNext(const std::vector<ManConfig>& kind, int count, int from);
};
