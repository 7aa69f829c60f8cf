/*
 * Plays effects and music through two separate audio sources on one object, so stopping the music
 * leaves the effects alone. An effect goes from its enum value to a name, from there to a resource
 * path and a cached clip, and plays as a one-shot. playSound checks the stored sound setting
 * itself, while playBg starts the music whatever the music setting says.
 */
#include "game/ui/SoundManager.h"

#include <string>

#include "game/progression/PrefManager.h"
#include "platform/core/ServiceSlot.h"
#include "platform/data/TypeRegistry.h"

REGISTER_COMPONENT(SoundManager);

namespace {
ServiceSlot<SoundManager> live;

constexpr float MUSIC_VOLUME = 0.6f;

std::string nameOf(SoundManager::Sound sound) {
    for (auto& [name, value] : enumNames(sound))
        if (value == sound) return name;
    // A value without an entry in the name table falls back to its number: 19 would ask for
    // "Audio/19".
    return std::to_string(static_cast<int>(sound));
}
}  // namespace

const EnumNameList<SoundManager::Sound>& enumNames(SoundManager::Sound) {
    using S = SoundManager::Sound;
    static const EnumNameList<S> names{
        {"boom", S::boom},
        {"button", S::button},
        {"jumpinwater", S::jumpinwater},
        {"star", S::star},
        {"ballon", S::ballon},
        {"popup", S::popup},
        {"characterunlock", S::characterunlock},
        {"freeprize", S::freeprize},
        {"coins", S::coins},
        {"hints", S::hints},
        {"rewardx3", S::rewardx3},
        {"rain", S::rain},
        {"redClick", S::redClick},
        {"win", S::win},
        {"fail", S::fail},
        {"bubble", S::bubble},
        {"spring", S::spring},
        {"Switch", S::Switch},
        {"Catapult", S::Catapult},
    };
    return names;
}

SoundManager& SoundManager::Instance() {
    if (SoundManager* manager = live.get()) return *manager;
    SoundManager& manager = live.make("SoundManager");
    manager.audioSource = manager.gameObject().addComponent<AudioSource>();
    manager.bgAudioSource = manager.gameObject().addComponent<AudioSource>();
    manager.bgAudioSource->volume = MUSIC_VOLUME;
    return manager;
}

void SoundManager::playSound(Sound sound) {
    if (!PrefManager::isSoundEnable()) return;
    auto it = soundCache.find(sound);
    if (it == soundCache.end())
        it = soundCache.emplace(sound, AudioClip::load("Audio/" + nameOf(sound))).first;
    if (it->second) audioSource->playOneShot(it->second);
}

void SoundManager::playBg() {
    const AudioClip* clip = getBgClip();
    // Asking again while this clip plays changes nothing, so the music keeps its position instead
    // of starting over.
    if (bgAudioSource->isPlaying() && bgAudioSource->clip == clip) return;
    bgAudioSource->stop();
    bgAudioSource->clip = clip;
    bgAudioSource->loop = true;
    bgAudioSource->play();
}

void SoundManager::stopBg() { bgAudioSource->stop(); }

// The setting is consulted when an effect starts, so this method cuts off none that is already
// playing.
void SoundManager::toggleSound() { PrefManager::setSoundEnable(!PrefManager::isSoundEnable()); }

void SoundManager::toggleMusic() {
    const bool on = !PrefManager::isBgMusiceEnable();
    PrefManager::setBgMusiceEnable(on);
    if (on)
        Instance().playBg();
    else
        Instance().stopBg();
}

const AudioClip* SoundManager::getBgClip() {
    // A failed load leaves the pointer null, so the next call asks AudioClip again.
    if (!bg_gameplay) bg_gameplay = AudioClip::load("Audio/bg_gameplay");
    return bg_gameplay;
}
