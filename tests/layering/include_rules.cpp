/*
 * Checks which folders of the source tree may include which, from the text of the #include lines
 * alone. ScanIncludes reads the lines into a list, and LayeringProblems judges each by its own and
 * then looks for a cycle among the game folders. The result is a list of readable messages, empty
 * when all rules hold. Folders are told apart by the first part of a path, so both the scanned
 * files and the include targets have to be relative to the source root.
 */
#include "include_rules.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>

namespace fs = std::filesystem;

namespace {

// These folders may include one another freely, as long as the includes form no cycle.
const std::vector<std::string> kGame = {"levels", "gameplay", "hints", "services", "ui", "audio"};
// Files whose first folder is not listed here are not scanned at all.
const std::set<std::string> kCovered = {"platform", "core", "levels", "gameplay", "hints",
                                        "services", "ui",   "audio",  "root"};
/// Standard headers the game does without: the engine owns threads, time, files and the random source.
const std::set<std::string> kBannedStandard = {
    "thread",     "mutex",     "shared_mutex", "condition_variable",
    "future",     "semaphore", "latch",        "barrier",
    "stop_token", "atomic",    "chrono",       "ctime",
    "filesystem", "fstream",   "iostream",     "cstdio",
    "random",     "csignal"};

std::string FolderOf(const std::string& path) {
    // Without a slash, find gives npos and the whole string comes back: "ui/menu.h" gives "ui",
    // but "menu.h" gives "menu.h".
    return path.substr(0, path.find('/'));
}

bool IsGame(const std::string& folder) {
    return std::find(kGame.begin(), kGame.end(), folder) != kGame.end();
}

std::string Where(const IncludeLine& i) {
    return i.file + ":" + std::to_string(i.line) + ": #include " + (i.angled ? "<" : "\"") + i.target +
           (i.angled ? ">" : "\"");
}

/// Why `from` may not include the folder `to`; empty when it may.
std::string FolderRule(const std::string& from, const std::string& to) {
    // The order of the checks matters: the broad permissions come first, so root/ including root/
    // has passed before the rule that closes root/ to the others.
    if (to == "platform" || to == from) return {};
    if (from == "platform") return "the platform headers see only each other";
    if (to == "root") return "only the composition root's own files see root/";
    if (from == "core" && to != "core") return "core/ is the ground: it sees only itself and platform/";
    if (to == "core") return {};
    if (from == "root" && IsGame(to)) return {};
    if (IsGame(from) && IsGame(to)) return {};
    // Reached when the target is no known folder, for example levels/ including "engine/x.h".
    return "game code sees only the game's folders and platform/, never " + to + "/";
}

/// A cycle among the game folders, as the includes that make it; empty when there is none.
std::vector<IncludeLine> FindCycle(const std::map<std::string, std::map<std::string, IncludeLine>>& edges) {
    // A folder not yet seen reads as 0, because operator[] creates the missing entry with that
    // value.
    std::map<std::string, int> state;  // 0 new, 1 on the path, 2 done
    std::vector<std::string> path;
    std::vector<IncludeLine> cycle;
    // A depth-first walk; it is a std::function so that the lambda can call itself.
    std::function<bool(const std::string&)> visit = [&](const std::string& node) {
        state[node] = 1;
        path.push_back(node);
        const auto it = edges.find(node);
        if (it != edges.end()) {
            for (const auto& [next, include] : it->second) {
                // Meeting a folder that is still on the path closes a cycle. With the path levels,
                // ui, hints and an include from hints to ui, the cycle starts at ui and gives ui
                // -> hints and hints -> ui; levels only led there and is left out.
                if (state[next] == 1) {
                    const auto start = std::find(path.begin(), path.end(), next);
                    for (auto p = start; p != path.end(); ++p) {
                        const std::string& to = (p + 1 == path.end()) ? next : *(p + 1);
                        cycle.push_back(edges.at(*p).at(to));
                    }
                    return true;
                }
                if (state[next] == 0 && visit(next)) return true;
            }
        }
        // A folder leaves the path once all its includes are followed. State 2 keeps it from being
        // walked again and from being taken for part of a later cycle.
        path.pop_back();
        state[node] = 2;
        return false;
    };
    // Every folder serves as a start, since one walk may not reach them all; the first cycle found
    // ends the search.
    for (const auto& [node, _] : edges) {
        if (state[node] == 0 && visit(node)) break;
    }
    return cycle;
}

}  // namespace

std::vector<IncludeLine> ScanIncludes(const fs::path& sourceRoot) {
    // Anchored at the line start, so an include behind // is not matched. The first group tells <
    // from \", the second holds the target.
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<IncludeLine> out;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(sourceRoot)) {
        const fs::path relative = fs::relative(entry.path(), sourceRoot);
        if (!entry.is_regular_file() || !kCovered.contains(FolderOf(relative.generic_string()))) continue;
        const std::string ext = entry.path().extension().string();
        if (ext == ".h" || ext == ".cpp") files.push_back(entry.path());
    }
    // Directory iteration has no fixed order; sorting makes the messages come out the same on each
    // run.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::ifstream in(file);
        std::string text;
        int number = 0;
        while (std::getline(in, text)) {
            ++number;
            std::smatch m;
            if (!std::regex_search(text, m, include)) continue;
            out.push_back({fs::relative(file, sourceRoot).generic_string(), number, m[2], m[1] == "<"});
        }
    }
    return out;
}

std::vector<std::string> LayeringProblems(const std::vector<IncludeLine>& includes) {
    std::vector<std::string> problems;
    std::map<std::string, std::map<std::string, IncludeLine>> edges;  // game folder -> game folder
    for (const IncludeLine& i : includes) {
        const std::string from = FolderOf(i.file);
        if (i.angled) {
            // <vector> passes, while <gtest/gtest.h> and <math.h> are refused for their slash or
            // dot.
            if (i.target.find('/') != std::string::npos || i.target.find('.') != std::string::npos) {
                problems.push_back(Where(i) +
                                   ": only the standard library comes in <...>; a library is the "
                                   "engine's to use, behind platform/");
            } else if (kBannedStandard.contains(i.target)) {
                problems.push_back(Where(i) +
                                   ": threads, clocks, files, streams and random numbers are the "
                                   "engine's; ask platform/ for them");
            }
            continue;
        }
        const std::string to = FolderOf(i.target);
        // A bare file name has no folder to judge, so it is reported here and never reaches
        // FolderRule.
        if (i.target.find('/') == std::string::npos) {
            problems.push_back(Where(i) + ": include by the path from src/ (\"folder/file.h\")");
            continue;
        }
        if (const std::string why = FolderRule(from, to); !why.empty()) {
            problems.push_back(Where(i) + ": " + why);
            continue;
        }
        // emplace keeps the first include for each pair of folders, and that one is quoted if the
        // pair is part of a cycle. Includes already refused never get here.
        if (IsGame(from) && IsGame(to) && from != to) edges[from].emplace(to, i);
    }
    // At most one cycle is reported per run, so another may appear once this one is broken.
    const std::vector<IncludeLine> cycle = FindCycle(edges);
    if (!cycle.empty()) {
        std::string text = "the game's folders include each other in a cycle:";
        for (const IncludeLine& i : cycle)
            text += "\n  " + FolderOf(i.file) + " -> " + FolderOf(i.target) + "  (" + Where(i) + ")";
        problems.push_back(text);
    }
    return problems;
}
