/*
 * Dresses one tile in a single show() call, from the label and background to the fade and the
 * value itself. Parts that are not linked are skipped.
 */
#include "game/rewards/DailyRewardItem.h"

#include "game/characters/ManStyleManager.h"
#include "game/ui/LocalizationText.h"
#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"

REGISTER_COMPONENT(DailyRewardItem);

void DailyRewardItem::show(int dayIndex, const std::string& dayValue, State state) {
    index = dayIndex;
    value = dayValue;
    // The index is 0-based and the label 1-based: index 0 reads as day 1.
    if (day) LocalizationText::show(*day, "Day", std::to_string(index + 1));
    if (bg)
        bg->sprite = state == State::claimed ? hasClaimed : state == State::today ? canClaim : futureClaim;
    if (state == State::claimed) {
        for (auto& image : imgs)
            if (image) image->color.a = CLAIMED_OPACITY;
        for (auto& text : txts)
            if (text) text->color.a = CLAIMED_OPACITY;
    }
    if (!valueObj) return;
    // What valueObj carries decides, not the day's type: an Image takes the value as a skin id, a
    // Text shows it as it stands.
    if (auto* icon = valueObj->getComponent<Image>()) {
        icon->sprite = ManStyleManager::instance().getSkinSprite(ManStyleManager::MAN_SHORTCUT, value);
    } else if (auto* amount = valueObj->getComponent<Text>()) {
        amount->text = value;
    }
}
