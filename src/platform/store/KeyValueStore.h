#pragma once
// The persistent key-value store of integers and texts (player state), on SQLite.
//
// Keys form one namespace: writing an integer under a key replaces a text stored under it, and reading a
// key as the other type gives the default (with an error line). Every write outside a batch is committed
// before the setter returns, and the setter says whether it was. Failures never throw: a damaged file (or one
// emptied to zero bytes) is moved aside, kept as found, and a fresh store started with every value that
// still reads from it; a write that cannot be saved is reported on the error log and answered false.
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
    bool setInt(const std::string& key, int value);
    std::string getString(const std::string& key, const std::string& defaultValue = "") const;
    bool setString(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key) const;
    bool hasText(const std::string& key) const;  // the key holds a text (not an integer)
    bool deleteKey(const std::string& key);
    bool deleteAll();

    // True once, after this store found its file damaged and set it aside: the player is told that
    // part of the progress could not be read.
    bool takeDamageNotice();
    // The file could not be opened: values are kept in memory for this session only, and every
    // setter and batch answers false although the session reads them back.
    bool isSessionOnly() const;
    // True once, after the first write of this store that could not be saved (a full disk): the
    // player is told that progress is not being kept.
    bool takeSaveFailureNotice();

    // Runs `writes` as one transaction: every write made inside is kept, or none is (a write that
    // fails, an exception, or the process ending before the batch does). A batch inside a batch
    // joins it. Reads inside see the batch's own writes. Answers whether the writes were kept.
    //
    //     store.batch([&] { store.setInt("DailyRewardClaimCount", n + 1); store.setInt("coin", c + 200); });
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
