// A reward whose batch cannot be saved: the counters go back to what the store holds and the player
// is told once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstdio>

#include "game/rewards/Coins.h"
#include "game/rewards/DialogDailyReward.h"
#include "game/rewards/LotteryPrize.h"
#include "game/rewards/RewardsFixture.h"
#include "platform/data/SceneLoader.h"
#include "platform/log/Log.h"

namespace {
// From here on every write of this process that would grow a file fails, as on a full disk.
void fillTheDisk() {
    Log::setStderrEnabled(false);
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{1024, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &limit);
}

class RewardBatchDeathTest : public RewardsFixture {
protected:
    // Runs in a child: a claimed day and a lottery prize on a full disk, then what the screen shows.
    void claimOnAFullDisk(Coins& counter) {
        fillTheDisk();
        open<DialogDailyReward>(DialogType::dailyReward)->onClaim();  // day 1: 200 coins
        realTime(1);
        const bool told = presenter->IsDialogShowing(DialogType::progressNotSaved);
        presenter->CloseCurrentDialog();
        realTime(1);
        const bool paid = LotteryPrize{5, LotteryPrize::HINT_ADD, "3"}.pay();
        realTime(1);
        std::fprintf(stderr, "shown=%s balance=%d claimed=%d told=%d again=%d paid=%d hints=%d\n",
                     counter.coinTxt->text.c_str(), PrefManager::getCoin(),
                     PrefManager::getDailyRewardClaimCount(), told,
                     presenter->IsDialogShowing(DialogType::progressNotSaved), paid,
                     PrefManager::getHintCount());
        std::_Exit(0);
    }
};

TEST_F(RewardBatchDeathTest, CountersShowWhatTheStoreHoldsAfterAFailedClaimAndThePlayerIsToldOnce) {
    PrefManager::setCoin(50);
    auto* counter = SceneLoader::instantiate("Prefabs/CoinCounter")->getComponent<Coins>();
    frame();
    EXPECT_EXIT(claimOnAFullDisk(*counter), testing::ExitedWithCode(0),
                "shown=50 balance=50 claimed=0 told=1 again=0 paid=0 hints=3");
}
}  // namespace
