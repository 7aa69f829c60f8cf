#pragma once
// The levels a command line names: "all", a section's name or a level's scene, commas between.
#include <optional>
#include <string>
#include <vector>

class LevelList {
public:
    // The scenes `list` stands for, in catalogue order, each once; none (and a message in `error`)
    // for a word that is no level or section.
    static std::optional<std::vector<std::string>> scenesFor(const std::string& list, std::string& error);
};
