/*
 * Gets the game ready behind a progress bar and then sends the player on to the first level or the
 * home scene. start settles the stored version first, then either goes on at once or launches two
 * fetches and a time-out that race each other. The ways out meet in complete, which counts the
 * reports, and isTimeout keeps late ones from calling it again.
 */
#include "game/progression/LoadingController.h"

#include <algorithm>
#include <string>

#include "game/characters/ManStyleManager.h"
#include "game/progression/LevelManager.h"
#include "game/progression/PrefManager.h"
#include "game/progression/SceneAnimCoverManager.h"
#include "game/remote/BannerConfig.h"
#include "game/remote/FileHelper.h"
#include "game/remote/NetManager.h"
#include "game/remote/PathHelper.h"
#include "game/remote/RemoteConfig.h"
#include "game/rewards/LotteryPrize.h"
#include "game/ui/MessageManager.h"
#include "platform/data/TypeRegistry.h"
#include "platform/device/Device.h"
#include "platform/store/KeyValueStore.h"
#include "platform/time/Routine.h"
#include "platform/time/Time.h"
#include "platform/time/Timers.h"

REGISTER_COMPONENT(LoadingController);

namespace {
const char* const VERSION_KEY = "version";
}  // namespace

void LoadingController::awake() {
    BaseController::awake();
    Time::setTargetFrameRate(FRAME_RATE);
}

void LoadingController::start() {
    startedAt_ = Time::time();
    PrefManager::setManPromoteBeginTime();
    LotteryPrize::payOwed();  // a spin the last run did not see to its end
    // Must come before the early exit and the fetches: complete reads isNewUser, and an update
    // resets the remote configuration, which would wipe a freshly fetched one.
    checkClientUpdate();
    if (!Device::isNetworkReachable()) {
        complete(true);
        return;
    }
    Timers::invoke(*this, "timeout", TIMEOUT, Clock::Scaled, [this] { timeout(); });
    // Both count as started before either runs: without a server each reports at once.
    fetchesStarted_ = 2;
    NetManager& net = NetManager::Instance();
    Routines::start(*this, net.loadUrl(PathHelper::remoteConfigUrl(),
                                       [this](std::optional<std::string> text) { onRemoteConfig(text); }));
    Routines::start(*this, net.loadUrl(PathHelper::bannerConfigUrl(),
                                       [this](std::optional<std::string> text) { onBannerConfig(text); }));
}

void LoadingController::update() {
    if (!progress) return;
    const double waited = (Time::time() - startedAt_) / TIMEOUT;
    // No fetch is counted without a network or before start, hence the check against dividing by
    // 0. One report of two after 1 of 4 seconds shows max(0.25, 0.5), half full.
    const double reported = fetchesStarted_ ? double(eventFinishCount) / fetchesStarted_ : 0;
    progress->setFillAmount(completed_ ? 1.f : float(std::max(waited, reported)));
}

void LoadingController::onRemoteConfig(const std::optional<std::string>& text) {
    if (text) RemoteConfig::applyFetched(*text);
    if (!isTimeout) complete(false);
}

void LoadingController::onBannerConfig(const std::optional<std::string>& text) {
    if (text) BannerConfig::applyFetched(*text);
    if (!isTimeout) complete(false);
}

void LoadingController::checkClientUpdate() {
    const std::string stored = KeyValueStore::instance().getString(VERSION_KEY, "");
    if (stored.empty()) {
        isNewUser = true;
        saveClientVersion();
    } else if (stored != Device::appVersion()) {
        // onClientUpdate reads the stored version to recognise a legacy save, so the new version
        // is written only afterwards.
        onClientUpdate();
        saveClientVersion();
    }
}

void LoadingController::saveClientVersion() {
    KeyValueStore::instance().setString(VERSION_KEY, Device::appVersion());
}

void LoadingController::onClientUpdate() {
    FileHelper::DeleteRemoteConfigCacheFile();
    // What the deleted cache gave stops applying too, until a new document arrives.
    RemoteConfig::setInstance(RemoteConfig());
    if (KeyValueStore::instance().getString(VERSION_KEY, "") == LEGACY_VERSION) adpatV1_0_0();
}

// With 10 levels in each section and a global unlock index of 12, section 0 gets the stars of
// levels 0 to 9 and unlock level 10, section 1 gets the stars of its levels 0 to 2 and unlock
// level 2, and the loop stops there.
void LoadingController::adpatV1_0_0() {
    KeyValueStore& store = KeyValueStore::instance();
    const int unlocked = store.getInt("unlockLevel", 0);
    for (int s = 0; s < LevelManager::getSectionCount(); ++s) {
        const int before = LevelManager::getLevelCountBeforeSection(s);
        const int count = static_cast<int>(LevelManager::getSection(s).sceneName.size());
        bool reachedEnd = false;
        for (int j = 0; j < count; ++j) {
            const int global = before + j;
            if (global > unlocked) {
                reachedEnd = true;
                break;
            }
            PrefManager::setStar(s, j, store.getInt("levelStar_" + std::to_string(global), 0));
            PrefManager::setUnlockLevel(s, j);
        }
        if (!reachedEnd) PrefManager::setUnlockLevel(s, count);
        // getSectionCount above has loaded the catalogue with its star sums, so without this
        // message they would miss the stars just copied.
        MessageManager::instance().Publish(MessageManager::STARS_UPDATE, s);
        if (reachedEnd) break;
    }
}

void LoadingController::timeout() {
    isTimeout = true;
    complete(true);
}

void LoadingController::complete(bool ignoreCheck) {
    // A forced call leaves the counter alone. Of two fetches the first report makes 1 < 2 and
    // returns; the second goes on. A fetch that brought no text counts as well.
    if (!ignoreCheck && ++eventFinishCount < fetchesStarted_) return;
    // The fetches all reported: the time-out must not go on a second time while the cover closes.
    Timers::cancelInvoke(*this, "timeout");
    completed_ = true;
    RemoteConfig::Instance().onUserEnter();
    ManStyleManager::instance().changePromoteMan(RemoteConfig::Instance().promote_man_id);
    if (isNewUser)
        LevelManager::playGame();
    else
        SceneAnimCoverManager::loadCovered(HOME_SCENE);
}
