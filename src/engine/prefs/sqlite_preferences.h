// The preferences store on an SQLite database file: one row per key, each set its own transaction.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/preferences.h"
#include "platform/system.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// A stored value: a 32-bit integer or a text.
using PreferenceValue = std::variant<int32_t, std::string>;

/// One entry of the store, as `--print-prefs` lists it.
struct PreferenceEntry {
    std::string key;
    PreferenceValue value;

    friend bool operator==(const PreferenceEntry&, const PreferenceEntry&) = default;
};

/// The player's preferences in an SQLite file (WAL journal, synchronous NORMAL): a set has been written to
/// the file when it returns, so a process killed right after keeps the value; a power loss may take back
/// the last sets but never leaves a damaged file. The store holds the file's lock while it is open: no
/// other program (nor a second store) can use the file meanwhile.
///
/// Opening never fails. A file that cannot be used as it is (not a database, damaged inside as the full
/// integrity check finds, a header SQLite does not support or that makes it read-only, a "prefs" table of
/// another shape) is moved aside (renamed with a timestamp, never deleted or overwritten) and a fresh store
/// takes its place, holding the old entries when they read well; a file held by another program, a folder
/// at the path or one the user may not read is left alone and the run keeps its values in memory. Either
/// case writes one line to the error log. A store that can be read but not written (a read-only file,
/// folder or mount) is read, and its sets fail one by one. A set that cannot be stored writes one
/// line to the error log and stays readable for the rest of the run.
///
/// A transaction (PreferencesTransaction) is one SQLite transaction: its sets are committed together at
/// its end, so a kill before the commit leaves none of them in the file and one after leaves all. When any
/// part of it fails (a set, or the commit: a full disk shows at the commit), none of it reaches the file,
/// every value of it holds for the rest of the run, and one line names its keys.
///
/// Keys and values reach SQLite only as bound parameters. Main thread only.
class SqlitePreferences final : public Preferences {
public:
    /// Opens the store at `path`, creating it and its folder when missing. An empty `path` keeps the
    /// run's values in memory.
    SqlitePreferences(std::string path, ErrorLog& log);
    ~SqlitePreferences() override;
    SqlitePreferences(const SqlitePreferences&) = delete;
    SqlitePreferences& operator=(const SqlitePreferences&) = delete;

    int32_t GetInt(std::string_view key, int32_t defaultValue) const override;
    void SetInt(std::string_view key, int32_t value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void BeginTransaction() override;
    void CommitTransaction() override;

    /// Every entry a get would answer now, sorted by key (byte order): the file's rows, and the values of
    /// this run that could not be stored. A row that no get can answer (a type other than integer or
    /// text, or an integer outside the 32-bit range) is left out.
    std::vector<PreferenceEntry> Entries() const;

    /// True while sets go to the file; false when the run keeps its values in memory only.
    bool IsBackedByFile() const { return db_ != nullptr; }
    const std::string& Path() const { return path_; }

private:
    enum class OpenResult { Ok, Damaged, Unavailable };
    /// ReadOnly and Immutable are for a store whose folder or file refuses writes; Immutable also reads
    /// a WAL-mode file whose folder cannot hold the WAL's index.
    enum class OpenMode { ReadWrite, ReadOnly, Immutable };
    /// A row as read: absent (nullopt), of a type no get answers (monostate), an integer or a text.
    using Stored = std::optional<std::variant<std::monostate, int32_t, std::string>>;

    OpenResult Open(OpenMode mode, std::string& reason);
    void Close();
    void MoveAsideAndReopen(const std::string& reason);
    void Set(std::string_view key, PreferenceValue value);
    void SetInTransaction(std::string_view key, PreferenceValue value);
    /// Steps a statement without bindings to its end; false, with SQLite's message in `error`, otherwise.
    bool Step(sqlite3_stmt* stmt, std::string& error);
    Stored Lookup(std::string_view key) const;
    void Report(std::string line) const;

    std::string path_;
    ErrorLog* log_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* list_ = nullptr;
    /// The SQLite code of the last failure of Open.
    int openCode_ = 0;
    /// Entries of a file found unusable although they read well; the fresh store starts from them.
    std::vector<PreferenceEntry> salvage_;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    /// Values whose set could not be stored (every value, without a file); they answer before the file.
    std::map<std::string, PreferenceValue, std::less<>> unsaved_;

    /// Transactions begun and not yet committed; only the outermost one reaches SQLite.
    int transactionDepth_ = 0;
    /// The sets of the open transaction, latest value per key: they answer before everything else.
    std::map<std::string, PreferenceValue, std::less<>> pending_;
    /// Why the open transaction cannot reach the file (empty while it can).
    std::string transactionFailure_;
};

}  // namespace engine
