/*
 * Turns a tap into a video request, and a video code into the name of a statistics event. The two
 * are separate: OnClick sends no event, and uploadData requests no video.
 */
#include "game/ads/ButtonVideo.h"

#include <map>

#include "game/ads/AdsControl.h"
#include "game/ads/HostStats.h"
#include "platform/data/TypeRegistry.h"

std::string ButtonVideo::statisticsEvent(const std::string& from) {
    static const std::map<std::string, std::string> events{
        {"Promote_manUI", "skin_ad"},
        {"DailyReward", "Sign_ad"},
        {"timeGoldTripple", "coin_triple_ad"},
        {"lotteryTripple", "spin_triple_ad"},
        {"Shop", "get_coins_ad"},
        {"SpinAgain", "spin_again_ad"},
        {"Spin", "spin_ad"},
        {"CollectStar", "Perfect_ad"},
    };
    auto it = events.find(from);
    return it == events.end() ? "" : it->second;
}

void ButtonVideo::OnClick() {
    if (!enabled()) return;
    if (auto* ads = AdsControl::Instance()) {
        // The code goes in before the call, because ShowRewardVideo takes its group from
        // videoFrom.
        ads->videoFrom = VideoFrom;
        ads->ShowRewardVideo();
    }
}

void ButtonVideo::uploadData() { HostStats::send(statisticsEvent(VideoFrom), "1", "2"); }

REGISTER_COMPONENT(ButtonVideo);
