// libFuzzer target: any bytes as the player's preferences store on disk. The input is a store file and
// the WAL beside it: two bytes (little-endian) give the file's length, the file's bytes follow, and the
// rest, if any, is its WAL.
//
// Whatever the bytes, opening never fails and says at most two lines (moved aside; no fresh store);
// every get answers, the listing agrees with the gets, a won level's writes read back at once; and a store
// that took them keeps them for the next start, which opens clean.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <variant>

#include "engine/prefs/sqlite_preferences.h"
#include "fuzz_support.h"
#include "platform/preferences.h"

namespace {

namespace fs = std::filesystem;

/// A folder of this process's own, in memory where the machine has /dev/shm: files are written and moved
/// for every input.
const fs::path& Folder() {
    static const fs::path folder = [] {
        const fs::path parent =
            fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (parent / "inkling-prefs-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        std::atexit([] { fs::remove_all(Folder()); });
        return fs::path(pattern);
    }();
    return folder;
}

void WriteFile(const fs::path& path, const uint8_t* data, size_t size) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

constexpr const char* kKeys[] = {
    "Level",     "LevelShow",   "Lap",           "Pencil",           "Sound",         "Music",
    "Vibration", "SavedLength", "SavedSequence", "SavedFreePencils", "HintsCountKey", "SoftCurrencyAmountKey",
    ""};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path& folder = Folder();
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
    const std::string path = (folder / "prefs.sqlite3").string();
    if (size >= 2) {
        const size_t length = std::min<size_t>(data[0] | (size_t{data[1]} << 8), size - 2);
        WriteFile(path, data + 2, length);
        if (size - 2 > length) WriteFile(path + "-wal", data + 2 + length, size - 2 - length);
    }

    bool kept = false;
    {
        LineLog log;
        engine::SqlitePreferences store(path, log);
        Expect(log.lines.size() <= 2, "more than two lines at opening");
        for (const char* key : kKeys) {
            const int32_t i = store.GetInt(key, -77);
            const std::string s = store.GetString(key, "none");
            Expect(store.HasKey(key) || (i == -77 && s == "none"), "an absent key that answers");
        }
        for (const engine::PreferenceEntry& e : store.Entries()) {
            if (const auto* i = std::get_if<int32_t>(&e.value)) {
                Expect(store.GetInt(e.key, *i == 0 ? 1 : 0) == *i,
                       "a listed integer that a get does not answer");
            } else {
                Expect(store.GetString(e.key, "\x01") == std::get<std::string>(e.value),
                       "a listed text that a get does not answer");
            }
        }
        const size_t before = log.lines.size();
        {
            const engine::PreferencesTransaction together(store);
            store.SetInt("Level", 42);
            store.SetInt("LevelShow", 43);
            store.SetString("SavedSequence", "3 1 2");
        }
        Expect(store.GetInt("Level", 0) == 42 && store.GetInt("LevelShow", 0) == 43 &&
                   store.GetString("SavedSequence", "") == "3 1 2",
               "a transaction's values do not read back");
        kept = store.IsBackedByFile() && log.lines.size() == before;
    }
    if (kept) {
        LineLog log;
        engine::SqlitePreferences again(path, log);
        Expect(log.lines.empty(), "the store the game wrote does not open clean");
        Expect(again.IsBackedByFile(), "the store the game wrote is not used");
        Expect(again.GetInt("Level", 0) == 42 && again.GetInt("LevelShow", 0) == 43 &&
                   again.GetString("SavedSequence", "") == "3 1 2",
               "sets that reached the file are lost");
    }
    return 0;
}
