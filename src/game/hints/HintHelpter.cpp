#include "game/hints/HintHelpter.h"

#include <functional>

#include "game/levelplay/Constants.h"
#include "game/levelplay/props/GenBalloon.h"
#include "game/progression/LevelManager.h"
#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/time/Time.h"

REGISTER_COMPONENT(HintHelpter);

namespace {
// Pre-order below `parent`, inactive objects included; the man and the water hold no props.
void walk(GameObject& parent, const std::function<void(GameObject&)>& visit) {
    for (std::size_t i = 0; i < parent.childCount(); ++i) {
        GameObject& child = *parent.child(i);
        if (child.name() == "Man" || child.name() == "Water") continue;
        visit(child);
        walk(child, visit);
    }
}
}  // namespace

std::vector<Ref<GameObject>> HintHelpter::getClickableObjects(GameObject& parent) {
    std::vector<Ref<GameObject>> out;
    walk(parent, [&](GameObject& o) {
        if (o.compareTag(Constants::Tag::Tag_Clickable)) out.emplace_back(&o);
    });
    return out;
}

std::vector<Ref<GameObject>> HintHelpter::getBalloonGenObjects(GameObject& parent) {
    std::vector<Ref<GameObject>> out;
    walk(parent, [&](GameObject& o) {
        if (o.getComponent<GenBalloon>()) out.emplace_back(&o);
    });
    return out;
}

std::vector<Ref<GameObject>> HintHelpter::getMovableObjects(GameObject& parent) {
    std::vector<Ref<GameObject>> out;
    walk(parent, [&](GameObject& o) {
        if (o.compareTag(Constants::Tag::Tag_Clickable_movable)) out.emplace_back(&o);
    });
    return out;
}

void HintHelpter::awake() {
    if (GameObject* sprites = GameObject::find("sprites")) {
        clickableObjs = getClickableObjects(*sprites);
        genBalloonObjs = getBalloonGenObjects(*sprites);
    }
    genedBalloonObjs.assign(genBalloonObjs.size(), nullptr);
    for (auto& generator : genBalloonObjs)
        generator->getComponent<GenBalloon>()->onGenBalloon.add(
            *this, [this](GameObject& gen, GameObject& balloon) { onGenBalloon(gen, balloon); });
}

void HintHelpter::onGenBalloon(GameObject& generator, GameObject& balloon) {
    for (std::size_t i = 0; i < genBalloonObjs.size(); ++i) {
        if (genBalloonObjs[i].get() != &generator) continue;
        genedBalloonObjs[i] = &balloon;
        if (isInHint)
            for (auto& target : hintObj)
                if (target.get() == &generator) {
                    target = &balloon;
                    break;
                }
        genBalloonObjs[i] = nullptr;
        return;
    }
}

void HintHelpter::onHint() {
    reloadFromHintClick = true;
    LevelManager::playGame();
}

bool HintHelpter::check(GameObject* clicked) {
    if (Time::timeScale() != 0) return false;
    if (hintIndex >= static_cast<int>(hintObj.size())) return false;
    if (!clicked || hintObj[hintIndex].get() != clicked) return false;
    if (hintHand) hintHand->setActive(false);
    Time::setTimeScale(1);
    ++hintIndex;
    return true;
}
