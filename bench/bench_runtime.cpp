// The runtime's two hot paths: loading a level-sized scene file, and a frame of many components.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Engine.h"
#include "platform/core/ProcessValues.h"
#include "platform/core/SceneManager.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"

namespace {
// A component whose update does nothing, so a frame full of them measures the cost of calling
// components and not their work. Its fields give the scene loader a number, a text, a vector and
// an object reference to fill.
class Idle : public Component {
public:
    int value = 0;
    std::string label;
    Vec2 offset;
    Ref<GameObject> other;
    void update() override {}
    template <class F>
    static void reflect(F& f) {
        // These names are the keys writeScene puts in the file; rename them in both places.
        f.field("value", &Idle::value)
            .field("label", &Idle::label)
            .field("offset", &Idle::offset)
            .field("other", &Idle::other);
    }
};
REGISTER_COMPONENT(Idle);

// 200 objects: 40 groups of a parent with four children, each with a component and a reference.
std::filesystem::path writeScene() {
    auto root = std::filesystem::temp_directory_path() / "douse-bench-runtime";
    std::filesystem::create_directories(root / "Scenes");
    Json objects = Json::array();
    for (int g = 0; g < 40; ++g) {
        Json group{{"name", "group" + std::to_string(g)}, {"position", {g * 0.5, 1}}, {"tag", "clickable"}};
        group["components"] = Json::array({{{"type", "Idle"}, {"value", g}, {"label", "group"}}});
        Json children = Json::array();
        // Each child refers to its own group's first child by path, such as "group3/part0", so
        // part0 refers to itself and the other three to a sibling.
        for (int c = 0; c < 4; ++c)
            children.push_back(
                {{"name", "part" + std::to_string(c)},
                 {"position", {c, -c}},
                 {"rotation", c * 15},
                 {"components", Json::array({{{"type", "Idle"},
                                              {"offset", {c, c}},
                                              {"other", "group" + std::to_string(g) + "/part0"}}})}});
        group["children"] = children;
        objects.push_back(group);
    }
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the path is handed to the caller.
    std::ofstream(root / "Scenes" / "Bench.json") << Json{{"objects", objects}}.dump();
    return root;
}

void BM_LoadScene200(benchmark::State& state) {
    Log::setStderrEnabled(false);
    auto root = writeScene();
    Engine engine;
    Resources::setRoot(root);
    SceneLoader::install();
    for (auto _ : state) {
        Resources::clearCache();  // read and parse the file every time
        SceneManager::loadScene("Bench");
        // Carries out the requested load at once, without an engine frame, so the figure holds no
        // update work.
        SceneManager::performPendingLoad();
        benchmark::DoNotOptimize(SceneManager::activeScene().rootCount());
    }
    // Written by hand from writeScene's 40 groups of 1 + 4 objects; keep the two in step.
    state.counters["objects"] = 200;
}
BENCHMARK(BM_LoadScene200)->Unit(benchmark::kMillisecond);

// 100 objects with ten components each make the 1000 updates of a frame. Spreading them out this
// way includes the cost of walking objects as well as components.
void BM_Frame1000Updates(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 100; ++i) {
        GameObject* o = GameObject::create("o" + std::to_string(i));
        for (int c = 0; c < 10; ++c) o->addComponent<Idle>();
    }
    // An untimed first frame, so that work done only once after creation does not count.
    engine.frame(Engine::HEADLESS_FRAME);
    for (auto _ : state) engine.frame(Engine::HEADLESS_FRAME);
    state.counters["components"] = 1000;
}
BENCHMARK(BM_Frame1000Updates)->Unit(benchmark::kMicrosecond);
}  // namespace
