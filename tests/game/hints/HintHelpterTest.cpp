#include "game/hints/HintHelpter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "game/hints/RecordingOverlay.h"
#include "game/levelplay/Constants.h"
#include "game/levelplay/LevelFixture.h"
#include "game/levelplay/props/ClickAndMove.h"
#include "game/levelplay/props/ClickDismiss.h"
#include "game/levelplay/props/GenBalloon.h"
#include "game/levelplay/props/MoveTrail.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

class HintHelpterTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        recordings.emplace(dir);
    }
    void TearDown() override {
        recordings.reset();
        LevelFixture::TearDown();
    }

    GameObject* prop(const char* name, GameObject* parent) {
        auto* o = GameObject::create(name, parent);
        o->setTag(Constants::Tag::Tag_Clickable);
        return o;
    }
    // A tappable prop one unit square at `at`.
    GameObject* block(const char* name, Vec2 at) {
        GameObject* o = prop(name, sprites);
        o->transform().setPosition(at);
        o->addComponent<BoxCollider2D>()->setSize({1, 1});
        return o;
    }
    // A movable prop half a unit square at `at`, on a track two units to either side.
    GameObject* slider(const char* name, Vec2 at) {
        GameObject* o = GameObject::create(name, sprites);
        o->setTag(Constants::Tag::Tag_Clickable_movable);
        o->transform().setPosition(at);
        o->addComponent<BoxCollider2D>()->setSize({0.5f, 0.5f});
        auto* trail = o->addComponent<MoveTrail>();
        trail->start = GameObject::create("trackStart");
        trail->start->transform().setPosition(at - Vec2{2, 0});
        trail->end = GameObject::create("trackEnd");
        trail->end->transform().setPosition(at + Vec2{2, 0});
        return o;
    }
    // Presses on `prop`, moves the pointer to `to` (world) and lets go, a frame each.
    void drag(GameObject* prop, Vec2 to) {
        Input::pointerDown(0, Camera::main()->worldToScreenPoint(prop->transform().position()));
        frame();
        Input::pointerMove(0, Camera::main()->worldToScreenPoint(to));
        frame();
        Input::pointerUp(0, Camera::main()->worldToScreenPoint(to));
        frame();
    }
    // The level around the props made so far, playing back `recording`.
    void playBack(const std::string& recording) {
        makeHintLevel();
        hints->readRecording(recordings->write("Hints/Test/level", recording));
        hints->showHint();
    }
    // The level around the props made so far, with its tap and drag handlers and hint player.
    void makeHintLevel() {
        engine().beginBatch();
        hand = GameObject::create("hand");
        hand->setActive(false);
        mask = GameObject::create("mask");
        mask->setActive(false);
        taps = GameObject::create("ClickDismiss")->addComponent<ClickDismiss>();
        GameObject::create("ClickAndMove")->addComponent<ClickAndMove>();
        hints = GameObject::create("HintHelpter")->addComponent<HintHelpter>();
        hints->hintHand = hand;
        hints->hintMask = mask;
        engine().endBatch();
        makeLevel({30, 0});
        // The fixture's time bar is no widget that takes the pointer, as in the shipped levels.
        for (Image* image : GameObject::findObjectsOfType<Image>()) image->raycastTarget = false;
    }
    void tap(GameObject* target) {
        Vec2 at = Camera::main()->worldToScreenPoint(target->transform().position());
        Input::pointerDown(0, at);
        frame();
        Input::pointerUp(0, at);
        frame();
    }
    bool handAt(GameObject* target) const {
        return hand->activeSelf() &&
               Vec2::distance(hand->transform().position(), target->transform().position()) < 1e-4f;
    }

    std::optional<RecordingOverlay> recordings;
    GameObject* sprites = GameObject::create("sprites");
    GameObject* hand = nullptr;
    GameObject* mask = nullptr;
    HintHelpter* hints = nullptr;
    ClickDismiss* taps = nullptr;
};

namespace {
std::vector<std::string> names(const std::vector<Ref<GameObject>>& objects) {
    std::vector<std::string> out;
    for (auto& o : objects) out.push_back(o ? o->name() : "-");
    return out;
}
}  // namespace

TEST_F(HintHelpterTest, PropsAreIndexedInPreOrderWithoutTheManAndTheWater) {
    engine().beginBatch();
    auto* a = prop("a", sprites);
    prop("a1", a)->setActive(false);  // inactive props count
    auto* box = GameObject::create("box", sprites);
    prop("b", box);
    box->addComponent<GenBalloon>();
    auto* man = GameObject::create("Man", sprites);
    prop("inMan", man)->addComponent<GenBalloon>();
    auto* water = prop("Water", sprites);
    prop("inWater", water);
    GameObject::create("gen2", a)->addComponent<GenBalloon>();
    prop("outside", nullptr);
    auto* helper = GameObject::create("hints")->addComponent<HintHelpter>();
    engine().endBatch();

    EXPECT_EQ(names(helper->clickableObjs), (std::vector<std::string>{"a", "a1", "b"}));
    EXPECT_EQ(names(helper->genBalloonObjs), (std::vector<std::string>{"gen2", "box"}));
    EXPECT_EQ(helper->genedBalloonObjs.size(), 2u);
}

TEST_F(HintHelpterTest, EachStepStopsTheClockAtItsMomentAndTakesOnlyItsProp) {
    GameObject* first = block("first", {-2, 0});
    GameObject* second = block("second", {2, 0});
    GameObject* other = block("other", {0, 3});
    playBack(R"({"hints": [{"time": 1, "index": 0}, {"time": 2, "index": 1}]})");
    EXPECT_TRUE(mask->activeSelf());
    EXPECT_TRUE(hints->isInHint);

    tap(first);  // before its moment: refused
    EXPECT_TRUE(first->activeSelf());
    play(1);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(handAt(first));
    tap(second);
    tap(other);
    EXPECT_TRUE(second->activeSelf());
    EXPECT_TRUE(other->activeSelf());
    EXPECT_EQ(taps->uselessClickCount, 0);  // a refused prop is no useless tap
    tap(first);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(hand->activeSelf());

    play(1);
    EXPECT_TRUE(handAt(second));
    tap(second);
    EXPECT_FALSE(second->activeSelf());
    play(2);
    tap(other);  // the recording is over
    EXPECT_TRUE(other->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1);
}

// Both steps come due in one frame; the hand shows the one that takes the tap, then the other.
TEST_F(HintHelpterTest, StepsAtTheSameMomentArePointedAtInTurn) {
    GameObject* first = block("first", {-2, 0});
    GameObject* second = block("second", {2, 0});
    playBack(R"({"hints": [{"time": 1, "index": 0}, {"time": 1, "index": 1}]})");
    play(1.1);
    EXPECT_TRUE(handAt(first));
    tap(second);
    EXPECT_TRUE(second->activeSelf());
    tap(first);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(handAt(second));
    tap(second);
    EXPECT_FALSE(second->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1);
}

// At a drag step the hand shows the drag along the track, again and again; only the step's prop may
// be pressed, and only a drag that ends near the target takes the step. Anything else leaves the
// prop where the step found it.
TEST_F(HintHelpterTest, ADragStepShowsTheDragAndTakesOnlyADragToItsTarget) {
    block("block", {0, 3});
    GameObject* other = slider("other", {0, 1});
    GameObject* handle = slider("handle", {0, -2});
    playBack(R"({"hints": [{"time": 1, "index": 2, "drag": 1.5}]})");
    play(1.1);
    EXPECT_EQ(Time::timeScale(), 0);
    ASSERT_TRUE(hints->waitingDrag());
    EXPECT_NEAR(hints->waitingDrag()->target.x, 1.5, 1e-4);
    EXPECT_NEAR(hints->waitingDrag()->tolerance, 0.25, 1e-4);  // half the handle's width

    float farthest = -1, lastX = 0, offTrack = 0;
    constexpr float CYCLE = HintHelpter::HAND_PRESS_SECONDS + HintHelpter::HAND_MOVE_SECONDS +
                            HintHelpter::HAND_REST_SECONDS + HintHelpter::HAND_RETURN_SECONDS;
    for (double t = 0; t < 1.5 * CYCLE; t += Engine::HEADLESS_FRAME) {
        frame();
        const Vec2 at = hand->transform().position();
        farthest = std::max(farthest, at.x);
        offTrack = std::max(offTrack, std::abs(at.y + 2));
        if (t < CYCLE) lastX = at.x;
    }
    EXPECT_TRUE(hand->activeSelf());
    EXPECT_NEAR(farthest, 1.5, 1e-3);
    EXPECT_LT(lastX, 0.05);  // back at the handle by the end of a round
    EXPECT_LT(offTrack, 1e-4);

    tap(handle);  // a tap removes no prop the hint says to drag
    drag(other, {1.5f, 1});
    drag(handle, {0.8f, -2});  // short
    EXPECT_TRUE(handle->activeSelf());
    EXPECT_NEAR(other->transform().position().x, 0, 1e-4);
    EXPECT_NEAR(handle->transform().position().x, 0, 1e-4);
    EXPECT_EQ(Time::timeScale(), 0);

    drag(handle, {1.7f, -2});
    EXPECT_NEAR(handle->transform().position().x, 1.7, 1e-4);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_FALSE(hints->waitingDrag());
}

TEST_F(HintHelpterTest, ADialogHoldsTheNextStepAndTakesNoStepsTap) {
    GameObject* first = block("first", {-2, 0});
    playBack(R"({"hints": [{"time": 1, "index": 0}]})");
    play(0.5);
    presenter->ShowDialog(DialogType::pause, DialogShow::REPLACE_CURRENT);
    play(2);
    EXPECT_FALSE(hand->activeSelf());
    presenter->current->Close();
    play(0.6);
    EXPECT_TRUE(handAt(first));

    presenter->ShowDialog(DialogType::pause, DialogShow::REPLACE_CURRENT);
    tap(first);  // behind the dialog
    EXPECT_TRUE(first->activeSelf());
    presenter->current->Close();
    frame();
    EXPECT_EQ(Time::timeScale(), 0);  // the step still waits
    tap(first);
    EXPECT_FALSE(first->activeSelf());
}

// The level's opening dialog is up when a step at 0 s comes due: the clock stops once it closes.
TEST_F(HintHelpterTest, AStepDueBehindTheOpeningDialogWaitsOnceItCloses) {
    GameObject* first = block("first", {-2, 0});
    playBack(R"({"hints": [{"time": 0, "index": 0}]})");
    presenter->ShowDialog(DialogType::hintDes, DialogShow::OVER_CURRENT);
    frame();
    presenter->current->Close();
    play(1);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(handAt(first));
}

// The generator makes its balloon only while the level runs: its step points at the generator
// until the balloon is there, then stops the clock at the balloon.
TEST_F(HintHelpterTest, ABalloonStepBeforeItsBalloonWaitsAtTheGenerator) {
    GameObject* generator = GameObject::create("gen", sprites);
    generator->transform().setPosition({0, 2});
    generator->addComponent<GenBalloon>();
    playBack(R"({"hints": [{"time": 1, "index": -1, "indexBalloonGen": 0}]})");
    play(1.1);
    EXPECT_TRUE(handAt(generator));
    EXPECT_EQ(Time::timeScale(), 1);

    GameObject* balloon = block("balloon", {1, 3});
    generator->getComponent<GenBalloon>()->onGenBalloon.raise(*generator, *balloon);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(handAt(balloon));
    tap(balloon);
    EXPECT_FALSE(balloon->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(HintHelpterTest, AProducedBalloonTakesItsGeneratorsPlaceInTheSteps) {
    auto* gen1 = GameObject::create("gen1", sprites);
    gen1->addComponent<GenBalloon>();
    auto* gen2 = GameObject::create("gen2", sprites);
    gen2->addComponent<GenBalloon>();
    playBack(R"({"hints": [{"time": 5, "index": -1, "indexBalloonGen": 1},
                           {"time": 6, "index": -1, "indexBalloonGen": 0},
                           {"time": 7, "index": -1, "indexBalloonGen": 1}]})");

    auto* balloon = GameObject::create("balloon");
    gen2->getComponent<GenBalloon>()->onGenBalloon.raise(*gen2, *balloon);
    EXPECT_EQ(names(hints->hintObj), (std::vector<std::string>{"balloon", "gen1", "gen2"}));
    EXPECT_EQ(names(hints->genedBalloonObjs), (std::vector<std::string>{"-", "balloon"}));
    EXPECT_EQ(names(hints->genBalloonObjs), (std::vector<std::string>{"gen1", "-"}));
}

TEST_F(HintHelpterTest, ARecordingThatCannotBePlayedIsRefusedWithOneLineNamingItsFault) {
    block("a", {-2, 0});
    block("b", {2, 0});
    GameObject::create("gen", sprites)->addComponent<GenBalloon>();
    engine().beginBatch();
    auto* helper = GameObject::create("hints")->addComponent<HintHelpter>();
    engine().endBatch();
    ASSERT_EQ(helper->clickableObjs.size(), 2u);

    const struct {
        const char* name;
        const char* text;  // null: no file
        const char* fault;
    } cases[] = {
        {"missing", nullptr, "missing"},
        {"notJson", "hints: 1 2 3", "not a recording"},
        {"truncated", R"({"hints": [{"time": 1, "index": 0}, {"ti)", "not a recording"},
        {"wrongType", R"({"hints": [{"time": "soon", "index": 0}]})", "not a recording"},
        {"empty", R"({"hints": []})", "no steps"},
        {"propOutOfRange", R"({"hints": [{"time": 1, "index": 2}]})", "step 0 names prop 2 of 2"},
        {"negativeProp", R"({"hints": [{"time": 1, "index": -3}]})", "hints[0]"},
        {"generatorOutOfRange",
         R"({"hints": [{"time": 1, "index": 0}, {"time": 2, "index": -1, "indexBalloonGen": 1}]})",
         "step 1 names balloon generator 1 of 1"},
        {"noTarget", R"({"hints": [{"time": 1, "index": -1, "indexBalloonGen": -1}]})",
         "step 0 names neither a prop nor a balloon"},
        {"backInTime", R"({"hints": [{"time": 3, "index": 0}, {"time": 2, "index": 1}]})",
         "step 1 goes back in time"},
        {"beforeTheLevel", R"({"hints": [{"time": -1, "index": 0}]})", "time"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = std::string("Hints/Test/") + c.name;
        if (c.text) recordings->write(path, c.text);
        LogCapture log;
        helper->readRecording(path);
        EXPECT_FALSE(helper->recording());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].first, LogLevel::Error);
        EXPECT_NE(log.lines()[0].second.find(path), std::string::npos) << log.lines()[0].second;
        EXPECT_NE(log.lines()[0].second.find(c.fault), std::string::npos) << log.lines()[0].second;
    }

    // A good one after them is taken; a playback without one does nothing.
    helper->readRecording(recordings->write("Hints/Test/good", R"({"hints": [{"time": 1, "index": 1},
        {"time": 1, "index": -1, "indexBalloonGen": 0}]})"));
    EXPECT_TRUE(helper->recording());
    helper->readRecording("Hints/Test/missing");
    helper->showHint();
    EXPECT_FALSE(helper->isInHint);
}

// In recording mode each tap the handler acts on becomes a step and a log line; a generated
// balloon is named by its generator (the log line, which has only the index, says -1).
TEST_F(HintHelpterTest, RecordingModeKeepsEachTapAsAStepWithItsLogLine) {
    HintHelpter::openEdit = true;
    block("first", {-2, 0});
    GameObject* second = block("second", {2, 0});
    GameObject* generator = GameObject::create("gen", sprites);
    generator->addComponent<GenBalloon>();
    makeHintLevel();
    play(1);
    LogCapture log;
    tap(second);
    GameObject* balloon = block("balloon", {0, 3});
    generator->getComponent<GenBalloon>()->onGenBalloon.raise(*generator, *balloon);
    play(0.5);
    tap(balloon);
    presenter->ShowDialog(DialogType::pause, DialogShow::REPLACE_CURRENT);
    tap(GameObject::find("sprites/first"));  // behind a dialog: not the level's tap

    ASSERT_EQ(hints->hintList.hints.size(), 2u);
    const HintBean& onSecond = hints->hintList.hints[0];
    const HintBean& onBalloon = hints->hintList.hints[1];
    EXPECT_EQ(onSecond.index, 1);
    EXPECT_EQ(onSecond.indexBalloonGen, -1);
    EXPECT_NEAR(onSecond.time, 1.03, 0.02);
    EXPECT_EQ(onBalloon.index, -1);
    EXPECT_EQ(onBalloon.indexBalloonGen, 0);
    EXPECT_EQ(log.count("vyt:hint:1:1.0"), 1);
    EXPECT_EQ(log.count("vyt:hint:-1:1.5"), 1);
    EXPECT_EQ(log.count("查找balloon出错!"), 1);
    EXPECT_EQ(log.count("查找对象出错!"), 1);
}

// A drag in recording mode is a step with its distance along the track, from the press to the
// release; a movable prop tapped away is a plain step.
TEST_F(HintHelpterTest, RecordingModeKeepsADragWithItsDistance) {
    HintHelpter::openEdit = true;
    block("block", {0, 3});
    GameObject* handle = slider("handle", {0, -2});
    GameObject* other = slider("other", {0, 1});
    makeHintLevel();
    play(1);
    LogCapture log;
    drag(handle, {-1.25f, -1.5f});
    tap(other);

    ASSERT_EQ(hints->hintList.hints.size(), 2u);
    const HintBean& dragged = hints->hintList.hints[0];
    EXPECT_EQ(dragged.index, 1);
    ASSERT_TRUE(dragged.drag);
    EXPECT_NEAR(*dragged.drag, -1.25, 1e-4);
    EXPECT_EQ(log.count("vyt:hint:1:1.0"), 1);
    EXPECT_EQ(log.count(":drag:-1.25"), 1);
    EXPECT_EQ(hints->hintList.hints[1].index, 2);
    EXPECT_FALSE(hints->hintList.hints[1].drag);
    EXPECT_FALSE(other->activeSelf());
}
