#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/ProcessValues.h"
#include "platform/core/SceneManager.h"
#include "platform/data/Instantiate.h"
#include "platform/data/ObjectDump.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/TypeRegistry.h"

namespace {
enum class ProbeMode { slow, fast };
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
    Ref<GameObject> self;
    Ref<LoaderProbe> peer;
    std::vector<Ref<GameObject>> list;
    // What awake saw: the fields must be complete by then.
    bool targetSetAtAwake = false;

    void awake() override { targetSetAtAwake = static_cast<bool>(target); }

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
            .field("list", &LoaderProbe::list);
    }
};
REGISTER_COMPONENT(LoaderProbe);

class SceneLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ProcessValues::resetAll();
        engine = std::make_unique<Engine>();
        Resources::setRoot(std::string(DOUSE_TEST_FIXTURES) + "/data");
        SceneLoader::install();
    }
    void TearDown() override {
        engine.reset();
        ProcessValues::resetAll();
    }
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
    EXPECT_NEAR(probe->tint.g, 128 / 255.f, 1e-6);
    EXPECT_EQ(probe->mode, ProbeMode::fast);
    EXPECT_EQ(probe->target.get(), GameObject::find("lamp1/bulb"));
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

TEST_F(SceneLoaderTest, CloneCopiesFieldsAndRemapsInternalReferences) {
    load("Room");
    GameObject* lamp = GameObject::find("lamp1");
    GameObject* floor = GameObject::find("floor");
    lamp->getComponent<LoaderProbe>()->peer = floor->getComponent<LoaderProbe>();

    GameObject* copy = instantiate(*lamp, Vec2(-5, 5));
    auto* probe = copy->getComponent<LoaderProbe>();
    EXPECT_EQ(copy->transform().position(), Vec2(-5, 5));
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
    EXPECT_EQ(dump["components"][0]["target"], "lamp1/bulb");
    EXPECT_EQ(dump["tag"], "ground");
}
}  // namespace
