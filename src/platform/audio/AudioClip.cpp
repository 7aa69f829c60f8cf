/*
 * Loads sounds by path and keeps each result in one cache, which owns the clips. load locates the
 * file, asks Audio for the device and decodes the samples; sound fields are read through the same
 * load. Clearing the cache frees the clips, so pointers handed out earlier must not be used
 * afterwards.
 */
#include "platform/audio/AudioClip.h"

#include <SDL_mixer.h>

#include <map>
#include <memory>

#include "platform/audio/Audio.h"
#include "platform/core/ProcessValues.h"
#include "platform/data/Resources.h"
#include "platform/log/Log.h"

namespace {
// Kept over resets: the clips hold the device's chunks, which go when the device closes.
ProcessState<std::map<std::string, std::unique_ptr<AudioClip>, std::less<>>> clips;

std::map<std::string, std::unique_ptr<AudioClip>, std::less<>>& cache() { return clips.get(); }
}  // namespace

AudioClip::~AudioClip() {
    if (chunk_) Mix_FreeChunk(chunk_);
}

const AudioClip* AudioClip::load(std::string_view path) {
    auto& c = cache();
    if (auto it = c.find(path); it != c.end()) return it->second.get();
    std::unique_ptr<AudioClip> clip;
    if (auto file = Resources::locate(path, {".ogg", ".wav"})) {
        clip.reset(new AudioClip());
        clip->path_ = std::string(path);
        if (Audio::available()) {
            clip->chunk_ = Mix_LoadWAV(file->string().c_str());
            if (!clip->chunk_) {
                Log::error("sound " + std::string(path) + " does not decode: " + Mix_GetError());
                clip.reset();
            } else {
                int frequency = 0, channels = 0;
                Uint16 format = 0;
                Mix_QuerySpec(&frequency, &format, &channels);
                // Decoding converts the samples to the device's format, so its figures count, not
                // the file's. With 16-bit stereo a frame is 16 / 8 × 2 = 4 bytes, and 176400 bytes
                // at 44100 Hz last one second.
                int bytesPerFrame = (SDL_AUDIO_BITSIZE(format) / 8) * channels;
                if (frequency > 0 && bytesPerFrame > 0)
                    clip->length_ = float(clip->chunk_->alen) / float(bytesPerFrame) / float(frequency);
            }
        }
    }
    // Null is stored too, so a missing or undecodable sound is not tried again until the cache is
    // cleared.
    return c.emplace(std::string(path), std::move(clip)).first->second.get();
}

void AudioClip::clearCache() { cache().clear(); }

void FieldTraits<const AudioClip*>::read(const Json& v, const AudioClip*& out, ReadContext& ctx) {
    if (v.is_null() || (v.is_string() && v.get<std::string>().empty())) {
        out = nullptr;
        return;
    }
    if (!v.is_string()) ctx.fail("a sound is a resource path, not " + JsonText::quote(v));
    out = AudioClip::load(v.get<std::string>());
    if (!out) ctx.fail("no sound resource \"" + v.get<std::string>() + "\"");
}
