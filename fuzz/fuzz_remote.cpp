// The remote configuration document and the banner rule text, as a fetch delivers them.
#include "FuzzSupport.h"
#include "game/remote/BannerConfig.h"
#include "game/remote/RemoteConfig.h"
#include "platform/core/ProcessValues.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::scratchFolder();
    ProcessValues::resetAll();
    const std::string text = fuzz::text(data, size);
    RemoteConfig::applyFetched(text);
    BannerConfig::applyFetched(text);
    BannerConfig::Instance().canShowBanner();
    return 0;
}
