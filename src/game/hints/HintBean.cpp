#include "game/hints/HintBean.h"

#include <sstream>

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
