// Design note.
//
// Requirements: a set is in the file when it returns (a killed process keeps it); a set costs little
// inside a frame (several happen on a win); a damaged file never stops the game nor gets destroyed.
//
// Durability: WAL journal with synchronous NORMAL. A commit appends its pages to the WAL with write(),
// so once SetInt returns the data is in the operating system's file cache and survives the death of the
// process. The WAL is flushed to the disk (fsync) only at checkpoints, not at every commit: a power cut or
// a kernel crash may take back the sets since the last checkpoint, but the file stays consistent, and
// each set survives whole or not at all. Synchronous FULL would fsync every commit: about ten times the
// cost on a desktop disk and often milliseconds on phone flash, several times per won level, inside a
// 16.7 ms frame. Progress of the last few levels is what a power cut can cost; a damaged store is what it
// cannot. The price of NORMAL is paid in one set out of about a thousand: the one that fills the WAL runs
// the checkpoint and its two flushes.
//
// Keys that belong together: a transaction of the interface is one SQLite transaction, committed at its
// end, so the WAL receives its sets as one commit frame: a kill before the frame is complete leaves none of
// them, as recovery ignores a WAL frame without its commit. A part that fails rolls the whole back, and the
// values are held in memory for the run, as a failed single set is: the file never holds half of a group.
// The game keeps transactions within one handler, so nothing else is written while one is open.
//
// Locking: the connection holds the file's lock for the whole run (exclusive locking mode, set before the
// WAL is first touched, so the WAL index lives in the process's memory). A get then makes no system call,
// and no other program can take the write lock away from the game mid-run; a second program on the same
// store cannot open it and runs from memory. A read-only file cannot be locked that way and is read with
// ordinary locking.
//
// Types: the table is STRICT with a value column of type ANY, which keeps every value's type exactly as
// bound. A get of the other type (or of a row another tool wrote as a real or a blob) answers its default.
//
// Damage: a file that cannot be used as it is (not a database, corrupt, a failing integrity_check, a
// header SQLite does not support or one that makes the file read-only, a "prefs" table of another shape:
// any failure but those below) is renamed aside with a timestamp and never overwritten; its WAL and
// shared-memory files go with it, so that an old WAL cannot be replayed into the fresh store. Left as it
// stood, such a file would make every later run play from the defaults and save nothing. A file that read
// well (only its header was read-only) gives its entries to the fresh store. A lock held elsewhere, a
// permission, a folder at the path, an I/O error or a full disk say nothing about the file's health: the
// file is left alone and the run keeps its values in memory.
//
// Read-only: a store in a read-only folder or mount is opened read-only (and, when no WAL index can be
// made beside it, as immutable: read as the main file stands, without a WAL a killed run may have left),
// so the player's progress is still read; every set then fails and holds for the run.
#include "engine/prefs/sqlite_preferences.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>

namespace engine {

namespace {

namespace fs = std::filesystem;

// Opening a store that another process still holds (a previous run writing back its WAL on its way out)
// waits this long before the run goes on from memory.
constexpr int kBusyTimeoutMs = 100;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) "
    "STRICT, WITHOUT ROWID";
constexpr const char* kGet = "SELECT value FROM prefs WHERE key = ?1";
constexpr const char* kSet =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kList = "SELECT key FROM prefs";
constexpr const char* kBegin = "BEGIN";
constexpr const char* kCommit = "COMMIT";

// The longest value a get reads (and a set stores): the longest the game writes, a saved sequence of ten
// thousand levels, is some 60 KiB. A longer row (another program's, or damage) answers as one of a type no
// get reads, so that it is never read into memory.
constexpr int kMaxValueBytes = 1 << 20;

/// True when `rc`, from opening or checking a store, says the file cannot be used as it is. Only another
/// program holding it, a permission, a path that is not a file, and the machine itself (an I/O error, a
/// full disk, no memory) say nothing about the file.
bool IsDamage(int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_PERM:
        case SQLITE_AUTH:
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_NOMEM:
            return false;
        default:
            return true;
    }
}

/// True when only reading the file can work: the folder or the file refuses writes (a read-only mount, a
/// read-only folder), while the file itself can be read.
bool OnlyReadable(const std::string& path, int rc) {
    const int primary = rc & 0xff;
    if (primary != SQLITE_READONLY && primary != SQLITE_CANTOPEN && primary != SQLITE_IOERR &&
        primary != SQLITE_PERM) {
        return false;
    }
    std::error_code ec;
    return fs::is_regular_file(path, ec) && faccessat(AT_FDCWD, path.c_str(), R_OK, AT_EACCESS) == 0;
}

/// `file:` URI of `path` opened as immutable: read without the WAL and its index, which a read-only folder
/// cannot hold. Every byte but the unreserved ones and '/' is percent-encoded.
std::string ImmutableUri(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char ch : path) {
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += ch;
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xf];
        }
    }
    return uri + "?immutable=1";
}

/// Resets a statement and drops its bindings when the call that used it ends (bindings point into the
/// caller's string views).
struct StatementUse {
    sqlite3_stmt* stmt;
    ~StatementUse() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%SZ", &utc);
    return buf;
}

/// Renames `from` to `to` unless `to` exists. Returns 0 or an errno value.
int RenameNoReplace(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without no-replace renames: a hard link fails on an existing name just the same.
    if (link(from.c_str(), to.c_str()) != 0) return errno;
    return unlink(from.c_str()) == 0 ? 0 : errno;
}

struct MoveResult {
    std::string moved;        // the new name of the file (the last one tried when it could not be moved)
    int error = 0;            // errno of the first move that failed
    const char* failed = "";  // "" for the file itself, else the suffix of the companion that stayed
};

/// Moves `path`, then its WAL and shared-memory files, to `path.damaged-<UTC time>[-n]`.
MoveResult MoveAside(const std::string& path) {
    MoveResult r;
    const std::string base = path + ".damaged-" + UtcStamp();
    r.error = EEXIST;
    for (int n = 1; n <= 1000 && r.error == EEXIST; ++n) {
        r.moved = n == 1 ? base : base + "-" + std::to_string(n);
        r.error = RenameNoReplace(path, r.moved);
    }
    if (r.error != 0) return r;
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ec;
        if (!fs::exists(path + suffix, ec)) continue;
        if ((r.error = RenameNoReplace(path + suffix, r.moved + suffix)) != 0) {
            r.failed = suffix;
            return r;
        }
    }
    return r;
}

}  // namespace

SqlitePreferences::SqlitePreferences(std::string path, ErrorLog& log) : path_(std::move(path)), log_(&log) {
    if (path_.empty()) {
        Report(
            "preferences: no place for the store (neither XDG_DATA_HOME nor HOME is set; use --prefs); "
            "this run keeps its settings in memory only");
        return;
    }
    std::error_code ec;
    const fs::path folder = fs::path(path_).parent_path();
    if (!folder.empty() && !fs::is_directory(folder, ec) && !fs::create_directories(folder, ec) && ec) {
        Report("preferences: cannot create the folder " + folder.string() + " (" + ec.message() +
               "); this run keeps its settings in memory only");
        return;
    }
    std::string reason;
    OpenResult result = Open(OpenMode::ReadWrite, reason);
    if (result == OpenResult::Unavailable && OnlyReadable(path_, openCode_)) {
        // A store in a read-only folder or mount is still the player's: it is read, and every set holds
        // for the run only. Without a WAL index beside it, it is read as it stands in the file.
        Close();
        std::string again;
        OpenResult readOnly = Open(OpenMode::ReadOnly, again);
        if (readOnly == OpenResult::Unavailable) {
            Close();
            readOnly = Open(OpenMode::Immutable, again);
        }
        if (readOnly != OpenResult::Unavailable) {
            result = readOnly;
            reason = again;
        }
    }
    switch (result) {
        case OpenResult::Ok:
            return;
        case OpenResult::Damaged:
            MoveAsideAndReopen(reason);
            return;
        case OpenResult::Unavailable:
            Close();
            Report("preferences: cannot open " + path_ + " (" + reason +
                   "); this run keeps its settings in memory only and leaves the file as it is");
            return;
    }
}

SqlitePreferences::~SqlitePreferences() {
    Close();
}

SqlitePreferences::OpenResult SqlitePreferences::Open(OpenMode mode, std::string& reason) {
    openCode_ = SQLITE_OK;
    // Single-threaded use: the connection needs no mutex of its own.
    int flags = SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    std::string name = path_;
    switch (mode) {
        case OpenMode::ReadWrite:
            flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
            break;
        case OpenMode::ReadOnly:
            flags |= SQLITE_OPEN_READONLY;
            break;
        case OpenMode::Immutable:
            flags |= SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
            name = ImmutableUri(path_);
            break;
    }
    int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        openCode_ = rc;
        reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return OpenResult::Unavailable;
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, kMaxValueBytes);
    // Until the file has passed the checks, closing must not write a WAL back into it (nor delete the WAL).
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    const bool writable = mode == OpenMode::ReadWrite && !sqlite3_db_readonly(db_, "main");
    if (writable &&
        (rc = sqlite3_exec(db_, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr)) != SQLITE_OK) {
        openCode_ = rc;
        reason = sqlite3_errmsg(db_);
        return OpenResult::Unavailable;
    }

    const auto fail = [&](int code) {
        openCode_ = code;
        reason = sqlite3_errmsg(db_);
        return IsDamage(code) ? OpenResult::Damaged : OpenResult::Unavailable;
    };

    // Nothing is written before the file has passed every check: a file moved aside keeps its bytes.
    // The first statement reads the header (a file that is not a database fails here). The full check,
    // not the quick one: keys out of order pass quick_check, and lookups would then miss them. On the
    // game's store (two pages) it takes about 24 us against the quick check's 16 us, in an opening of some
    // 300 us (bench_prefs, BM_PrefsOpen).
    sqlite3_stmt* check = nullptr;
    if ((rc = sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &check, nullptr)) != SQLITE_OK)
        return fail(rc);
    std::string verdict;
    while ((rc = sqlite3_step(check)) == SQLITE_ROW) {
        if (verdict.empty()) verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    }
    sqlite3_finalize(check);
    if (rc != SQLITE_DONE) return fail(rc);
    if (verdict != "ok") {
        reason = "integrity check: " + verdict;
        return OpenResult::Damaged;
    }

    const auto prepare = [&] {
        for (auto [sql, stmt] : {std::pair{kGet, &get_}, std::pair{kSet, &set_}, std::pair{kList, &list_},
                                 std::pair{kBegin, &begin_}, std::pair{kCommit, &commit_}}) {
            if (const int code = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
                code != SQLITE_OK) {
                return code;
            }
        }
        return SQLITE_OK;
    };
    // An existing "prefs" of another shape fails to prepare; a file without one gets it below.
    const bool hasTable = (rc = prepare()) == SQLITE_OK;
    if (!hasTable && (rc & 0xff) != SQLITE_ERROR) return fail(rc);
    if (!hasTable) {
        sqlite3_stmt* probe = nullptr;
        if ((rc = sqlite3_prepare_v2(db_, "SELECT 1 FROM sqlite_schema WHERE name = 'prefs'", -1, &probe,
                                     nullptr)) != SQLITE_OK) {
            return fail(rc);
        }
        rc = sqlite3_step(probe);
        sqlite3_finalize(probe);
        if (rc == SQLITE_ROW) {
            reason = "its prefs table has another shape";
            return OpenResult::Damaged;
        }
        if (rc != SQLITE_DONE) return fail(rc);
    }

    // The header has been read by now: a write version past 2 makes the file read-only from here on.
    if (mode == OpenMode::ReadWrite && sqlite3_db_readonly(db_, "main") &&
        faccessat(AT_FDCWD, path_.c_str(), W_OK, AT_EACCESS) == 0) {
        // SQLite opened a file that may be written as read-only: its header says so (a write version
        // past 2). Every set would fail for good; its entries, which passed the check, go to a fresh file.
        reason = "its header makes it read-only";
        if (hasTable) salvage_ = Entries();
        return OpenResult::Damaged;
    }
    if (mode != OpenMode::ReadWrite) {
        if (!hasTable) {
            reason = "it cannot be written and holds no preferences";
            return OpenResult::Unavailable;
        }
        return OpenResult::Ok;
    }
    // A read-only file: its sets fail one by one, each with its line.
    if (sqlite3_db_readonly(db_, "main")) return OpenResult::Ok;

    if ((rc = sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return fail(rc);
    if ((rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return fail(rc);
    if (!hasTable) {
        for (sqlite3_stmt** stmt : {&get_, &set_, &list_, &begin_, &commit_}) {
            sqlite3_finalize(*stmt);
            *stmt = nullptr;
        }
        if ((rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);
        if ((rc = prepare()) != SQLITE_OK) return fail(rc);
    }
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return OpenResult::Ok;
}

void SqlitePreferences::Close() {
    for (sqlite3_stmt** stmt : {&get_, &set_, &list_, &begin_, &commit_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    sqlite3_close_v2(db_);  // the last connection checkpoints the WAL into the file
    db_ = nullptr;
}

void SqlitePreferences::MoveAsideAndReopen(const std::string& reason) {
    Close();
    const MoveResult m = MoveAside(path_);
    if (m.error != 0 && !*m.failed) {
        Report("preferences: " + path_ + " is not a valid preferences store (" + reason +
               ") and could not be moved aside to " + m.moved + " (" + std::strerror(m.error) +
               "); this run keeps its settings in memory only and leaves the file as it is");
        return;
    }
    if (m.error != 0) {
        // A fresh store beside the old WAL could replay it: stay off the file.
        Report("preferences: " + path_ + " is not a valid preferences store (" + reason + "); moved it to " +
               m.moved + " but not its " + m.failed + " file (" + std::strerror(m.error) +
               "); this run keeps its settings in memory only");
        return;
    }
    std::vector<PreferenceEntry> kept = std::move(salvage_);
    salvage_.clear();
    Report("preferences: " + path_ + " is not a valid preferences store (" + reason + "); moved it to " +
           m.moved +
           (kept.empty() ? " and started from the defaults"
                         : " and started from its " + std::to_string(kept.size()) + " entries"));
    std::string again;
    if (Open(OpenMode::ReadWrite, again) != OpenResult::Ok) {
        Close();
        Report("preferences: cannot create a fresh store at " + path_ + " (" + again +
               "); this run keeps its settings in memory only");
    }
    if (kept.empty()) return;
    BeginTransaction();
    for (PreferenceEntry& e : kept) Set(e.key, std::move(e.value));
    CommitTransaction();
}

void SqlitePreferences::Report(std::string line) const {
    // Paths come from the command line and the environment; the log takes one line per problem.
    for (char& c : line) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    log_->Error(line);
}

SqlitePreferences::Stored SqlitePreferences::Lookup(std::string_view key) const {
    if (!pending_.empty()) {
        if (auto it = pending_.find(key); it != pending_.end()) {
            if (const auto* i = std::get_if<int32_t>(&it->second)) return *i;
            return std::get<std::string>(it->second);
        }
    }
    if (!unsaved_.empty()) {
        if (auto it = unsaved_.find(key); it != unsaved_.end()) {
            if (const auto* i = std::get_if<int32_t>(&it->second)) return *i;
            return std::get<std::string>(it->second);
        }
    }
    if (!db_) return std::nullopt;
    StatementUse use{get_};
    BindText(get_, 1, key);
    const int rc = sqlite3_step(get_);
    if (rc == SQLITE_DONE) return std::nullopt;
    if ((rc & 0xff) == SQLITE_TOOBIG) return std::monostate{};  // longer than kMaxValueBytes: never read
    if (rc != SQLITE_ROW) {
        Report("preferences: cannot read \"" + std::string(key) + "\" from " + path_ + " (" +
               sqlite3_errmsg(db_) + "); answering the default");
        return std::nullopt;
    }
    switch (sqlite3_column_type(get_, 0)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 v = sqlite3_column_int64(get_, 0);
            if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
                return std::monostate{};
            return static_cast<int32_t>(v);
        }
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(get_, 0));
            return std::string(text, static_cast<size_t>(sqlite3_column_bytes(get_, 0)));
        }
        default:
            return std::monostate{};
    }
}

int32_t SqlitePreferences::GetInt(std::string_view key, int32_t defaultValue) const {
    const Stored v = Lookup(key);
    if (v) {
        if (const auto* i = std::get_if<int32_t>(&*v)) return *i;
    }
    return defaultValue;
}

std::string SqlitePreferences::GetString(std::string_view key, std::string_view defaultValue) const {
    Stored v = Lookup(key);
    if (v) {
        if (auto* s = std::get_if<std::string>(&*v)) return std::move(*s);
    }
    return std::string(defaultValue);
}

bool SqlitePreferences::HasKey(std::string_view key) const {
    return Lookup(key).has_value();
}

void SqlitePreferences::SetInt(std::string_view key, int32_t value) {
    Set(key, value);
}

void SqlitePreferences::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

void SqlitePreferences::Set(std::string_view key, PreferenceValue value) {
    if (!db_) {
        unsaved_.insert_or_assign(std::string(key), std::move(value));
        return;
    }
    if (transactionDepth_ > 0) {
        SetInTransaction(key, std::move(value));
        return;
    }
    int rc;
    std::string error;
    {
        StatementUse use{set_};
        BindText(set_, 1, key);
        if (const auto* i = std::get_if<int32_t>(&value)) {
            sqlite3_bind_int(set_, 2, *i);
        } else {
            BindText(set_, 2, std::get<std::string>(value));
        }
        // Outside a transaction the statement is its own: committed (in the WAL) when step returns.
        rc = sqlite3_step(set_);
        if (rc != SQLITE_DONE) error = sqlite3_errmsg(db_);
    }
    if (rc == SQLITE_DONE) {
        if (!unsaved_.empty()) {
            if (auto it = unsaved_.find(key); it != unsaved_.end()) unsaved_.erase(it);
        }
        return;
    }
    // Some I/O errors leave the failed transaction open; every later set would then join it uncommitted.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    Report("preferences: could not save \"" + std::string(key) + "\" to " + path_ + " (" + error +
           "); the value holds for this run only");
    unsaved_.insert_or_assign(std::string(key), std::move(value));
}

bool SqlitePreferences::Step(sqlite3_stmt* stmt, std::string& error) {
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(db_);
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE;
}

void SqlitePreferences::BeginTransaction() {
    if (transactionDepth_++ > 0 || !db_) return;
    transactionFailure_.clear();
    pending_.clear();
    Step(begin_, transactionFailure_);
}

void SqlitePreferences::SetInTransaction(std::string_view key, PreferenceValue value) {
    if (transactionFailure_.empty()) {
        StatementUse use{set_};
        BindText(set_, 1, key);
        if (const auto* i = std::get_if<int32_t>(&value)) {
            sqlite3_bind_int(set_, 2, *i);
        } else {
            BindText(set_, 2, std::get<std::string>(value));
        }
        if (sqlite3_step(set_) != SQLITE_DONE) {
            // The file must not keep part of what belongs together: what was set before goes too.
            transactionFailure_ = sqlite3_errmsg(db_);
            if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    pending_.insert_or_assign(std::string(key), std::move(value));
}

void SqlitePreferences::CommitTransaction() {
    if (transactionDepth_ == 0 || --transactionDepth_ > 0 || !db_) return;
    // The WAL is written at the commit: a full disk shows here, and the whole transaction is rolled back.
    if (transactionFailure_.empty() && !Step(commit_, transactionFailure_) && !sqlite3_get_autocommit(db_))
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (transactionFailure_.empty()) {
        if (!unsaved_.empty()) {
            for (const auto& [key, value] : pending_) unsaved_.erase(key);
        }
        pending_.clear();
        return;
    }
    std::string keys;
    for (auto& [key, value] : pending_) {
        keys += (keys.empty() ? "\"" : ", \"") + key + "\"";
        unsaved_.insert_or_assign(key, std::move(value));
    }
    pending_.clear();
    if (keys.empty()) return;  // nothing was set: nothing is lost
    Report("preferences: could not save " + keys + " to " + path_ + " (" + transactionFailure_ +
           "); the values hold for this run only");
}

std::vector<PreferenceEntry> SqlitePreferences::Entries() const {
    std::map<std::string, PreferenceValue> all;
    if (db_) {
        // Keys first, then each value as a get reads it: a row no get answers is left out, and a value too
        // long to read is never loaded.
        std::vector<std::string> keys;
        {
            StatementUse use{list_};
            int rc;
            while ((rc = sqlite3_step(list_)) == SQLITE_ROW) {
                const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(list_, 0));
                keys.emplace_back(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(list_, 0)));
            }
            if (rc != SQLITE_DONE) {
                Report("preferences: cannot list " + path_ + " (" + sqlite3_errmsg(db_) +
                       "); the list is incomplete");
            }
        }
        for (std::string& key : keys) {
            Stored v = Lookup(key);
            if (!v) continue;
            if (auto* i = std::get_if<int32_t>(&*v)) {
                all.emplace(std::move(key), *i);
            } else if (auto* text = std::get_if<std::string>(&*v)) {
                all.emplace(std::move(key), std::move(*text));
            }
        }
    }
    for (const auto& [key, value] : unsaved_) all.insert_or_assign(key, value);
    for (const auto& [key, value] : pending_) all.insert_or_assign(key, value);
    std::vector<PreferenceEntry> entries;
    entries.reserve(all.size());
    for (auto& [key, value] : all) entries.push_back({key, std::move(value)});
    return entries;
}

}  // namespace engine
