/*
 * Plays levels by obeying their own hints and judges whether that wins them. One run loads a
 * level, presses its hint button, waits for the restart in playback, then gives pointer input
 * where the hint hand points until the replay ends, a time limit passes or a problem is found. The
 * command-line entry plays a single level directly, with a picture if wanted, or spreads many over
 * a worker pool, each in an isolated run, and weighs the results against a list of known
 * exceptions.
 */
#include "app/HintPlayback.h"

#include <algorithm>
#include <iostream>
#include <thread>
#include <vector>

#include "app/GameSetup.h"
#include "app/LevelList.h"
#include "app/analysis/AnalysisGoals.h"
#include "app/analysis/IsolatedRun.h"
#include "app/analysis/WorkerPool.h"
#include "game/hints/HintHelpter.h"
#include "game/hints/HintUI.h"
#include "game/levelplay/GameController.h"
#include "game/levelplay/TimeLimit.h"
#include "game/progression/LevelManager.h"
#include "game/ui/DialogController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/data/Resources.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/time/Time.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/RectTransform.h"
#include "platform/window/HeadlessCanvas.h"

namespace {
// The index can stand one past the last hint once all steps are done; then there is no time to
// show and only the number is given.
std::string stepName(const HintHelpter& hints) {
    std::string name = "step " + std::to_string(hints.hintIndex);
    if (hints.recording() && hints.hintIndex < int(hints.recording()->hints.size()))
        name += " (at " + std::to_string(hints.recording()->hints[std::size_t(hints.hintIndex)].time) + " s)";
    return name;
}

std::string withoutPng(std::string name) {
    // "a.png" becomes "a", while a bare ".png" is kept, since cutting it would leave an empty
    // name.
    if (name.size() > 4 && name.ends_with(".png")) name.resize(name.size() - 4);
    return name;
}
}  // namespace

// In the returned run, `offered` stays unset when no usable hint button was found. `problem` is
// filled when the restart fails, the hand points off the screen, taps are refused, or the level
// ends unwon while the hint player still exists.
HintRun HintPlayback::play(Engine& engine, const std::string& scene, const std::string& screenshot) {
    HintRun run;
    run.scene = scene;
    GameSetup::loadScene(scene);
    // Loading is only asked for above; a frame has to run before the new scene's objects can be
    // looked up.
    engine.frame(Engine::HEADLESS_FRAME);

    HintUI* ui = GameObject::findObjectOfType<HintUI>();
    Button* button = ui ? ui->gameObject().getComponent<Button>() : nullptr;
    auto* rect = ui ? ui->gameObject().getComponent<RectTransform>() : nullptr;
    if (!button || !rect || !button->isInteractable() || !ui->controller || !ui->controller->offersHint())
        return run;
    run.offered = true;

    // The press, as a finger gives it.
    const Ref<HintHelpter> before = GameObject::findObjectOfType<HintHelpter>();
    const Vec2 press = rect->localToScreenPoint(rect->rect().center());
    Input::pointerDown(0, press);
    engine.frame(Engine::HEADLESS_FRAME);
    Input::pointerUp(0, press);
    HintHelpter* hints = nullptr;
    for (double until = Time::unscaledTime() + RESTART_SECONDS; Time::unscaledTime() < until;) {
        engine.frame(Engine::HEADLESS_FRAME);
        hints = GameObject::findObjectOfType<HintHelpter>();
        // The helper that existed before the press does not count: only a different one that is in
        // playback shows that the level has restarted. If none turns up before the deadline,
        // `hints` ends as null.
        if (hints && hints != before.get() && hints->isInHint) break;
        hints = nullptr;
    }
    if (!hints) {
        run.problem = "the hint button did not restart the level in playback";
        return run;
    }

    LevelReplay replay(engine, scene, LevelReplay::Loaded{});
    // Held as a Ref and tested again after frames, because a frame can end the level and take the
    // hint player with it.
    const Ref<HintHelpter> player = hints;
    const auto* limit = GameObject::findObjectOfType<TimeLimit>();
    // Game time allowed: the last hint's time plus the level's time limit, or 30 s without one,
    // plus 3 s. With a last hint at 12 s and a limit of 40 s that is 55 s.
    const double gameLimit =
        double(player->recording()->hints.back().time) + (limit ? limit->total() : 30) + 3;
    // A second limit in unscaled time, because the level's own time stands still while the game is
    // paused for the hand. Without it, a step that never completes could keep the loop going for
    // ever.
    const double realLimit = Time::unscaledTime() + gameLimit + 30;
    // With no picture wanted, `shot` starts as true, so the capture below is skipped; otherwise it
    // happens once, at the first hand shown.
    bool backPressed = false, shot = screenshot.empty();
    int refused = 0;
    bool playing = true;
    while (playing && player && Time::timeSinceLevelLoad() < gameLimit && Time::unscaledTime() < realLimit) {
        DialogController* dialogs = DialogController::instance();
        if (dialogs && dialogs->IsDialogShowing()) {
            // The dialog that explains the hint: the back key closes it, once.
            if (!backPressed) Input::pressBack();
            backPressed = true;
            playing = replay.frame();
            continue;
        }
        backPressed = false;
        GameObject* hand = player->hintHand.get();
        Camera* camera = Camera::main();
        // Input is given only while the hand is visible and time is stopped, which is when the
        // playback waits for the player.
        if (hand && hand->activeInHierarchy() && Time::timeScale() == 0 && camera) {
            if (!shot) {
                // A drag step is shown with the hand half way along its drag.
                if (player->waitingDrag())
                    for (double until = Time::unscaledTime() + HintHelpter::HAND_PRESS_SECONDS +
                                        HintHelpter::HAND_MOVE_SECONDS / 2;
                         Time::unscaledTime() < until;)
                        replay.frame();
                saveScreenshot(withoutPng(screenshot) + "-hint.png", Screen::width(), Screen::height());
                shot = true;
            }
            // Remembered before the press, so that the index afterwards tells whether the step was
            // accepted.
            const int step = player->hintIndex;
            // Where the hand presses and where it lets go: one point for a tap.
            const auto& drag = player->waitingDrag();
            const Vec2 at = camera->worldToScreenPoint(drag ? drag->press : hand->transform().position());
            const Vec2 to = drag ? camera->worldToScreenPoint(drag->release) : at;
            const auto offScreen = [](Vec2 p) {
                return p.x < 0 || p.y < 0 || p.x > float(Screen::width()) || p.y > float(Screen::height());
            };
            // Checked before pressing, for both ends of a drag, so the problem names the hand's
            // position and not a refused tap.
            if (offScreen(at) || offScreen(to)) {
                run.problem = stepName(*player) + ": the hand points off the screen";
                break;
            }
            Input::pointerDown(0, at);
            playing = replay.frame();
            if (drag && playing) {
                Input::pointerMove(0, to);
                playing = replay.frame();
            }
            // Given even when the replay has just ended, so the press is not left without its
            // release.
            Input::pointerUp(0, to);
            // An index that has not moved counts as a refusal. The count carries over to the next
            // attempts and returns to zero once a step goes through, so a single late reaction
            // need not fail the run.
            if (player && player->hintIndex == step && ++refused >= REFUSED_TAPS) {
                run.problem = stepName(*player) + ": the tap where the hand points was refused";
                break;
            }
            if (player && player->hintIndex != step) refused = 0;
        }
        if (playing) playing = replay.frame();
    }
    run.result = replay.result();
    if (player) run.result.stepsTapped = player->hintIndex;
    if (run.problem.empty() && run.result.outcome != LevelOutcome::Won && player)
        run.problem = (run.result.outcome == LevelOutcome::Lost ? "lost" : "not finished") +
                      std::string(" with ") + std::to_string(player->hintIndex) + " of " +
                      std::to_string(player->hintObj.size()) + " steps tapped; next: " + stepName(*player);
    return run;
}

// Exit codes: 2 when the level choice is bad or a single level offers no hint, 1 when a level is
// not won as expected, otherwise 0.
int playHint(const Options& options) {
    std::string error;
    auto scenes = LevelList::scenesFor(options.level, error);
    if (!scenes) {
        std::cerr << "douse: " << error << '\n';
        return 2;
    }
    const PlaySettings settings = PlaySettings::current();
    if (scenes->size() == 1) {
        IsolatedRun isolated(settings);
        HintRun run = HintPlayback::play(isolated.engine(), scenes->front(), options.screenshot);
        if (!run.offered) {
            std::cerr << "douse: " << run.scene << " offers no hint\n";
            return 2;
        }
        std::cout << run.result.describe() << '\n';
        if (!run.problem.empty()) std::cerr << "douse: " << run.scene << ": " << run.problem << '\n';
        return run.result.outcome == LevelOutcome::Won ? 0 : 1;
    }

    // Many levels: their log lines would drown the results.
    Log::setStderrEnabled(false);
    Log::setFile({});
    std::string first;
    if (LevelManager::getSectionCount() > 0) first = LevelManager::getSceneName(0, 0);
    // Sized before the jobs start: each job writes only its own slot, so no lock is needed and the
    // report keeps the order of the scene list.
    std::vector<HintRun> runs(scenes->size());
    {
        // Without a job count, one worker per hardware thread. The standard lets
        // hardware_concurrency() return 0 when it is unknown, and then one worker is used.
        const int workers =
            options.jobs > 0 ? options.jobs : int(std::max(1u, std::thread::hardware_concurrency()));
        WorkerPool pool(workers);
        for (std::size_t i = 0; i < scenes->size(); ++i)
            pool.submit([&, i] {
                IsolatedRun isolated(settings);
                runs[i] = HintPlayback::play(isolated.engine(), (*scenes)[i]);
            });
    }
    const GoalExceptions known =
        GoalExceptions::parse(Resources::loadText(HintPlayback::EXCEPTIONS).value_or(""));
    int failed = 0;
    for (const HintRun& run : runs) {
        const bool won = run.offered && run.result.outcome == LevelOutcome::Won;
        const auto reason = known.reason(run.scene);
        std::cout << run.scene << ": " << (run.offered ? run.result.describe() : "offers no hint");
        if (reason)
            std::cout << (won ? " (listed as not won by its hint: remove its line)"
                              : " (known: " + *reason + ")");
        std::cout << '\n';
        // Three cases do not count as failures: a win, a level on the exceptions list, and the
        // catalogue's first level when it offers no hint.
        if (won || reason || (!run.offered && run.scene == first)) continue;
        ++failed;
        std::cerr << "douse: " << run.scene << ": " << (run.problem.empty() ? "offers no hint" : run.problem)
                  << '\n';
    }
    if (failed)
        std::cerr << "douse: " << failed << " of " << runs.size() << " levels not won by their hint\n";
    return failed ? 1 : 0;
}
