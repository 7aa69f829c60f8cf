#include "platform/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/ProcessValues.h"
#include "platform/log/Log.h"

namespace {
enum class State { Untried, Open, Silent };
// Per thread set, so a level played on an analysis worker can be silent without touching the device.
ProcessState<State> state{State::Untried};
ProcessState<bool> silentWanted{false};
constexpr int CHANNELS = 32;

// The sound libraries below SDL (ALSA's, above all) print their own complaints on stderr while a
// device is looked for; the game says once, in its log, whether it plays muted.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }

private:
    int saved_ = -1;
};

std::optional<std::string> openDevice() {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::string(SDL_GetError());
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::string why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return why;
    }
    return std::nullopt;
}
}  // namespace

bool Audio::available() {
    if (state.get() == State::Untried) {
        state = State::Silent;
        if (silentWanted) return false;
        if (auto why = openDevice()) {
            Log::info("no sound device, playing muted: " + *why);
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
