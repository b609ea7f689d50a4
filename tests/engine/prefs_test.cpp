// The preferences store on real files: values and types, bound parameters, a writer killed at random
// moments, damaged files, and files that stop taking writes.
#include <gmock/gmock.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/temp_store.h"
#include "engine/prefs/prefs_json.h"
#include "engine/prefs/prefs_location.h"
#include "engine/prefs/sqlite_preferences.h"
#include "engine/system/error_logs.h"
#include "platform/preferences.h"
#include "prefs_payload.h"

namespace {

namespace fs = std::filesystem;
using engine::PreferenceEntry;
using engine::PreferenceValue;
using engine::SqlitePreferences;
using testing::HasSubstr;

// Returns the whole file as one string, zero bytes included, because the tests compare stores byte
// for byte. A file that cannot be opened reads as an empty string rather than a failure, so
// callers compare the result with known contents or check its size.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Replaces the whole file. The stream is a temporary that ends with the statement, so the bytes
// have left its buffer before the function returns and a store opened next sees them.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The same seed gives the same bytes in each call, since the standard fixes the output of mt19937.
// Tests rely on this to compare a file with bytes generated anew instead of keeping a copy.
std::string RandomBytes(size_t n, uint32_t seed) {
    std::mt19937 rng(seed);
    std::string bytes(n, '\0');
    for (char& c : bytes) c = static_cast<char>(rng() & 0xff);
    return bytes;
}

/// Direct SQLite access, to look at the file from outside the store.
class RawDb {
public:
    explicit RawDb(const std::string& path) {
        // A constructor cannot use the ASSERT macros, which return from the function, so a failed
        // open is recorded and the object still comes into being. SQLite normally hands back a
        // handle even then, and the destructor closes it.
        if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) ADD_FAILURE() << "cannot open " << path;
        // Waits up to two seconds for a lock held by another connection before a statement reports
        // that the database is busy.
        sqlite3_busy_timeout(db_, 2000);
    }
    // Closing fails while a statement is still open, which is why One and Put finalize theirs.
    // Many callers use a temporary RawDb, so the connection is gone at the end of that statement.
    ~RawDb() { sqlite3_close(db_); }

    /// The first column of the first row, as text ("" when there is none).
    std::string One(const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        // Errors come back as text starting with "error: ", so a comparison in a test fails and
        // prints SQLite's own message in place of the expected value.
        if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK)
            return "error: " + std::string(sqlite3_errmsg(db_));
        std::string result;
        const int rc = sqlite3_step(stmt);
        // A NULL column gives a null pointer and must not reach the string assignment. It matches
        // neither branch, so the result stays empty, as it does when there is no row.
        if (rc == SQLITE_ROW && sqlite3_column_text(stmt, 0)) {
            result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        } else if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            result = "error: " + std::string(sqlite3_errmsg(db_));
        }
        // Comes last because finalizing frees the column text and may change the connection's
        // error message; both have been copied into the result by now.
        sqlite3_finalize(stmt);
        return result;
    }
    void Exec(const char* sql) {
        // A failed ASSERT returns from this method only, so the calling test is marked as failed
        // but runs on.
        ASSERT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
    }
    /// Stores a row with a value of any SQLite type, bound by `bind`.
    template <class Bind>
    void Put(const std::string& key, Bind bind) {
        sqlite3_stmt* stmt = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", -1,
                                     &stmt, nullptr),
                  SQLITE_OK)
            << sqlite3_errmsg(db_);
        // The length of -1 makes SQLite read up to the first zero byte, so a key given here cannot
        // contain one.
        sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        // The callback must bind parameter 2; left unbound, it would be stored as NULL. Text bound
        // as SQLITE_STATIC has to stay alive until the step below, which string literals do.
        bind(stmt);
        // An EXPECT rather than an ASSERT, so that a failed step still reaches the finalize below.
        EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE) << sqlite3_errmsg(db_);
        sqlite3_finalize(stmt);
    }

private:
    sqlite3* db_ = nullptr;
};

// Lists the stores that were moved aside, one path for each, leaving out the WAL and shared-memory
// files that were moved with them. Tests can then take the size of the list as the number of
// stores moved.
std::vector<fs::path> MovedAside(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (name.find(".damaged-") != std::string::npos && !name.ends_with("-wal") &&
            !name.ends_with("-shm")) {
            found.push_back(e.path());
        }
    }
    // A directory is iterated in no defined order; sorting gives the callers a stable list.
    std::sort(found.begin(), found.end());
    return found;
}

// --- Values and types --------------------------------------------------------------------------------

TEST(PrefsStore, EveryKindOfKeyAndValueRoundTripsThroughTheFileAsBoundParameters) {
    struct Case {
        std::string key;
        PreferenceValue value;
    };
    // The keys and values try what would go wrong if text were pasted into SQL or treated as a C
    // string: quotes, placeholders, non-ASCII letters and zero bytes. The two strings with a zero
    // byte need an explicit length, 10 and 3, or they would end at that byte.
    const std::vector<Case> cases = {
        {"Level", 42},
        {"Min", std::numeric_limits<int32_t>::min()},
        {"Max", std::numeric_limits<int32_t>::max()},
        {"", std::string("the empty key")},
        {"EmptyText", std::string()},
        {"Robert'); DROP TABLE prefs; --", std::string("x'); DELETE FROM prefs; --")},
        {"quote\"and\\back", std::string("?1 ?2 :name @x $y")},
        {"Ünïcödé 鉛筆", std::string("значение")},
        {std::string("nul\0inside", 10), std::string("a\0b", 3)},
        {"SavedSequence", std::string(100'000, '7')},
    };
    TempDir dir;
    const std::string path = dir.File("prefs.sqlite3");
    engine::CapturingErrorLog log;
    {
        // This store must be closed before the next one opens the same path. The values checked
        // afterwards then come from the file and not from this object's memory.
        SqlitePreferences store(path, log);
        for (const Case& c : cases) {
            std::visit(
                [&](const auto& v) {
                    // The stored alternative picks the setter at compile time: an int32_t goes to
                    // SetInt, a string to SetString.
                    if constexpr (std::is_same_v<std::decay_t<decltype(v)>, int32_t>) {
                        store.SetInt(c.key, v);
                    } else {
                        store.SetString(c.key, v);
                    }
                },
                c.value);
        }
    }

    SqlitePreferences reopened(path, log);
    std::vector<PreferenceEntry> expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(reopened.HasKey(c.key));
        // No case stores the integer -1 or the text "default", so a value that was lost cannot
        // pass by matching its default.
        if (const auto* i = std::get_if<int32_t>(&c.value)) {
            EXPECT_EQ(reopened.GetInt(c.key, -1), *i);
        } else {
            EXPECT_EQ(reopened.GetString(c.key, "default"), std::get<std::string>(c.value));
        }
        expected.push_back({c.key, c.value});
    }
    // Entries returns its rows in byte order of the key. The comparison of std::string also goes
    // by unsigned bytes, so the empty key sorts first and the key starting with a non-ASCII letter
    // sorts last.
    std::sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
    EXPECT_EQ(reopened.Entries(), expected);
    EXPECT_TRUE(log.Lines().empty());
}

// Three sets on two keys must leave two rows: setting "a" first as text and then as an integer
// replaces its row instead of adding one. The journal mode is kept in the file itself, so a plain
// connection opened later reports it.
TEST(PrefsStore, TheFileIsAWalDatabaseHoldingOneRowPerKey) {
    TempDir dir;
    const std::string path = dir.File("prefs.sqlite3");
    {
        engine::CapturingErrorLog log;
        SqlitePreferences store(path, log);
        store.SetInt("Robert'); DROP TABLE prefs; --", 1);
        store.SetString("a", "x'); DELETE FROM prefs; --");
        store.SetInt("a", 2);
    }
    RawDb raw(path);
    EXPECT_EQ(raw.One("SELECT count(*) FROM prefs"), "2");
    EXPECT_EQ(raw.One("PRAGMA journal_mode"), "wal");
}

TEST(PrefsStore, AbsentKeysAndValuesOfTheOtherTypeReadAsTheDefault) {
    // Rows another program may have written; the store asks for an integer (default 7) and a text
    // (default "seven").
    struct Case {
        const char* what;
        // Binds the value as parameter 2 of the INSERT in RawDb::Put.
        std::function<void(sqlite3_stmt*)> bind;
        int32_t asInt;
        std::string asText;
        bool listed;  // Entries lists the rows a get can answer
    };
    // The integers sit one step outside the range of int32_t: 2^31 is 2147483648, one above the
    // largest, and -2^31 - 1 is one below the smallest. The two long texts mark the size limit
    // from both sides: 1048576 bytes are still read, 1048577 are not.
    const std::vector<Case> cases = {
        {"a text", [](sqlite3_stmt* s) { sqlite3_bind_text(s, 2, "12", -1, SQLITE_STATIC); }, 7, "12", true},
        {"an integer", [](sqlite3_stmt* s) { sqlite3_bind_int(s, 2, 12); }, 12, "seven", true},
        {"a real", [](sqlite3_stmt* s) { sqlite3_bind_double(s, 2, 1.5); }, 7, "seven", false},
        {"a blob", [](sqlite3_stmt* s) { sqlite3_bind_blob(s, 2, "12", 2, SQLITE_STATIC); }, 7, "seven",
         false},
        {"an integer above 32 bits", [](sqlite3_stmt* s) { sqlite3_bind_int64(s, 2, int64_t{1} << 31); }, 7,
         "seven", false},
        {"an integer below 32 bits",
         [](sqlite3_stmt* s) { sqlite3_bind_int64(s, 2, -(int64_t{1} << 31) - 1); }, 7, "seven", false},
        // Never read into memory: a damaged or foreign store may hold a value of up to a gigabyte.
        {"a text longer than 1 MiB",
         [](sqlite3_stmt* s) {
             // The string is a temporary that dies at the end of this statement, before the row is
             // inserted, so SQLite has to make its own copy.
             sqlite3_bind_text(s, 2, std::string((1u << 20) + 1, 'x').c_str(), -1, SQLITE_TRANSIENT);
         },
         7, "seven", false},
        {"a text of 1 MiB",
         [](sqlite3_stmt* s) {
             sqlite3_bind_text(s, 2, std::string(1u << 20, 'x').c_str(), -1, SQLITE_TRANSIENT);
         },
         7, std::string(1u << 20, 'x'), true},
    };
    TempDir dir;
    const std::string path = dir.File("prefs.sqlite3");
    engine::CapturingErrorLog log;
    {
        // Besides checking absent keys, this first store creates the prefs table that RawDb::Put
        // inserts into.
        SqlitePreferences store(path, log);
        EXPECT_EQ(store.GetInt("absent", 9), 9);
        EXPECT_EQ(store.GetString("absent", "nine"), "nine");
        EXPECT_FALSE(store.HasKey("absent"));
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RawDb(path).Put("k", c.bind);  // while the game is not running: it holds the file's lock
        SqlitePreferences store(path, log);
        // HasKey reports that a row exists, whatever its type. It is true even for rows which
        // neither getter can answer and which Entries leaves out.
        EXPECT_TRUE(store.HasKey("k"));
        EXPECT_EQ(store.GetInt("k", 7), c.asInt);
        EXPECT_EQ(store.GetString("k", "seven"), c.asText);
        EXPECT_EQ(store.Entries().size(), c.listed ? 1u : 0u);
    }
    // A set replaces a row of any type.
    SqlitePreferences store(path, log);
    store.SetInt("k", 3);
    EXPECT_EQ(store.GetInt("k", 7), 3);
    store.SetString("k", "three");
    // The last set decides the type: once the row holds text, reading it as an integer gives the
    // default again.
    EXPECT_EQ(store.GetInt("k", 7), 7);
    EXPECT_EQ(store.GetString("k", ""), "three");
    EXPECT_TRUE(log.Lines().empty());
    // A value too long to read back is refused like any failed set: one line, held for the run.
    const std::string tooLong((1u << 20) + 1, 'y');
    store.SetString("k", tooLong);
    // The refused value is still readable, so it comes from what the store holds in memory, not
    // from the file.
    EXPECT_EQ(store.GetString("k", ""), tooLong);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_THAT(log.Lines()[0], HasSubstr("could not save \"k\""));
}

TEST(PrefsJson, EntriesPrintAsOneObjectOnOneLineInTheirOrder) {
    struct Case {
        std::vector<PreferenceEntry> entries;
        std::string json;
    };
    // The pair "b", "a" shows that entries are printed in the order given and not sorted. In the
    // last case neither 0xff nor 0xfe is valid UTF-8, and each becomes its own replacement
    // character, the bytes EF BF BD, which keeps the output valid JSON text.
    const std::vector<Case> cases = {
        {{}, "{}"},
        {{{"Level", 3}, {"SavedFreePencils", std::string("0 1")}}, R"({"Level":3,"SavedFreePencils":"0 1"})"},
        {{{"b", -1}, {"a", 2}}, R"({"b":-1,"a":2})"},
        {{{"line\nbreak \"quoted\"", std::string("tab\there\\")}},
         R"({"line\nbreak \"quoted\"":"tab\there\\"})"},
        {{{"bad", std::string("\xff\xfe ok")}}, "{\"bad\":\"\xef\xbf\xbd\xef\xbf\xbd ok\"}"},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::PreferencesJson(c.entries), c.json);
}

TEST(PrefsLocation, TheStoreLivesInTheUsersDataDirectory) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* path;
    };
    // An absolute XDG directory wins; an empty or relative one falls back to the home directory.
    // With neither, the path is empty, and a store given an empty path keeps its values in memory.
    const std::vector<Case> cases = {
        {"/data", "/home/ann", "/data/inkling/prefs.sqlite3"},
        {"", "/home/ann", "/home/ann/.local/share/inkling/prefs.sqlite3"},
        {"relative/dir", "/home/ann",
         "/home/ann/.local/share/inkling/prefs.sqlite3"},  // XDG: ignore relative
        {"", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::PreferencesPathFor(c.xdg, c.home), c.path) << c.xdg << " " << c.home;
}

// --- Durability ---------------------------------------------------------------------------------------

struct Killed {
    int32_t lastReported = 0;  // 0: none
    // False when the writer ended by itself or could not be started; the tests then stop, because
    // such a round proves nothing about a kill.
    bool killedBySignal = false;
};

/// Starts the writer on `path`, kills it with SIGKILL after `delayUs` (counted from its first report when
/// `afterFirstReport`, else from its start, which may land in its opening of the file), and returns the
/// last counter it reported. `together`: the writer makes its two sets one transaction.
Killed RunWriterAndKill(const std::string& path, int delayUs, bool afterFirstReport, bool together = false) {
    int fds[2];
    // The empty result has killedBySignal unset, so a failed pipe stops the calling test at its
    // first assertion.
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        // The writer reports on its standard output, which becomes the pipe's write end. Both
        // original descriptors are then closed, leaving standard output as the writer's only hold
        // on the pipe.
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        // The argument list ends at the first null pointer. Without `together` the third argument
        // is that null and the one after it is ignored. The casts are needed because a bare null
        // constant may not be passed as a pointer in a variable argument list.
        execl(PREFS_WRITER, PREFS_WRITER, path.c_str(), together ? "together" : static_cast<char*>(nullptr),
              static_cast<char*>(nullptr));
        // Reached only when the exec fails. _exit leaves without running the test program's exit
        // handlers or flushing its copied output buffers.
        _exit(127);
    }
    // The parent must drop its own write end, or the reads below would never see the end of the
    // pipe after the writer has died.
    close(fds[1]);
    std::string out;
    char buf[4096];
    if (afterFirstReport) {
        while (out.find('\n') == std::string::npos) {
            const ssize_t n = read(fds[0], buf, sizeof buf);
            // The pipe ended before a full line arrived: the writer is gone without having
            // reported.
            if (n <= 0) break;
            out.append(buf, static_cast<size_t>(n));
        }
    }
    usleep(static_cast<useconds_t>(delayUs));
    kill(pid, SIGKILL);
    // Reports written before the kill stay in the pipe and are still read here. The loop ends
    // because the dead writer held the last write end.
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    // Collects the exit status and frees the process entry. Until this call the pid cannot be
    // reused, so the kill above cannot hit another process.
    waitpid(pid, &status, 0);

    Killed result;
    result.killedBySignal = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    // Takes the last complete line, since the kill may have cut off the one after it. For
    // "12\n13\n1" the last newline is at 5 and the one before at 2, so the text from 3 to 5 gives
    // 13 and the trailing 1 is ignored.
    const size_t end = out.rfind('\n');
    if (end != std::string::npos && end > 0) {
        const size_t before = out.rfind('\n', end - 1);
        const size_t begin = before == std::string::npos ? 0 : before + 1;
        result.lastReported = std::stoi(out.substr(begin, end - begin));
    }
    return result;
}

TEST(PrefsDurability, AWriterKilledAtRandomMomentsKeepsItsLastReturnedSetInAnIntactFile) {
    TempDir dir;
    const std::string path = dir.File("prefs.sqlite3");
    // The fixed seed repeats the same delays in each run, though where a kill lands still depends
    // on how the processes are scheduled.
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> delay(0, 8000);
    int32_t last = 0;  // the counter of the last set known to have returned
    int32_t kills = 0;
    for (int round = 0; round < 80; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Rounds 0, 4, 8 and so on count the delay from the writer's start, so their kills can
        // fall while it opens or creates the file. The other rounds wait for a report first and
        // land among the sets.
        const Killed k = RunWriterAndKill(path, delay(rng), round % 4 != 0);
        ASSERT_TRUE(k.killedBySignal) << "the writer ended by itself";
        // A round without a report keeps the counter from the round before, since the file must
        // still hold at least that value.
        if (k.lastReported != 0) last = k.lastReported;
        if (!fs::exists(path)) continue;  // killed before it created the file
        ++kills;

        // The check runs on a temporary connection that is closed before the store opens the same
        // file.
        EXPECT_EQ(RawDb(path).One("PRAGMA integrity_check"), "ok");
        engine::CapturingErrorLog log;
        SqlitePreferences store(path, log);
        const int32_t n = store.GetInt("n", 0);
        // The set in flight at the kill may have committed before its report.
        ASSERT_TRUE(n == last || n == last + 1) << "stored " << n << ", last returned " << last;
        const std::string payload = store.GetString("payload", "");
        if (!payload.empty()) {
            // Parsing stops at the colon, which yields the number the payload was made from. For
            // 27 the text must be "27:" followed by 3027 letters b, since 27 % 26 is 1, so a cut
            // or mixed value differs from the one rebuilt here.
            const int32_t p = std::stoi(payload);
            EXPECT_EQ(payload, PrefsPayload(p)) << "a torn payload";
            // The payload goes first: it is the counter's own, or the next one when the kill fell between.
            EXPECT_TRUE(p == n || (p == n + 1 && n == last)) << "payload " << p << ", counter " << n;
        } else {
            // The writer stores the payload before the counter, so without a payload there can be
            // no counter either.
            EXPECT_EQ(n, 0);
        }
        EXPECT_TRUE(store.IsBackedByFile());
        // The message is evaluated only when the check fails, and then there is a first line to
        // print; on an empty list front() must not be called.
        EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
        // Takes over what the file really holds, including a set that was committed but not
        // reported. The next round is then again bound to this value or the one after it.
        last = n;
    }
    // Guards the test itself: if the file were missing in most rounds, the checks above would
    // hardly have run.
    EXPECT_GT(kills, 50);
    EXPECT_GT(last, 80) << "the writer hardly wrote: the kills did not land inside its loop";
}

// The same kills as in the previous test, but the writer wraps its payload and counter in one
// transaction. That allows the stricter check that the two match exactly after each kill.
TEST(PrefsDurability, AWriterKilledAtRandomMomentsKeepsEachTransactionWholeOrNotAtAll) {
    TempDir dir;
    const std::string path = dir.File("prefs.sqlite3");
    std::mt19937 rng(20240612);
    std::uniform_int_distribution<int> delay(0, 8000);
    int32_t last = 0;
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const Killed k = RunWriterAndKill(path, delay(rng), round % 4 != 0, true);
        ASSERT_TRUE(k.killedBySignal) << "the writer ended by itself";
        if (k.lastReported != 0) last = k.lastReported;
        if (!fs::exists(path)) continue;

        EXPECT_EQ(RawDb(path).One("PRAGMA integrity_check"), "ok");
        engine::CapturingErrorLog log;
        SqlitePreferences store(path, log);
        const int32_t n = store.GetInt("n", 0);
        ASSERT_TRUE(n == last || n == last + 1) << "stored " << n << ", last returned " << last;
        // Set one after the other, the payload could run one ahead of its counter; together, never.
        const std::string payload = store.GetString("payload", "");
        // A counter of 0 means that nothing was committed yet, so the payload must be missing too.
        // Otherwise it has to be the one built from this very counter.
        EXPECT_EQ(payload, n == 0 ? "" : PrefsPayload(n)) << "counter " << n;
        EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
        last = n;
    }
    EXPECT_GT(last, 60) << "the writer hardly wrote: the kills did not land inside its loop";
}

// --- Keys that belong together ---------------------------------------------------------------------------

TEST(PrefsTransaction, SetsReadBackAtOnceAndReachTheFileTogetherAtTheOutermostEnd) {
    TempDir dir;
    const std::string path = dir.File("prefs.sqlite3");
    engine::CapturingErrorLog log;
    {
        SqlitePreferences store(path, log);
        store.SetInt("Level", 1);
        {
            engine::PreferencesTransaction outer(store);
            store.SetInt("Level", 2);
            {
                engine::PreferencesTransaction inner(store);  // joins the outer one
                store.SetInt("Lap", 1);
                store.SetString("Name", "both");
            }
            // The inner transaction has ended but the outer one is still open, and the store
            // already answers with the new values, through the getters as well as through Entries.
            EXPECT_EQ(store.GetInt("Level", 0), 2);
            EXPECT_EQ(store.GetInt("Lap", 0), 1);
            EXPECT_TRUE(store.HasKey("Name"));
            EXPECT_EQ(store.Entries(), (std::vector<PreferenceEntry>{
                                           {"Lap", 1}, {"Level", 2}, {"Name", std::string("both")}}));
        }
        { engine::PreferencesTransaction empty(store); }
    }
    EXPECT_TRUE(log.Lines().empty());
    // Opened after the store is closed, so these values are what reached the file and not what the
    // store remembered.
    RawDb raw(path);
    EXPECT_EQ(raw.One("SELECT value FROM prefs WHERE key = 'Level'"), "2");
    EXPECT_EQ(raw.One("SELECT value FROM prefs WHERE key = 'Lap'"), "1");
    EXPECT_EQ(raw.One("SELECT value FROM prefs WHERE key = 'Name'"), "both");
}

// --- Damaged and unusable files -------------------------------------------------------------------------

TEST(PrefsRecovery, AFileThatIsNotAValidStoreIsMovedAsideAndTheGameStartsFromTheDefaults) {
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> make;
    };
    const std::vector<Case> cases = {
        {"random bytes", [](const std::string& p) { WriteBytes(p, RandomBytes(8192, 1)); }},
        {"an SQLite header followed by garbage",
         [](const std::string& p) {
             // The constructor is given the length 16 so that the zero byte ending SQLite's header
             // text is kept. With the 8176 random bytes the file has 8192 in all, as in the case
             // before.
             WriteBytes(p, std::string("SQLite format 3\0", 16) + RandomBytes(8176, 2));
         }},
        {"a database whose prefs table has another shape",
         [](const std::string& p) {
             RawDb(p).Exec("CREATE TABLE prefs (id INTEGER PRIMARY KEY, data BLOB)");
         }},
        {"a header whose schema format SQLite does not support",
         [](const std::string& p) {
             {
                 engine::CapturingErrorLog log;
                 // The store is a temporary, so it is closed, and the file complete, before the
                 // bytes are read back below.
                 SqlitePreferences(p, log).SetInt("Level", 57);
             }
             std::string bytes = ReadBytes(p);
             // Bytes 44 to 47 of an SQLite header hold the schema format number. The replacement
             // contains no zero byte, so it is copied in full as a C string, and the file keeps
             // its size.
             bytes.replace(44, 4, "\xde\xad\xbe\xef");
             WriteBytes(p, bytes);
         }},
        {"keys out of order, which only the full check finds",
         [](const std::string& p) {
             {
                 engine::CapturingErrorLog log;
                 SqlitePreferences store(p, log);
                 for (const char* key : {"Lap", "Level", "LevelShow", "Music"}) store.SetInt(key, 1);
             }
             std::string bytes = ReadBytes(p);
             const size_t at = bytes.find("Lap");
             ASSERT_NE(at, std::string::npos);
             // "Zap" belongs after "Music" but now stands in the place of "Lap", ahead of "Level".
             // The length is unchanged, so no other offset in the page moves and only the order is
             // wrong.
             bytes.replace(at, 3, "Zap");
             WriteBytes(p, bytes);
             // Makes sure the damage is of the intended kind: if the quick check noticed it, this
             // case would no longer show that the store needs the full one.
             ASSERT_EQ(RawDb(p).One("PRAGMA quick_check"), "ok");
         }},
        {"a store with a damaged page",
         [](const std::string& p) {
             {
                 engine::CapturingErrorLog log;
                 SqlitePreferences store(p, log);
                 for (int i = 0; i < 200; ++i)
                     store.SetString("key" + std::to_string(i), std::string(200, 'v'));
             }
             std::string bytes = ReadBytes(p);
             // The 200 values of 200 bytes come to 40000 bytes, enough for the range overwritten
             // below to lie well inside the file.
             ASSERT_GT(bytes.size(), 3u * 4096u);
             // Overwrites bytes 8192 to 12287 and leaves the start of the file alone, so the
             // header is still valid and the damage lies deeper.
             bytes.replace(2 * 4096, 4096, RandomBytes(4096, 3));
             WriteBytes(p, bytes);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string path = dir.File("prefs.sqlite3");
        c.make(path);
        // Taken before the store touches the file, to prove later that the move changed nothing in
        // it.
        const std::string original = ReadBytes(path);
        const std::string leftoverWal = RandomBytes(1000, 9);  // must not be replayed into the fresh store
        WriteBytes(path + "-wal", leftoverWal);

        engine::CapturingErrorLog log;
        {
            SqlitePreferences store(path, log);
            EXPECT_TRUE(store.IsBackedByFile());
            // Some cases had stored a Level of their own, 57 or 1. Reading the default shows that
            // nothing from the damaged file was carried over.
            EXPECT_EQ(store.GetInt("Level", 0), 0);
            EXPECT_EQ(store.GetString("SavedFreePencils", "0 1"), "0 1");
            store.SetInt("Level", 5);
        }
        const std::vector<fs::path> moved = MovedAside(dir.path);
        ASSERT_EQ(moved.size(), 1u);
        // Compared inside EXPECT_TRUE so that a failure prints the short message and not kilobytes
        // of binary data.
        EXPECT_TRUE(ReadBytes(moved[0]) == original) << "the moved file is not the file as it was";
        EXPECT_TRUE(ReadBytes(moved[0].string() + "-wal") == leftoverWal) << "its WAL goes with it";
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_THAT(log.Lines()[0], HasSubstr(path + " "));
        EXPECT_THAT(log.Lines()[0], HasSubstr(moved[0].string()));

        // Opening the path once more must find a valid store with the new value and add no second
        // line to the log.
        SqlitePreferences fresh(path, log);
        EXPECT_EQ(fresh.GetInt("Level", 0), 5);
        EXPECT_EQ(log.Lines().size(), 1u);
    }
}

TEST(PrefsRecovery, AFileWhoseHeaderMakesItReadOnlyIsMovedAsideAndItsEntriesGoToTheFreshStore) {
    TempDir dir;
    const std::string path = dir.File("prefs.sqlite3");
    {
        engine::CapturingErrorLog log;
        SqlitePreferences store(path, log);
        store.SetInt("Level", 57);
        store.SetString("SavedSequence", "3 1 2");
    }
    std::string bytes = ReadBytes(path);
    // Only the write version at offset 18 changes. The read version beside it stays as it was, so
    // the entries can still be read and copied to the fresh store.
    bytes[18] = 3;  // a write version SQLite only reads: every set would fail, run after run
    WriteBytes(path, bytes);

    engine::CapturingErrorLog log;
    {
        SqlitePreferences store(path, log);
        EXPECT_EQ(store.GetInt("Level", 0), 57);
        EXPECT_EQ(store.GetString("SavedSequence", ""), "3 1 2");
        store.SetInt("Level", 58);
    }
    ASSERT_EQ(log.Lines().size(), 1u) << "nothing fails after the move";
    EXPECT_THAT(log.Lines()[0], HasSubstr("its header makes it read-only"));
    EXPECT_THAT(log.Lines()[0], HasSubstr("started from its 2 entries"));
    ASSERT_EQ(MovedAside(dir.path).size(), 1u);
    // The moved file must still carry the altered header byte: the entries are copied out of it,
    // and it is not repaired on the way.
    EXPECT_TRUE(ReadBytes(MovedAside(dir.path)[0]) == bytes);
    EXPECT_EQ(RawDb(path).One("SELECT value FROM prefs WHERE key = 'Level'"), "58");
}

TEST(PrefsRecovery, AMovedAsideFileIsNeverOverwrittenByTheNextOne) {
    TempDir dir;
    const std::string path = dir.File("prefs.sqlite3");
    engine::CapturingErrorLog log;
    for (uint32_t seed = 1; seed <= 3; ++seed) {  // within one second: the same timestamp
        // Overwrites the fresh store that the previous round left at this path, so each round
        // starts with a damaged file again.
        WriteBytes(path, RandomBytes(4096, seed));
        SqlitePreferences store(path, log);
    }
    const std::vector<fs::path> moved = MovedAside(dir.path);
    ASSERT_EQ(moved.size(), 3u);
    std::vector<std::string> contents;
    for (const fs::path& m : moved) contents.push_back(ReadBytes(m));
    // The contents are compared without regard to order, because sorting by file name need not
    // follow the order in which the files were moved.
    EXPECT_THAT(contents, testing::UnorderedElementsAre(RandomBytes(4096, 1), RandomBytes(4096, 2),
                                                        RandomBytes(4096, 3)));
}

TEST(PrefsRecovery, AStoreThatCannotBeOpenedIsLeftAloneAndTheRunKeepsItsValuesInMemory) {
    std::unique_ptr<SqlitePreferences> running;  // another game on the same store
    engine::CapturingErrorLog runningLog;
    struct Case {
        const char* what;
        std::function<std::string(const TempDir&)> path;
    };
    const std::vector<Case> cases = {
        {"a folder at the path",
         [](const TempDir& d) {
             fs::create_directory(d.File("prefs.sqlite3"));
             return d.File("prefs.sqlite3");
         }},
        {"a file where its folder should be",
         [](const TempDir& d) {
             WriteBytes(d.File("file"), "x");
             return d.File("file/prefs.sqlite3");
         }},
        {"no path at all", [](const TempDir&) { return std::string(); }},
        {"a store another running game holds",
         [&](const TempDir& d) {
             // This store stays open while the loop below opens a second one on the same path,
             // which must then find the file taken.
             running = std::make_unique<SqlitePreferences>(d.File("prefs.sqlite3"), runningLog);
             running->SetInt("Level", 9);
             return d.File("prefs.sqlite3");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string path = c.path(dir);
        engine::CapturingErrorLog log;
        SqlitePreferences store(path, log);
        EXPECT_FALSE(store.IsBackedByFile());
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_THAT(log.Lines()[0], HasSubstr("in memory"));
        // An empty path has no folder to name, so only the other cases look for one in the
        // message.
        if (!path.empty()) {
            EXPECT_THAT(log.Lines()[0], HasSubstr(fs::path(path).parent_path().string()));
        }

        // In the last case the other store holds 9 for this key. Getting the default shows that
        // nothing is read from a file this store does not own.
        EXPECT_EQ(store.GetInt("Level", 4), 4);
        store.SetInt("Level", 6);
        store.SetString("Name", "kept");
        EXPECT_EQ(store.GetInt("Level", 4), 6);
        EXPECT_EQ(store.GetString("Name", ""), "kept");
        EXPECT_EQ(store.Entries(),
                  (std::vector<PreferenceEntry>{{"Level", 6}, {"Name", std::string("kept")}}));
        EXPECT_EQ(log.Lines().size(), 1u) << "said once, at the start";
        EXPECT_TRUE(MovedAside(dir.path).empty());
        if (running) {
            EXPECT_EQ(running->GetInt("Level", -1), 9) << "the other game's store is untouched";
            EXPECT_TRUE(runningLog.Lines().empty());
            // Closes the other store while its temporary folder still exists; the folder object
            // ends with this round of the loop.
            running.reset();
        }
    }
}

// --- Stores that stop taking writes ---------------------------------------------------------------------

/// What a child process saw of a store that refuses writes.
struct UnwritableReport {
    bool setUpFailed = false;
    int32_t levelBefore = 0;
    int32_t levelAfterFailedSet = 0;
    std::string nameAfterFailedSet;
    std::string untouchedKey;
    std::vector<std::string> errorLines;
};

// Writes one field per line in the order Deserialize reads them, so no text field may contain a
// line break. The error lines come last because their number varies.
std::string Serialize(const UnwritableReport& r) {
    std::ostringstream out;
    out << r.setUpFailed << '\n'
        << r.levelBefore << '\n'
        << r.levelAfterFailedSet << '\n'
        << r.nameAfterFailedSet << '\n'
        << r.untouchedKey << '\n';
    for (const std::string& l : r.errorLines) out << l << '\n';
    return out.str();
}

UnwritableReport Deserialize(const std::string& text) {
    std::istringstream in(text);
    UnwritableReport r;
    std::string line;
    std::getline(in, line);
    // A bool is printed as 0 or 1, so anything but "0" counts as a failed set-up.
    r.setUpFailed = line != "0";
    std::getline(in, line);
    r.levelBefore = std::stoi(line);
    std::getline(in, line);
    r.levelAfterFailedSet = std::stoi(line);
    std::getline(in, r.nameAfterFailedSet);
    std::getline(in, r.untouchedKey);
    while (std::getline(in, line)) r.errorLines.push_back(line);
    return r;
}

/// Runs `body` in a child process; returns what it returned, or nothing when the child did not exit
/// normally with status 0 (a crash).
template <class Body>
std::optional<std::string> InChild(Body body) {
    // The bodies change limits, signal handling or the user of their whole process. Running them
    // in a child keeps that away from the test program, and a crash there becomes a failed check
    // instead of ending the run.
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const std::string out = body();
        const bool written = write(fds[1], out.data(), out.size()) == static_cast<ssize_t>(out.size());
        // A short write gets a non-zero status, so the parent never takes a cut report for a whole
        // one. _exit skips the exit handlers and output buffers inherited from the test program.
        _exit(written ? 0 : 3);
    }
    close(fds[1]);
    std::string out;
    char buf[4096];
    // Reads to the end before waiting for the child. The other way round, a report larger than the
    // pipe's buffer would leave both processes waiting for each other.
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return out;
}

/// Every later write to any file fails, as on a full disk, until FreeDisk. SIGXFSZ, which would end the
/// process, is ignored: the writes fail as they would on a full disk.
bool FillDisk() {
    std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. The hard limit stays unlimited, which lets FreeDisk raise
    // the soft one again without special rights.
    const rlimit limit{1, RLIM_INFINITY};  // one byte
    return setrlimit(RLIMIT_FSIZE, &limit) == 0;
}
bool FreeDisk() {
    const rlimit limit{RLIM_INFINITY, RLIM_INFINITY};
    return setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

/// Gives up root's right to write any file, so file permissions bind this process as they bind a player.
bool BecomeUnprivileged() {
    // The permission bits already bind a user other than root, so there is nothing to give up.
    if (geteuid() != 0) return true;
    constexpr uid_t kNobody = 65534;
    // The order matters: once the user id has changed, the process no longer has the right to
    // change its groups. The step cannot be undone, so it belongs in a child process.
    return setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0;
}

TEST(PrefsUnwritable, AFailedSetIsLoggedOnceTheGameGoesOnAndTheValueHoldsForTheRun) {
    struct Case {
        const char* what;
        std::function<void(const TempDir&)> beforeChild;    // as the test's own user
        std::function<bool()> beforeOpen;                   // in the child
        std::function<bool(const std::string&)> afterOpen;  // in the child, with the store open
    };
    // Each case blocks writing at a different point: the first and last before the store is
    // opened, the second only once it is open, so that opening still works normally.
    const std::vector<Case> cases = {
        {"a read-only store file",
         [](const TempDir& d) {
             // Run by the parent, which owns the files. The child gives up root's rights only
             // afterwards, in beforeOpen.
             chmod(d.File("prefs.sqlite3").c_str(), 0444);
             chmod(d.path.c_str(), 0777);  // the WAL index may be created beside it, as on a player's disk
         },
         BecomeUnprivileged, [](const std::string&) { return true; }},
        {"a disk that fills up while the game runs",  // a file-size limit of one byte
         [](const TempDir&) {}, [] { return true; }, [](const std::string&) { return FillDisk(); }},
        // No WAL or WAL index can be made beside it: the file is read as it stands.
        {"a store in a read-only folder", [](const TempDir& d) { chmod(d.path.c_str(), 0555); },
         BecomeUnprivileged, [](const std::string&) { return true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string path = dir.File("prefs.sqlite3");
        {
            engine::CapturingErrorLog log;
            SqlitePreferences seed(path, log);
            seed.SetInt("Level", 7);
            seed.SetString("Name", "stored");
            seed.SetString("Other", "untouched");
        }
        c.beforeChild(dir);

        const std::optional<std::string> out = InChild([&] {
            UnwritableReport r;
            engine::CapturingErrorLog log;
            if (!c.beforeOpen()) {
                r.setUpFailed = true;
                return Serialize(r);
            }
            {
                SqlitePreferences store(path, log);
                if (!c.afterOpen(path)) {
                    r.setUpFailed = true;
                    return Serialize(r);
                }
                r.levelBefore = store.GetInt("Level", -1);
                store.SetInt("Level", 8);
                store.SetString("Name", "new");
                // Both values now come from the store's memory, while the key below was never set
                // in this process and must still be answered from the file.
                r.levelAfterFailedSet = store.GetInt("Level", -1);
                r.nameAfterFailedSet = store.GetString("Name", "");
                r.untouchedKey = store.GetString("Other", "");
            }  // closing must not crash either
            // Read after the store is closed, so a line logged while closing would be counted as
            // well.
            r.errorLines = log.Lines();
            return Serialize(r);
        });
        ASSERT_TRUE(out) << "the child crashed or could not report";
        const UnwritableReport report = Deserialize(*out);
        ASSERT_FALSE(report.setUpFailed);
        EXPECT_EQ(report.levelBefore, 7);
        EXPECT_EQ(report.levelAfterFailedSet, 8);
        EXPECT_EQ(report.nameAfterFailedSet, "new");
        EXPECT_EQ(report.untouchedKey, "untouched");
        // Exactly one line for each of the two failed sets; opening, reading and closing add none.
        ASSERT_EQ(report.errorLines.size(), 2u) << testing::PrintToString(report.errorLines);
        EXPECT_THAT(report.errorLines[0], HasSubstr("\"Level\""));
        EXPECT_THAT(report.errorLines[1], HasSubstr("\"Name\""));
        for (const std::string& line : report.errorLines) EXPECT_THAT(line, HasSubstr(path));

        // Restores the permissions so that the store can be opened for writing again. In the loop
        // below chmod simply fails for a file that does not exist, and that result is ignored.
        chmod(dir.path.c_str(), 0755);
        for (const char* suffix : {"", "-wal", "-shm"}) chmod((path + suffix).c_str(), 0644);
        engine::CapturingErrorLog log;
        SqlitePreferences after(path, log);
        // The values held for the run ended with the child, so a new store shows what was last
        // saved successfully.
        EXPECT_EQ(after.GetInt("Level", -1), 7) << "the failed set did not reach the file";
        EXPECT_EQ(after.GetString("Name", ""), "stored");
        EXPECT_TRUE(log.Lines().empty());
        EXPECT_TRUE(MovedAside(dir.path).empty()) << "a healthy file is never moved aside";
    }
}

TEST(PrefsUnwritable, AFailedTransactionLeavesNoneOfItInTheFileOneLineAndItsValuesHoldForTheRun) {
    struct Case {
        const char* what;
        std::function<void(const TempDir&)> beforeChild;
        std::function<bool()> beforeOpen;
        std::function<bool()> afterOpen;
    };
    const std::vector<Case> cases = {
        {"a read-only store file: the first set fails",
         [](const TempDir& d) {
             chmod(d.File("prefs.sqlite3").c_str(), 0444);
             chmod(d.path.c_str(), 0777);
         },
         BecomeUnprivileged, [] { return true; }},
        {"a full disk: the commit fails", [](const TempDir&) {}, [] { return true; }, FillDisk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string path = dir.File("prefs.sqlite3");
        {
            engine::CapturingErrorLog log;
            SqlitePreferences seed(path, log);
            seed.SetInt("Level", 7);
            seed.SetInt("Lap", 0);
        }
        c.beforeChild(dir);
        const std::optional<std::string> out = InChild([&] {
            engine::CapturingErrorLog log;
            if (!c.beforeOpen()) return std::string("no set-up");
            SqlitePreferences store(path, log);
            if (!c.afterOpen()) return std::string("no set-up");
            {
                // The closing brace ends the transaction and makes it try to commit, so the reads
                // below happen after the failure.
                engine::PreferencesTransaction together(store);
                store.SetInt("Level", 8);
                store.SetInt("Lap", 1);
                store.SetString("Name", "new");
            }
            // The first line of the report holds the three values separated by spaces, and the log
            // lines follow, one per line.
            std::string seen = std::to_string(store.GetInt("Level", -1)) + " " +
                               std::to_string(store.GetInt("Lap", -1)) + " " + store.GetString("Name", "");
            for (const std::string& line : log.Lines()) seen += "\n" + line;
            return seen;
        });
        ASSERT_TRUE(out) << "the child crashed";
        const std::vector<std::string> lines = [&] {
            std::vector<std::string> l;
            std::istringstream in(*out);
            for (std::string line; std::getline(in, line);) l.push_back(line);
            return l;
        }();
        // One line for the values and one for the log: three failed sets in a transaction are
        // reported together, not one by one.
        ASSERT_EQ(lines.size(), 2u) << *out;
        EXPECT_EQ(lines[0], "8 1 new") << "the values hold for the run";
        // The keys are named in sorted order, although they were set as Level, Lap, Name.
        EXPECT_THAT(lines[1], HasSubstr("could not save \"Lap\", \"Level\", \"Name\" to " + path));

        for (const char* suffix : {"", "-wal", "-shm"}) chmod((path + suffix).c_str(), 0644);
        engine::CapturingErrorLog log;
        SqlitePreferences after(path, log);
        EXPECT_EQ(after.GetInt("Level", -1), 7) << "none of it reached the file";
        // Lap was seeded with 0 and read with the default -1, so this tells the old row from a
        // missing one.
        EXPECT_EQ(after.GetInt("Lap", -1), 0);
        EXPECT_FALSE(after.HasKey("Name"));
        EXPECT_TRUE(log.Lines().empty());
    }
}

TEST(PrefsUnwritable, AValueThatCouldNotBeSavedIsSavedByTheNextSetThatWorks) {
    TempDir dir;
    const std::string path = dir.File("prefs.sqlite3");
    // Runs in a child because the file-size limit applies to the whole process and would also hit
    // files the test program writes.
    const std::optional<std::string> out = InChild([&] {
        engine::CapturingErrorLog log;
        SqlitePreferences store(path, log);
        store.SetInt("Level", 1);
        if (!FillDisk()) return std::string("no limit");
        store.SetInt("Level", 2);
        const int32_t whileFull = store.GetInt("Level", -1);
        if (!FreeDisk()) return std::string("no limit");
        // The value differs from the failed one, so the read below shows whether the 2 held in
        // memory has given way to the newly saved 3.
        store.SetInt("Level", 3);
        return std::to_string(whileFull) + " " + std::to_string(store.GetInt("Level", -1)) + " " +
               std::to_string(log.Lines().size());
    });
    ASSERT_TRUE(out) << "the child crashed";
    EXPECT_EQ(*out, "2 3 1") << "read while full, read after, error lines";
    engine::CapturingErrorLog log;
    // A new store in the parent reads only the file, which must hold the 3 that the child saved
    // once writing worked again.
    EXPECT_EQ(SqlitePreferences(path, log).GetInt("Level", -1), 3);
}

}  // namespace
