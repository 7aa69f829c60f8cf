/*
 * Builds small object trees and checks how lookups, reparenting and activation treat them. Global
 * lookups skip whatever is inactive, by its own flag or through a parent, while child paths and
 * parent searches still reach it. Reparenting is checked with worked placements, and by counting
 * the enable and disable calls a component receives.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

namespace {
// Two empty types, so a lookup can be seen to tell one component type from another.
struct Marker : Component {};
struct Other : Component {};

using HierarchyTest = EngineFixture;

void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST_F(HierarchyTest, FindSeesActiveObjectsOnly) {
    GameObject* root = GameObject::create("root");
    GameObject* hidden = GameObject::create("hidden", root);
    GameObject* leaf = GameObject::create("leaf", hidden);
    GameObject* shown = GameObject::create("shown", root);
    Marker* leafMarker = leaf->addComponent<Marker>();
    Marker* shownMarker = shown->addComponent<Marker>();
    // Only this object's own flag changes. The leaf is still active by itself and drops out of the
    // lookups through its parent.
    hidden->setActive(false);

    EXPECT_EQ(GameObject::find("shown"), shown);
    EXPECT_EQ(GameObject::find("root/shown"), shown);
    EXPECT_EQ(GameObject::find("hidden"), nullptr);
    EXPECT_EQ(GameObject::find("leaf"), nullptr);
    EXPECT_EQ(GameObject::find("root/hidden/leaf"), nullptr);
    EXPECT_EQ(root->findChild("hidden/leaf"), leaf);  // a child path sees inactive ones
    // The leaf's marker comes earlier in the tree, so getting the other one shows that it was
    // skipped and not just placed later.
    EXPECT_EQ(GameObject::findObjectOfType<Marker>(), shownMarker);
    EXPECT_EQ(GameObject::findObjectsOfType<Marker>(), std::vector<Marker*>{shownMarker});
    EXPECT_EQ(GameObject::findObjectOfType<Other>(), nullptr);

    hidden->setActive(true);
    EXPECT_EQ(GameObject::find("root/hidden/leaf"), leaf);
    // The result follows the tree: the leaf sits under the child made before "shown".
    EXPECT_EQ(GameObject::findObjectsOfType<Marker>(), (std::vector<Marker*>{leafMarker, shownMarker}));
}

TEST_F(HierarchyTest, ComponentsInChildrenAndParentsStartWithTheObjectItself) {
    GameObject* root = GameObject::create("root");
    GameObject* mid = GameObject::create("mid", root);
    GameObject* hidden = GameObject::create("hidden", mid);
    Marker* rootMarker = root->addComponent<Marker>();
    Marker* midMarker = mid->addComponent<Marker>();
    Other* hiddenOther = hidden->addComponent<Other>();
    hidden->setActive(false);

    EXPECT_EQ(mid->getComponentInChildren<Marker>(), midMarker);
    EXPECT_EQ(root->getComponentInChildren<Other>(), nullptr);
    // Passing true includes inactive objects, which the plain call above leaves out.
    EXPECT_EQ(root->getComponentInChildren<Other>(true), hiddenOther);
    EXPECT_EQ(root->getComponentsInChildren<Marker>(), (std::vector<Marker*>{rootMarker, midMarker}));
    EXPECT_EQ(mid->getComponentInParent<Marker>(), midMarker);
    // The search upwards works from an inactive object and stops at the nearest match, not at the
    // root's marker.
    EXPECT_EQ(hidden->getComponentInParent<Marker>(), midMarker);
    EXPECT_EQ(hidden->getComponentInParent<Other>(), hiddenOther);
    // Looks at the object alone, although both of its ancestors have a Marker.
    EXPECT_EQ(hiddenOther->getComponent<Marker>(), nullptr);
}

TEST_F(HierarchyTest, SetParentKeepsTheWorldPlacementUnlessAskedNotTo) {
    GameObject* parent = GameObject::create("parent");
    parent->transform().setPosition({10, 0});
    parent->transform().setRotation(90);
    parent->transform().setLocalScale({2, 2});
    GameObject* kept = GameObject::create("kept");
    kept->transform().setPosition({1, 1});
    kept->transform().setRotation(30);
    GameObject* moved = GameObject::create("moved");
    moved->transform().setPosition({1, 1});

    kept->setParent(parent);
    EXPECT_EQ(kept->parent(), parent);
    expectNear(kept->transform().position(), {1, 1});
    EXPECT_NEAR(kept->transform().rotation(), 30, 1e-4f);
    expectNear(kept->transform().lossyScale(), {1, 1});
    // World (1, 1) less the parent's (10, 0) is (-9, 1). Turned back by 90 degrees it is (1, 9),
    // and halved for the scale (0.5, 4.5).
    expectNear(kept->transform().localPosition(), {0.5f, 4.5f});

    moved->setParent(parent, false);
    expectNear(moved->transform().localPosition(), {1, 1});
    // The local (1, 1) is kept, so the world place moves: doubled to (2, 2), turned to (-2, 2),
    // then shifted by (10, 0).
    expectNear(moved->transform().position(), {8, 2});

    kept->setParent(nullptr);
    EXPECT_EQ(kept->parent(), nullptr);
    expectNear(kept->transform().position(), {1, 1});
    // Only "moved" is left, so leaving a parent also takes the object off that parent's list.
    EXPECT_EQ(parent->childCount(), 1u);
}

TEST_F(HierarchyTest, MovingUnderAnInactiveParentDisablesTheComponents) {
    struct Counter : Component {
        int enables = 0, disables = 0;
        void onEnable() override { ++enables; }
        void onDisable() override { ++disables; }
    };
    GameObject* off = GameObject::create("off");
    off->setActive(false);
    GameObject* o = GameObject::create("o");
    Counter* c = o->addComponent<Counter>();
    o->setParent(off);
    EXPECT_FALSE(o->activeInHierarchy());
    EXPECT_TRUE(o->activeSelf());
    EXPECT_EQ(c->disables, 1);
    o->setParent(nullptr);
    // The first enable came when the component was added to an active object, the second from
    // leaving the inactive parent.
    EXPECT_EQ(c->enables, 2);
    // A parent cannot go under its own descendant.
    GameObject* child = GameObject::create("child", o);
    o->setParent(child);
    // The refused call leaves the object a root, so the tree never becomes a loop.
    EXPECT_EQ(o->parent(), nullptr);
}
}  // namespace
