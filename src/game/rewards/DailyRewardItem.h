#pragma once
// One day's tile in the daily-reward calendar: its label, its value (an amount, or a skin's icon)
// and a background for a claimed day, today's day or a later one. A claimed day fades.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"

class DailyRewardItem : public Component {
public:
    enum class State { claimed, today, future };
    static constexpr float CLAIMED_OPACITY = 0.3f;

    std::vector<Ref<Image>> imgs;
    std::vector<Ref<Text>> txts;
    Ref<Image> bg;
    const Sprite* hasClaimed = nullptr;
    const Sprite* canClaim = nullptr;
    const Sprite* futureClaim = nullptr;
    Ref<Text> day;
    // Shows the value: its image a skin's icon, or its text the amount.
    Ref<GameObject> valueObj;
    // Set by the calendar.
    int index = 0;
    std::string value;

    void show(int dayIndex, const std::string& dayValue, State state);

    template <class F>
    static void reflect(F& f) {
        f.field("imgs", &DailyRewardItem::imgs)
            .field("txts", &DailyRewardItem::txts)
            .field("bg", &DailyRewardItem::bg)
            .field("hasClaimed", &DailyRewardItem::hasClaimed)
            .field("canClaim", &DailyRewardItem::canClaim)
            .field("futureClaim", &DailyRewardItem::futureClaim)
            .field("day", &DailyRewardItem::day)
            .field("valueObj", &DailyRewardItem::valueObj);
    }
};
