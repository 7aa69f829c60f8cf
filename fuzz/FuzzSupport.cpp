#include "FuzzSupport.h"

#include <unistd.h>

#include "platform/log/Log.h"
#include "platform/store/DataFolder.h"

namespace {
struct Scratch {
    std::filesystem::path path;
    Scratch() {
        std::string name = (std::filesystem::temp_directory_path() / "douse-fuzz-XXXXXX").string();
        path = mkdtemp(name.data()) ? std::filesystem::path(name) : std::filesystem::temp_directory_path();
        DataFolder::set(path);
        // Error lines are the expected answer to most inputs; printing them would drown libFuzzer's.
        Log::setStderrEnabled(false);
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};
}  // namespace

const std::filesystem::path& fuzz::scratchFolder() {
    static Scratch scratch;
    return scratch.path;
}
