#pragma once
// The game's one gateway to the host platform's SDK (videos, interstitials, banners, statistics,
// the rating prompt). Every request travels over the host channel; only "showVideo" has a result,
// the reward, delivered on the main thread.
#include <functional>
#include <string>

#include "platform/core/Component.h"

class ASSDK : public Component {
public:
    using callBack = std::function<void()>;

    // The live bridge: the first bridge component created; later ones remove themselves.
    static ASSDK* instance();

    // The reward callback of the latest video request; replaced by every showVideo, never cleared.
    callBack cb;
    // Interstitial cadence counters of the win dialog, the restart and the fail dialog.
    int showInsertNumber = 1;
    int showInsertNumber2 = 0;
    int showInsertNumber3 = 0;

    void showVideo(callBack callBack, const std::string& groud);
    // The result handler of "showVideo"; the text is not used.
    void SDKCallBack(const std::string& arg);
    void showInsert(const std::string& groud);
    void showBanner(const std::string& groud);
    void upLoadData(const std::string& name, const std::string& number, const std::string& type);
    void showRateUs();

    void awake() override;
};
