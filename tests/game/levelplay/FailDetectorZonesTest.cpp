/*
 * Checks FailDetectorZones, whose RestZone children are places where resting is allowed, so coming
 * to rest outside them is the loss. Most tests build an inactive detector with its zones and keys,
 * activate it and ask isFail; one leaves the asking to the controller, and the last loads the rule
 * from level data under both type names. SetUp lets the man settle first and stores his resting
 * point in link, around which the zones are laid.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/levelplay/LevelFixture.h"
#include "game/levelplay/detectors/FailDetectorZones.h"
#include "game/levelplay/props/ClickDismiss.h"
#include "platform/data/SceneLoader.h"
#include "platform/physics/Collider2D.h"

// The man lies on the fixture's ground near the origin; zones are placed around him or away.
class FailDetectorZonesTest : public LevelFixture {
protected:
    // Describes one RestZone child, with `at` as its centre. A null body makes it a place for the
    // man, and a null whileActive leaves it without a condition.
    struct Zone {
        Vec2 at, size;
        Rigidbody2D* body = nullptr;
        GameObject* whileActive = nullptr;
    };

    void SetUp() override {
        LevelFixture::SetUp();
        makeGround();
        GameObject::create("ClickDismiss")->addComponent<ClickDismiss>();
        makeLevel();
        play(3);
        ASSERT_FALSE(man->isMoving());
        link = man->link->transform().position();
    }

    FailDetectorZones* detector(const std::vector<Zone>& zones, std::vector<Rigidbody2D*> keys = {}) {
        auto* o = GameObject::create("FailDetector");
        // Stays inactive until the zones and keys are in place, so that activation finds them
        // complete.
        o->setActive(false);
        auto* d = o->addComponent<FailDetectorZones>();
        for (const Zone& z : zones) {
            auto* zo = GameObject::create("zone", o);
            zo->transform().setPosition(z.at);
            auto* rz = zo->addComponent<RestZone>();
            rz->size = z.size;
            rz->body = z.body;
            rz->whileActive = z.whileActive;
        }
        for (auto* k : keys) d->keys.emplace_back(k);
        o->setActive(true);
        frame();
        return d;
    }

    // A crate resting on the ground to the man's right.
    Rigidbody2D* restingKey() {
        auto* o = GameObject::create("key");
        // A 0.8 crate centred at -0.6 has its underside at -1, the top of the ground, so it starts
        // in contact and needs little time to settle.
        o->transform().setPosition({2.5f, -0.6f});
        o->addComponent<BoxCollider2D>()->setSize({0.8f, 0.8f});
        auto* rb = o->addComponent<Rigidbody2D>();
        play(1);
        EXPECT_FALSE(FailDetector::isMoving(*rb));
        return rb;
    }

    Vec2 link;
};

TEST_F(FailDetectorZonesTest, TheManMayRestOnlyInHisZonesAndAboveTheLine) {
    const Vec2 big{2, 2};
    // A size of 2 reaches 1 to each side of the centre. A zone 3 to the right therefore covers 2
    // to 4 and misses him, while one shifted by 0.5 covers -0.5 to 1.5 and holds him. One fitting
    // zone among several is enough.
    struct Case {
        std::vector<Zone> zones;
        float minY;
        bool fails;
    } cases[] = {
        {{}, -8, false},  // without places, coming to rest is no loss by itself: the boxes decide
        {{{link, big}}, -8, false},
        {{{link + Vec2{3, 0}, big}}, -8, true},
        {{{link + Vec2{3, 0}, big}, {link + Vec2{0.5f, 0.5f}, big}}, -8, false},
        {{{link, big}}, link.y, true},  // at the line counts as fallen
    };
    for (const Case& c : cases) {
        auto* d = detector(c.zones);
        d->minY = c.minY;
        EXPECT_EQ(d->isFail(), c.fails) << c.zones.size() << " zones, minY " << c.minY;
        GameObject::destroy(&d->gameObject());
        frame();
    }
}

TEST_F(FailDetectorZonesTest, AKeyRestingOutsideItsZonesFailsButOnlyOnceTheManRests) {
    Rigidbody2D* key = restingKey();
    const Zone manZone{link, {2, 2}};
    EXPECT_FALSE(detector({manZone}, {key})->isFail());  // a key without zones may rest anywhere
    EXPECT_FALSE(detector({manZone, {key->position(), {1, 1}, key}}, {key})->isFail());
    // This zone spans x from -3.5 to -2.5 and y from 2.5 to 3.5, far from the key at about (2.5,
    // -0.6).
    auto* d = detector({manZone, {{-3, 3}, {1, 1}, key}}, {key});
    EXPECT_TRUE(d->isFail());
    // An upward push sets the man moving, which suspends the verdict on the misplaced key.
    man->head->getComponent<Rigidbody2D>()->setVelocity({0, 2});
    EXPECT_FALSE(d->isFail());  // he is still on his way somewhere
    // He has to be at rest again for the next check. Both zones there name the key, so he has none
    // of his own; as the list is not empty, resting counts as a loss, unlike in the case without
    // zones.
    play(2);
    // The key's zones are not the man's.
    EXPECT_TRUE(detector({{key->position(), {1, 1}, key}, {link, {2, 2}, key}})->isFail());
}

TEST_F(FailDetectorZonesTest, AKeyThatIsGoneFailsAtOnce) {
    Rigidbody2D* key = restingKey();
    auto* d = detector({{link, {2, 2}}}, {key});
    // Keeps the man moving, so the failures below can only come from the key's absence.
    man->head->getComponent<Rigidbody2D>()->setVelocity({0, 2});
    EXPECT_FALSE(d->isFail());
    // Below the lower edge of the view, which is at y = -8.
    key->setPosition({0, -9});
    EXPECT_TRUE(d->isFail());  // out of the view, though the man still moves
    GameObject::destroy(&key->gameObject());
    frame();
    EXPECT_TRUE(d->isFail());
}

TEST_F(FailDetectorZonesTest, APlaceThatWaitsForAPropLastsOnlyWhileThePropIsThere) {
    auto* trapdoor = GameObject::create("trapdoor");
    auto* d = detector({{link, {2, 2}, nullptr, trapdoor}});
    EXPECT_FALSE(d->isFail());
    // The zone stops counting but the detector still asks for a place, so the man now rests
    // outside all of them.
    trapdoor->setActive(false);  // tapped away
    EXPECT_TRUE(d->isFail());
    trapdoor->setActive(true);
    GameObject::destroy(trapdoor);
    frame();
    EXPECT_TRUE(d->isFail());
}

TEST_F(FailDetectorZonesTest, ReportsThroughTheControllerAfterTheConfirmation) {
    // The test never calls isFail here: the controller has to find the detector, ask it and show
    // the retry overlay by itself. The overlay is still hidden right after activation and has to
    // be up 0.25 s later.
    detector({{link + Vec2{3, 0}, {2, 2}}});
    EXPECT_FALSE(controller->failTry->activeSelf());
    play(0.25);
    EXPECT_TRUE(controller->failTry->activeSelf());
}

// Levels name the rule by either of its names; both read the boxes, the keys and the places.
TEST_F(FailDetectorZonesTest, BothNamesReadTheSameRule) {
    for (const char* type : {"FailDetectorZones", "FailDetector_zones"}) {
        for (bool atHome : {true, false}) {
            SCOPED_TRACE(std::string(type) + (atHome ? ", his place around him" : ", his place away"));
            const Vec2 place = atHome ? link : link + Vec2{3, 0};
            // The box at 20 to 21 is far from everything and the crate has no zone of its own, so
            // neither causes a loss; only the shelf's position decides the result.
            const std::string scene = std::string(R"([
                {"name": "crate", "components": [{"type": "Rigidbody2D"}]},
                {"name": "detector", "active": false, "components": [{"type": ")") +
                                      type + R"(", "minY": -6, "keys": ["crate"],
                    "zones": [{"min": [20, 20], "max": [21, 21]}]}],
                 "children": [{"name": "shelf", "position": [)" +
                                      std::to_string(place.x) + ", " + std::to_string(place.y) + R"(],
                    "components": [{"type": "RestZone", "size": [2, 2]}]}]}])";
            auto roots = SceneLoader::build(Json::parse(scene), "zones");
            auto* d = roots[1]->getComponent<FailDetectorZones>();
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->minY, -6);
            EXPECT_EQ(d->keys.size(), 1u);
            // Counts the box given in the data; the shelf's RestZone is a separate component on a
            // child.
            EXPECT_EQ(d->zones.size(), 1u);
            roots[1]->setActive(true);
            frame();
            EXPECT_EQ(d->isFail(), !atHome);
            // Clears the round's objects so that the next of the four combinations starts without
            // this detector.
            for (GameObject* root : roots) GameObject::destroy(root);
            frame();
        }
    }
}
