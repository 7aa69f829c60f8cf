// The section catalogue: every line is a section or is refused with an error line.
#include "FuzzSupport.h"
#include "game/progression/LevelManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::scratchFolder();
    for (const auto& section : LevelManager::parseCatalogue(fuzz::text(data, size)))
        for (std::size_t l = 0; l < section.sceneName.size(); ++l)
            LevelManager::getSceneName(section, static_cast<int>(l));
    return 0;
}
