/*
 * Moves the banner down by SLIDE and later up by the same amount, with showed set until the second
 * move ends, so that showHint calls in between cannot shift it further.
 */
#include "game/levelplay/props/UselessClickHint.h"

#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/time/Timers.h"
#include "platform/time/Tween.h"

REGISTER_COMPONENT(UselessClickHint);

void UselessClickHint::showHint() {
    if (showed) return;
    showed = true;
    Tweens::move(gameObject(), transform().position() - Vec2(0, SLIDE), ANIM_TIME);
    // The timer starts together with the slide down, so SHOW_TIME includes that slide.
    Timers::after(*this, SHOW_TIME, Clock::Scaled, [this] { hideHint(); });
}

void UselessClickHint::hideHint() {
    Tweens::move(gameObject(), transform().position() + Vec2(0, SLIDE), ANIM_TIME).onComplete([this] {
        showed = false;
    });
}
