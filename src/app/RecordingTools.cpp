#include "app/RecordingTools.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/GameSetup.h"
#include "game/hints/HintHelpter.h"
#include "game/levelplay/GameController.h"
#include "game/levelplay/ManBodyItem.h"
#include "game/levelplay/TimeLimit.h"
#include "game/levelplay/props/GenBalloon.h"
#include "game/levelplay/props/Water.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneLoader.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/time/Time.h"
#include "platform/window/HeadlessCanvas.h"

namespace {
// Where a tap lands on a prop: the centre of its solid shape, else its position.
Vec2 tapPoint(GameObject& prop) {
    std::vector<Collider2D*> colliders;
    prop.getComponents(colliders);
    for (Collider2D* c : colliders)
        if (!c->isTrigger()) return prop.transform().transformPoint(c->offset());
    return prop.transform().position();
}
}  // namespace

std::string LevelResult::describe() const {
    switch (outcome) {
        case LevelOutcome::Won:
            return "won " + std::to_string(stars);
        case LevelOutcome::Lost:
            return "lost";
        case LevelOutcome::NotFinished:
            break;
    }
    return "not finished";
}

LevelReplay::LevelReplay(Engine& engine, const std::string& scene, HintBeanList recording)
    : engine_(engine), scene_(scene), steps_(std::move(recording.hints)) {
    GameSetup::loadScene(scene);
    engine_.frame(Engine::HEADLESS_FRAME);
    if (HintHelpter* hints = GameObject::findObjectOfType<HintHelpter>()) {
        balloons_.assign(hints->genBalloonObjs.size(), nullptr);
        for (std::size_t i = 0; i < hints->genBalloonObjs.size(); ++i) {
            GenBalloon* gen =
                hints->genBalloonObjs[i] ? hints->genBalloonObjs[i]->getComponent<GenBalloon>() : nullptr;
            if (gen)
                gen->onGenBalloon.add(
                    [this, i](GameObject&, GameObject& balloon) { balloons_[i] = &balloon; });
        }
    }
}

GameObject* LevelReplay::target(const HintBean& step) {
    HintHelpter* hints = GameObject::findObjectOfType<HintHelpter>();
    if (!hints) return nullptr;
    if (step.index >= 0)
        return step.index < int(hints->clickableObjs.size()) ? hints->clickableObjs[step.index].get()
                                                             : nullptr;
    if (step.indexBalloonGen >= 0 && step.indexBalloonGen < int(balloons_.size()))
        return balloons_[step.indexBalloonGen].get();
    return nullptr;
}

void LevelReplay::tapDue() {
    if (releasePending_) {
        Input::pointerUp(0, releaseAt_);
        releasePending_ = false;
        return;
    }
    if (next_ >= steps_.size()) return;
    // The tap is read in the coming frame, whose game time is one frame on.
    double coming = Time::timeSinceLevelLoad() + double(Engine::HEADLESS_FRAME) * Time::timeScale();
    const HintBean& step = steps_[next_];
    if (coming + 1e-6 < step.time) return;
    Camera* camera = Camera::main();
    GameObject* prop = target(step);
    if (!camera || !prop || !prop->activeInHierarchy()) {
        if (problem_.empty())
            problem_ = "step " + std::to_string(next_) + " at " + std::to_string(step.time) +
                       " s: " + (camera ? "its prop is not there" : "no camera");
        ++next_;
        return;
    }
    releaseAt_ = camera->worldToScreenPoint(tapPoint(*prop));
    Input::pointerDown(0, releaseAt_);
    releasePending_ = true;
    ++next_;
}

LevelResult LevelReplay::result() const {
    LevelResult r;
    r.gameTime = Time::timeSinceLevelLoad();
    r.stepsTapped = int(next_);
    r.problem = problem_;
    bool won = false, lost = false;
    if (SceneManager::activeSceneName() != scene_) {
        lost = true;  // the fail countdown reloaded the level
    } else {
        if (Water* water = GameObject::findObjectOfType<Water>()) won = water->finish;
        if (ManHead* head = GameObject::findObjectOfType<ManHead>()) {
            won = won || head->finish;
            lost = head->failed;
        }
        if (GameController* controller = GameObject::findObjectOfType<GameController>())
            lost = lost || (controller->failTry && controller->failTry->activeInHierarchy());
    }
    if (won) {
        r.outcome = LevelOutcome::Won;
        r.stars = GameController::starCount;
    } else if (lost) {
        r.outcome = LevelOutcome::Lost;
    }
    return r;
}

bool LevelReplay::frame() {
    tapDue();
    engine_.frame(Engine::HEADLESS_FRAME);
    return result().outcome == LevelOutcome::NotFinished;
}

LevelResult LevelReplay::run(double maxGameSeconds) {
    // Real time bounds the loop too, in case a level leaves the clock stopped.
    double realLimit = Time::unscaledTime() + maxGameSeconds + 10;
    while (Time::timeSinceLevelLoad() < maxGameSeconds && Time::unscaledTime() < realLimit)
        if (!frame()) break;
    return result();
}

namespace {
// Game seconds a replay may take: the whole fuse and the explosion.
double replayLimit() {
    TimeLimit* limit = GameObject::findObjectOfType<TimeLimit>();
    return (limit ? limit->total() : 30.0) + 3.0;
}

struct TapLine {
    float time = 0;
    bool balloon = false;
    std::string path;
};

// The index of `object` in `list`, or -1.
int indexOf(const std::vector<Ref<GameObject>>& list, const GameObject* object) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == object) return int(i);
    return -1;
}
}  // namespace

int runRecordingTool(const std::string& scriptPath, const Options& options) {
    std::ifstream in(scriptPath);
    if (!in) {
        std::cerr << "douse: cannot read " << scriptPath << '\n';
        return 2;
    }
    std::string scene;
    std::vector<TapLine> taps;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::istringstream words(line);
        std::string first;
        if (!(words >> first) || first[0] == '#') continue;
        if (first == "level") {
            words >> scene;
            continue;
        }
        TapLine tap;
        try {
            tap.time = std::stof(first);
        } catch (const std::exception&) {
            std::cerr << scriptPath << ":" << number << ": expected a time or \"level\"\n";
            return 2;
        }
        words >> tap.path;
        if (tap.path == "balloon") {
            tap.balloon = true;
            words >> tap.path;
        }
        if (tap.path.empty()) {
            std::cerr << scriptPath << ":" << number << ": a tap needs an object path\n";
            return 2;
        }
        taps.push_back(tap);
    }
    std::string resource = HintBeanList::resourcePath(scene);
    if (resource.empty()) {
        std::cerr << "douse: \"" << scene << "\" is not a level of the catalogue\n";
        return 2;
    }

    Engine& engine = Engine::get();
    SceneManager::loadScene(scene);
    engine.frame(Engine::HEADLESS_FRAME);
    HintHelpter* hints = GameObject::findObjectOfType<HintHelpter>();
    if (!hints) {
        std::cerr << "douse: " << scene << " has no HintHelpter\n";
        return 1;
    }
    HintBeanList recording;
    for (const TapLine& tap : taps) {
        GameObject* object = GameObject::find(tap.path);
        HintBean step;
        step.time = tap.time;
        step.index = tap.balloon ? -1 : indexOf(hints->clickableObjs, object);
        step.indexBalloonGen = tap.balloon ? indexOf(hints->genBalloonObjs, object) : -1;
        if (step.index < 0 && step.indexBalloonGen < 0) {
            std::cerr << "douse: " << tap.path << " is not a "
                      << (tap.balloon ? "balloon generator" : "clickable prop") << " under \"sprites\" in "
                      << scene << '\n';
            return 1;
        }
        recording.hints.push_back(step);
    }

    std::filesystem::path file = Resources::root() / (resource + ".txt");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file);
    out << recording.write();
    if (!out) {
        std::cerr << "douse: could not write " << file.string() << '\n';
        return 1;
    }
    out.close();

    LevelReplay replay(engine, scene, recording);
    LevelResult r = replay.run(replayLimit());
    std::cout << r.describe() << '\n';
    if (!r.problem.empty()) std::cerr << "douse: " << r.problem << '\n';
    return r.outcome == LevelOutcome::Won ? 0 : 1;
}

int playRecording(const Options& options) {
    auto recording = HintBeanList::load(options.level);
    if (!recording) {
        std::cerr << "douse: no recording for \"" << options.level << "\"\n";
        return 2;
    }
    Engine& engine = Engine::get();
    LevelReplay replay(engine, options.level, *recording);
    // --screenshot NAME.png: NAME-start.png now and NAME-end.png a moment after the outcome.
    std::string shots = options.screenshot;
    if (shots.size() > 4 && shots.ends_with(".png")) shots.resize(shots.size() - 4);
    const auto shoot = [&](const char* suffix) {
        if (!shots.empty()) saveScreenshot(shots + suffix, Screen::width(), Screen::height());
    };
    replay.frame();  // the scene's first frame lays its props out
    shoot("-start.png");
    LevelResult r = replay.run(replayLimit());
    if (!shots.empty()) {
        engine.advance(1.0);
        shoot("-end.png");
    }
    std::cout << r.describe() << '\n';
    if (!r.problem.empty()) std::cerr << "douse: " << r.problem << '\n';
    return 0;
}
