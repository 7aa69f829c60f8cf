/*
 * Puts a key-value store kept in one file through what can go wrong with it: reopening, a kill in
 * mid-write, damaged bytes, a path that cannot be opened and a disk that refuses a write. The
 * fixture gives each test a folder of its own, closes the shared store and then deletes the
 * folder. The kill tests write through a helper until the writer is killed, then open the same
 * file and compare it with values computed again from their indexes. The size-limit tests run in a
 * child process and hand their findings back as one line on stderr. Captured log lines show that a
 * failure is reported once, not silently or repeatedly.
 */
#include "platform/store/KeyValueStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <functional>
#include <optional>
#include <random>

#include "platform/core/ProcessValues.h"
#include "platform/log/Log.h"
#include "platform/store/DataFolder.h"
#include "support/KilledWriter.h"

namespace {
namespace fs = std::filesystem;

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Patches a file in place: opening with `in` as well as `out` keeps the bytes already there, where
// `out` alone would empty the file. That mode fails on a file that does not exist, so the second
// open creates it. Empty `bytes` therefore still leave an empty file behind.
void writeBytes(const fs::path& file, const std::string& bytes, std::streamoff at = 0) {
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    if (!out) out.open(file, std::ios::binary | std::ios::out);
    out.seekp(at);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Each captured line is a pair of level and text; the projection compares only the level.
int errorCount(const LogCapture& capture) {
    return static_cast<int>(
        std::ranges::count(capture.lines(), LogLevel::Error, &std::pair<LogLevel, std::string>::first));
}

class KeyValueStoreTest : public testing::Test {
protected:
    void SetUp() override {
        std::string dirTemplate = testing::TempDir() + "douse-store-XXXXXX";
        // mkdtemp writes the real name over the X's in the string it is given, so `dir` can be
        // taken from the template only after the call.
        ASSERT_NE(mkdtemp(dirTemplate.data()), nullptr);
        dir = dirTemplate;
        file = dir / "douse.db";
    }
    void TearDown() override {
        // The shared store may still hold a file in `dir`, so it is closed before the folder goes.
        // Stores local to a test are destroyed by then.
        KeyValueStore::close();
        fs::remove_all(dir);
    }

    fs::path dir;
    fs::path file;
};

TEST_F(KeyValueStoreTest, ValuesRoundTripAndPersistAcrossReopen) {
    const std::vector<std::pair<std::string, int>> ints = {{"coin", 0},
                                                           {"InterstitialLevelInterval_useIndex", -1},
                                                           {"min", INT_MIN},
                                                           {"max", INT_MAX},
                                                           // Keys are data, never SQL.
                                                           {"it's", 7},
                                                           {"a\"b;c", 8},
                                                           {"x'); DROP TABLE prefs; --", 9},
                                                           {"", 10}};
    // The length 3 keeps the zero byte inside the text; built from the literal alone, the string
    // would end after "a".
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"unlockedMans", "0.5.12"},
        {"Localization_lan", ""},
        {"TimeGoldBeginTime", "1766400000.125"},
        {"zero inside", std::string("a\0b", 3)},
        {"名前", "ChineseTraditional 繁體"},
        {"long", std::string(200000, 'x')},
        {"'; DELETE FROM prefs; --", "'quoted'; text"}};
    // The defaults passed here equal none of the stored values, so a lost key cannot pass for a
    // stored 0, -1 or empty text.
    const auto check = [&](const KeyValueStore& store) {
        for (const auto& [key, value] : ints) EXPECT_EQ(store.getInt(key, 12345), value) << key;
        for (const auto& [key, value] : texts) EXPECT_EQ(store.getString(key, "default"), value) << key;
    };
    {
        KeyValueStore store(file);
        for (const auto& [key, value] : ints) store.setInt(key, value);
        for (const auto& [key, value] : texts) store.setString(key, value);
        // The coin goes from 0 to 5 and back to 0, so the table's expected value still holds when
        // `check` runs.
        store.setInt("coin", 5);  // overwrite
        store.setInt("coin", 0);
        check(store);
    }
    LogCapture capture;
    // The first store was destroyed at the end of its block, so these values can come only from
    // the file. The capture began after that, and counts only what reopening and reading log.
    KeyValueStore reopened(file);
    check(reopened);
    EXPECT_EQ(errorCount(capture), 0);
}

TEST_F(KeyValueStoreTest, MissingKeysAndKeysOfTheOtherTypeGiveTheDefault) {
    KeyValueStore store(file);
    EXPECT_EQ(store.getInt("coin"), 0);
    EXPECT_EQ(store.getInt("HintCount", 3), 3);
    EXPECT_EQ(store.getString("version"), "");
    EXPECT_EQ(store.getString("manStyle", "0"), "0");
    // Asking for a key with a default must not store it.
    EXPECT_FALSE(store.hasKey("coin"));

    store.setString("number as text", "5");
    store.setInt("number", 5);
    {
        // Read as the other type, a value gives the default, and the log says which key and why.
        LogCapture capture;
        EXPECT_EQ(store.getInt("number as text", -1), -1);
        EXPECT_EQ(store.getString("number", "none"), "none");
        EXPECT_EQ(capture.count("the stored 'number as text' is not a number"), 1);
        EXPECT_EQ(capture.count("the stored 'number' is not a text"), 1);
    }
    // A read as the wrong type leaves the stored value where it was.
    EXPECT_TRUE(store.hasKey("number as text"));
    EXPECT_TRUE(store.hasKey("number"));

    // One namespace: a write of the other type replaces the value.
    store.setInt("number as text", 6);
    EXPECT_EQ(store.getInt("number as text"), 6);
    EXPECT_EQ(store.getString("number as text", "gone"), "gone");
}

TEST_F(KeyValueStoreTest, DeleteKeyAndDeleteAllPersist) {
    {
        KeyValueStore store(file);
        for (const char* key : {"a", "b", "c"}) store.setInt(key, 1);
        store.setString("t", "text");
        store.deleteKey("b");
        store.deleteKey("t");
        // Deleting a key that does not exist must not disturb the others.
        store.deleteKey("never written");
    }
    {
        KeyValueStore store(file);
        EXPECT_TRUE(store.hasKey("a"));
        EXPECT_FALSE(store.hasKey("b"));
        EXPECT_FALSE(store.hasKey("t"));
        EXPECT_EQ(store.getInt("c"), 1);
        store.deleteAll();
    }
    KeyValueStore store(file);
    for (const char* key : {"a", "b", "c", "t"}) EXPECT_FALSE(store.hasKey(key)) << key;
    store.setInt("a", 2);
    EXPECT_EQ(store.getInt("a"), 2);
}

TEST_F(KeyValueStoreTest, CurrentStoreLivesInTheDataFolderUnlessOpenedElsewhere) {
    // The data folder is shared by the whole process, so the earlier one is put back at the end.
    const fs::path previousFolder = DataFolder::path();
    DataFolder::set(dir / "data");
    // Closing first makes the next instance() open a store in the new folder instead of going on
    // with one opened earlier.
    KeyValueStore::close();
    KeyValueStore::instance().setInt("coin", 30);
    EXPECT_TRUE(fs::exists(dir / "data" / "douse.db"));

    // The two files hold different coins, 30 and 1, so each later read tells which file is the
    // current one.
    KeyValueStore::open(dir / "other.db");
    EXPECT_FALSE(KeyValueStore::instance().hasKey("coin"));
    KeyValueStore::instance().setInt("coin", 1);

    // After a reset the next use opens the data folder's store again, as a fresh process would.
    ProcessValues::resetAll();
    EXPECT_EQ(KeyValueStore::instance().getInt("coin"), 30);
    KeyValueStore::open(dir / "other.db");
    EXPECT_EQ(KeyValueStore::instance().getInt("coin"), 1);
    KeyValueStore::close();
    DataFolder::set(previousFolder);
}

// Key and value follow from the index alone, so the test can work out what the killed process
// wrote from nothing but the number of the last reported write.
std::string killKey(int i) { return "k" + std::to_string(i); }
int killInt(int i) { return i * 7919 - 1000000; }
// Long enough to span several database pages, so a torn write would show.
std::string killText(int i) {
    // The length runs from 5000 to 7999 and the letter changes with the index: i = 1 gives 5037
    // times 'b' and then "#1". The index at the end tells apart texts that would otherwise look
    // alike.
    return std::string(5000 + i * 37 % 3000, static_cast<char>('a' + i % 26)) + "#" + std::to_string(i);
}

TEST_F(KeyValueStoreTest, EveryWriteThatReturnedSurvivesSigkill) {
    // A fixed seed draws the same kill points on each run of the same build.
    std::mt19937 random(20261222);
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const fs::path killed = dir / ("killed" + std::to_string(round) + ".db");
        std::optional<KeyValueStore> writer;
        const int reported = writeUntilKilled(
            std::uniform_int_distribution(1, 300)(random), [&] { writer.emplace(killed); },
            [&](int i) {
                if (i % 2 == 0) {
                    writer->setInt(killKey(i), killInt(i));
                } else {
                    writer->setString(killKey(i), killText(i));
                }
            });
        ASSERT_GE(reported, 0);

        LogCapture capture;
        KeyValueStore store(killed);
        // A missing key fails here too: INT_MAX is no killInt of the indexes used, and no killText
        // is empty.
        const auto complete = [&](int i) {
            return i % 2 == 0 ? store.getInt(killKey(i), INT_MAX) == killInt(i)
                              : store.getString(killKey(i)) == killText(i);
        };
        for (int i = 0; i <= reported; ++i) ASSERT_TRUE(complete(i)) << killKey(i);
        // The write under way when the kill came is there in full or not at all.
        if (store.hasKey(killKey(reported + 1))) {
            EXPECT_TRUE(complete(reported + 1)) << killKey(reported + 1);
        }
        // Writes go in index order, one at a time. With 41 reported, k0 to k41 must be complete,
        // k42 may have been under way, and k43 cannot have begun.
        EXPECT_FALSE(store.hasKey(killKey(reported + 2)));
        EXPECT_EQ(errorCount(capture), 0);
    }
}

// A batch stands for a claim and its reward: after a kill at any moment, both are there or neither.
TEST_F(KeyValueStoreTest, ABatchSurvivesSigkillWholeOrNotAtAll) {
    std::mt19937 random(20261223);
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const fs::path killed = dir / ("batch" + std::to_string(round) + ".db");
        std::optional<KeyValueStore> writer;
        const int reported = writeUntilKilled(
            std::uniform_int_distribution(1, 200)(random), [&] { writer.emplace(killed); },
            [&](int i) {
                // Batch i sets the claim to i + 1 and adds 10 to the coin, so after each whole
                // batch the coin is ten times the claim. A batch torn between its two writes
                // breaks that equation.
                writer->batch([&] {
                    writer->setInt("claimed", i + 1);
                    writer->setInt("coin", writer->getInt("coin") + 10);
                });
            });
        ASSERT_GE(reported, 0);

        KeyValueStore store(killed);
        const int claimed = store.getInt("claimed");
        // With 4 as the last batch reported, the claim is 5, or 6 if the next batch was kept
        // before the kill reached the report. The coin must then be 50 or 60.
        EXPECT_GE(claimed, reported + 1);
        EXPECT_LE(claimed, reported + 2);
        EXPECT_EQ(store.getInt("coin"), claimed * 10);
    }
}

TEST_F(KeyValueStoreTest, ABatchIsKeptWholeOrDroppedWholeAndNestedBatchesJoinIt) {
    KeyValueStore store(file);
    store.setInt("coin", 5);
    EXPECT_TRUE(store.batch([&] {
        store.setInt("coin", 7);
        EXPECT_EQ(store.getInt("coin"), 7);
        EXPECT_TRUE(store.batch([&] { store.setString("skins", "0.2"); }));
    }));
    // The nested batch has already ended when the exception comes, yet its deletion must be undone
    // with the rest: a nested batch is kept only if the outer one is. The exception itself must
    // still reach the caller.
    EXPECT_THROW(store.batch([&] {
        store.setInt("coin", 100);
        store.batch([&] { store.deleteKey("skins"); });
        throw std::runtime_error("interrupted");
    }),
                 std::runtime_error);
    EXPECT_EQ(store.getInt("coin"), 7);
    EXPECT_EQ(store.getString("skins"), "0.2");
    // A write made after a dropped batch must stand on its own. The second store on the same file,
    // opened while the first is still open, shows that it was really saved and not left in an
    // unfinished batch.
    store.setInt("after", 1);
    KeyValueStore reopened(file);
    EXPECT_EQ(reopened.getInt("coin"), 7);
    EXPECT_EQ(reopened.getInt("after"), 1);
}

struct Damage {
    const char* name;
    // Builds the damaged file at the given path, in a folder that is still empty.
    std::function<void(const fs::path& file)> apply;
    int keptAtLeast;   // of the 300 old values, how many must be salvaged
    bool keepsOldWal;  // the value only the WAL held is salvaged too
};

TEST_F(KeyValueStoreTest, DamagedFileIsSetAsideAndWhatStillReadsIsKept) {
    // 300 texts of 300 bytes come to 90000 bytes, enough to reach past the page overwritten below,
    // which spans bytes 81920 to 86015. The store closes on return, so the rows are in the main
    // file before it is damaged.
    const auto fillStore = [](const fs::path& file) {
        KeyValueStore store(file);
        for (int i = 0; i < 300; ++i) store.setString("old" + std::to_string(i), std::string(300, 'o'));
    };
    // Page 20 of the 4 KiB pages is a leaf of the table: a few dozen rows live on it.
    const std::vector<Damage> damages = {
        {"garbage bytes", [](const fs::path& file) { writeBytes(file, std::string(5000, '\x5a')); }, 0,
         false},
        {"an empty file", [](const fs::path& file) { writeBytes(file, ""); }, 0, false},
        {"damaged pages in a valid file",
         [&](const fs::path& file) {
             fillStore(file);
             writeBytes(file, std::string(4096, '\xff'), 4096 * 20);
         },
         250, false},
        // As a killed process leaves it: the WAL holds the latest writes, so it is kept with the file.
        {"damaged pages beside a live WAL",
         [&](const fs::path& file) {
             // The store is filled under another name so that its files can be copied while it is
             // open. That name does not start with "douse.db.damaged-", so it is not counted among
             // the files set aside.
             const fs::path live = file.parent_path() / "live.db";
             fillStore(live);
             {
                 KeyValueStore store(live);
                 store.setInt("oldWal", 1);
                 // Both copies have to be taken inside this block: closing the last connection
                 // would fold the WAL into the database and remove it, and "oldWal" would no
                 // longer be in the WAL alone.
                 fs::copy_file(live, file);
                 fs::copy_file(live.string() + "-wal", file.string() + "-wal");
             }
             writeBytes(file, std::string(4096, '\xff'), 4096 * 20);
         },
         250, true}};
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.name);
        const fs::path caseDir = dir / damage.name;
        fs::create_directories(caseDir);
        const fs::path damagedFile = caseDir / "douse.db";
        damage.apply(damagedFile);
        // The bytes and the presence of a WAL are noted now because opening the store moves these
        // files away.
        const std::string damagedBytes = readBytes(damagedFile);
        const bool hadWal = fs::exists(damagedFile.string() + "-wal");

        // Starts after the damage is done, so the lines of filling the store are left out, and
        // lasts past the reopening, so the single error expected below also means that the
        // reopening logged none.
        LogCapture capture;
        {
            KeyValueStore store(damagedFile);
            int kept = 0;
            for (int i = 0; i < 300; ++i)
                kept += store.getString("old" + std::to_string(i)) == std::string(300, 'o');
            EXPECT_GE(kept, damage.keptAtLeast);
            EXPECT_LT(kept, 300) << "nothing was lost, so nothing should have been reported";
            // Only the WAL held this value, so reading 1 shows that the salvage took the WAL into
            // account and not just the main file.
            EXPECT_EQ(store.getInt("oldWal"), damage.keepsOldWal ? 1 : 0);
            EXPECT_TRUE(store.takeDamageNotice());
            EXPECT_FALSE(store.takeDamageNotice()) << "the player is told once";
            store.setInt("after", 1);
        }
        KeyValueStore reopened(damagedFile);
        EXPECT_EQ(reopened.getInt("after"), 1);
        // The file put in place of the damaged one is whole, so a later opening has nothing to
        // tell the player.
        EXPECT_FALSE(reopened.takeDamageNotice());

        std::vector<fs::path> aside;
        for (const auto& entry : fs::directory_iterator(caseDir)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("douse.db.damaged-")) aside.push_back(entry.path());
        }
        // Sorting puts the database ahead of its WAL, and the checks below take aside[0] to be the
        // database.
        std::ranges::sort(aside);
        ASSERT_EQ(aside.size(), hadWal ? 2u : 1u) << "only the file and its WAL are set aside";
        EXPECT_TRUE(readBytes(aside[0]) == damagedBytes) << "the damaged file was changed";
        ASSERT_EQ(errorCount(capture), 1);
        EXPECT_EQ(capture.count(damagedFile.string()), 1);
        EXPECT_EQ(capture.count(aside[0].string()), 1);
    }
}

TEST_F(KeyValueStoreTest, UnopenableFileKeepsTheSessionGoingInMemory) {
    // The parent folder does not exist, so the file can be neither opened nor created.
    const fs::path unopenable = dir / "no such folder" / "douse.db";
    LogCapture capture;
    KeyValueStore store(unopenable);
    EXPECT_FALSE(store.setInt("coin", 3)) << "a value this session cannot keep is not answered as saved";
    EXPECT_TRUE(store.isSessionOnly());
    EXPECT_EQ(store.getInt("coin"), 3);
    // The one error is for the failed opening; the write that could not be kept adds no second
    // one.
    EXPECT_EQ(errorCount(capture), 1);
    EXPECT_TRUE(capture.contains(unopenable.string()));
    EXPECT_FALSE(fs::exists(unopenable));
}

// Runs in a child: a file size limit makes the disk look full to that process alone.
void writePastTheSizeLimit(const fs::path& file) {
    Log::setStderrEnabled(false);
    KeyValueStore store(file);
    store.setString("small", "kept");
    // By default this signal ends the process. Ignored, it lets the write past the limit fail with
    // an error, which the store can then handle.
    signal(SIGXFSZ, SIG_IGN);
    // 256 KiB leaves room for the small values, but not for the text of 1 MiB.
    const rlimit limit{256 * 1024, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &limit);
    LogCapture capture;
    const bool noticeBefore = store.takeSaveFailureNotice();
    const bool bigSaved = store.setString("big", std::string(1024 * 1024, 'b'));
    store.setInt("after", 2);
    // Kept in a variable because the order in which arguments are evaluated is not fixed, and the
    // call inside fprintf must be the later of the two.
    const bool notice = store.takeSaveFailureNotice();
    std::fprintf(stderr, "errors=%d named=%d big=%d saved=%d small=%s after=%d notice=%d%d%d\n",
                 errorCount(capture), capture.count("cannot save 'big'"), store.hasKey("big"), bigSaved,
                 store.getString("small").c_str(), store.getInt("after"), noticeBefore, notice,
                 store.takeSaveFailureNotice());
    // Ends the child at once, without running destructors or the test program's exit handlers;
    // stderr is unbuffered, so the line is already out.
    std::_Exit(0);
}

// Runs in a child: a batch whose second write cannot be saved keeps neither.
void batchPastTheSizeLimit(const fs::path& file) {
    Log::setStderrEnabled(false);
    KeyValueStore store(file);
    store.setInt("claimed", 3);
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{256 * 1024, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &limit);
    // The lambda neither throws nor looks at what setString answers: one failed write inside is
    // enough for the batch to return false and put "claimed" back to 3.
    const bool kept = store.batch([&] {
        store.setInt("claimed", 4);
        store.setString("big", std::string(1024 * 1024, 'b'));
    });
    store.setInt("after", 2);
    std::fprintf(stderr, "kept=%d claimed=%d big=%d after=%d\n", kept, store.getInt("claimed"),
                 store.hasKey("big"), store.getInt("after"));
    std::_Exit(0);
}

using KeyValueStoreDeathTest = KeyValueStoreTest;

// The size limit and the ignored signal live only in the child that EXPECT_EXIT starts, so they do
// not reach the other tests.
TEST_F(KeyValueStoreDeathTest, ABatchWithAFailedWriteKeepsNoneOfItsWrites) {
    EXPECT_EXIT(batchPastTheSizeLimit(file), testing::ExitedWithCode(0), "kept=0 claimed=3 big=0 after=2");
}

TEST_F(KeyValueStoreDeathTest, FailedWriteIsLoggedAndLeavesTheStoreWorking) {
    // The three digits of `notice` are the answers before the failed write, after it, and once it
    // has been taken: 0, 1, 0.
    EXPECT_EXIT(writePastTheSizeLimit(file), testing::ExitedWithCode(0),
                "errors=1 named=1 big=0 saved=0 small=kept after=2 notice=010");
}
}  // namespace
