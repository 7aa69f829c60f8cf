#pragma once
// Plays one level under one plan (actions on its props) headless, on the calling thread, in process
// values of its own: a fresh engine, scene state and in-memory store for every plan, so a plan gives
// the same result on any thread, alone or beside others, and touches no player's data.
#include <optional>
#include <string>
#include <vector>

#include "app/RecordingTools.h"
#include "app/analysis/IsolatedRun.h"
#include "platform/core/Math.h"

using Plan = std::vector<ReplayAction>;

// An action on a prop of the level as the opening frame shows it: a tap, or a drag along its track.
struct SurveyedProp {
    PropRef ref;
    // Its path; for a generator's balloon, "balloon of " and the generator's path; for a drag, the
    // path and " drag " with the distance.
    std::string name;
    Vec2 position;  // where a tap lands; a balloon's is its generator's
    std::optional<float> drag = std::nullopt;
};

// What the plans of a level are made from.
struct LevelSurvey {
    std::string scene;
    // What a player can do in the opening frame, in index order: a tap on each prop; a movable
    // prop's drags (PlanMaker::dragDistances) come before its tap, which removes it.
    std::vector<SurveyedProp> props;
    float fuseSeconds = 0;         // the whole time limit
    std::optional<Plan> solution;  // the recorded solution, if the level ships one
};

class PlanPlayer {
public:
    // Seconds of game time a plan may run: the fuse lit at its last action and burnt out, then a
    // moment for the explosion. A plan without actions runs NO_TAP_SECONDS.
    static double limitFor(const Plan& plan, float fuseSeconds);
    static constexpr double NO_TAP_SECONDS = 30;

    // Loads the level and reads its props, time limit and recording. Throws LoadError for a level
    // that does not load.
    static LevelSurvey survey(const PlaySettings& settings, const std::string& scene);
    // Plays `plan` until the level is won or lost, or `limitSeconds` of game time have passed.
    static LevelResult play(const PlaySettings& settings, const std::string& scene, const Plan& plan,
                            double limitSeconds);
};
