// The player's store file as the disk hands it back: opened, read, written. A damaged one is set
// aside and whatever still reads is kept.
#include <fstream>

#include "FuzzSupport.h"
#include "platform/store/KeyValueStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto dir = fuzz::scratchFolder() / "store";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir);
    const auto file = dir / "douse.db";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    {
        KeyValueStore store(file);
        store.getInt("coin");
        store.getString("unlockedMans", "0");
        store.setInt("coin", store.getInt("coin") + 1);
        store.takeDamageNotice();
    }
    KeyValueStore reopened(file);
    reopened.getInt("coin");
    return 0;
}
