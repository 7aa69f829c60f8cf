#pragma once
// Tools for recorded level solutions (their format is the hint player's, game/hints/HintBean.h): a
// maker that turns a short tap script into a recording, and a replay that plays a recording (or any
// list of actions on the level's props) headless the way a player would: at each action's game time
// it taps the screen point of the action's prop, or drags it.
//
// Tap script, one line per step (blank lines and lines starting with '#' are skipped):
//   level fall_3               the level scene (first)
//   1.5 sprites/block1         at 1.5 s of game time, tap the prop at that path
//   4 balloon sprites/gen1     at 4 s, tap the balloon the generator at that path makes
//   5.25 #3                    a prop (or, after "balloon", a generator) by its index, as the
//                              test mode's recorder writes them
//   6 sprites/slider/handle drag -1.5
//                              at 6 s, drag the movable prop 1.5 along its track toward its start
#include <optional>
#include <string>
#include <vector>

#include "app/Options.h"
#include "game/hints/HintBean.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

class Engine;
class GameController;
class GameObject;
class ManHead;
class Water;

// A prop by its place in one of the hint player's two index spaces.
struct PropRef {
    enum class Kind { Clickable, Balloon };
    Kind kind = Kind::Clickable;
    // Into the hint player's clickableObjs (the props a player drags come last there, and a tap
    // removes them too); into its genBalloonObjs (the balloon that generator makes).
    int index = 0;
    bool operator==(const PropRef&) const = default;
};

// One action of a replay at `time` game seconds since the level was loaded: a tap, or with `drag`
// a press on the prop, the pointer moved that far along the prop's track, and a release.
struct ReplayAction {
    float time = 0;
    PropRef prop;
    std::optional<float> drag = std::nullopt;
    bool operator==(const ReplayAction&) const = default;
};

enum class LevelOutcome { Won, Lost, NotFinished };

struct LevelResult {
    LevelOutcome outcome = LevelOutcome::NotFinished;
    int stars = 0;              // the run's stars at the win
    double gameTime = 0;        // game seconds since the level was loaded, when the replay stopped
    int stepsTapped = 0;        // recorded taps made, or passed over because their prop was not there
    int propsMissing = 0;       // of those, the ones passed over
    double lastTapTime = -1;    // game time of the last tap made; -1 before the first
    bool failDetected = false;  // lost because the fail detector reported, not because he exploded
    std::string problem;        // the first step whose prop could not be found or tapped
    // "won 3", "lost" or "not finished".
    std::string describe() const;
    bool operator==(const LevelResult&) const = default;
};

// Plays one level under a recording. The engine, the store and the scene loader must be set up.
class LevelReplay {
public:
    // Makes the level the current one of the catalogue and loads it (one frame).
    LevelReplay(Engine& engine, const std::string& scene, const HintBeanList& recording);
    // The same with actions in time order.
    LevelReplay(Engine& engine, const std::string& scene, std::vector<ReplayAction> actions);
    // Watches the level that is loaded now, making no taps of its own (a player drives it).
    struct Loaded {};
    LevelReplay(Engine& engine, const std::string& scene, Loaded);

    // The action a recorded step stands for.
    static ReplayAction action(const HintBean& step);
    // Every prop an action can name: the clickable props (the movable ones last), each generator's
    // balloon.
    std::vector<PropRef> props() const;
    // What a tap on `prop` aims at now: the prop, or the generator's balloon once made; null when
    // the level has no such prop.
    GameObject* find(PropRef prop) const;

    // One headless frame, tapping when a step is due. False once the level is won or lost.
    bool frame();
    // Frames until won, lost, or `maxGameSeconds` of game time since the load.
    LevelResult run(double maxGameSeconds);
    LevelResult result() const;

private:
    // Finds what tells the outcome and keeps each generator's balloon.
    void watch();
    void tapDue();

    Engine& engine_;
    std::string scene_;
    std::vector<ReplayAction> actions_;
    std::size_t next_ = 0;
    int missing_ = 0;
    double lastTapTime_ = -1;
    // The pointer's moves after a press, one a frame: a tap's release; a drag's move along the
    // track and release.
    struct PointerStep {
        bool release = false;
        Vec2 at;
    };
    std::vector<PointerStep> pending_;
    std::vector<Ref<GameObject>> balloons_;  // per generator, the balloon it made
    // What tells the outcome, found once: result() runs every frame.
    Ref<Water> water_;
    Ref<ManHead> head_;
    Ref<GameController> controller_;
    std::string problem_;
};

// `douse --headless --make-recording SCRIPT`: makes the level's recording from the tap script,
// replays it and prints the result line; only a recording that wins replaces the one under the
// resource root. Returns the exit code.
int runRecordingTool(const std::string& scriptPath, const Options& options);
// `douse --headless --level NAME --play-recording [--screenshot NAME.png]`: prints "won N", "lost"
// or "not finished"; with a screenshot name, saves NAME-start.png and NAME-end.png.
int playRecording(const Options& options);
