/*
 * Runs AudioSource and AudioClip on small WAV files written for the test, once on the silent
 * backend and once through SDL_mixer's dummy driver. The constructor points Resources at a
 * temporary folder and closes the audio, so a test can choose its backend before the first call
 * opens it. TearDown closes the audio before deleting the files.
 */
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/Resources.h"
#include "support/EngineFixture.h"

namespace {
// A mono 8-bit WAV of `seconds` of a square wave.
void writeWav(const std::filesystem::path& file, float seconds) {
    const int rate = 22050;
    // One byte per sample, so this is also the size of the data: 0.5 s gives 11025 bytes.
    int samples = int(rate * seconds);
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The size of what follows this field: 4 bytes for WAVE, 24 for the format chunk, 8 for the
    // data header, then the samples.
    u32(36 + samples);
    out << "WAVEfmt ";
    // A 16-byte PCM format with one channel. At one byte per sample the byte rate equals the
    // sample rate.
    u32(16), u16(1), u16(1), u32(rate), u32(rate), u16(1), u16(8);
    out << "data";
    u32(samples);
    // 8-bit WAV samples are unsigned around 128, so 200 and 56 lie 72 above and below. Flipping
    // every 50 samples gives 220.5 Hz.
    for (int i = 0; i < samples; ++i) out.put(char((i / 50) % 2 ? 200 : 56));
}
}  // namespace

class AudioTest : public EngineFixture {
protected:
    AudioTest() {
        // The process id keeps test runs at the same time out of each other's folder.
        dir = std::filesystem::temp_directory_path() / ("douse-audio-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "Audio");
        writeWav(dir / "Audio/click.wav", 0.5f);
        writeWav(dir / "Audio/music.wav", 1.0f);
        Resources::setRoot(dir);
        Audio::shutdown();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Audio::shutdown();
        // The flag is shared by the whole process, so it must not stay on for later tests.
        Audio::setSilent(false);
        std::filesystem::remove_all(dir);
    }
    AudioSource* source() { return GameObject::create("Sound")->addComponent<AudioSource>(); }
    std::filesystem::path dir;
};

TEST_F(AudioTest, SilentBackendStillPlaysByTheRules) {
    Audio::setSilent(true);
    EXPECT_FALSE(Audio::available());
    const AudioClip* music = AudioClip::load("Audio/music");
    ASSERT_NE(music, nullptr);  // resolves, so a missing file would show
    EXPECT_EQ(AudioClip::load("Audio/none"), nullptr);
    AudioSource* s = source();
    s->clip = music;
    s->loop = true;
    s->play();
    EXPECT_TRUE(s->isPlaying());
    s->playOneShot(AudioClip::load("Audio/click"));
    s->stop();
    EXPECT_FALSE(s->isPlaying());
}

// The dummy SDL driver mixes into nothing, so the real mixer path runs without a sound card.
TEST_F(AudioTest, EffectsOverlapAndMusicLoopsUntilStopped) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!Audio::available()) GTEST_SKIP() << "no audio driver at all here";
    const AudioClip* click = AudioClip::load("Audio/click");
    ASSERT_NE(click, nullptr);
    EXPECT_NEAR(click->length(), 0.5f, 0.01f);
    AudioSource* effects = source();
    effects->playOneShot(click);
    effects->playOneShot(click);
    EXPECT_EQ(Mix_Playing(-1), 2);

    AudioSource* music = source();
    music->clip = AudioClip::load("Audio/music");
    music->loop = true;
    music->play();
    EXPECT_TRUE(music->isPlaying());
    music->volume = 0.5f;
    // The new volume reaches the mixer with the next frame.
    frame();
    // Summed because the test does not rely on which channel the music took: 128 + 128 + 64 = 320.
    EXPECT_EQ(Mix_Volume(0, -1) + Mix_Volume(1, -1) + Mix_Volume(2, -1),
              2 * MIX_MAX_VOLUME + MIX_MAX_VOLUME / 2);
    music->stop();
    EXPECT_FALSE(music->isPlaying());
    // Disabling the effect source stops its sounds.
    effects->gameObject().setActive(false);
    EXPECT_EQ(Mix_Playing(-1), 0);
}
