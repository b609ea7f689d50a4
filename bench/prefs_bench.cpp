// The preferences store on this machine's disk: a get, a set (a one-row upsert, its own commit), a won
// level's two sets in one transaction, and opening the store as start-up does.
// Targets: get <= 2 us median, set <= 100 us median. Each operation is timed on its own, so the figures
// are per-call latencies: median_us and p99_us beside Google Benchmark's mean.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "common/temp_store.h"
#include "engine/prefs/sqlite_preferences.h"
#include "engine/system/error_logs.h"

namespace {

namespace fs = std::filesystem;

/// A store holding what the game keeps after a few sessions, in a fresh folder of the build tree so it
/// sits on the disk the build lives on (a temporary folder may be memory-backed).
struct GameStore {
    TempDir folder{fs::read_symlink("/proc/self/exe").parent_path().parent_path()};
    engine::CapturingErrorLog log;
    engine::SqlitePreferences prefs{folder.File("prefs.sqlite3"), log};
    GameStore() {
        for (const char* key : {"Level", "LevelShow", "Lap", "Pencil", "SavedLength", "Sound", "Music",
                                "Vibration", "HintsCountKey", "SoftCurrencyAmountKey"}) {
            prefs.SetInt(key, 3);
        }
        prefs.SetString("SavedFreePencils", "0 1 3 4 7");
        std::string sequence;
        for (int i = 1; i <= 200; ++i) sequence += std::to_string(i) + " ";
        prefs.SetString("SavedSequence", sequence);
    }
};

/// Times `op` once per iteration and reports the median and the 99th percentile.
template <class Op>
void TimeEach(benchmark::State& state, Op op) {
    std::vector<double> us;
    us.reserve(1 << 20);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        op();
        const auto end = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        us.push_back(seconds * 1e6);
    }
    std::sort(us.begin(), us.end());
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[us.size() * 99 / 100];
    // The rare slow calls: a set that also checkpoints the WAL into the file flushes both to the disk.
    state.counters["p999_us"] = us[us.size() * 999 / 1000];
    state.counters["max_us"] = us.back();
}

void BM_PrefsGetInt(benchmark::State& state) {
    GameStore s;
    TimeEach(state, [&] { benchmark::DoNotOptimize(s.prefs.GetInt("Level", 0)); });
}
BENCHMARK(BM_PrefsGetInt)->UseManualTime();

void BM_PrefsGetString(benchmark::State& state) {
    GameStore s;
    TimeEach(state, [&] { benchmark::DoNotOptimize(s.prefs.GetString("SavedFreePencils", "0 1")); });
}
BENCHMARK(BM_PrefsGetString)->UseManualTime();

void BM_PrefsSetInt(benchmark::State& state) {
    GameStore s;
    int32_t level = 0;
    TimeEach(state, [&] { s.prefs.SetInt("Level", ++level); });
    if (!s.log.Lines().empty()) state.SkipWithError(s.log.Lines().front().c_str());
}
BENCHMARK(BM_PrefsSetInt)->UseManualTime();

void BM_PrefsSetString(benchmark::State& state) {
    GameStore s;
    int32_t pencil = 0;
    TimeEach(state, [&] { s.prefs.SetString("SavedFreePencils", "0 1 " + std::to_string(++pencil)); });
    if (!s.log.Lines().empty()) state.SkipWithError(s.log.Lines().front().c_str());
}
BENCHMARK(BM_PrefsSetString)->UseManualTime();

void BM_PrefsWinTransaction(benchmark::State& state) {
    GameStore s;
    int32_t level = 0;
    // What a won level writes: the position and the shown number, committed as one.
    TimeEach(state, [&] {
        const engine::PreferencesTransaction together(s.prefs);
        s.prefs.SetInt("Level", ++level);
        s.prefs.SetInt("LevelShow", level + 1);
    });
    if (!s.log.Lines().empty()) state.SkipWithError(s.log.Lines().front().c_str());
}
BENCHMARK(BM_PrefsWinTransaction)->UseManualTime();

/// A closed store beside `s` holding its entries: one that a start-up opens (the open one is held).
std::string ClosedCopy(const GameStore& s) {
    const std::string path = s.folder.File("opened.sqlite3");
    engine::CapturingErrorLog log;
    engine::SqlitePreferences seed(path, log);
    for (const engine::PreferenceEntry& e : s.prefs.Entries()) {
        if (const auto* i = std::get_if<int32_t>(&e.value)) {
            seed.SetInt(e.key, *i);
        } else {
            seed.SetString(e.key, std::get<std::string>(e.value));
        }
    }
    return path;
}

void BM_PrefsOpen(benchmark::State& state) {
    // Opening the game's store at start-up, with the check of every page that comes with it.
    const GameStore s;
    const std::string path = ClosedCopy(s);
    engine::CapturingErrorLog log;
    TimeEach(state, [&] { benchmark::DoNotOptimize(engine::SqlitePreferences(path, log).IsBackedByFile()); });
    if (!log.Lines().empty()) state.SkipWithError(log.Lines().front().c_str());
}
BENCHMARK(BM_PrefsOpen)->UseManualTime();

void BM_PrefsCheck(benchmark::State& state) {
    // The check alone, as the opening runs it on the game's store: integrity_check (what the store uses,
    // because keys out of order pass the quick one) against quick_check, to see what the full one costs.
    const GameStore s;
    const std::string path = ClosedCopy(s);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        state.SkipWithError("cannot open the store");
        sqlite3_close(db);
        return;
    }
    const char* sql = state.range(0) ? "PRAGMA integrity_check" : "PRAGMA quick_check";
    bool ok = true;
    TimeEach(state, [&] {
        sqlite3_stmt* check = nullptr;
        ok = ok && sqlite3_prepare_v2(db, sql, -1, &check, nullptr) == SQLITE_OK &&
             sqlite3_step(check) == SQLITE_ROW &&
             std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
        sqlite3_finalize(check);
    });
    sqlite3_close(db);
    if (!ok) state.SkipWithError("the check did not answer ok");
    state.SetLabel(state.range(0) ? "integrity_check" : "quick_check");
}
BENCHMARK(BM_PrefsCheck)->Arg(0)->Arg(1)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
