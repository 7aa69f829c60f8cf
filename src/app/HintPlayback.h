#pragma once
// `douse --headless --level LEVELS --play-hint [--jobs N] [--screenshot NAME.png]`: plays levels as
// a player who asked for a hint. It presses the level's hint button, closes the dialog that
// explains the hint, and from then on taps only where the hand points, while the level waits for
// that tap, through the pointer as a player's finger would (at a drag step: presses where the hand
// presses, moves to where it lets go, releases); a hand that points off the screen ends the run. Each level
// runs on a fresh engine with a store in memory, so no player's data is touched. LEVELS is a level, a section
// or "all", commas between.
//
// One level prints its result like --play-recording ("won 3", "lost", "not finished"); several print
// one line each, "fall_3: won 3". A level that does not end won names the step that went wrong on
// standard error. Exit status 0 when every level is won (the catalogue's first level, which offers no
// hint, and the levels listed in EXCEPTIONS are passed over), 1 when one is not, 2 on an error (a name
// that is no level, a single level without a hint).
#include <string>

#include "app/Options.h"
#include "app/RecordingTools.h"

class Engine;

struct HintRun {
    std::string scene;
    bool offered = false;  // the hint button offered a hint
    LevelResult result;    // stepsTapped: the steps the hint player accepted
    std::string problem;   // the first thing that went wrong, naming the step
};

class HintPlayback {
public:
    // Seconds of real time the restart for a hint may take (the scene cover's animation).
    static constexpr double RESTART_SECONDS = 10;
    // Levels known not to be won by their hint, one and the reason a line; the run tolerates them.
    static constexpr const char* EXCEPTIONS = "LevelConfig/hint-exceptions";
    // Taps where the hand points that may be refused in a row before the run gives up.
    static constexpr int REFUSED_TAPS = 3;

    // Plays `scene` in the calling thread's engine. With `screenshot` (NAME.png), saves
    // NAME-hint.png when the first step waits for its tap (at a drag step, with the hand half way).
    static HintRun play(Engine& engine, const std::string& scene, const std::string& screenshot = "");
};

int playHint(const Options& options);
