/*
 * Surveys a level and plays plans on it, each call inside its own IsolatedRun. The survey loads
 * the scene with an empty plan, runs one frame and lists the actions then available, along with
 * the fuse length and any recorded solution. That list is what PlanMaker builds plans from, and
 * play() later runs one of them up to a limit such as limitFor gives. In both calls the run is
 * declared before the replay, so the replay is destroyed while its engine still exists.
 */
#include "app/analysis/PlanPlayer.h"

#include <algorithm>

#include "app/analysis/IsolatedRun.h"
#include "app/analysis/PlanMaker.h"
#include "game/hints/HintHelpter.h"
#include "game/levelplay/TimeLimit.h"
#include "game/levelplay/props/ClickAndMove.h"
#include "platform/core/GameObject.h"

double PlanPlayer::limitFor(const Plan& plan, float fuseSeconds) {
    if (plan.empty()) return NO_TAP_SECONDS;
    // The plan must be sorted by time. With a last action at 3.5 s and a fuse of 20 s the limit is
    // 24.5 s.
    return double(plan.back().time) + fuseSeconds + 1.0;
}

LevelSurvey PlanPlayer::survey(const PlaySettings& settings, const std::string& scene) {
    IsolatedRun run(settings);
    LevelReplay replay(run.engine(), scene, Plan{});
    replay.frame();  // the scene's first frame lays its props out

    LevelSurvey survey;
    survey.scene = scene;
    // A scene without a TimeLimit keeps a fuse of 0.
    if (auto* limit = GameObject::findObjectOfType<TimeLimit>()) survey.fuseSeconds = limit->total();
    const HintHelpter* hints = GameObject::findObjectOfType<HintHelpter>();
    for (PropRef ref : replay.props()) {
        GameObject* object = replay.find(ref);
        std::string name;
        if (ref.kind == PropRef::Kind::Balloon) {
            // A balloon is known by its generator until it is made.
            GameObject* generator = hints->genBalloonObjs[std::size_t(ref.index)].get();
            if (!object) object = generator;
            if (!object) continue;
            name = "balloon of " + (generator ? generator : object)->path();
        } else if (object) {
            name = object->path();
        }
        // Props that are gone or inactive in the opening frame get no entry, so no plan uses them.
        if (!object || !object->activeInHierarchy()) continue;
        const Vec2 at = HintHelpter::tapPoint(*object);
        // The movable props are the last movableCount() clickables: of 7 with 2 movable, indices 5
        // and 6 qualify. Adding instead of subtracting avoids unsigned wraparound.
        const bool movable = ref.kind == PropRef::Kind::Clickable &&
                             std::size_t(ref.index) + hints->movableCount() >= hints->clickableObjs.size();
        if (movable) {
            Vec2 start, end;
            ClickAndMove::track(*object, start, end);
            const Vec2 from = object->transform().position();
            // The distance to the start is negated because dragDistances takes both ways as
            // positive lengths.
            for (float d : PlanMaker::dragDistances(ClickAndMove::trackDistance(*object, from, end),
                                                    -ClickAndMove::trackDistance(*object, from, start)))
                survey.props.push_back({ref, name + " drag " + HintBean::numberText(d), at, d});
        }
        survey.props.push_back({ref, name, at});
    }
    if (auto recording = HintBeanList::load(scene)) {
        Plan solution;
        for (const HintBean& step : recording->hints) solution.push_back(LevelReplay::action(step));
        survey.solution = std::move(solution);
    }
    return survey;
}

LevelResult PlanPlayer::play(const PlaySettings& settings, const std::string& scene, const Plan& plan,
                             double limitSeconds) {
    IsolatedRun run(settings);
    LevelReplay replay(run.engine(), scene, plan);
    return replay.run(limitSeconds);
}
