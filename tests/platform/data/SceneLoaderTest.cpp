/*
 * Checks that scene and template JSON becomes live objects, and that bad input is refused with an
 * error that says where it is. Tests go either through load(), which reads fixture files and runs
 * a frame, or straight to SceneLoader::build() with text made in the test. LoaderProbe supplies a
 * field of each kind and notes what it saw in awake, which shows that references are set before
 * components wake. The remaining tests cover cloning, handles after destruction and the dump back
 * to JSON.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/ProcessValues.h"
#include "platform/core/SceneManager.h"
#include "platform/data/Instantiate.h"
#include "platform/data/JsonText.h"
#include "platform/data/ObjectDump.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/TypeRegistry.h"

namespace {
enum class ProbeMode { slow, fast };
// The unnamed parameter carries no value; its type alone selects this overload for the
// enumeration. The texts are the names used in JSON, so fast is dumped as "fast".
inline const EnumNameList<ProbeMode>& enumNames(ProbeMode) {
    static const EnumNameList<ProbeMode> names{{"slow", ProbeMode::slow}, {"fast", ProbeMode::fast}};
    return names;
}

// A component with one field of every kind the loader reads.
class LoaderProbe : public Component {
public:
    int count = 0;
    float ratio = 0;
    std::string label;
    Vec2 offset;
    Color tint;
    ProbeMode mode = ProbeMode::slow;
    Ref<GameObject> target;
    // Points at the object the probe sits on, to check that a reference to the root of a template
    // or clone lands on the new root.
    Ref<GameObject> self;
    // Refers to a component instead of an object, which has to be resolved to the probe on the
    // named object.
    Ref<LoaderProbe> peer;
    std::vector<Ref<GameObject>> list;
    // A plain int: its limits of 0 and 100 are given in reflect, not by the type.
    int percent = 0;
    std::vector<Vec2> outline;
    // What awake saw: the fields must be complete by then.
    bool targetSetAtAwake = false;

    // Reads empty if awake were to run before references are resolved.
    void awake() override { targetSetAtAwake = static_cast<bool>(target); }

    // Lists the fields once for whatever visitor F is passed in. The quoted name is the JSON key
    // and also appears in errors, as in LoaderProbe.percent. The extra arguments are limits
    // checked on loading: 101 is refused for percent, and a fifth point for outline.
    template <class F>
    static void reflect(F& f) {
        f.field("count", &LoaderProbe::count)
            .field("ratio", &LoaderProbe::ratio)
            .field("label", &LoaderProbe::label)
            .field("offset", &LoaderProbe::offset)
            .field("tint", &LoaderProbe::tint)
            .field("mode", &LoaderProbe::mode)
            .field("target", &LoaderProbe::target)
            .field("self", &LoaderProbe::self)
            .field("peer", &LoaderProbe::peer)
            .field("list", &LoaderProbe::list)
            .field("percent", &LoaderProbe::percent, NumberRange<int>{0, 100})
            .field("outline", &LoaderProbe::outline, MaxItems{4});
    }
};
// Makes the class known by name, so that "type": "LoaderProbe" in a scene can create it.
REGISTER_COMPONENT(LoaderProbe);

// Works through the probe on its own object.
class NeedsProbe : public Component {
public:
    template <class F>
    static void reflect(F& f) {
        // Declares a requirement instead of a field: building fails unless the same object has a
        // LoaderProbe. The word template is needed because F is a dependent type.
        f.template partner<LoaderProbe>("LoaderProbe");
    }
};
REGISTER_COMPONENT(NeedsProbe);

class SceneLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Values are reset before the engine is built, so that nothing set by an earlier test
        // reaches it.
        ProcessValues::resetAll();
        engine = std::make_unique<Engine>();
        Resources::setRoot(std::string(DOUSE_TEST_FIXTURES) + "/data");
        SceneLoader::install();
    }
    void TearDown() override {
        // The engine goes first, while the process values are still as it knew them; the reset
        // then clears them for the next test.
        engine.reset();
        ProcessValues::resetAll();
    }
    // A frame follows the request, so tests look at a scene that has been through a full frame.
    void load(const std::string& name) {
        SceneManager::loadScene(name);
        engine->frame(Engine::HEADLESS_FRAME);
    }
    std::string loadError(const std::string& name) {
        try {
            load(name);
        } catch (const LoadError& e) {
            return e.what();
        }
        // An empty text means the load succeeded; the search for an expected fragment then fails,
        // so a missing error cannot pass unnoticed.
        return "";
    }
    std::unique_ptr<Engine> engine;
};

TEST_F(SceneLoaderTest, ReadsObjectsFieldsReferencesAndTemplateOverrides) {
    load("Room");
    GameObject* floor = GameObject::find("floor");
    ASSERT_TRUE(floor);
    EXPECT_EQ(floor->tag(), "ground");
    EXPECT_EQ(floor->transform().localPosition(), Vec2(0, -4));
    EXPECT_FLOAT_EQ(floor->transform().localRotation(), 10);
    EXPECT_EQ(floor->transform().localScale(), Vec2(2, 1));

    auto* probe = floor->getComponent<LoaderProbe>();
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->count, 7);
    EXPECT_FLOAT_EQ(probe->ratio, 0.5f);
    EXPECT_EQ(probe->offset, Vec2(1, -1));
    // A channel value of 128 out of 255 is about 0.502 as a float, hence the comparison with a
    // tolerance.
    EXPECT_NEAR(probe->tint.g, 128 / 255.f, 1e-6);
    EXPECT_EQ(probe->mode, ProbeMode::fast);
    EXPECT_EQ(probe->target.get(), GameObject::find("lamp1/bulb"));
    // The target lies under another root object, so references have to be resolved after both
    // trees are built and before the first awake.
    EXPECT_TRUE(probe->targetSetAtAwake);
    ASSERT_EQ(probe->list.size(), 2u);
    EXPECT_EQ(probe->list[0].get(), floor);

    // The template instance: its own references resolve inside it, the scene's overrides apply.
    GameObject* lamp = GameObject::find("lamp1");
    ASSERT_TRUE(lamp);
    EXPECT_EQ(lamp->tag(), "lamp");
    EXPECT_EQ(lamp->transform().localPosition(), Vec2(3, 0));
    auto* lampProbe = lamp->getComponent<LoaderProbe>();
    EXPECT_EQ(probe->peer.get(), lampProbe);
    EXPECT_EQ(lampProbe->count, 9);
    EXPECT_EQ(lampProbe->target.get(), lamp->findChild("bulb"));
    EXPECT_EQ(lampProbe->self.get(), lamp);
    EXPECT_TRUE(lamp->findChild("shade"));
    // Still one component: the scene's override changed the template's probe and did not add a
    // second.
    EXPECT_EQ(lamp->components().size(), 1u);
    // A child the template has is changed in place: still one bulb, with one probe.
    ASSERT_EQ(lamp->childCount(), 2u);
    GameObject* bulb = lamp->findChild("bulb");
    EXPECT_EQ(bulb->transform().localPosition(), Vec2(0, 1));
    ASSERT_EQ(bulb->components().size(), 1u);
    EXPECT_EQ(bulb->getComponent<LoaderProbe>()->label, "lit");

    EXPECT_EQ(GameObject::find("hidden"), nullptr);
    EXPECT_EQ(SceneManager::activeScene().rootCount(), 3u);
}

TEST_F(SceneLoaderTest, ErrorsNameTheFileAndTheObjectPath) {
    struct Case {
        const char* scene;
        const char* fragments[2];
    };
    // Each case gives the place first (file, object path, field) and then the reason.
    const Case cases[] = {
        {"BadType", {"Scenes/BadType: a/b", "unknown component type \"NoSuchThing\""}},
        {"BadField", {"Scenes/BadField: a: LoaderProbe.colour", "unknown field"}},
        {"BadRef", {"Scenes/BadRef: a: LoaderProbe.target", "\"a/missing\" names no object"}},
        {"BadJson", {"Scenes/BadJson", "invalid JSON"}},
        {"BadTemplate", {"Scenes/BadTemplate: x/GameObject", "\"Prefabs/Nowhere\" not found"}},
        {"Missing", {"Scenes/Missing", "not found"}},
    };
    for (auto& c : cases) {
        std::string message = loadError(c.scene);
        for (auto* fragment : c.fragments) EXPECT_NE(message.find(fragment), std::string::npos) << message;
    }
}

// Hostile values are refused with one error naming the file, the object path and the field, and
// the message quotes the value short.
TEST_F(SceneLoaderTest, OutOfRangeAndMistypedValuesAreRefusedByName) {
    struct Case {
        const char* object;  // one object of a scene file
        const char* fragments[2];
    };
    // Builds a list of 10001 ones, about 30000 characters, to be used below as the value of a
    // rotation.
    std::string longList = "[1";
    for (int i = 0; i < 10000; ++i) longList += ", 1";
    longList += "]";
    // The numbers lie just outside what each field can take or far beyond it: 1e300 and -1e39
    // exceed a float (about 3.4e38), 1e20 exceeds an int, 101 is one over the range and five
    // points are one over the list limit. The last cases concern templates that include
    // themselves, directly or through another, and a missing partner component.
    const Case cases[] = {
        {R"({"name": "a", "position": [1e300, 0]})", {"Fuzz: a: position", "1e+300 is outside"}},
        {R"({"name": "a", "rotation": -1e39})", {"Fuzz: a: rotation", "is outside"}},
        {R"({"name": "a", "rotation": "north"})", {"Fuzz: a: rotation", "expected a number"}},
        {R"({"name": 7})", {"Fuzz", "a name is a text"}},
        {R"({"name": "a", "components": [{"type": "LoaderProbe", "count": 1e20}]})",
         {"Fuzz: a: LoaderProbe.count", "is outside"}},
        {R"({"name": "a", "components": [{"type": "LoaderProbe", "count": 2.5}]})",
         {"Fuzz: a: LoaderProbe.count", "expected a whole number"}},
        {R"({"name": "a", "components": [{"type": "LoaderProbe", "mode": 999}]})",
         {"Fuzz: a: LoaderProbe.mode", "unknown enumeration member 999"}},
        {R"({"name": "a", "components": [{"type": "LoaderProbe", "percent": 101}]})",
         {"Fuzz: a: LoaderProbe.percent", "101 is outside [0, 100]"}},
        {R"({"name": "a", "components": [{"type": "LoaderProbe", "outline": [[0,0],[1,0],[1,1],[0,1],[0,2]]}]})",
         {"Fuzz: a: LoaderProbe.outline", "longer than the 4"}},
        {R"({"name": "a", "children": [{"name": "b", "template": "Prefabs/Loop"}]})",
         {"Prefabs/Loop: Loop/GameObject", "template cycle: Prefabs/Loop -> Prefabs/Loop"}},
        {R"({"name": "a", "components": [{"type": "Animator", "states": [{"name": "s", "speed": 1e9}]}]})",
         {"Fuzz: a: Animator.states.speed", "1000000000.0 is outside"}},
        {R"({"name": "a", "components": [{"type": "NeedsProbe"}]})",
         {"Fuzz: a", "NeedsProbe needs a LoaderProbe on the same object"}},
        {R"({"name": "a", "template": "Prefabs/PingA"})",
         {"template cycle", "Prefabs/PingA -> Prefabs/PingB -> Prefabs/PingA"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.object);
        // Stays empty if nothing is thrown, which makes the fragment checks below fail.
        std::string message;
        try {
            // The brackets turn the single object into the list a scene file holds. "Scenes/Fuzz"
            // is just the name that errors should quote; no such file is read.
            SceneLoader::build(JsonText::parse(std::string("[") + c.object + "]", "Scenes/Fuzz"),
                               "Scenes/Fuzz");
        } catch (const LoadError& e) {
            message = e.what();
        }
        for (auto* fragment : c.fragments) EXPECT_NE(message.find(fragment), std::string::npos) << message;
        EXPECT_LT(message.size(), 300u) << "the value is quoted short";
    }
    // The value that fails is quoted short however long it is.
    try {
        SceneLoader::build(JsonText::parse(R"([{"name": "a", "rotation": )" + longList + "}]", "Scenes/Fuzz"),
                           "Scenes/Fuzz");
        ADD_FAILURE() << "a list for a rotation was taken";
    } catch (const LoadError& e) {
        // With some 30000 characters in the value, a message under 200 shows that it was cut.
        EXPECT_LT(std::string(e.what()).size(), 200u);
    }
}

// What was built before the refusal goes: it would otherwise run with references never set.
TEST_F(SceneLoaderTest, ARefusedFileLeavesNothingBehind) {
    // The fault sits in a child of the second object, so a complete first tree and half of the
    // second come before it.
    const char* file = R"([{"name": "first", "components": [{"type": "LoaderProbe", "target": "first/kid"}],
                            "children": [{"name": "kid"}]},
                           {"name": "second", "children": [{"name": "bad", "rotation": "x"}]},
                           {"name": "third"}])";
    EXPECT_THROW(SceneLoader::build(JsonText::parse(file, "Scenes/Fuzz"), "Scenes/Fuzz"), LoadError);
    EXPECT_THROW(SceneLoader::instantiate("Prefabs/PingA"), LoadError);
    // Gives anything left over a chance to wake, and lets objects that were merely marked for
    // destruction go.
    engine->frame(Engine::HEADLESS_FRAME);
    for (const char* name : {"first", "first/kid", "second", "second/bad", "third", "PingA", "PingA/PingB"})
        EXPECT_EQ(GameObject::find(name), nullptr) << name;
    // Searches by type as well, which would find a leftover probe under whatever name.
    EXPECT_EQ(GameObject::findObjectOfType<LoaderProbe>(), nullptr);
}

TEST_F(SceneLoaderTest, TextTooDeepOrTooLargeIsRefusedBeforeParsing) {
    // The first text nests 100000 levels. The second has 1000 brackets inside a string and is just
    // one level deep, so the depth check must not count brackets within quotes.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string deepInString = "[\"" + std::string(1000, '[') + "\"]";
    EXPECT_THROW(JsonText::parse(deep, "deep"), LoadError);
    EXPECT_NO_THROW(JsonText::parse(deepInString, "brackets in a text"));
    // Exactly the greatest depth is still accepted, so the limit is inclusive.
    EXPECT_NO_THROW(JsonText::parse(
        std::string(JsonText::MAX_DEPTH, '[') + std::string(JsonText::MAX_DEPTH, ']'), "at the limit"));
    try {
        JsonText::parse("[" + std::string(20000, '9') + "]", "long number");
        ADD_FAILURE();
    } catch (const LoadError& e) {
        EXPECT_LT(std::string(e.what()).size(), 200u) << "the parser's complaint is cut short";
    }
    try {
        // One byte over the size limit; the name passed in has to show up in the error.
        JsonText::parse(std::string(JsonText::MAX_BYTES + 1, ' '), "huge");
        ADD_FAILURE();
    } catch (const LoadError& e) {
        EXPECT_NE(std::string(e.what()).find("huge: "), std::string::npos);
    }
}

TEST_F(SceneLoaderTest, CloneCopiesFieldsAndRemapsInternalReferences) {
    load("Room");
    GameObject* lamp = GameObject::find("lamp1");
    GameObject* floor = GameObject::find("floor");
    // Makes one reference point outside the lamp, next to target and self, which point inside it.
    lamp->getComponent<LoaderProbe>()->peer = floor->getComponent<LoaderProbe>();

    GameObject* copy = instantiate(*lamp, Vec2(-5, 5));
    auto* probe = copy->getComponent<LoaderProbe>();
    EXPECT_EQ(copy->transform().position(), Vec2(-5, 5));
    // The template instance had its count overridden to 9, so the clone copies the live object and
    // not the template.
    EXPECT_EQ(probe->count, 9);
    // Inside the copy: remapped to the copies. Outside: kept.
    EXPECT_EQ(probe->target.get(), copy->findChild("bulb"));
    EXPECT_EQ(probe->self.get(), copy);
    EXPECT_EQ(probe->peer.get(), floor->getComponent<LoaderProbe>());
    EXPECT_TRUE(probe->targetSetAtAwake);
    EXPECT_EQ(copy->findChild("bulb")->getComponent<LoaderProbe>()->label, "lit");  // the scene's override
}

TEST_F(SceneLoaderTest, TemplatesInstantiateAndHandlesReadAsGoneAfterDestruction) {
    load("Room");
    GameObject* made = SceneLoader::instantiate("Prefabs/Lamp", Vec2(0, 8));
    Ref<GameObject> handle = made;
    // A handle to a component on a child, to show that destroying the root clears handles
    // throughout the tree.
    Ref<LoaderProbe> probe = made->findChild("bulb")->getComponent<LoaderProbe>();
    EXPECT_EQ(made->transform().position(), Vec2(0, 8));
    GameObject::destroy(made);
    EXPECT_TRUE(handle);  // still there until the end of the frame
    engine->frame(Engine::HEADLESS_FRAME);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(probe);
}

TEST_F(SceneLoaderTest, DumpShowsRegisteredFields) {
    load("Room");
    Json dump = dumpObject(*GameObject::find("floor"));
    EXPECT_EQ(dump["components"][0]["type"], "LoaderProbe");
    EXPECT_EQ(dump["components"][0]["mode"], "fast");
    // A reference is dumped as the path of its object and an enumeration as its name, the same
    // forms a scene uses.
    EXPECT_EQ(dump["components"][0]["target"], "lamp1/bulb");
    EXPECT_EQ(dump["tag"], "ground");
}
}  // namespace
