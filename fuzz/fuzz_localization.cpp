// A text table: any text gives a table (bad lines are reported and skipped).
#include "FuzzSupport.h"
#include "game/ui/LocalizationManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::scratchFolder();
    for (const auto& [key, text] : LocalizationManager::parse(fuzz::text(data, size), "fuzz"))
        LocalizationManager::format(text, key);
    return 0;
}
