/*
 * Keeps a skin tile's markers and background in step with the skin's state, and decides what a tap
 * does. start draws the state once and MAN_CHANGE draws it again. The locked marker is more than
 * decoration: isLocked reads its active flag, so onClick acts on what was last drawn and not on
 * the stored unlocks.
 */
#include "game/characters/CharactorItemBase.h"

#include "game/characters/DialogManUnlock.h"
#include "game/characters/ManStyleManager.h"
#include "game/hints/HintHelpter.h"
#include "game/ui/MessageManager.h"
#include "game/ui/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/widgets/Button.h"

REGISTER_COMPONENT(CharactorItemBase);
REGISTER_COMPONENT(CharactorItemDaily);
REGISTER_COMPONENT(CharactorItemLottery);

void CharactorItemBase::awake() {
    bg = getComponent<Image>();
    MessageManager::instance().Subscribe(MessageManager::MAN_CHANGE,
                                         funsig<>(this, &CharactorItemBase::onManSelected));
}

void CharactorItemBase::start() {
    // manID must be set before start runs, as both the icon and the first state depend on it.
    if (manImg)
        manImg->sprite = ManStyleManager::instance().getSkinSprite(ManStyleManager::MAN_SHORTCUT, manID);
    onManSelected();
    if (auto* button = getComponent<Button>()) button->onClick.add(*this, [this] { onClick(); });
}

void CharactorItemBase::onManSelected() {
    if (!ManStyleManager::isUnlocked(manID)) {
        for (auto [marker, shown] :
             {std::pair{lockedObj.get(), true}, {unlockedObj.get(), false}, {inUseObj.get(), false}})
            if (marker) marker->setActive(shown);
        if (bg) bg->sprite = normal;
        return;
    }
    // Worn and unlocked exclude each other: the worn skin's tile shows only the in-use marker.
    const bool worn = ManStyleManager::instance().manID == manID;
    if (lockedObj) lockedObj->setActive(false);
    if (unlockedObj) unlockedObj->setActive(!worn);
    if (inUseObj) inUseObj->setActive(worn);
    if (bg) bg->sprite = worn ? inUse : unlocked;
}

// Draws the unlocked, not worn state directly, without waiting for a MAN_CHANGE. Hiding the locked
// marker also makes the next tap put the skin on.
void CharactorItemBase::showUnlocked() {
    if (lockedObj) lockedObj->setActive(false);
    if (unlockedObj) unlockedObj->setActive(true);
    if (inUseObj) inUseObj->setActive(false);
    if (bg) bg->sprite = unlocked;
}

void CharactorItemBase::onClick() {
    if (!isLocked()) {
        SoundManager::Instance().playSound(SoundManager::Sound::button);
        ManStyleManager::instance().changeManStyle(manID);
        return;
    }
    // Test mode comes before canClickUnlock, so it also opens tiles that refuse a tap, such as the
    // daily and lottery ones.
    if (HintHelpter::openEdit) {
        SoundManager::Instance().playSound(SoundManager::Sound::button);
        DialogManUnlock::unlockAndShow(manID, "");
        showUnlocked();
        return;
    }
    if (!canClickUnlock()) return;
    SoundManager::Instance().playSound(SoundManager::Sound::button);
    if (unlock()) showUnlocked();
}
