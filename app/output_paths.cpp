/*
 * Finds output files that would overwrite something the run needs, and names the first clash in a
 * message; an empty string means none was found. Each output path is held against the content
 * folder, then the preferences store and the input files, then the outputs listed before it. The
 * file system is only queried, so the check has to come before the outputs are opened for writing.
 */
#include "output_paths.h"

#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

/// True when `a` and `b` are one regular file, or would become one: two paths to an existing file (links
/// and all), or two spellings of one path that does not exist yet.
bool SameFile(const std::string& a, const std::string& b) {
    // The error_code overloads keep a path that cannot be read from throwing; its status then
    // counts as not existing.
    std::error_code ec;
    const fs::file_status sa = fs::status(a, ec);
    const fs::file_status sb = fs::status(b, ec);
    if (fs::exists(sa) && fs::exists(sb)) {
        // Asking for regular files lets two outputs share a device such as /dev/null, where
        // nothing is overwritten.
        return fs::is_regular_file(sa) && fs::is_regular_file(sb) && fs::equivalent(a, b, ec);
    }
    if (fs::exists(sa) != fs::exists(sb)) return false;
    // Resolves the part of the path that exists and tidies the rest by its text, so with a folder
    // `out` present, "out/a.json" and "out/./a.json" compare equal.
    const fs::path ca = fs::weakly_canonical(a, ec);
    if (ec) return false;
    const fs::path cb = fs::weakly_canonical(b, ec);
    return !ec && ca == cb;
}

/// True when `path` lies inside the folder `folder` (both as they resolve, links followed).
bool InsideFolder(const std::string& path, const std::string& folder) {
    std::error_code ec;
    const fs::path p = fs::weakly_canonical(path, ec);
    if (ec) return false;
    const fs::path f = fs::weakly_canonical(folder, ec);
    if (ec || f.empty()) return false;
    // Compares whole path components, not characters, so "/game/content2/a.png" does not count as
    // inside "/game/content".
    auto pi = p.begin();
    for (auto fi = f.begin(); fi != f.end(); ++fi, ++pi) {
        if (fi->empty()) continue;  // the trailing separator of a folder path
        if (pi == p.end() || *pi != *fi) return false;
    }
    return pi != p.end();
}

}  // namespace

std::string OutputPathProblem(const Options& options, const std::string& storePath,
                              const std::string& contentFolder) {
    std::vector<std::pair<std::string, std::string>> outputs;  // option, path
    if (!options.eventsPath.empty()) outputs.emplace_back("--events", options.eventsPath);
    if (!options.analyticsPath.empty()) outputs.emplace_back("--analytics", options.analyticsPath);
    if (!options.audioLogPath.empty()) outputs.emplace_back("--audio-log", options.audioLogPath);
    for (const ScreenshotOption& shot : options.screenshots) outputs.emplace_back("--screenshot", shot.path);

    std::vector<std::pair<std::string, std::string>> needed;  // what it is, path
    if (!storePath.empty()) {
        needed.emplace_back("the preferences store", storePath);
        // SQLite keeps its write-ahead log and the index to it beside the database under these
        // suffixes, so writing over either could harm the store.
        needed.emplace_back("the preferences store's WAL", storePath + "-wal");
        needed.emplace_back("the preferences store's WAL index", storePath + "-shm");
    }
    if (!options.scriptPath.empty()) needed.emplace_back("the --script file", options.scriptPath);
    if (!options.sdkPath.empty()) needed.emplace_back("the --sdk file", options.sdkPath);
    if (!options.remoteConfigPath.empty())
        needed.emplace_back("the --remote-config file", options.remoteConfigPath);

    for (size_t i = 0; i < outputs.size(); ++i) {
        const auto& [option, path] = outputs[i];
        if (!contentFolder.empty() && InsideFolder(path, contentFolder))
            return option + " " + path + " is in the content folder " + contentFolder +
                   ": it would be overwritten";
        for (const auto& [what, other] : needed) {
            if (SameFile(path, other))
                return option + " " + path + " is " + what + ": it would be overwritten";
        }
        // Looking only at earlier outputs tests each pair once and never a path against itself.
        // Two screenshots saved to one file are caught here too.
        for (size_t j = 0; j < i; ++j) {
            if (SameFile(path, outputs[j].second))
                return option + " " + path + " is also the file of " + outputs[j].first;
        }
    }
    return {};
}
