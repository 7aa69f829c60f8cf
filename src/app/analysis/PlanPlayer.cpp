#include "app/analysis/PlanPlayer.h"

#include <algorithm>

#include "game/hints/HintHelpter.h"
#include "game/levelplay/TimeLimit.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ProcessValues.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneLoader.h"
#include "platform/render/Screen.h"
#include "platform/store/KeyValueStore.h"

namespace {
// A fresh process for one level run: values of this thread's own, set up as a headless run is, with
// the player's store replaced by one in memory.
class IsolatedRun {
public:
    explicit IsolatedRun(const PlaySettings& settings) {
        Audio::setSilent(true);
        Resources::setRoot(settings.resourceRoot);
        Screen::setHeadlessSize(settings.screenWidth, settings.screenHeight);
        KeyValueStore::open(":memory:");
        engine_.emplace();
        SceneLoader::install();
    }
    Engine& engine() { return *engine_; }

private:
    ProcessValues::ThreadSet values_;
    std::optional<Engine> engine_;  // made once the values are in place, gone before they go
};
}  // namespace

PlaySettings PlaySettings::current() {
    return {Resources::root().string(), Screen::width(), Screen::height()};
}

double PlanPlayer::limitFor(const Plan& plan, float fuseSeconds) {
    if (plan.empty()) return NO_TAP_SECONDS;
    return double(plan.back().time) + fuseSeconds + 1.0;
}

LevelSurvey PlanPlayer::survey(const PlaySettings& settings, const std::string& scene) {
    IsolatedRun run(settings);
    LevelReplay replay(run.engine(), scene, Plan{});
    replay.frame();  // the scene's first frame lays its props out

    LevelSurvey survey;
    survey.scene = scene;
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
        if (!object || !object->activeInHierarchy()) continue;
        survey.props.push_back({ref, name, LevelReplay::tapPoint(*object)});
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
