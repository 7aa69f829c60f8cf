/*
 * Checks how banner rules, lines of width|height, decide whether the current screen may show a
 * banner, and how fetched text is kept on disk. Rules come in through applyFetched or, without a
 * cache, through init; the tests then pick a headless screen size and ask canShowBanner. The cache
 * tests exercise the file helpers and need no engine fixture. Both fixtures clear their folder on
 * construction, so nothing from an earlier run is read.
 */
#include "game/remote/BannerConfig.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "game/remote/FileHelper.h"
#include "game/remote/PathHelper.h"
#include "platform/data/Resources.h"
#include "platform/log/Log.h"
#include "platform/render/Screen.h"
#include "support/EngineFixture.h"

namespace fs = std::filesystem;

namespace {
class BannerConfigTest : public EngineFixture {
protected:
    BannerConfigTest() {
        fs::remove_all(PathHelper::CACHE_ROOT_DIRECTORY() / PathHelper::CACHE_DATA_DIRECTORY);
    }
};

TEST_F(BannerConfigTest, ListedScreensHaveNoBanner) {
    // The blank line and the third field are ignored, and \r\n ends a line as well as \n, so this
    // text yields two rules.
    ASSERT_TRUE(BannerConfig::applyFetched("720|1280\r\n\n1080|1920|tall phones\r\n"));
    ASSERT_EQ(BannerConfig::Instance().data.size(), 2u);
    EXPECT_EQ(BannerConfig::Instance().data[1].width, 1080);
    EXPECT_EQ(BannerConfig::Instance().data[1].height, 1920);
    struct Case {
        int width, height;
        bool enabled;
    } cases[] = {{1080, 1920, false}, {1080, 2160, true}, {720, 1280, false}, {1280, 720, true}};
    // Width and height must both agree, in that order: 1280x720 keeps its banner although 720|1280
    // is listed, and so does 1080x2160 beside 1080|1920.
    for (const auto& c : cases) {
        Screen::setHeadlessSize(c.width, c.height);
        BannerConfig::refresh();
        EXPECT_EQ(BannerConfig::Instance().canShowBanner(), c.enabled) << c.width << "x" << c.height;
    }
}

TEST_F(BannerConfigTest, ABadLineStopsTheReadingButTheTextIsStillCached) {
    Screen::setHeadlessSize(1080, 2160);
    LogCapture log;
    const std::string text = "720|1280\nwide\n1080|1920\n";
    EXPECT_FALSE(BannerConfig::applyFetched(text));
    EXPECT_EQ(FileHelper::readAllText(PathHelper::CACHE_BANNER_REMOTE_CONFIG_FILE()), text);
    ASSERT_EQ(BannerConfig::Instance().data.size(), 1u);
    // 1080x2160 is on no line, so the refusal comes from the failed reading, not from a match.
    EXPECT_FALSE(BannerConfig::Instance().canShowBanner());
    EXPECT_TRUE(log.contains("\"wide\" is not width|height"));
    // A good text puts things right.
    EXPECT_TRUE(BannerConfig::applyFetched("720|1280"));
    EXPECT_TRUE(BannerConfig::Instance().canShowBanner());
}

TEST_F(BannerConfigTest, WithoutACacheTheShippedRulesApply) {
    auto shipped = Resources::loadText("BannerConfig/bannerConfig");
    ASSERT_TRUE(shipped);
    EXPECT_TRUE(BannerConfig::init());
    EXPECT_FALSE(BannerConfig::Instance().data.empty());
    // The size is taken from the shipped list itself, so the test holds whichever rules ship.
    const auto& first = BannerConfig::Instance().data.front();
    Screen::setHeadlessSize(first.width, first.height);
    BannerConfig::refresh();
    EXPECT_FALSE(BannerConfig::Instance().canShowBanner());
}

class RemoteCacheTest : public ::testing::Test {
protected:
    fs::path dir = PathHelper::CACHE_ROOT_DIRECTORY() / "cache-test";
    // Built from dir, which must therefore be declared first. The nested folder does not exist
    // yet, so a write has to create it.
    fs::path file = dir / "nested" / "remote.data";
    RemoteCacheTest() { fs::remove_all(dir); }
    ~RemoteCacheTest() override { fs::remove_all(dir); }
};

TEST_F(RemoteCacheTest, AMissingFileReadsAsNoText) { EXPECT_FALSE(FileHelper::readAllText(file)); }

TEST_F(RemoteCacheTest, AWriteReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
    ASSERT_TRUE(FileHelper::WriteAllText(file, "a much longer first version"));
    // Shorter than the first text, so a tail left over from that one would show.
    ASSERT_TRUE(FileHelper::WriteAllText(file, "second"));
    EXPECT_EQ(FileHelper::readAllText(file), "second");
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);
}

TEST_F(RemoteCacheTest, AFailedWriteKeepsThePreviousFileWhole) {
    ASSERT_TRUE(FileHelper::WriteAllText(file, "good"));
    // Something in the way of the temporary file makes the write fail part way.
    fs::create_directories(file.string() + ".tmp/blocker");
    LogCapture log;
    EXPECT_FALSE(FileHelper::WriteAllText(file, "new"));
    // The new text goes to the .tmp path first, where a non-empty directory now stands, so the
    // real file is not touched.
    EXPECT_EQ(FileHelper::readAllText(file), "good");
    EXPECT_TRUE(log.contains("FileWrite:"));
    EXPECT_TRUE(log.contains("    " + file.string() + "   new"));
}

TEST_F(RemoteCacheTest, DeletingTheRemoteCacheKeepsTheBannerCache) {
    FileHelper::WriteAllText(PathHelper::CACHE_REMOTE_CONFIG_FILE(), "{}");
    FileHelper::WriteAllText(PathHelper::CACHE_BANNER_REMOTE_CONFIG_FILE(), "1|2");
    FileHelper::DeleteRemoteConfigCacheFile();
    EXPECT_FALSE(fs::exists(PathHelper::CACHE_REMOTE_CONFIG_FILE()));
    EXPECT_TRUE(fs::exists(PathHelper::CACHE_BANNER_REMOTE_CONFIG_FILE()));
}
}  // namespace
