#pragma once
// What every fuzz target shares: a scratch data folder of its own, so that nothing a run writes
// lands in the player's folder or the source tree, and a quiet log.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace fuzz {
// Made once per process, removed when it ends.
const std::filesystem::path& scratchFolder();
// The input as text.
inline std::string text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}
}  // namespace fuzz
