#include "game/hints/HintBean.h"

#include <sstream>

#include "game/hints/HintHelpter.h"
#include "game/progression/LevelManager.h"
#include "platform/data/FieldTraits.h"
#include "platform/data/JsonText.h"
#include "platform/data/Resources.h"

namespace {
const char* const RECORDING_FOLDER = "Hints/Release/";
}  // namespace

HintBeanList HintBeanList::parse(const std::string& text, const std::string& source) {
    // A step's moment lies within a level's run; an index names one of a level's props.
    constexpr NumberRange<float> TIME{0, 3600};
    constexpr NumberRange<int> INDEX{HintHelpter::UNDEFINEOBJ, 100000};
    const Json doc = JsonText::parse(text, source);
    ReadContext ctx(source);
    if (!doc.is_object()) ctx.fail("a recording is an object with \"hints\", not " + JsonText::quote(doc));
    HintBeanList list;
    auto hints = doc.find("hints");
    if (hints == doc.end()) return list;
    if (!hints->is_array()) ctx.fail("\"hints\" is a list, not " + JsonText::quote(*hints));
    for (std::size_t i = 0; i < hints->size(); ++i) {
        const Json& s = (*hints)[i];
        ctx.setObjectPath("hints[" + std::to_string(i) + "]");
        if (!s.is_object()) ctx.fail("a step is an object, not " + JsonText::quote(s));
        HintBean step;
        readMember(s, "time", step.time, ctx, TIME);
        readMember(s, "index", step.index, ctx, INDEX);
        readMember(s, "indexBalloonGen", step.indexBalloonGen, ctx, INDEX);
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
    return parse(*text, path);
}
