#pragma once
// Sound by resource path ("Audio/click"): an .ogg or .wav, decoded whole. Clips are cached for the
// process; fields hold `const AudioClip*` written as the resource path. Without a sound device a
// clip still resolves (so missing files show) but holds no samples.
#include <string>
#include <string_view>

#include "platform/data/FieldTraits.h"

struct Mix_Chunk;

class AudioClip {
public:
    // The cached clip of a resource path; null when no such sound ships (or it does not decode).
    static const AudioClip* load(std::string_view path);
    static void clearCache();

    ~AudioClip();
    const std::string& path() const { return path_; }
    Mix_Chunk* chunk() const { return chunk_; }
    // Length in seconds (0 without a device).
    float length() const { return length_; }

private:
    AudioClip() = default;
    std::string path_;
    Mix_Chunk* chunk_ = nullptr;
    float length_ = 0;
};

template <>
struct FieldTraits<const AudioClip*> {
    static void read(const Json& v, const AudioClip*& out, ReadContext& ctx);
    static Json write(const AudioClip* const& v) { return v ? Json(v->path()) : Json(nullptr); }
    static void copy(const AudioClip* const& src, const AudioClip*& dst, const CloneMap&) { dst = src; }
};
