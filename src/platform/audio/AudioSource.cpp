/*
 * Plays clips on the mixer's shared channels and tracks which sounds still belong to this source.
 * Each start stamps its channel with a new token, and owns checks that stamp before a channel is
 * halted or its volume changed. play holds one main voice, playOneShot collects overlapping ones,
 * and update passes volume changes on to both.
 */
#include "platform/audio/AudioSource.h"

#include <SDL_mixer.h>

#include <cmath>

#include "platform/audio/Audio.h"
#include "platform/data/TypeRegistry.h"

REGISTER_COMPONENT(AudioSource);

namespace {
// Which play holds each mixer channel, so a source can tell its sound from a later one that the
// mixer put on the same channel.
std::vector<std::uint64_t>& channelTokens() {
    static std::vector<std::uint64_t> tokens;
    return tokens;
}
// Incremented before use, so the first token is 1 and a slot's initial 0 matches no started sound.
std::uint64_t lastToken = 0;

int startVoice(Mix_Chunk* chunk, bool loop, int volume, std::uint64_t& token) {
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    // The mixer picks a free channel itself; a negative result means it could not start the sound.
    if (channel < 0) return -1;
    Mix_Volume(channel, volume);
    auto& tokens = channelTokens();
    if (std::size_t(channel) >= tokens.size()) tokens.resize(std::size_t(channel) + 1, 0);
    token = ++lastToken;
    tokens[std::size_t(channel)] = token;
    return channel;
}
}  // namespace

// If this source started token 7 on channel 3 and a later sound got that channel with token 8, the
// stamps differ and the later sound is left alone.
bool AudioSource::owns(const Voice& v) const {
    auto& tokens = channelTokens();
    return v.channel >= 0 && std::size_t(v.channel) < tokens.size() &&
           tokens[std::size_t(v.channel)] == v.token && Mix_Playing(v.channel);
}

int AudioSource::effectiveVolume(float scale) const {
    // The product is clamped before scaling: volume 0.6 at scale 1 gives 0.6 × 128 = 76.8, rounded
    // to 77.
    return mute ? 0 : int(std::lround(mathf::clamp01(volume * scale) * MIX_MAX_VOLUME));
}

void AudioSource::play() {
    stop();
    if (!clip || !isActiveAndEnabled()) return;
    if (!Audio::available() || !clip->chunk()) {
        // Without samples to play, only a looping clip counts as playing; a single play is over at
        // once.
        silentLoop_ = loop;
        return;
    }
    std::uint64_t token = 0;
    int channel = startVoice(clip->chunk(), loop, effectiveVolume(1), token);
    main_ = {channel, token, 1};
    appliedVolume_ = volume;
}

void AudioSource::stop() {
    if (owns(main_)) Mix_HaltChannel(main_.channel);
    main_.channel = -1;
    silentLoop_ = false;
}

bool AudioSource::isPlaying() const { return silentLoop_ || owns(main_); }

void AudioSource::playOneShot(const AudioClip* oneShot, float volumeScale) {
    if (!oneShot || !oneShot->chunk() || !isActiveAndEnabled() || !Audio::available()) return;
    // Finished voices are dropped here, so the list does not grow with every effect played.
    std::erase_if(oneShots_, [this](const Voice& v) { return !owns(v); });
    Voice v{-1, 0, volumeScale};
    v.channel = startVoice(oneShot->chunk(), false, effectiveVolume(volumeScale), v.token);
    if (v.channel >= 0) oneShots_.push_back(v);
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::stopAll() {
    stop();
    for (auto& v : oneShots_)
        if (owns(v)) Mix_HaltChannel(v.channel);
    oneShots_.clear();
}

void AudioSource::update() {
    // Volume and mute follow changes made while sounds play (the music and sound settings).
    float wanted = mute ? -1.f : volume;
    // Mute is recorded as -1, so unmuting at an unchanged volume still registers as a change.
    if (wanted == appliedVolume_) return;
    appliedVolume_ = wanted;
    if (owns(main_)) Mix_Volume(main_.channel, effectiveVolume(main_.volumeScale));
    for (auto& v : oneShots_)
        if (owns(v)) Mix_Volume(v.channel, effectiveVolume(v.volumeScale));
}
