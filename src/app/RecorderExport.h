#pragma once
// What the test mode's recorder noted, kept by the desktop build: when a level scene closes with
// recorded taps, they are written as a tap script to <data folder>/recordings/<scene>.txt, which
// `douse --headless --make-recording FILE` (tools/make_recording.sh) turns into the level's
// recording once its replay wins.
#include <string>

#include "game/hints/HintBean.h"

class RecorderExport {
public:
    // Listens to scene changes for the rest of the run.
    static void install();
    // The tap script of `steps` recorded in `scene`, props and generators named by index.
    static std::string tapScript(const std::string& scene, const HintBeanList& steps);
};
