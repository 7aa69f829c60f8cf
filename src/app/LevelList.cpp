/*
 * Expands a comma-separated list into scene names, matching each word against the level sections
 * first and against single scenes second. One unknown word fails the whole call.
 */
#include "app/LevelList.h"

#include <algorithm>
#include <sstream>

#include "game/progression/LevelManager.h"
#include "platform/data/SceneLoader.h"

std::optional<std::vector<std::string>> LevelList::scenesFor(const std::string& list, std::string& error) {
    std::vector<std::string> scenes;
    const auto add = [&](const std::string& scene) {
        if (std::find(scenes.begin(), scenes.end(), scene) == scenes.end()) scenes.push_back(scene);
    };
    std::istringstream words(list);
    std::string word;
    // Words are matched untrimmed and in the order written. An empty list gives no words, so the
    // answer is an empty vector and not nullopt.
    while (std::getline(words, word, ',')) {
        bool found = false;
        for (int s = 0; s < LevelManager::getSectionCount(); ++s) {
            const LevelManager::Section& section = LevelManager::getSection(s);
            if (word != "all" && word != section.name) continue;
            for (int l = 0; l < int(section.sceneName.size()); ++l) add(LevelManager::getSceneName(s, l));
            found = true;
        }
        // Tried only when no section matched, so a section's name wins over a scene's.
        if (!found && SceneLoader::sceneExists(word)) {
            add(word);
            found = true;
        }
        if (!found) {
            error = "no level or section called \"" + word + "\"";
            return std::nullopt;
        }
    }
    return scenes;
}
