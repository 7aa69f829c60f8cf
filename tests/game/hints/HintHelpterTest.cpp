#include "game/hints/HintHelpter.h"

#include <gtest/gtest.h>

#include "game/levelplay/Constants.h"
#include "game/levelplay/props/GenBalloon.h"
#include "platform/core/GameObject.h"
#include "platform/time/Time.h"
#include "support/EngineFixture.h"

class HintHelpterTest : public EngineFixture {
protected:
    GameObject* prop(const char* name, GameObject* parent) {
        auto* o = GameObject::create(name, parent);
        o->setTag(Constants::Tag::Tag_Clickable);
        return o;
    }
    static std::vector<std::string> names(const std::vector<Ref<GameObject>>& objects) {
        std::vector<std::string> out;
        for (auto& o : objects) out.push_back(o ? o->name() : "-");
        return out;
    }
};

TEST_F(HintHelpterTest, PropsAreIndexedInPreOrderWithoutTheManAndTheWater) {
    engine().beginBatch();
    auto* sprites = GameObject::create("sprites");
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
    auto* hints = GameObject::create("hints")->addComponent<HintHelpter>();
    engine().endBatch();

    EXPECT_EQ(names(hints->clickableObjs), (std::vector<std::string>{"a", "a1", "b"}));
    EXPECT_EQ(names(hints->genBalloonObjs), (std::vector<std::string>{"gen2", "box"}));
    EXPECT_EQ(hints->genedBalloonObjs.size(), 2u);
}

TEST_F(HintHelpterTest, OnlyTheWaitingStepsPropIsAccepted) {
    auto* hints = GameObject::create("hints")->addComponent<HintHelpter>();
    auto* hand = GameObject::create("hand");
    hints->hintHand = hand;
    auto* p1 = GameObject::create("p1");
    auto* p2 = GameObject::create("p2");
    hints->isInHint = true;
    hints->hintObj = {p1, p2};

    EXPECT_FALSE(hints->check(p1));  // the clock runs: no step is waiting
    Time::setTimeScale(0);
    EXPECT_FALSE(hints->check(p2));
    EXPECT_EQ(hints->hintIndex, 0);
    EXPECT_TRUE(hints->check(p1));
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_EQ(hints->hintIndex, 1);
    EXPECT_FALSE(hints->check(p1));

    Time::setTimeScale(0);
    EXPECT_TRUE(hints->check(p2));
    Time::setTimeScale(0);
    EXPECT_FALSE(hints->check(p1));  // the recording is over
    EXPECT_FALSE(hints->check(p2));
}

TEST_F(HintHelpterTest, AProducedBalloonTakesItsGeneratorsPlaceInTheSteps) {
    engine().beginBatch();
    auto* sprites = GameObject::create("sprites");
    auto* gen1 = GameObject::create("gen1", sprites);
    gen1->addComponent<GenBalloon>();
    auto* gen2 = GameObject::create("gen2", sprites);
    gen2->addComponent<GenBalloon>();
    auto* hints = GameObject::create("hints")->addComponent<HintHelpter>();
    engine().endBatch();
    hints->isInHint = true;
    hints->hintObj = {gen2, gen1, gen2};

    auto* balloon = GameObject::create("balloon");
    gen2->getComponent<GenBalloon>()->onGenBalloon.raise(*gen2, *balloon);
    EXPECT_EQ(names(hints->hintObj), (std::vector<std::string>{"balloon", "gen1", "gen2"}));
    EXPECT_EQ(names(hints->genedBalloonObjs), (std::vector<std::string>{"-", "balloon"}));
    EXPECT_EQ(names(hints->genBalloonObjs), (std::vector<std::string>{"gen1", "-"}));
}
