/*
 * Listens for scenes being unloaded and saves the taps noted in the closing level as a text
 * script. The script has the form runRecordingTool reads: a "level" line, then a line for each tap
 * with its time and its prop.
 */
#include "app/RecorderExport.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/hints/HintHelpter.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Log.h"
#include "platform/store/DataFolder.h"

std::string RecorderExport::tapScript(const std::string& scene, const HintBeanList& steps) {
    std::ostringstream out;
    out << "# taps recorded in test mode\nlevel " << scene << '\n';
    for (const HintBean& step : steps.hints) {
        // The clickable index is tested first, so a step that has both indexes is written as the
        // prop, in the form "#2" or "#2 drag" and a distance.
        out << HintBean::numberText(step.time) << ' ';
        // A tap on a generated balloon names its generator; one on nothing known is kept as a note.
        if (step.index != HintHelpter::UNDEFINEOBJ && step.drag)
            out << '#' << step.index << " drag " << HintBean::numberText(*step.drag) << '\n';
        else if (step.index != HintHelpter::UNDEFINEOBJ)
            out << '#' << step.index << '\n';
        else if (step.indexBalloonGen != HintHelpter::UNDEFINEOBJ)
            out << "balloon #" << step.indexBalloonGen << '\n';
        else
            out << "# a tap on a prop the level does not index\n";
    }
    return out.str();
}

void RecorderExport::install() {
    SceneManager::sceneUnloading().add([](const std::string& scene) {
        const HintHelpter* hints = GameObject::findObjectOfType<HintHelpter>();
        // Without edit mode, a hint helper in the scene and at least one step, no file is touched.
        if (!HintHelpter::openEdit || !hints || hints->hintList.hints.empty()) return;
        const std::filesystem::path file = DataFolder::file("recordings/" + scene + ".txt");
        std::error_code error;
        // The error code is not looked at: a folder that could not be made shows up as a failed
        // open below. An existing script of the same scene is overwritten.
        std::filesystem::create_directories(file.parent_path(), error);
        std::ofstream out(file);
        out << tapScript(scene, hints->hintList);
        if (!out)
            Log::error("could not write the recorded taps to " + file.string());
        else
            Log::info("recorded taps written to " + file.string());
    });
}
