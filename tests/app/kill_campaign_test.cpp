// The kill campaign: `inkling --autoplay` on a remote sequence, killed with SIGKILL at random moments, again
// and again on one store. After every kill the store must pass SQLite's integrity check, hold every win
// of the frames that completed, never go back, hold no torn progress (the position, lap, shown number and
// saved sequence are always a state some frame had), and the next start must be clean.
//
// A short campaign runs with the tests; a long one is the same test with more kills:
//   INKLING_KILLS=1000 build/bin/app_tests --gtest_filter='KillCampaign.*'
// (INKLING_KILL_SEED picks other moments.) The figures are printed at the end and kept in the test's
// properties (docs/robustness.md holds those of the last long campaign).
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/run_command.h"
#include "common/temp_store.h"

namespace {

namespace fs = std::filesystem;

// A remote sequence of 25 levels: a lap ends after its last level and the next starts at position 21, so
// every fourth win after the first lap ends a lap and reshuffles the saved sequence.
constexpr const char* kRemote = "3 1 4 2 5 9 6 8 7 10 12 11 14 13 15 17 16 18 20 19 21 23 22 25 24";
constexpr int32_t kLength = 25;
constexpr int32_t kLapStart = 21;  // where a lap after the first starts
// No interstitials: more wins, and more lap ends, per second of play.
constexpr const char* kSdk = R"({"ads": {"ad_interstitial_afterLevel": {"available_after_seconds": null}}})";

int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

/// The stored progress as the next start reads it (an absent key reads as its default).
struct Progress {
    int32_t level = 0;
    int32_t show = 1;
    int32_t lap = 0;
    int32_t savedLength = 0;
    std::string savedSequence;
    bool operator==(const Progress&) const = default;
};

/// The position and lap a fresh player has after `wins` wins of the sequence: the only states a frame has.
std::pair<int32_t, int32_t> PlaceAfter(int32_t wins) {
    if (wins < kLength) return {wins, 0};
    const int32_t k = wins - kLength;
    const int32_t perLap = kLength - kLapStart;
    return {kLapStart + k % perLap, 1 + k / perLap};
}

std::vector<int32_t> Numbers(const std::string& text) {
    std::vector<int32_t> out;
    std::istringstream in(text);
    for (int32_t n; in >> n;) out.push_back(n);
    return out;
}

/// What the killed run's event log says: wins in frames that completed (their sets had all returned when
/// the frame-end flush wrote the next frame's lines), and wins logged at all.
struct LoggedWins {
    int32_t acknowledged = 0;
    int32_t logged = 0;
};

LoggedWins ReadLog(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::pair<int64_t, bool>> lines;  // frame, is a win; complete lines only
    size_t begin = 0;
    for (size_t end; (end = text.find('\n', begin)) != std::string::npos; begin = end + 1) {
        const std::string line = text.substr(begin, end - begin);
        const size_t at = line.find("\"frame\":");
        if (at == std::string::npos) continue;
        lines.emplace_back(std::atoll(line.c_str() + at + 8),
                           line.find("\"LevelEvents.OnLevelWon\"") != std::string::npos);
    }
    LoggedWins w;
    const int64_t last = lines.empty() ? -1 : lines.back().first;
    for (const auto& [frame, win] : lines) {
        w.logged += win;
        w.acknowledged += win && frame < last;
    }
    return w;
}

std::string IntegrityCheck(const std::string& path) {
    sqlite3* db = nullptr;
    std::string verdict = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        } else {
            verdict = sqlite3_errmsg(db);
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return verdict;
}

/// Starts the game, kills it with SIGKILL after `delay`; true when the kill ended it.
bool RunAndKill(const std::vector<std::string>& args, std::chrono::microseconds delay) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    std::this_thread::sleep_for(delay);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

struct Figures {
    int kills = 0;
    int killsBeforeTheFirstWin = 0;
    int64_t wins = 0;
    int integrityFailures = 0;
    int lostWins = 0;
    int backwards = 0;
    int torn = 0;
    int uncleanStarts = 0;
};

TEST(KillCampaign, AutoplayKilledAtRandomMomentsKeepsAnIntactStoreAndEveryAcknowledgedWin) {
    const int kills = EnvInt("INKLING_KILLS", 25);
    const int seed = EnvInt("INKLING_KILL_SEED", 19);
    const TempDir dir;
    const std::string store = dir.File("prefs.sqlite3");
    const std::string events = dir.File("events.jsonl");
    const std::string remote = dir.File("remote.json");
    const std::string sdk = dir.File("sdk.json");
    std::ofstream(remote) << nlohmann::json{{"gameplay_sequence", kRemote}}.dump();
    std::ofstream(sdk) << kSdk;
    const std::vector<std::string> play = {INKLING_BINARY, "--headless", "--autoplay",      "1000000",
                                           "--prefs",      store,        "--events",        events,
                                           "--sdk",        sdk,          "--remote-config", remote};
    const std::string check = "XDG_DATA_HOME=" + dir.path.string() + " " + INKLING_BINARY +
                              " --headless --frames 10 --print-prefs --prefs " + store + " --sdk " + sdk +
                              " --remote-config " + remote + " 2>" + dir.File("stderr");
    std::vector<int32_t> remoteNumbers = Numbers(kRemote);
    std::sort(remoteNumbers.begin(), remoteNumbers.end());

    // Kill moments from the start-up (some 20 ms) to a few hundred levels in.
    std::mt19937 rng(static_cast<uint32_t>(seed));
    std::uniform_int_distribution<int> delayUs(0, 250'000);
    Figures f;
    Progress before;  // the fresh store's, as read
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < kills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round + 1) + " (INKLING_KILL_SEED=" + std::to_string(seed) +
                     ")");
        fs::remove(events);  // a run killed before it opens its log must not leave the last run's
        ASSERT_TRUE(RunAndKill(play, std::chrono::microseconds(delayUs(rng)))) << "the run ended by itself";
        ++f.kills;
        const LoggedWins logged = ReadLog(events);
        f.killsBeforeTheFirstWin += logged.logged == 0;

        if (fs::exists(store)) {
            const std::string verdict = IntegrityCheck(store);
            if (verdict != "ok") {
                ++f.integrityFailures;
                ADD_FAILURE() << "integrity check: " << verdict;
            }
        }
        // The next start reads the store (and must say nothing about it); its ten frames go through
        // start-up, which stores what is absent, and win nothing.
        const CommandResult r = RunCommand(check);
        std::ifstream errIn(dir.File("stderr"));
        const std::string err((std::istreambuf_iterator<char>(errIn)), std::istreambuf_iterator<char>());
        if (r.exitCode != 0 || !err.empty()) {
            ++f.uncleanStarts;
            ADD_FAILURE() << "the start after the kill: exit " << r.exitCode << ", " << err;
            continue;
        }
        const nlohmann::json prefs = nlohmann::json::parse(r.output);
        Progress now;
        now.level = prefs.value("Level", 0);
        now.show = prefs.value("LevelShow", 1);
        now.lap = prefs.value("Lap", 0);
        now.savedLength = prefs.value("SavedLength", 0);
        now.savedSequence = prefs.value("SavedSequence", std::string());

        // Every win of a completed frame is there; at most one more (its frame was cut short).
        const int32_t won = now.show - before.show;
        if (won < logged.acknowledged) {
            ++f.lostWins;
            ADD_FAILURE() << "stored " << won << " wins, the log acknowledged " << logged.acknowledged;
        }
        EXPECT_LE(won, logged.logged + 1) << "wins the run never raised";
        if (now.show < before.show || now.lap < before.lap) {
            ++f.backwards;
            ADD_FAILURE() << "progress went back: shown " << before.show << " -> " << now.show;
        }
        // The position and lap are those a frame had after that many wins; the saved sequence is the
        // remote one, reordered, and changes only with a lap.
        const bool placeTorn = PlaceAfter(now.show - 1) != std::pair{now.level, now.lap};
        std::vector<int32_t> saved = Numbers(now.savedSequence);
        const size_t savedCount = saved.size();
        std::sort(saved.begin(), saved.end());
        const bool sequenceTorn = now.savedLength != kLength || savedCount != static_cast<size_t>(kLength) ||
                                  saved != remoteNumbers ||
                                  (now.lap == before.lap && before.savedLength == kLength &&
                                   now.savedSequence != before.savedSequence);
        if (placeTorn || sequenceTorn) {
            ++f.torn;
            ADD_FAILURE() << "a state no frame had: Level " << now.level << ", Lap " << now.lap
                          << ", LevelShow " << now.show << ", SavedLength " << now.savedLength
                          << ", SavedSequence \"" << now.savedSequence << "\"";
        }
        f.wins += std::max(won, 0);
        before = now;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::printf(
        "kill campaign: %d kills in %.0f s (%d before the first win of their run), %lld levels won; "
        "%d integrity failures, %d with acknowledged wins lost, %d backwards, %d torn, %d unclean starts\n",
        f.kills, seconds, f.killsBeforeTheFirstWin, static_cast<long long>(f.wins), f.integrityFailures,
        f.lostWins, f.backwards, f.torn, f.uncleanStarts);
    RecordProperty("kills", f.kills);
    RecordProperty("wins", static_cast<int>(f.wins));
    EXPECT_GT(f.wins, kills) << "the kills did not land in play";
    EXPECT_GT(before.lap, 1) << "no lap ended: the shuffle was never killed around";
}

}  // namespace
