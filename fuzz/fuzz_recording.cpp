// A level's recording: read, or refused with a LoadError; what is read writes back the same.
#include <cstdlib>

#include "FuzzSupport.h"
#include "game/hints/HintBean.h"
#include "platform/data/JsonText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::scratchFolder();
    HintBeanList recording;
    try {
        recording = HintBeanList::parse(fuzz::text(data, size), "fuzz");
    } catch (const LoadError&) {
        return 0;
    }
    if (HintBeanList::parse(recording.write(), "written").hints.size() != recording.hints.size())
        std::abort();
    return 0;
}
