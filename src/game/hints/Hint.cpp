/*
 * Changes the stored hint stock and keeps a counter on screen in step with it. updateHint writes
 * the store before it publishes HINT_UPDATE, and each listening counter then reads the stock back
 * and counts from its displayed number to it. hintCount is therefore the number on display, which
 * may lag behind the store while a count runs.
 */
#include "game/hints/Hint.h"

#include <algorithm>
#include <limits>

#include "game/progression/PrefManager.h"
#include "game/ui/MessageManager.h"
#include "game/ui/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/time/Tween.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"

REGISTER_COMPONENT(Hint);

bool Hint::updateHint(int delta, const std::string& from) {
    // Adds in 64 bits so a large gain cannot overflow before the clamp. A stock of 2 with a delta
    // of -5 gives -3, stored as 0; the log line still shows the -5 asked for.
    const long long count = static_cast<long long>(PrefManager::getHintCount()) + delta;
    PrefManager::setHintCount(
        static_cast<int>(std::clamp<long long>(count, 0, std::numeric_limits<int>::max())));
    Log::info("hints " + std::string(delta >= 0 ? "+" : "") + std::to_string(delta) + " from " + from);
    MessageManager::instance().Publish(MessageManager::HINT_UPDATE);
    return true;
}

void Hint::awake() {
    MessageManager::instance().Subscribe(MessageManager::HINT_UPDATE, funsig<>(this, &Hint::onHintUpdate));
}

void Hint::start() {
    // The first number is shown directly, with no count-up, sound or burst.
    hintCount = PrefManager::getHintCount();
    show();
    layer = 0;
    // Takes the nearest canvas above this object, not counting the object itself; with none, the
    // layer stays 0.
    for (GameObject* o = gameObject().parent(); o; o = o->parent())
        if (auto* canvas = o->getComponent<Canvas>()) {
            layer = canvas->sortingOrder;
            break;
        }
}

void Hint::onHintUpdate() {
    const int stock = PrefManager::getHintCount();
    // Compares with the displayed number, so a gain means the stock is above what the player sees
    // at this moment. This must run before showTextEffect, which starts moving hintCount.
    if (hintCount < stock) {
        SoundManager::Instance().playSound(SoundManager::Sound::hints);
        burst();
        if (icon) {
            GameObject& pulsing = *icon;
            Tweens::scale(pulsing, {PULSE_SCALE, PULSE_SCALE}, PULSE_UP_TIME).onComplete([&pulsing] {
                Tweens::scale(pulsing, {1, 1}, PULSE_DOWN_TIME);
            });
        }
    }
    showTextEffect(stock);
}

void Hint::showTextEffect(int end) {
    counting_.stop();  // a count still running gives way to the newer one, from where it stands
    // Each step writes hintCount as well as the text, so a count from 3 to 8 interrupted at 5 lets
    // the next one start at 5.
    counting_ = Tweens::valueInt(gameObject(), hintCount, end, COUNT_TIME, [this](int value) {
        hintCount = value;
        show();
    });
}

void Hint::show() {
    if (hintTxt) hintTxt->text = std::to_string(hintCount);
}

void Hint::burst() {
    if (effect.empty() || !anchor) return;
    // The anchor is a widget: the burst goes where it shows on screen.
    Vec2 at = anchor->transform().position();
    if (auto* rect = anchor->getComponent<RectTransform>(); rect && Camera::main())
        at = Camera::main()->screenToWorldPoint(rect->localToScreenPoint({0, 0}));
    GameObject* made = SceneLoader::instantiate(effect, at);
    if (!made) return;
    // One above the canvas's order, so the burst is drawn over the widget it belongs to.
    for (Drawable* d : made->getComponentsInChildren<Drawable>()) d->sortingOrder = layer + 1;
}
