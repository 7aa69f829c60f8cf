#pragma once
// Recorded level solutions: the recording text ("Hints/Release/<section>/<scene>"), a maker that
// turns a short tap script into a recording, and a replay that plays a recording headless the way
// a player would: at each recorded game time it taps the screen point of the recorded prop.
//
// Tap script, one line per tap (blank lines and lines starting with '#' are skipped):
//   level fall_3               the level scene (first)
//   1.5 sprites/block1         at 1.5 s of game time, tap the prop at that path
//   4 balloon sprites/gen1     at 4 s, tap the balloon the generator at that path makes
#include <optional>
#include <string>
#include <vector>

#include "app/Options.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

class Engine;
class GameObject;

// One recorded tap (the hint player's step).
struct HintStep {
    float time = 0;
    int index = 0;
    int indexBalloonGen = -1;
    bool operator==(const HintStep&) const = default;
};

class Recording {
public:
    // Reads a recording text; missing keys take their defaults, other keys are ignored. A text that
    // is not a recording, or a value of the wrong type or out of range, throws LoadError naming
    // `source`, the step and the key.
    static std::vector<HintStep> parse(const std::string& text, const std::string& source = "recording");
    static std::string write(const std::vector<HintStep>& steps);
    // The resource path of a catalogued level's recording; empty for a scene the catalogue lacks.
    static std::string resourcePath(const std::string& scene);
    // The shipped recording of a level; nothing when there is none.
    static std::optional<std::vector<HintStep>> load(const std::string& scene);
};

enum class LevelOutcome { Won, Lost, NotFinished };

struct LevelResult {
    LevelOutcome outcome = LevelOutcome::NotFinished;
    int stars = 0;        // the run's stars at the win
    double gameTime = 0;  // game seconds since the level was loaded, when the replay stopped
    int stepsTapped = 0;  // recorded taps made
    std::string problem;  // a step whose prop could not be found or tapped
    // "won 3", "lost" or "not finished".
    std::string describe() const;
};

// Plays one level under a recording. The engine, the store and the scene loader must be set up.
class LevelReplay {
public:
    // Makes the level the current one of the catalogue and loads it (one frame).
    LevelReplay(Engine& engine, const std::string& scene, std::vector<HintStep> steps);

    // One headless frame, tapping when a step is due. False once the level is won or lost.
    bool frame();
    // Frames until won, lost, or `maxGameSeconds` of game time since the load.
    LevelResult run(double maxGameSeconds);
    LevelResult result() const;

private:
    void tapDue();
    GameObject* target(const HintStep& step);

    Engine& engine_;
    std::string scene_;
    std::vector<HintStep> steps_;
    std::size_t next_ = 0;
    bool releasePending_ = false;
    Vec2 releaseAt_;
    std::vector<Ref<GameObject>> balloons_;  // per generator, the balloon it made
    std::string problem_;
};

// `douse --headless --make-recording SCRIPT`: writes the level's recording from the tap script
// under the resource root, replays it and prints the result line. Returns the exit code.
int runRecordingTool(const std::string& scriptPath, const Options& options);
// `douse --headless --level NAME --play-recording [--screenshot NAME.png]`: prints "won N", "lost"
// or "not finished"; with a screenshot name, saves NAME-start.png and NAME-end.png. Exits 0 only
// when the level was won and the pictures were written.
int playRecording(const Options& options);
