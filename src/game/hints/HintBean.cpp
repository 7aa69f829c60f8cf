#include "game/hints/HintBean.h"

#include <cmath>
#include <sstream>

#include "game/hints/HintHelpter.h"
#include "game/progression/LevelManager.h"
#include "platform/data/FieldTraits.h"
#include "platform/data/Resources.h"

namespace {
const char* const RECORDING_FOLDER = "Hints/Release/";
}  // namespace

HintBeanList HintBeanList::parse(const std::string& text) {
    HintBeanList list;
    Json doc = Json::parse(text);
    for (const Json& s : doc.value("hints", Json::array())) {
        HintBean step;
        step.time = s.value("time", step.time);
        step.index = s.value("index", step.index);
        step.indexBalloonGen = s.value("indexBalloonGen", step.indexBalloonGen);
        list.hints.push_back(step);
    }
    return list;
}

std::string HintBeanList::fault(std::size_t props, std::size_t generators) const {
    if (hints.empty()) return "it has no steps";
    const auto inRange = [](int index, std::size_t count) {
        return index == HintHelpter::UNDEFINEOBJ || (index >= 0 && std::size_t(index) < count);
    };
    for (std::size_t i = 0; i < hints.size(); ++i) {
        const HintBean& step = hints[i];
        const std::string name = "step " + std::to_string(i);
        if (!std::isfinite(step.time) || step.time < 0) return name + " has no time in the level";
        if (i > 0 && step.time < hints[i - 1].time) return name + " goes back in time";
        if (!inRange(step.index, props))
            return name + " names prop " + std::to_string(step.index) + " of " + std::to_string(props);
        if (step.index != HintHelpter::UNDEFINEOBJ) continue;
        if (step.indexBalloonGen == HintHelpter::UNDEFINEOBJ)
            return name + " names neither a prop nor a balloon";
        if (!inRange(step.indexBalloonGen, generators))
            return name + " names balloon generator " + std::to_string(step.indexBalloonGen) + " of " +
                   std::to_string(generators);
    }
    return {};
}

std::string HintBeanList::write() const {
    std::ostringstream out;
    out << "{\"hints\": [";
    for (std::size_t i = 0; i < hints.size(); ++i) {
        out << (i ? ",\n  " : "\n  ") << "{\"time\": " << hints[i].time << ", \"index\": " << hints[i].index
            << ", \"indexBalloonGen\": " << hints[i].indexBalloonGen << "}";
    }
    out << "\n]}\n";
    return out.str();
}

std::string HintBeanList::resourcePath(const std::string& scene) {
    auto level = LevelManager::findScene(scene);
    if (!level) return {};
    return RECORDING_FOLDER + LevelManager::getSection(level->first).name + "/" + scene;
}

std::optional<HintBeanList> HintBeanList::load(const std::string& scene) {
    std::string path = resourcePath(scene);
    if (path.empty()) return std::nullopt;
    auto text = Resources::loadText(path);
    if (!text) return std::nullopt;
    return parse(*text);
}
