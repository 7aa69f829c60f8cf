#include "platform/store/KeyValueStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/core/ProcessValues.h"
#include "platform/log/Log.h"
#include "platform/store/DataFolder.h"

namespace {
// Another connection to the same file (a second store, a tool) holds its lock only for one write.
constexpr int BUSY_TIMEOUT_MS = 2000;

// Untyped value column (STRICT + ANY) so an integer and a text are kept exactly as written.
constexpr const char* CREATE_TABLE =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT";
constexpr const char* SELECT_VALUE = "SELECT value FROM prefs WHERE key = ?1";
constexpr const char* UPSERT_VALUE =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* DELETE_KEY = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* DELETE_ALL = "DELETE FROM prefs";

bool isDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Leaves a cached statement ready for its next use, whatever happened to this one.
struct StatementUse {
    sqlite3_stmt* statement;
    ~StatementUse() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

std::filesystem::path withSuffix(const std::filesystem::path& file, const std::string& suffix) {
    return std::filesystem::path(file.string() + suffix);
}

std::filesystem::path freeDamagedName(const std::filesystem::path& file) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const std::string base =
        ".damaged-" + std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count());
    std::filesystem::path name = withSuffix(file, base);
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(name, ec); ++n)
        name = withSuffix(file, base + "-" + std::to_string(n));
    return name;
}
}  // namespace

struct KeyValueStore::Impl {
    std::filesystem::path file;
    bool inMemory = false;
    bool damageNotice = false;
    // A write failed, and whether the player was told so.
    bool saveFailed = false;
    bool saveFailureTold = false;
    sqlite3* db = nullptr;
    Statement selectValue, upsertValue, deleteKey, deleteAll;
    std::string lastError;
    // Nesting of the open batch (0: none), and whether a write inside it failed.
    int batchDepth = 0;
    bool batchFailed = false;

    explicit Impl(std::filesystem::path f) : file(std::move(f)) { open(); }
    ~Impl() { disconnect(); }

    void open() {
        std::error_code ec;
        // SQLite takes an empty file for a new store; a save emptied by a failed disk or copy is kept
        // and reported instead of being silently started over.
        if (std::filesystem::is_regular_file(file, ec) && std::filesystem::file_size(file, ec) == 0 && !ec &&
            !std::filesystem::exists(withSuffix(file, "-wal"), ec)) {
            lastError = "the file is empty";
            restartAfterDamage();
            return;
        }
        int rc = connect(file.string());
        if (isDamage(rc)) {
            restartAfterDamage();
        } else if (rc != SQLITE_OK) {
            fallBackToMemory();
        }
    }

    int connect(const std::string& target) {
        int rc = sqlite3_open_v2(target.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
        // WAL with synchronous=FULL: a commit is one append to the WAL and one fsync before the call
        // returns, so a write survives the process being killed (and the power going off) right after.
        // The default rollback journal is as safe but needs several fsyncs per write.
        if ((rc = exec("PRAGMA journal_mode=WAL")) != SQLITE_OK) return rc;
        if ((rc = exec("PRAGMA synchronous=FULL")) != SQLITE_OK) return rc;
        if ((rc = quickCheck()) != SQLITE_OK) return rc;
        if ((rc = exec(CREATE_TABLE)) != SQLITE_OK) return rc;
        const std::pair<Statement*, const char*> statements[] = {{&selectValue, SELECT_VALUE},
                                                                 {&upsertValue, UPSERT_VALUE},
                                                                 {&deleteKey, DELETE_KEY},
                                                                 {&deleteAll, DELETE_ALL}};
        for (auto [statement, sql] : statements) {
            sqlite3_stmt* prepared = nullptr;
            rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr);
            if (rc != SQLITE_OK) return fail(rc);
            statement->reset(prepared);
        }
        return SQLITE_OK;
    }

    void disconnect() {
        selectValue.reset();
        upsertValue.reset();
        deleteKey.reset();
        deleteAll.reset();
        sqlite3_close(db);
        db = nullptr;
    }

    int fail(int rc) {
        lastError = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        return rc;
    }

    int exec(const char* sql) {
        const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        return rc == SQLITE_OK ? rc : fail(rc);
    }

    // A garbage file fails at the first read; damaged pages inside a valid file only show here.
    int quickCheck() {
        std::string verdict;
        const int rc = sqlite3_exec(
            db, "PRAGMA quick_check(1)",
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) = values[0] ? values[0] : "";
                return 0;
            },
            &verdict, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
        if (verdict == "ok") return SQLITE_OK;
        std::ranges::replace(verdict, '\n', ' ');
        lastError = verdict;
        return SQLITE_CORRUPT;
    }

    void restartAfterDamage() {
        const std::string reason = lastError;
        // Closing would checkpoint the WAL into the damaged file; it is kept as found instead.
        if (db) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        disconnect();
        const std::filesystem::path damaged = freeDamagedName(file);
        std::error_code ec;
        std::filesystem::rename(file, damaged, ec);
        if (ec) {
            Log::error("the store " + file.string() + " is damaged (" + reason + ") and cannot be moved to " +
                       damaged.string() + ": " + ec.message());
            fallBackToMemory();
            return;
        }
        // Its WAL holds its latest writes and goes with it (left here, it would be deleted with the fresh
        // file's first open); an empty one, as opening creates, holds nothing.
        for (const char* suffix : {"-wal", "-journal"}) {
            const std::filesystem::path journal = withSuffix(file, suffix);
            if (!std::filesystem::exists(journal, ec)) continue;
            if (std::filesystem::file_size(journal, ec) == 0) {
                std::filesystem::remove(journal, ec);
            } else {
                std::filesystem::rename(journal, withSuffix(damaged, suffix), ec);
            }
        }
        std::filesystem::remove(withSuffix(file, "-shm"), ec);
        damageNotice = true;
        if (connect(file.string()) != SQLITE_OK) {
            Log::error("the store " + file.string() + " is damaged (" + reason + "); moved it to " +
                       damaged.string());
            fallBackToMemory();
            return;
        }
        const Salvage saved = salvage(damaged);
        Log::error("the store " + file.string() + " is damaged (" + reason + "); moved it to " +
                   damaged.string() + " and started a fresh store with the " + std::to_string(saved.kept) +
                   " values that still read" +
                   (saved.lost ? " (" + std::to_string(saved.lost) + " places could not be read)" : ""));
    }

    struct Salvage {
        int kept = 0;
        int lost = 0;
    };

    // Copies every row of the damaged file that still reads into the fresh store. Rows are walked by
    // row id, one seek each, so a damaged page loses only the rows on it.
    Salvage salvage(const std::filesystem::path& damaged) {
        Salvage result;
        std::error_code ec;
        const bool hadWal = std::filesystem::exists(withSuffix(damaged, "-wal"), ec);
        sqlite3* old = nullptr;
        // Read-only and without touching its journal files, so the copy set aside stays as found.
        const std::string uri = "file:" + damaged.string() + "?mode=ro";
        if (sqlite3_open_v2(uri.c_str(), &old, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
            SQLITE_OK) {
            sqlite3_close(old);
            return result;
        }
        sqlite3_stmt* next = nullptr;
        if (sqlite3_prepare_v2(old,
                               "SELECT rowid, key, value FROM prefs WHERE rowid >= ?1 ORDER BY rowid LIMIT 1",
                               -1, &next, nullptr) == SQLITE_OK) {
            // Consecutive row ids that would not read; past this many the rest is taken as lost.
            constexpr int MAX_UNREADABLE_RUN = 4096;
            sqlite3_int64 from = std::numeric_limits<sqlite3_int64>::min();
            for (int run = 0; run < MAX_UNREADABLE_RUN;) {
                sqlite3_bind_int64(next, 1, from);
                const int rc = sqlite3_step(next);
                if (rc == SQLITE_ROW) {
                    const sqlite3_int64 rowid = sqlite3_column_int64(next, 0);
                    if (copyRow(next)) ++result.kept;
                    run = 0;
                    sqlite3_reset(next);
                    if (rowid == std::numeric_limits<sqlite3_int64>::max()) break;
                    from = rowid + 1;
                    continue;
                }
                sqlite3_reset(next);
                if (rc == SQLITE_DONE) break;
                ++result.lost;
                ++run;
                if (from == std::numeric_limits<sqlite3_int64>::min()) from = 0;
                if (from == std::numeric_limits<sqlite3_int64>::max()) break;
                ++from;
            }
        }
        sqlite3_finalize(next);
        sqlite3_close(old);
        // Reading a WAL-mode file leaves its index (and an empty WAL) beside it; the set-aside copy
        // stays as it was found.
        std::filesystem::remove(withSuffix(damaged, "-shm"), ec);
        if (!hadWal) std::filesystem::remove(withSuffix(damaged, "-wal"), ec);
        return result;
    }

    bool copyRow(sqlite3_stmt* row) {
        if (sqlite3_column_type(row, 1) != SQLITE_TEXT) return false;
        const int type = sqlite3_column_type(row, 2);
        if (type != SQLITE_INTEGER && type != SQLITE_TEXT) return false;
        const std::string key(reinterpret_cast<const char*>(sqlite3_column_text(row, 1)),
                              static_cast<std::size_t>(sqlite3_column_bytes(row, 1)));
        sqlite3_stmt* upsert = upsertValue.get();
        StatementUse use{upsert};
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (type == SQLITE_INTEGER) {
            sqlite3_bind_int64(upsert, 2, sqlite3_column_int64(row, 2));
        } else {
            sqlite3_bind_text64(upsert, 2, reinterpret_cast<const char*>(sqlite3_column_text(row, 2)),
                                static_cast<sqlite3_uint64>(sqlite3_column_bytes(row, 2)), SQLITE_TRANSIENT,
                                SQLITE_UTF8);
        }
        return sqlite3_step(upsert) == SQLITE_DONE;
    }

    // The game still runs with working settings for this session; the error line says nothing is kept.
    void fallBackToMemory() {
        Log::error("cannot open the store " + file.string() + " (" + lastError +
                   "); this session's changes will not be kept");
        disconnect();
        inMemory = true;
        if (connect(":memory:") != SQLITE_OK) disconnect();
    }

    // Runs one statement; a damage found on the way moves the file aside and the statement runs again on
    // the fresh store.
    int attempt(const std::function<int()>& run) {
        int rc = run();
        // Moving the file aside would lose the batch's earlier writes; the batch fails instead, and
        // the next write outside it finds the damage again.
        if (isDamage(rc) && !inMemory && batchDepth == 0) {
            restartAfterDamage();
            rc = run();
        }
        return rc;
    }

    int step(sqlite3_stmt* statement, const std::string* key, const std::function<void()>& bindValue,
             const std::function<void(sqlite3_stmt*)>& onRow) {
        if (!statement) {
            lastError = "no store open";
            return SQLITE_CANTOPEN;
        }
        StatementUse use{statement};
        if (key) sqlite3_bind_text(statement, 1, key->data(), static_cast<int>(key->size()), SQLITE_STATIC);
        if (bindValue) bindValue();
        const int rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            onRow(statement);
            return SQLITE_OK;
        }
        return rc == SQLITE_DONE ? SQLITE_OK : fail(rc);
    }

    // Calls onRow with the value stored under key, if any.
    void read(const std::string& key, const std::function<void(sqlite3_stmt*)>& onRow) {
        if (attempt([&] { return step(selectValue.get(), &key, nullptr, onRow); }) != SQLITE_OK) {
            Log::error("cannot read '" + key + "' from the store " + file.string() + ": " + lastError);
        }
    }

    // False, with an error line, when the change was not saved; a store that fell back to memory
    // saves nothing.
    bool change(Statement& statement, const std::string* key, const std::function<void()>& bindValue,
                const std::string& what) {
        if (attempt([&] { return step(statement.get(), key, bindValue, nullptr); }) != SQLITE_OK) {
            Log::error("cannot " + what + " in the store " + file.string() + ": " + lastError);
            batchFailed = true;
            saveFailed = true;
            return false;
        }
        // Kept for this session only; opening said so once.
        return !inMemory;
    }

    // A stored value of the other type, or out of the int range, is reported and read as the default.
    void misread(const std::string& key, const char* why) const {
        Log::error("the stored '" + key + "' " + why + "; its default is used");
    }

    bool runBatch(const std::function<void()>& writes) {
        if (batchDepth > 0) {
            ++batchDepth;
            struct Leave {
                int& depth;
                ~Leave() { --depth; }
            } leave{batchDepth};
            writes();
            return !batchFailed;
        }
        if (!db || exec("BEGIN IMMEDIATE") != SQLITE_OK) {
            Log::error("cannot start a batch in the store " + file.string() + ": " + lastError);
            saveFailed = true;
            return false;
        }
        batchDepth = 1;
        batchFailed = false;
        try {
            writes();
        } catch (...) {
            finishBatch(false);
            throw;
        }
        return finishBatch(!batchFailed);
    }

    bool finishBatch(bool keep) {
        batchDepth = 0;
        if (keep && exec("COMMIT") == SQLITE_OK) return !inMemory;
        if (keep) {
            Log::error("cannot save a batch in the store " + file.string() + ": " + lastError);
            saveFailed = true;
        }
        exec("ROLLBACK");
        return false;
    }
};

KeyValueStore::KeyValueStore(std::filesystem::path file) : impl_(std::make_unique<Impl>(std::move(file))) {}

KeyValueStore::~KeyValueStore() = default;

int KeyValueStore::getInt(const std::string& key, int defaultValue) const {
    int result = defaultValue;
    impl_->read(key, [&](sqlite3_stmt* row) {
        if (sqlite3_column_type(row, 0) != SQLITE_INTEGER) return impl_->misread(key, "is not a number");
        const sqlite3_int64 value = sqlite3_column_int64(row, 0);
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            return impl_->misread(key, "is out of the integer range");
        result = static_cast<int>(value);
    });
    return result;
}

bool KeyValueStore::setInt(const std::string& key, int value) {
    return impl_->change(
        impl_->upsertValue, &key, [&] { sqlite3_bind_int64(impl_->upsertValue.get(), 2, value); },
        "save '" + key + "'");
}

std::string KeyValueStore::getString(const std::string& key, const std::string& defaultValue) const {
    std::string result = defaultValue;
    impl_->read(key, [&](sqlite3_stmt* row) {
        if (sqlite3_column_type(row, 0) != SQLITE_TEXT) return impl_->misread(key, "is not a text");
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        result.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
    });
    return result;
}

bool KeyValueStore::setString(const std::string& key, const std::string& value) {
    return impl_->change(
        impl_->upsertValue, &key,
        [&] {
            sqlite3_bind_text64(impl_->upsertValue.get(), 2, value.data(), value.size(), SQLITE_STATIC,
                                SQLITE_UTF8);
        },
        "save '" + key + "'");
}

bool KeyValueStore::hasText(const std::string& key) const {
    bool text = false;
    impl_->read(key, [&](sqlite3_stmt* row) { text = sqlite3_column_type(row, 0) == SQLITE_TEXT; });
    return text;
}

bool KeyValueStore::hasKey(const std::string& key) const {
    bool found = false;
    impl_->read(key, [&](sqlite3_stmt*) { found = true; });
    return found;
}

bool KeyValueStore::deleteKey(const std::string& key) {
    return impl_->change(impl_->deleteKey, &key, nullptr, "delete '" + key + "'");
}

bool KeyValueStore::deleteAll() {
    return impl_->change(impl_->deleteAll, nullptr, nullptr, "delete every key");
}

bool KeyValueStore::takeDamageNotice() { return std::exchange(impl_->damageNotice, false); }

bool KeyValueStore::isSessionOnly() const { return impl_->inMemory; }

bool KeyValueStore::takeSaveFailureNotice() {
    if (!impl_->saveFailed || impl_->saveFailureTold) return false;
    impl_->saveFailureTold = true;
    return true;
}

bool KeyValueStore::batch(const std::function<void()>& writes) { return impl_->runBatch(writes); }

namespace {
ProcessValue<std::unique_ptr<KeyValueStore>> currentStore;
}  // namespace

KeyValueStore& KeyValueStore::instance() {
    auto& store = currentStore.get();
    if (!store) store = std::make_unique<KeyValueStore>(DataFolder::file("douse.db"));
    return *store;
}

void KeyValueStore::open(std::filesystem::path file) {
    auto& store = currentStore.get();
    // The old connection goes first so the same file can be opened again.
    store.reset();
    store = std::make_unique<KeyValueStore>(std::move(file));
}

void KeyValueStore::close() { currentStore->reset(); }
