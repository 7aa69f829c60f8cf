#pragma once
// Plays clips: `play` the source's own clip (looping for music), `playOneShot` any clip on top of
// whatever plays already, so effects overlap. Disabling or destroying the source stops its
// sounds. Volume and mute apply to what is playing at once.
#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

class AudioSource : public Component {
public:
    const AudioClip* clip = nullptr;
    bool loop = false;
    float volume = 1.f;
    bool mute = false;
    bool playOnAwake = false;

    void play();
    void stop();
    // Whether the source's own clip is playing (a looping one until stopped, even in silence).
    bool isPlaying() const;
    void playOneShot(const AudioClip* oneShot, float volumeScale = 1.f);

    void onEnable() override;
    void onDisable() override { stopAll(); }
    void onDestroy() override { stopAll(); }
    void update() override;

    template <class F>
    static void reflect(F& f) {
        f.field("clip", &AudioSource::clip);
        f.field("loop", &AudioSource::loop);
        f.field("volume", &AudioSource::volume);
        f.field("mute", &AudioSource::mute);
        f.field("playOnAwake", &AudioSource::playOnAwake);
    }

private:
    struct Voice {
        int channel;
        std::uint64_t token;
        float volumeScale;
    };
    bool owns(const Voice& v) const;
    int effectiveVolume(float scale) const;
    void stopAll();

    Voice main_{-1, 0, 1};
    std::vector<Voice> oneShots_;
    bool silentLoop_ = false;  // a looping clip "playing" without a device
    float appliedVolume_ = -1;
};
