#pragma once
// The player's state in the persistent store: one getter and setter per value, each naming its key
// and default. No state of its own: every call reads or writes the store at once.
#include <string>
#include <vector>

class PrefManager {
public:
    static int getCoin();
    static void setCoin(int coin);
    static int getHintCount();
    static void setHintCount(int hintCount);
    static int getLevelPassed();
    static void setLevelPassed(int passedLevels);

    // Best stars of a level; callers compare before writing.
    static int getStar(int sectionIndex, int level);
    static void setStar(int sectionIndex, int level, int star);
    // The first level of the section not won yet.
    static int getUnlockLevel(int sectionIndex);
    static void setUnlockLevel(int sectionIndex, int level);

    static bool isBgMusiceEnable();
    static void setBgMusiceEnable(bool on);
    static bool isSoundEnable();
    static void setSoundEnable(bool enable);

    static int getLastDailyRewardClaim();
    static void setLastDailyRewardClaim(int days);
    static int getDailyRewardClaimCount();
    static void setDailyRewardClaimCount(int count);

    static std::string getManStyle();
    static void setManStyle(const std::string& id);
    // Skin identifiers in unlock order, always starting with "0".
    static std::vector<std::string> getUnlockedMan();
    // Appends `id` unless already unlocked, and reports it to the host's statistics.
    static void unlockMan(const std::string& id);
    static int getVideoWatchedCount();
    static void setVideoWatchedCount(int count);

    static bool isHintDesShowed();
    static void setHintDesShowed();
    static bool isLotteryUsed();
    static void setLotteryUsed();
    static bool isWinHandShowed();
    static void setWinHandShowed();
    static int getLotteryCount();
    static void setLotteryCount(int count);

    static int getManPromoteBeginTime();
    // Stores the current seconds the first time only.
    static void setManPromoteBeginTime();
    static int getManPromoteShowCount();
    static void setManPromoteShowCount(int count);

    static std::string getLocalizetion();
    static void setLocalization(const std::string& lan);

    static bool isPromoteManUnlocked();
    static void setPromoteManUnlocked();

    // Counted per day: the key carries today's day number.
    static int getCollectStarShowCount();
    static void setCollectStarShowCount(int count);

    // Seconds with their fraction, stored as text; text that is not a number reads as 0.
    static double getTimeGoldBeginTime();
    static void setTimeGoldBeginTime();
};
