#pragma once
// The game's sound effects and its one music track. Made on first use on its own object, which
// survives scene loads. Effects follow the sound setting on every call; the music is started and
// stopped by whoever consults the music setting (screen start-up, the music toggles).
#include <map>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/data/FieldTraits.h"

class SoundManager : public Component {
public:
    // A value's name is its audio resource under "Audio/".
    enum class Sound : int {
        boom,
        button,
        jumpinwater,
        star,
        ballon,
        popup,
        characterunlock,
        freeprize,
        coins,
        hints,
        rewardx3,
        rain,
        redClick,
        win,
        fail,
        bubble,
        spring,
        Switch,
        Catapult,
    };

    // The one manager, made (with its object) the first time it is asked for.
    static SoundManager& Instance();

    Ref<AudioSource> audioSource;
    Ref<AudioSource> bgAudioSource;
    // Every effect asked for so far; a missing resource stays cached as empty and silent.
    std::map<Sound, const AudioClip*> soundCache;
    const AudioClip* bg_gameplay = nullptr;

    void playSound(Sound sound);
    // Starts the music unless it already plays.
    void playBg();
    void stopBg();
    // The settings' switches, shared by every dialog that shows them: each flips its stored choice;
    // the music's also starts or stops the music at once.
    static void toggleSound();
    static void toggleMusic();
    const AudioClip* getBgClip();

    template <class F>
    static void reflect(F& f) {
        f.field("audioSource", &SoundManager::audioSource)
            .field("bgAudioSource", &SoundManager::bgAudioSource)
            .field("bg_gameplay", &SoundManager::bg_gameplay);
    }
};

const EnumNameList<SoundManager::Sound>& enumNames(SoundManager::Sound);
