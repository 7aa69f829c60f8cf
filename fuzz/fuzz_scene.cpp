// A scene file: the loader either builds it or refuses it with a LoadError; templates it places
// come from the shipped data.
#include "FuzzSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/ProcessValues.h"
#include "platform/data/JsonText.h"
#include "platform/data/SceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::scratchFolder();
    ProcessValues::resetAll();
    Engine engine;
    try {
        const Json doc = JsonText::parse(fuzz::text(data, size), "Scenes/Fuzz");
        if (doc.is_object() && doc.contains("objects")) SceneLoader::build(doc["objects"], "Scenes/Fuzz");
        // A few frames run the components the file made.
        for (int i = 0; i < 3; ++i) engine.frame(Engine::HEADLESS_FRAME);
    } catch (const LoadError&) {
    }
    return 0;
}
