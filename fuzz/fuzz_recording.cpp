// A level's recording: read, or refused with a LoadError; what is read writes back the same.
#include <cstdlib>

#include "FuzzSupport.h"
#include "app/RecordingTools.h"
#include "platform/data/JsonText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::scratchFolder();
    std::vector<HintStep> steps;
    try {
        steps = Recording::parse(fuzz::text(data, size), "fuzz");
    } catch (const LoadError&) {
        return 0;
    }
    if (Recording::parse(Recording::write(steps), "written").size() != steps.size()) std::abort();
    return 0;
}
