#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/levelplay/GameController.h"
#include "game/progression/LevelManager.h"
#include "game/remote/RemoteConfig.h"
#include "game/rewards/RewardsFixture.h"
#include "platform/host/HostChannel.h"

namespace {
// Counts the videos the game asks the host for.
struct VideoCounter : HostChannel::Host {
    int* videos;
    // Counts through a pointer because HostChannel takes over the host while the test goes on
    // reading its own int; that int has to outlive the host.
    explicit VideoCounter(int& out) : videos(&out) {}
    void request(const std::string& operation, const std::vector<std::string>&, HostChannel::Reply) override {
        if (operation == "showVideo") ++*videos;
    }
};

class FreePrizeTest : public RewardsFixture {
protected:
    void SetUp() override {
        RewardsFixture::SetUp();
        HostChannel::setHost(std::make_unique<VideoCounter>(videos));
    }
    static void freePrizeMode(int status) {
        RemoteConfig config;
        config.freePrize_status = status;
        RemoteConfig::setInstance(config);
    }
    // A result dialog shown to its end; `shownMark` reads its video mark.
    Dialog* result(DialogType type) {
        GameController::starCount = 3;
        Dialog* d = open<Dialog>(type);
        realTime(3);
        return d;
    }
    static bool marked(Dialog& d) { return shown(d, "panel/btn_free_prize/video"); }
    // Closing the lottery makes the result dialog below it current again, so this repeats until
    // none is left.
    void closeAll() {
        while (presenter->IsDialogShowing()) presenter->CloseCurrentDialog();
        realTime(1);
    }

    int videos = 0;
};

TEST_F(FreePrizeTest, InModeZeroTheFirstLotteryIsFreeAndLaterOnesCostAVideoOnEitherResultDialog) {
    freePrizeMode(0);
    Dialog* win = result(DialogType::win);
    EXPECT_FALSE(marked(*win));
    EXPECT_TRUE(shown(*win, "panel/btn_free_prize/hand"));
    EXPECT_TRUE(click(*win, "panel/btn_free_prize"));
    EXPECT_TRUE(presenter->isTopDialog(DialogType::lottery));
    EXPECT_EQ(videos, 0);
    EXPECT_TRUE(PrefManager::isLotteryUsed());
    // The mark appears on the win dialog that is still open beneath the lottery, not just on the
    // next result.
    EXPECT_TRUE(marked(*win));
    EXPECT_FALSE(shown(*win, "panel/btn_free_prize/hand"));
    closeAll();

    Dialog* fail = result(DialogType::lose);
    EXPECT_TRUE(marked(*fail));
    EXPECT_FALSE(shown(*fail, "panel/btn_free_prize/hand"));  // shown once, on the first result
    EXPECT_TRUE(click(*fail, "panel/btn_free_prize"));
    EXPECT_EQ(videos, 1);
    EXPECT_FALSE(presenter->IsDialogShowing(DialogType::lottery));
    // Both results share the ads callback, so a dialog must react to its own code alone.
    watchVideo("Win");  // the other dialog's code
    EXPECT_FALSE(presenter->IsDialogShowing(DialogType::lottery));
    watchVideo("Fail");
    EXPECT_TRUE(presenter->isTopDialog(DialogType::lottery));
}

TEST_F(FreePrizeTest, InAnyOtherModeEveryClickOpensTheLotteryWithoutAVideo) {
    freePrizeMode(1);
    // The second round matters: it shows that an earlier visit to the lottery does not bring in
    // the video.
    for (int round = 0; round < 2; ++round) {
        Dialog* win = result(DialogType::win);
        EXPECT_FALSE(marked(*win));
        EXPECT_TRUE(click(*win, "panel/btn_free_prize"));
        EXPECT_TRUE(presenter->isTopDialog(DialogType::lottery));
        closeAll();
    }
    EXPECT_EQ(videos, 0);
    EXPECT_FALSE(PrefManager::isLotteryUsed());
}
}  // namespace
