#include "platform/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/audio/AudioClip.h"
#include "platform/core/ProcessValues.h"
#include "platform/log/Log.h"

namespace {
enum class State { Untried, Open, Silent };
// Per thread set, so a level played on an analysis worker can be silent without touching the device.
ProcessState<State> state{State::Untried};
ProcessState<bool> silentWanted{false};
constexpr int CHANNELS = 32;
}  // namespace

bool Audio::available() {
    if (state.get() == State::Untried) {
        state = State::Silent;
        if (silentWanted) return false;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::info(std::string("no sound: ") + SDL_GetError());
            return false;
        }
        Mix_Init(MIX_INIT_OGG);
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            Log::info(std::string("no sound: ") + Mix_GetError());
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        Mix_AllocateChannels(CHANNELS);
        state = State::Open;
    }
    return state.get() == State::Open;
}

void Audio::setSilent(bool silent) {
    silentWanted = silent;
    if (state.get() == State::Untried && silent) state = State::Silent;
    if (state.get() == State::Silent && !silent) state = State::Untried;
}

bool Audio::silent() { return !available(); }

void Audio::shutdown() {
    // Clips hold chunks of the device; they go first.
    AudioClip::clearCache();
    if (state.get() == State::Open) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    state = State::Untried;
}
