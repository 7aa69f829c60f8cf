#pragma once
// The home screen's way into the daily reward: its button, with a mark while today's day can be
// claimed. The mark follows the claim when a dialog closes and the date as the clock moves on.
#include "platform/core/Component.h"

class DailyRewardEntry : public Component {
public:
    // How often (real seconds) the mark looks at the date again, so midnight brings it back.
    static constexpr float RECHECK_SECONDS = 1.f;

    Ref<GameObject> mark;

    void start() override;
    void refresh();

    template <class F>
    static void reflect(F& f) {
        f.field("mark", &DailyRewardEntry::mark);
    }

private:
    void recheckLater();
};
