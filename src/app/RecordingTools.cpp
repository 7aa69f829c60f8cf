/*
 * Plays lists of timed taps against a running level and judges how it ends. LevelReplay does the
 * playing: each frame() hands Input at most one pointer event and then runs the engine frame that
 * reads it, and run() repeats this until result() sees a win or a loss or time is up. Two
 * command-line tools build on it, one making a level's recording from a tap script, the other
 * playing the stored recording. Both return the exit status: 0 for success, 1 when the level or a
 * later step fails, 2 for bad input.
 */
#include "app/RecordingTools.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/GameSetup.h"
#include "game/hints/HintHelpter.h"
#include "game/levelplay/GameController.h"
#include "game/levelplay/ManBodyItem.h"
#include "game/levelplay/TimeLimit.h"
#include "game/levelplay/props/ClickAndMove.h"
#include "game/levelplay/props/GenBalloon.h"
#include "game/levelplay/props/Water.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneLoader.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/time/Time.h"
#include "platform/window/HeadlessCanvas.h"

namespace {
std::vector<ReplayAction> actionsOf(const HintBeanList& recording) {
    std::vector<ReplayAction> actions;
    for (const HintBean& step : recording.hints) actions.push_back(LevelReplay::action(step));
    return actions;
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

LevelReplay::LevelReplay(Engine& engine, const std::string& scene, const HintBeanList& recording)
    : LevelReplay(engine, scene, actionsOf(recording)) {}

LevelReplay::LevelReplay(Engine& engine, const std::string& scene, std::vector<ReplayAction> actions)
    : engine_(engine), scene_(scene), actions_(std::move(actions)) {
    // watch() looks its objects up once, so it must come after the scene is loaded and has had a
    // frame.
    GameSetup::loadScene(scene);
    engine_.frame(Engine::HEADLESS_FRAME);
    watch();
}

// For a scene the caller has already loaded: it neither loads nor runs a frame, and has no actions
// to tap.
LevelReplay::LevelReplay(Engine& engine, const std::string& scene, Loaded) : engine_(engine), scene_(scene) {
    watch();
}

void LevelReplay::watch() {
    water_ = GameObject::findObjectOfType<Water>();
    head_ = GameObject::findObjectOfType<ManHead>();
    controller_ = GameObject::findObjectOfType<GameController>();
    if (HintHelpter* hints = GameObject::findObjectOfType<HintHelpter>()) {
        // Slot i belongs to generator i and is null until that generator makes a balloon; a newer
        // balloon takes the place of the older, so a step aims at the latest one. The slots must
        // exist before the handlers, which write to them by index. The handlers hold `this`, so
        // the replay must stay at its address while generators can still fire.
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

// With index -1 and indexBalloonGen 2 the step aims at balloon 2; with 4 and 2 it aims at
// clickable 4. When both are negative it becomes a clickable with a negative index, which find()
// answers with null, and the step is counted as missing.
ReplayAction LevelReplay::action(const HintBean& step) {
    // A step names the generator's balloon only when it names no clickable prop.
    if (step.index < 0 && step.indexBalloonGen >= 0)
        return {step.time, {PropRef::Kind::Balloon, step.indexBalloonGen}, step.drag};
    return {step.time, {PropRef::Kind::Clickable, step.index}, step.drag};
}

// Clickables come first, then the balloon slots. A slot is listed even while no balloon has filled
// it, so a caller has to expect null from find().
std::vector<PropRef> LevelReplay::props() const {
    std::vector<PropRef> out;
    const HintHelpter* hints = GameObject::findObjectOfType<HintHelpter>();
    const std::pair<PropRef::Kind, std::size_t> spaces[] = {
        {PropRef::Kind::Clickable, hints ? hints->clickableObjs.size() : 0},
        {PropRef::Kind::Balloon, balloons_.size()}};
    for (auto [kind, count] : spaces)
        for (std::size_t i = 0; i < count; ++i) out.push_back({kind, int(i)});
    return out;
}

GameObject* LevelReplay::find(PropRef prop) const {
    const auto at = [&](const std::vector<Ref<GameObject>>& list) -> GameObject* {
        return prop.index >= 0 && prop.index < int(list.size()) ? list[std::size_t(prop.index)].get()
                                                                : nullptr;
    };
    switch (prop.kind) {
        case PropRef::Kind::Clickable: {
            const HintHelpter* hints = GameObject::findObjectOfType<HintHelpter>();
            return hints ? at(hints->clickableObjs) : nullptr;
        }
        case PropRef::Kind::Balloon:
            return at(balloons_);
    }
    return nullptr;
}

// Sends one pointer event a frame, so a tap takes two frames and a drag three. Events still
// pending go first and hold back the next action: steps timed closer together than that are
// pressed late, not dropped.
void LevelReplay::tapDue() {
    if (!pending_.empty()) {
        const PointerStep step = pending_.front();
        pending_.erase(pending_.begin());
        if (step.release)
            Input::pointerUp(0, step.at);
        else
            Input::pointerMove(0, step.at);
        return;
    }
    if (next_ >= actions_.size()) return;
    // The tap is read in the coming frame, whose game time is one frame on.
    double coming = Time::timeSinceLevelLoad() + double(Engine::HEADLESS_FRAME) * Time::timeScale();
    const ReplayAction& action = actions_[next_];
    // The margin absorbs rounding in the summed frame times: a step at 1.5 s is due when `coming`
    // is 1.4999995, and does not slip to the next frame.
    if (coming + 1e-6 < action.time) return;
    Camera* camera = Camera::main();
    GameObject* prop = find(action.prop);
    // A step without a usable prop is skipped and the replay goes on with the next one in a later
    // frame. Only the first such problem is described; the rest are just counted.
    if (!camera || !prop || !prop->activeInHierarchy()) {
        if (problem_.empty())
            problem_ = "step " + std::to_string(next_) + " at " + std::to_string(action.time) +
                       " s: " + (camera ? "its prop is not there" : "no camera");
        ++missing_;
        ++next_;
        return;
    }
    // Worked out once and used again for the release of a plain tap, so the pointer stays put even
    // if the prop moves between the two frames.
    const Vec2 press = camera->worldToScreenPoint(HintHelpter::tapPoint(*prop));
    Input::pointerDown(0, press);
    if (action.drag) {
        // The pointer reaches the track point in the frame after the press and is released in the
        // next: three frames, whatever the distance. A hint's drag is made with the clock stopped,
        // so the physics sees the prop jump to its place; a replay that moves it in one frame plays
        // the same.
        const Vec2 to = camera->worldToScreenPoint(
            ClickAndMove::trackPoint(*prop, prop->transform().position(), *action.drag));
        pending_ = {{false, to}, {true, to}};
    } else {
        pending_ = {{true, press}};
    }
    lastTapTime_ = coming;
    ++next_;
}

// Judges the level from the state of the watched objects at this moment, so it can be called after
// each frame and changes nothing.
LevelResult LevelReplay::result() const {
    LevelResult r;
    r.gameTime = Time::timeSinceLevelLoad();
    // Skipped steps are included: 5 here with 2 in propsMissing means 3 were really pressed.
    r.stepsTapped = int(next_);
    r.propsMissing = missing_;
    r.lastTapTime = lastTapTime_;
    r.problem = problem_;
    bool won = false, exploded = false, detected = false;
    // This test must come first: the watched objects belong to scene_, so they are not read once
    // another scene is active.
    if (SceneManager::activeSceneName() != scene_) {
        detected = true;  // the fail countdown reloaded the level
    } else {
        if (water_) won = water_->finish;
        if (head_) {
            won = won || head_->finish;
            exploded = head_->failed;
        }
        // An explosion rules this out, so failDetected marks only the losses that came some other
        // way.
        if (controller_)
            detected = !exploded && controller_->failTry && controller_->failTry->activeInHierarchy();
    }
    // A win is tested before a loss, so it prevails if both hold in the same frame.
    if (won) {
        r.outcome = LevelOutcome::Won;
        r.stars = GameController::starCount;
    } else if (exploded || detected) {
        r.outcome = LevelOutcome::Lost;
        r.failDetected = detected;
    }
    return r;
}

// The tap goes in before the engine frame because that frame is the one to read it. Returns true
// while the level is undecided.
bool LevelReplay::frame() {
    tapDue();
    engine_.frame(Engine::HEADLESS_FRAME);
    return result().outcome == LevelOutcome::NotFinished;
}

LevelResult LevelReplay::run(double maxGameSeconds) {
    // Real time bounds the loop too, in case a level leaves the clock stopped.
    double realLimit = Time::unscaledTime() + maxGameSeconds + 10;
    // Game time counts from the level's load, the other limit from this call. With maxGameSeconds
    // 33 the loop stops at 33 s of game time, or 43 s of unscaled time after the call if the clock
    // stands still.
    while (Time::timeSinceLevelLoad() < maxGameSeconds && Time::unscaledTime() < realLimit)
        if (!frame()) break;
    return result();
}

namespace {
// Game seconds a replay may take: the whole fuse and the explosion.
double replayLimit() {
    // A level without a TimeLimit is given 30 s, which makes the limit 33 s.
    TimeLimit* limit = GameObject::findObjectOfType<TimeLimit>();
    return (limit ? limit->total() : 30.0) + 3.0;
}

// One tap of the script before its prop is looked up: `path` is "#N" or an object's path,
// `balloon` says which list it belongs to, and `drag` stays empty for a plain tap.
struct TapLine {
    float time = 0;
    bool balloon = false;
    std::string path;
    std::optional<float> drag;
};

// A number of the script: finite, else none.
std::optional<float> scriptNumber(const std::string& word) {
    // stof throws on text that is no number and on one out of range. It also stops early at "1.5s"
    // and accepts "inf" and "nan", hence the length and isfinite tests.
    try {
        std::size_t used = 0;
        const float value = std::stof(word, &used);
        if (used == word.size() && std::isfinite(value)) return value;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// The index of `object` in `list`, or -1.
int indexOf(const std::vector<Ref<GameObject>>& list, const GameObject* object) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == object) return int(i);
    return -1;
}
}  // namespace

// Works in stages, each returning on its first error: read the script, turn its names into indexes
// with the level loaded, check the recording, then write and replay it. The level's own file is
// not touched before the last stage.
int runRecordingTool(const std::string& scriptPath, const Options& options) {
    std::ifstream in(scriptPath);
    if (!in) {
        std::cerr << "douse: cannot read " << scriptPath << '\n';
        return 2;
    }
    std::string scene;
    std::vector<TapLine> taps;
    std::string line;
    // Blank and comment lines are counted too, so the number in a message is the line's place in
    // the file.
    for (int number = 1; std::getline(in, line); ++number) {
        std::istringstream words(line);
        std::string first;
        if (!(words >> first) || first[0] == '#') continue;
        if (first == "level") {
            words >> scene;
            continue;
        }
        TapLine tap;
        // -1 stands for an unreadable time, so one test catches both that and a negative number.
        tap.time = scriptNumber(first).value_or(-1);
        if (tap.time < 0) {
            std::cerr << scriptPath << ":" << number
                      << ": expected a time (seconds, 0 or more) or \"level\"\n";
            return 2;
        }
        words >> tap.path;
        // In "2.5 balloon #1 drag 0.3" the path is first read as "balloon" and then replaced by
        // "#1".
        if (tap.path == "balloon") {
            tap.balloon = true;
            words >> tap.path;
        }
        if (tap.path.empty()) {
            std::cerr << scriptPath << ":" << number << ": a tap needs an object path\n";
            return 2;
        }
        if (std::string word, distance; words >> word) {
            words >> distance;
            tap.drag = scriptNumber(distance);
            if (word != "drag" || !tap.drag) {
                std::cerr << scriptPath << ":" << number
                          << ": after the prop, expected \"drag\" and a distance along its track\n";
                return 2;
            }
        }
        taps.push_back(tap);
    }
    // Looked up before anything is loaded; an empty path means the catalogue does not know the
    // scene.
    std::string resource = HintBeanList::resourcePath(scene);
    if (resource.empty()) {
        std::cerr << "douse: \"" << scene << "\" is not a level of the catalogue\n";
        return 2;
    }

    Engine& engine = Engine::get();
    // This load serves only to resolve names and check indexes. The LevelReplay below loads the
    // scene again, so the replay starts from a fresh level.
    SceneManager::loadScene(scene);
    engine.frame(Engine::HEADLESS_FRAME);
    HintHelpter* hints = GameObject::findObjectOfType<HintHelpter>();
    if (!hints) {
        std::cerr << "douse: " << scene << " has no HintHelpter\n";
        return 1;
    }
    HintBeanList recording;
    for (const TapLine& tap : taps) {
        // "#N" names the prop (or the generator) by its index, as the recorder notes it.
        const std::vector<Ref<GameObject>>& list = tap.balloon ? hints->genBalloonObjs : hints->clickableObjs;
        int index = -1;
        // "#3" is taken as 3 if the list has at least four entries; "#3x" or an index past the end
        // leaves -1 and is reported below.
        if (tap.path[0] == '#') {
            char* end = nullptr;
            long n = std::strtol(tap.path.c_str() + 1, &end, 10);
            if (end && !*end && n >= 0 && n < long(list.size())) index = int(n);
        } else {
            index = indexOf(list, GameObject::find(tap.path));
        }
        HintBean step;
        step.time = tap.time;
        // Only one of the two indexes is filled, the other stays -1, which is how
        // LevelReplay::action() tells a balloon from a clickable.
        step.index = tap.balloon ? -1 : index;
        step.indexBalloonGen = tap.balloon ? index : -1;
        step.drag = tap.drag;
        if (step.index < 0 && step.indexBalloonGen < 0) {
            std::cerr << "douse: " << tap.path << " is not a "
                      << (tap.balloon ? "balloon generator" : "clickable prop") << " under \"sprites\" in "
                      << scene << '\n';
            return 1;
        }
        recording.hints.push_back(step);
    }
    if (std::string fault =
            recording.fault(hints->clickableObjs.size(), hints->movableCount(), hints->genBalloonObjs.size());
        !fault.empty()) {
        std::cerr << "douse: " << scriptPath << ": " << fault << '\n';
        return 1;
    }

    // The shipped recording is replaced only by one that wins: the new one is written beside it,
    // read back and replayed, then renamed into place.
    const std::filesystem::path file = Resources::root() / (resource + ".txt");
    const std::filesystem::path fresh = file.string() + ".new";
    std::filesystem::create_directories(file.parent_path());
    {
        // The block closes the stream, so the text has reached the file before it is read back.
        std::ofstream out(fresh);
        out << recording.write();
        if (!out) {
            std::cerr << "douse: could not write " << fresh.string() << '\n';
            return 1;
        }
    }
    std::ifstream written(fresh);
    const HintBeanList readBack =
        HintBeanList::parse(std::string(std::istreambuf_iterator<char>(written), {}), fresh.string());
    // Replays what was parsed from the file, not `recording`, so any change made by writing the
    // numbers as text is part of the trial.
    LevelReplay replay(engine, scene, readBack);
    LevelResult r = replay.run(replayLimit());
    std::cout << r.describe() << '\n';
    if (!r.problem.empty()) std::cerr << "douse: " << r.problem << '\n';
    std::error_code error;
    // A losing recording is deleted again; `error` only keeps a failed removal from throwing.
    if (r.outcome != LevelOutcome::Won) {
        std::filesystem::remove(fresh, error);
        std::cerr << "douse: the recording does not win; " << file.string() << " is left as it was\n";
        return 1;
    }
    // The new file lies in the same folder as the old, so the rename swaps it in without copying.
    std::filesystem::rename(fresh, file, error);
    if (error) {
        std::cerr << "douse: could not replace " << file.string() << ": " << error.message() << '\n';
        return 1;
    }
    return 0;
}

// Needs no script: the level's stored recording is loaded by name and played once, with pictures
// on request.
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
    // "out/a.png" becomes the prefix "out/a". A name without the ending is used whole, and so is a
    // bare ".png", which would otherwise leave an empty prefix that means no pictures.
    if (shots.size() > 4 && shots.ends_with(".png")) shots.resize(shots.size() - 4);
    bool shotsSaved = true;
    // Does nothing when no picture was asked for. A failed save is noted for the exit status but
    // does not stop the replay.
    const auto shoot = [&](const char* suffix) {
        if (shots.empty() || saveScreenshot(shots + suffix, Screen::width(), Screen::height())) return;
        std::cerr << "douse: could not write " << shots << suffix << '\n';
        shotsSaved = false;
    };
    replay.frame();  // the scene's first frame lays its props out
    shoot("-start.png");
    LevelResult r = replay.run(replayLimit());
    if (!shots.empty()) {
        // The result was taken before this extra second, so what happens in it shows in the
        // picture but cannot change the outcome.
        engine.advance(1.0);
        shoot("-end.png");
    }
    std::cout << r.describe() << '\n';
    if (!r.problem.empty()) std::cerr << "douse: " << r.problem << '\n';
    // Success is the level won and every asked-for picture written.
    return r.outcome == LevelOutcome::Won && shotsSaved ? 0 : 1;
}
