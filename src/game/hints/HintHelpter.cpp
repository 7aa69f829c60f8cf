/*
 * Indexes the level's props, loads its recorded solution and, after a hint request, leads the
 * player through it. awake builds the lists first, because the recording is checked against their
 * sizes, then starts playback if the restart asked for it. showHint resolves the steps to targets
 * in hintObj and sets a timer for each. Two counters drive the rest: a timer raises dueSteps_, a
 * step taken or skipped raises hintIndex, and a step waits while hintIndex is the smaller.
 */
#include "game/hints/HintHelpter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "game/levelplay/Constants.h"
#include "game/levelplay/props/ClickAndMove.h"
#include "game/levelplay/props/GenBalloon.h"
#include "game/progression/LevelManager.h"
#include "game/ui/DialogController.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/data/JsonText.h"
#include "platform/data/Resources.h"
#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/time/Time.h"
#include "platform/time/Timers.h"
#include "platform/widgets/Widgets.h"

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

Vec2 HintHelpter::tapPoint(GameObject& prop) {
    std::vector<Collider2D*> colliders;
    prop.getComponents(colliders);
    // The first solid collider wins. Its offset is local to the prop, so transformPoint turns it
    // into a world point.
    for (Collider2D* c : colliders)
        if (!c->isTrigger()) return prop.transform().transformPoint(c->offset());
    return prop.transform().position();
}

void HintHelpter::awake() {
    if (GameObject* sprites = GameObject::find("sprites")) {
        clickableObjs = getClickableObjects(*sprites);
        const std::vector<Ref<GameObject>> movable = getMovableObjects(*sprites);
        // With 4 tapped and 2 movable props, indexes 0 to 3 are tapped, 4 and 5 are movable, and
        // movableCount_ is 2. Swapping the order would make existing recordings name other props.
        clickableObjs.insert(clickableObjs.end(), movable.begin(), movable.end());
        movableCount_ = movable.size();
        genBalloonObjs = getBalloonGenObjects(*sprites);
    }
    // Slot i belongs to the generator in slot i of genBalloonObjs and stays null until its balloon
    // appears, so both lists must keep the same length and order.
    genedBalloonObjs.assign(genBalloonObjs.size(), nullptr);
    for (auto& generator : genBalloonObjs)
        generator->getComponent<GenBalloon>()->onGenBalloon.add(
            *this, [this](GameObject& gen, GameObject& balloon) { onGenBalloon(gen, balloon); });
    // Comes after the indexing, whose list sizes the check needs, and before showHint, which plays
    // what this call stored.
    readRecording(HintBeanList::resourcePath(SceneManager::activeSceneName()));
    if (reloadFromHintClick) showHint();
}

void HintHelpter::start() {
    // A step that came due behind a dialog (one at the very start) stops the clock once it closes.
    if (DialogController* dialogs = DialogController::instance())
        dialogs->onDialogsClosed.add(*this, [this] {
            if (stepWaiting()) showStep();
        });
}

void HintHelpter::readRecording(const std::string& path) {
    // Cleared first, so that each early return below leaves the level without a recording.
    recording_.reset();
    if (path.empty()) return;  // not a level of the catalogue
    auto file = Resources::locate(path, {".txt", ".json"});
    auto text = file ? Resources::loadText(path) : std::nullopt;
    const std::string shown = file ? path + file->extension().string() : path;
    const auto refuse = [&](const std::string& fault) {
        Log::error("hint recording " + shown + ": " + fault);
    };
    if (!text) return refuse("missing, so the level offers no hint");
    HintBeanList list;
    try {
        list = HintBeanList::parse(*text, shown);
    } catch (const LoadError& e) {
        return refuse(std::string("not a recording (") + e.what() + "), so the level offers no hint");
    }
    // showHint indexes the lists with no bounds check of its own, so a recording that does not fit
    // this level must stop here.
    if (std::string fault = list.fault(clickableObjs.size(), movableCount_, genBalloonObjs.size());
        !fault.empty())
        return refuse(fault + ", so the level offers no hint");
    recording_ = std::move(list);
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
        // The slot is used up: a further balloon from the same generator matches nothing and is
        // ignored. showHint looks up balloon steps in this list, so it has to run before the
        // balloons appear.
        genBalloonObjs[i] = nullptr;
        // A step that waited for this balloon now stops the clock at it.
        if (stepWaiting() && hintObj[std::size_t(hintIndex)].get() == &balloon) showStep();
        return;
    }
}

void HintHelpter::record(GameObject& clicked, std::optional<float> drag) {
    if (!openEdit || Widgets::isPointerOverInterface()) return;
    if (DialogController* dialogs = DialogController::instance(); dialogs && dialogs->IsDialogShowing())
        return;
    HintBean step;
    step.time = float(Time::timeSinceLevelLoad());
    // A prop normally sits in one of the two lists, so the other lookup gives -1 and logs its
    // error line. Playback reads an index of -1 as "use indexBalloonGen instead".
    step.index = findObjIndex(clicked);
    step.indexBalloonGen = findBalloonIndex(clicked);
    step.drag = drag;
    const auto number = [](float value) {
        char text[32];
        std::snprintf(text, sizeof text, "%.7g", double(value));
        return std::string(text);
    };
    // For index 3 at 12.5 s with a drag of 1.5 the line reads "vyt:hint:3:12.5:drag:1.5".
    Log::error("vyt:hint:" + std::to_string(step.index) + ":" + number(step.time) +
               (drag ? ":drag:" + number(*drag) : ""));
    hintList.hints.push_back(step);
}

int HintHelpter::findObjIndex(const GameObject& object) const {
    for (std::size_t i = 0; i < clickableObjs.size(); ++i)
        if (clickableObjs[i].get() == &object) return int(i);
    Log::error("查找对象出错!");
    return UNDEFINEOBJ;
}

int HintHelpter::findBalloonIndex(const GameObject& object) const {
    for (std::size_t i = 0; i < genedBalloonObjs.size(); ++i)
        if (genedBalloonObjs[i].get() == &object) return int(i);
    Log::error("查找balloon出错!");
    return UNDEFINEOBJ;
}

void HintHelpter::onHint() {
    // The flag is static, so it outlives this scene's component and is read by awake in the
    // restarted level.
    reloadFromHintClick = true;
    LevelManager::playGame();
}

void HintHelpter::showHint() {
    // Cleared before the recording is tested, so that a later ordinary restart does not play the
    // hint again.
    reloadFromHintClick = false;
    if (!recording_) return;
    if (hintMask) hintMask->setActive(true);
    isInHint = true;
    hintObj.clear();
    for (const HintBean& step : recording_->hints) {
        GameObject* target = step.index != UNDEFINEOBJ
                                 ? clickableObjs[std::size_t(step.index)].get()
                                 : genBalloonObjs[std::size_t(step.indexBalloonGen)].get();
        hintObj.emplace_back(target);
        // A step recorded at 2.5 s with 0.1 s elapsed waits 2.4 s; one already past waits 0. The
        // timers run on the scaled clock, so they stand still while a step holds the level, and
        // later steps keep their distance from it however long the player takes.
        float wait = std::max(0.f, step.time - float(Time::timeSinceLevelLoad()));
        Timers::after(*this, wait, Clock::Scaled, [this] { onStepDue(); });
    }
}

void HintHelpter::stopHint() {
    Timers::cancelAll(*this);
    if (hintHand) hintHand->setActive(false);
    drag_.reset();
    // Equal counters at the end of the list make stepWaiting false: with 3 steps both become 3, so
    // expects refuses from here on.
    hintIndex = dueSteps_ = int(hintObj.size());
}

void HintHelpter::onStepDue() {
    // If hintIndex is 0 and this makes dueSteps_ 2, step 0 still waits and step 1 stays hidden;
    // pass shows it once step 0 is taken.
    ++dueSteps_;
    // An earlier step still waiting for its tap keeps the hand.
    if (dueSteps_ == hintIndex + 1) showStep();
}

bool HintHelpter::stepWaiting() const {
    return isInHint && hintIndex < dueSteps_ && hintIndex < int(hintObj.size());
}

void HintHelpter::showStep() {
    drag_.reset();
    GameObject* target = hintObj[std::size_t(hintIndex)].get();
    if (!target) {
        // The prop went before its step (the physics took it): nothing is left to point at.
        ++hintIndex;
        // The next step may be due already, and its prop may be gone too, so the call repeats
        // until it finds a target or runs out of due steps.
        if (stepWaiting()) return showStep();
        if (hintHand) hintHand->setActive(false);
        // pass can arrive here with the clock still stopped, and no tap is left that would restart
        // it.
        Time::setTimeScale(1);
        return;
    }
    if (!target->getComponent<GenBalloon>()) Time::setTimeScale(0);
    if (const auto distance = recording_->hints[std::size_t(hintIndex)].drag) {
        const Vec2 from = target->transform().position();
        DragStep drag;
        drag.target = ClickAndMove::trackPoint(*target, from, *distance);
        drag.tolerance = halfLengthAlongTrack(*target);
        drag.press = tapPoint(*target);
        // The hand starts at the collider's centre, which may lie off the prop's position, so it
        // gets the same displacement as the prop. With the prop at (1,1), its target at (4,1) and
        // the press at (2,1), the release is (5,1).
        drag.release = drag.press + (drag.target - from);
        drag_ = drag;
        handStart_ = Time::unscaledTime();
    }
    if (hintHand) {
        hintHand->setActive(true);
        hintHand->transform().setPosition(tapPoint(*target));
        // A drag may have left the hand at its pressed scale.
        hintHand->transform().setLocalScale({1, 1});
    }
}

float HintHelpter::halfLengthAlongTrack(GameObject& prop) {
    Vec2 start, end;
    ClickAndMove::track(prop, start, end);
    const Collider2D* collider = prop.getComponent<Collider2D>();
    const float length = Vec2::distance(start, end);
    // Also guards the division by length below. A tolerance of 0 means the prop must end exactly
    // on the target.
    if (!collider || length <= 0) return 0;
    // Projects the bounding box onto the track's direction. A track from (0,0) to (3,4) gives
    // (0.6,0.8); a box of 2 by 1 then yields 0.5 * (1.2 + 0.8) = 1.
    const Vec2 along = (end - start) * (1 / length), size = collider->bounds().size();
    return 0.5f * (std::abs(along.x) * size.x + std::abs(along.y) * size.y);
}

void HintHelpter::update() {
    if (!drag_ || !hintHand || !hintHand->activeSelf()) return;
    constexpr float CYCLE = HAND_PRESS_SECONDS + HAND_MOVE_SECONDS + HAND_REST_SECONDS + HAND_RETURN_SECONDS;
    const auto ease = [](float x) { return x * x * (3 - 2 * x); };
    const auto lerp = [](float a, float b, float x) { return a + (b - a) * x; };
    // The cycle lasts 1.9 s. The conditions below subtract each finished phase from t, so their
    // order matters: 0.7 s into the cycle, t becomes 0.4 in the move phase, and the hand is
    // halfway there.
    float t = std::fmod(float(Time::unscaledTime() - handStart_), CYCLE);
    float along = 0, scale = 1;
    if (t < HAND_PRESS_SECONDS) {
        scale = lerp(1, HAND_PRESSED_SCALE, t / HAND_PRESS_SECONDS);
    } else if ((t -= HAND_PRESS_SECONDS) < HAND_MOVE_SECONDS) {
        along = ease(t / HAND_MOVE_SECONDS);
        scale = HAND_PRESSED_SCALE;
    } else if ((t -= HAND_MOVE_SECONDS) < HAND_REST_SECONDS) {
        along = 1;
        scale = lerp(HAND_PRESSED_SCALE, 1, t / HAND_REST_SECONDS);
    } else {
        // t still counts from the start of the rest here, hence the subtraction. At 1.65 s it is
        // 0.55, which gives (0.55 - 0.3) / 0.5 = 0.5, halfway back.
        along = 1 - ease((t - HAND_REST_SECONDS) / HAND_RETURN_SECONDS);
    }
    hintHand->transform().setPosition(drag_->press + (drag_->release - drag_->press) * along);
    hintHand->transform().setLocalScale({scale, scale});
}

bool HintHelpter::expects(const GameObject* prop) const {
    // A due step takes input only while the clock stands still, so one waiting for its balloon in
    // a running level is refused. stepWaiting also keeps hintIndex within hintObj for the lookup
    // below.
    if (Time::timeScale() != 0 || !stepWaiting()) return false;
    if (DialogController* dialogs = DialogController::instance(); dialogs && dialogs->IsDialogShowing())
        return false;
    return prop && hintObj[std::size_t(hintIndex)].get() == prop;
}

bool HintHelpter::check(GameObject* clicked) {
    // A drag step can be taken by checkRelease alone, never by the press.
    if (drag_ || !expects(clicked)) return false;
    pass();
    return true;
}

bool HintHelpter::checkRelease(GameObject& prop, bool moved) {
    if (!expects(&prop)) return false;
    // A drag step needs real movement, even if the prop already lies within tolerance; a tap step
    // refuses movement. After a refusal the step goes on waiting.
    const bool taken =
        drag_ ? moved && Vec2::distance(prop.transform().position(), drag_->target) <= drag_->tolerance
              : !moved;
    if (taken) pass();
    return taken;
}

void HintHelpter::pass() {
    // Must precede stepWaiting, which then asks about the following step. With 2 steps due, the
    // first call moves to index 1 and shows it; the second reaches 2 and restarts the clock.
    ++hintIndex;
    if (stepWaiting()) {
        showStep();  // the next step is due at the same moment
    } else {
        drag_.reset();
        if (hintHand) hintHand->setActive(false);
        Time::setTimeScale(1);
    }
}
