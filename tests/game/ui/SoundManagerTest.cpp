/*
 * Checks SoundManager against real SDL_mixer channels on the dummy driver, so what plays can be
 * counted without a sound card. SetUp swaps the driver and reopens the audio, and TearDown undoes
 * both in an order that keeps later tests unaffected. Two measures are used together: the channels
 * playing now, and the channels that have ended since the test began. The second one shows a
 * restart, which the first would miss.
 */
#include "game/ui/SoundManager.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "game/progression/PrefManager.h"
#include "game/progression/StoreFixture.h"
#include "platform/audio/Audio.h"
#include "platform/core/SceneManager.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneLoader.h"

namespace {
// Global because Mix_ChannelFinished takes a plain function pointer, with no place for a fixture.
int finishedChannels = 0;
void onChannelFinished(int) { ++finishedChannels; }

// Plays on SDL's dummy device, so the mixer's channels show what is playing.
class SoundManagerTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        // Copied into a string, since the pointer from getenv may not survive the setenv below.
        if (const char* driver = std::getenv("SDL_AUDIODRIVER")) savedDriver = driver;
        // The driver is chosen when the device opens, so the old device must be closed before the
        // variable changes.
        Audio::shutdown();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Audio::setSilent(false);
        // Skipping here leaves out the test body, but gtest still runs TearDown, so the variable
        // is put back.
        if (!Audio::available()) GTEST_SKIP() << "no dummy sound device";
        finishedChannels = 0;
        Mix_ChannelFinished(&onChannelFinished);
    }
    void TearDown() override {
        // Removed first, so channels ended by the tear-down are not reported.
        Mix_ChannelFinished(nullptr);
        StoreFixture::TearDown();
        // Replaces the empty scene builder that the music test sets.
        SceneLoader::install();
        // Closed before the variable is restored, so the next opening uses the restored driver.
        Audio::shutdown();
        if (savedDriver)
            setenv("SDL_AUDIODRIVER", savedDriver->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

    static int playingChannels() { return Mix_Playing(-1); }

    // Empty means the variable was not set, and it is then removed again instead of being set to
    // something.
    std::optional<std::string> savedDriver;
};

TEST_F(SoundManagerTest, EffectsFollowTheSoundSettingOnEveryCall) {
    auto& sound = SoundManager::Instance();
    PrefManager::setSoundEnable(false);
    sound.playSound(SoundManager::Sound::boom);
    // With sound off the call ends before the clip is even looked up.
    EXPECT_TRUE(sound.soundCache.empty());
    EXPECT_EQ(playingChannels(), 0);

    PrefManager::setSoundEnable(true);
    sound.playSound(SoundManager::Sound::boom);
    ASSERT_EQ(sound.soundCache.count(SoundManager::Sound::boom), 1u);
    EXPECT_EQ(sound.soundCache[SoundManager::Sound::boom]->path(), "Audio/boom");
    EXPECT_EQ(playingChannels(), 1);
}

TEST_F(SoundManagerTest, EffectsOfOneFrameOverlap) {
    auto& sound = SoundManager::Instance();
    sound.playSound(SoundManager::Sound::win);
    sound.playSound(SoundManager::Sound::Catapult);
    sound.playSound(SoundManager::Sound::win);
    // Three plays take three channels, while the two plays of win share one cached clip.
    EXPECT_EQ(playingChannels(), 3);
    EXPECT_EQ(sound.soundCache.size(), 2u);
}

TEST_F(SoundManagerTest, MusicPlaysOnWithoutRestartingAndStartsOverAfterAStop) {
    auto& sound = SoundManager::Instance();
    sound.playBg();
    frame();
    sound.playBg();
    EXPECT_TRUE(sound.bgAudioSource->isPlaying());
    EXPECT_TRUE(sound.bgAudioSource->loop);
    EXPECT_EQ(sound.bgAudioSource->clip, sound.getBgClip());
    EXPECT_EQ(sound.getBgClip()->path(), "Audio/bg_gameplay");
    // A restart would have ended the first channel and made this 1.
    EXPECT_EQ(finishedChannels, 0);

    // A new scene's start-up asks again; the music goes on.
    SceneManager::setBuilder([](Scene&, const std::string&) {});
    // The load takes place in the next frame.
    SceneManager::loadScene("Home");
    frame();
    sound.playBg();
    EXPECT_EQ(finishedChannels, 0);
    EXPECT_EQ(&SoundManager::Instance(), &sound);

    sound.stopBg();
    EXPECT_FALSE(sound.bgAudioSource->isPlaying());
    EXPECT_EQ(finishedChannels, 1);
    sound.playBg();
    EXPECT_TRUE(sound.bgAudioSource->isPlaying());
    EXPECT_EQ(playingChannels(), 1);
}

TEST_F(SoundManagerTest, AMissingEffectStaysSilentAndIsNotLookedUpAgain) {
    auto& sound = SoundManager::Instance();
    Resources::setRoot(dir);  // no audio here
    sound.playSound(SoundManager::Sound::spring);
    // Checked before the lookup below, because operator[] would itself add a null entry for a
    // missing key.
    ASSERT_EQ(sound.soundCache.count(SoundManager::Sound::spring), 1u);
    EXPECT_EQ(sound.soundCache[SoundManager::Sound::spring], nullptr);
    // With the file back (and the clip loader's own memory cleared), only the manager's cache stands
    // between the effect and playing.
    Resources::setRoot(DOUSE_DEFAULT_DATA_ROOT);
    AudioClip::clearCache();
    sound.playSound(SoundManager::Sound::spring);
    EXPECT_EQ(playingChannels(), 0);
}

TEST_F(SoundManagerTest, EveryEffectAndTheMusicShip) {
    // The enum's names are the file names, so renaming a value means renaming its sound file too.
    for (auto& [name, value] : enumNames(SoundManager::Sound{}))
        EXPECT_NE(AudioClip::load(std::string("Audio/") + name), nullptr) << name;
    EXPECT_EQ(enumNames(SoundManager::Sound{}).size(), 19u);
    EXPECT_GE(SoundManager::Instance().getBgClip()->length(), 30.f);
}
}  // namespace
