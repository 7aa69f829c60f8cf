/*
 * Reads, checks, writes and locates hint recordings. load finds the resource path through the
 * level catalogue and hands the text to parse, which checks the form and range of each value on
 * its own. Whether the steps fit a particular level is a separate question, answered by fault once
 * the numbers of props, tracked props and generators are known.
 */
#include "game/hints/HintBean.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "game/hints/HintHelpter.h"
#include "game/levelplay/props/ClickAndMove.h"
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
    // The lower bound is UNDEFINEOBJ, so a step can say that it names no prop or no generator.
    constexpr NumberRange<int> INDEX{HintHelpter::UNDEFINEOBJ, 100000};
    // A drag stays on the screen: far less than this.
    constexpr NumberRange<float> DRAG{-1000, 1000};
    const Json doc = JsonText::parse(text, source);
    ReadContext ctx(source);
    if (!doc.is_object()) ctx.fail("a recording is an object with \"hints\", not " + JsonText::quote(doc));
    HintBeanList list;
    auto hints = doc.find("hints");
    // A missing "hints" key gives an empty list without an error; fault later reports it as having
    // no steps.
    if (hints == doc.end()) return list;
    if (!hints->is_array()) ctx.fail("\"hints\" is a list, not " + JsonText::quote(*hints));
    for (std::size_t i = 0; i < hints->size(); ++i) {
        const Json& s = (*hints)[i];
        // Set before the step is read, so an error in the third step is reported under "hints[2]".
        ctx.setObjectPath("hints[" + std::to_string(i) + "]");
        if (!s.is_object()) ctx.fail("a step is an object, not " + JsonText::quote(s));
        HintBean step;
        readMember(s, "time", step.time, ctx, TIME);
        readMember(s, "index", step.index, ctx, INDEX);
        readMember(s, "indexBalloonGen", step.indexBalloonGen, ctx, INDEX);
        // The optional is filled only when the key is present, because a drag that holds a value,
        // even 0, marks the step as a drag and not a tap.
        if (s.contains("drag")) readMember(s, "drag", step.drag.emplace(), ctx, DRAG);
        list.hints.push_back(step);
    }
    return list;
}

// Returns the first problem found, going through the steps in order. The checks within a step
// build on each other: the prop index is known to be in range before the track test uses it.
std::string HintBeanList::fault(std::size_t props, std::size_t movable, std::size_t generators) const {
    if (hints.empty()) return "it has no steps";
    const auto inRange = [](int index, std::size_t count) {
        return index == HintHelpter::UNDEFINEOBJ || (index >= 0 && std::size_t(index) < count);
    };
    for (std::size_t i = 0; i < hints.size(); ++i) {
        const HintBean& step = hints[i];
        const std::string name = "step " + std::to_string(i);
        // Equal times pass, so two steps may share a moment.
        if (i > 0 && step.time < hints[i - 1].time) return name + " goes back in time";
        if (!inRange(step.index, props))
            return name + " names prop " + std::to_string(step.index) + " of " + std::to_string(props);
        if (step.index == HintHelpter::UNDEFINEOBJ && step.indexBalloonGen == HintHelpter::UNDEFINEOBJ)
            return name + " names neither a prop nor a balloon";
        if (step.drag) {
            if (step.index == HintHelpter::UNDEFINEOBJ) return name + " drags a balloon";
            // The tracked props are the last `movable` ones. With 8 props and 2 movable, index 5
            // gives 5 + 2 = 7, below 8, and is refused, while index 6 gives 8 and passes. Adding
            // instead of subtracting avoids an unsigned wrap if `movable` exceeds `props`.
            if (std::size_t(step.index) + movable < props)
                return name + " drags prop " + std::to_string(step.index) + ", which has no track";
            if (!std::isfinite(*step.drag))
                return name + " drags " + HintBean::numberText(*step.drag) + ", which is no distance";
            // A release no farther than this from the press is a tap, which removes the prop.
            if (std::abs(*step.drag) <= ClickAndMove::DRAG_DISTANCE)
                return name + " drags " + HintBean::numberText(*step.drag) + ", which is a tap";
        }
        // A step that names a prop is done here; its generator index is not checked, since the
        // prop takes precedence.
        if (step.index != HintHelpter::UNDEFINEOBJ) continue;
        if (!inRange(step.indexBalloonGen, generators))
            return name + " names balloon generator " + std::to_string(step.indexBalloonGen) + " of " +
                   std::to_string(generators);
    }
    return {};
}

// to_chars writes no terminating zero, so the length comes from the end pointer. The form does not
// depend on the locale, which keeps the decimal point valid in JSON.
std::string HintBean::numberText(float value) {
    char text[32];
    const char* end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, std::size_t(end - text));
}

// Writes one step per line and leaves out "drag" for a tap, so that parse reads it back as a tap.
std::string HintBeanList::write() const {
    std::ostringstream out;
    out << "{\"hints\": [";
    for (std::size_t i = 0; i < hints.size(); ++i) {
        out << (i ? ",\n  " : "\n  ") << "{\"time\": " << HintBean::numberText(hints[i].time)
            << ", \"index\": " << hints[i].index << ", \"indexBalloonGen\": " << hints[i].indexBalloonGen;
        if (hints[i].drag) out << ", \"drag\": " << HintBean::numberText(*hints[i].drag);
        out << "}";
    }
    out << "\n]}\n";
    return out.str();
}

// The scene's section supplies the middle folder: a scene "S" in a section "A" gives
// "Hints/Release/A/S".
std::string HintBeanList::resourcePath(const std::string& scene) {
    auto level = LevelManager::findScene(scene);
    if (!level) return {};
    return RECORDING_FOLDER + LevelManager::getSection(level->first).name + "/" + scene;
}

// An uncatalogued scene or an absent resource gives none, but a text that exists and is malformed
// throws from parse, with the path as its source.
std::optional<HintBeanList> HintBeanList::load(const std::string& scene) {
    std::string path = resourcePath(scene);
    if (path.empty()) return std::nullopt;
    auto text = Resources::loadText(path);
    if (!text) return std::nullopt;
    return parse(*text, path);
}
