#pragma once
// The persistent key-value store of integers and texts (player state), on SQLite.
//
// Keys form one namespace: writing an integer under a key replaces a text stored under it, and reading a
// key as the other type gives the default. Every write is committed before the setter returns. Failures
// never throw: a damaged file is moved aside (kept) and a fresh store started; a write that cannot be
// saved is reported on the error log.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class KeyValueStore {
public:
    explicit KeyValueStore(std::filesystem::path file);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    int getInt(const std::string& key, int defaultValue = 0) const;
    void setInt(const std::string& key, int value);
    std::string getString(const std::string& key, const std::string& defaultValue = "") const;
    void setString(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);
    void deleteAll();

    // Runs `writes` as one transaction: every write made inside is kept, or none is (a write that
    // fails, an exception, or the process ending before the batch does). A batch inside a batch
    // joins it. Reads inside see the batch's own writes. Answers whether the writes were kept.
    //
    //     store.batch([&] { store.setInt("DailyRewardClaimCount", n + 1); store.setInt("coin", coins + 200);
    //     });
    bool batch(const std::function<void()>& writes);

    // The process-wide store the game uses: opened on first use at DataFolder::file("douse.db") unless
    // opened explicitly. A process-values reset closes it, so the next use opens it afresh.
    static KeyValueStore& instance();
    static void open(std::filesystem::path file);  // replace the current store (tests, --data-dir)
    static void close();                           // close the current one

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
