// Reading the game's level files in tests, with the game's components registered.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/level_file.h"
#include "root/template_components.h"

inline std::filesystem::path ContentRoot() {
    return std::filesystem::path(INKLING_SOURCE_DIR) / "content";
}

inline const engine::ComponentRegistry& GameRegistry() {
    static const engine::ComponentRegistry registry = [] {
        engine::ComponentRegistry r;
        RegisterTemplateComponents(r);
        return r;
    }();
    return registry;
}

/// A small level frozen for tests of the format and the checks, so that redrawing the content's levels
/// does not move the places those tests point into.
inline std::filesystem::path FixturePath(const std::string& name) {
    return std::filesystem::path(INKLING_SOURCE_DIR) / "tests" / "levels" / "fixtures" / name;
}

inline nlohmann::json ReadFixtureJson(const std::string& name) {
    std::ifstream in(FixturePath(name));
    return nlohmann::json::parse(in);
}

inline nlohmann::json ReadContentJson(const std::string& key) {
    std::ifstream in(ContentRoot() / key);
    return nlohmann::json::parse(in);
}

/// Parses `doc` with the game's components; the problems' texts joined by lines in `problems`.
inline std::shared_ptr<const engine::LevelTemplate> ParseLevel(const nlohmann::json& doc,
                                                               std::string* problems = nullptr) {
    engine::LevelFileResult r = engine::ParseLevelFile(doc.dump(), {&GameRegistry(), ContentRoot()});
    if (problems) {
        problems->clear();
        for (const auto& p : r.problems) *problems += p.Text() + "\n";
    }
    return r.level;
}
