// Temporary files for tests: a folder removed with its contents at the end of the test, and a
// preferences store on a fresh file inside one.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/prefs/sqlite_preferences.h"
#include "engine/system/error_logs.h"

struct TempDir {
    std::filesystem::path path;

    TempDir() : TempDir(std::filesystem::temp_directory_path()) {}
    /// A folder inside `parent`, for a file that must sit on a given disk.
    explicit TempDir(const std::filesystem::path& parent) {
        std::string pattern = (parent / "inkling-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string File(const std::string& name) const { return (path / name).string(); }
};

struct TempStore {
    TempDir dir;
    engine::CapturingErrorLog log;
    engine::SqlitePreferences prefs{dir.File("prefs.sqlite3"), log};
};
