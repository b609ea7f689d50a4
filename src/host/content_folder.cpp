#include "host/content_folder.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/assets/level_sequence_file.h"
#include "engine/audio/clip_file.h"
#include "engine/core/json_text.h"
#include "engine/core/text_file.h"
#include "engine/net/ipv4_address.h"

namespace fs = std::filesystem;

namespace {

// content/config/sound.json: the path of each clip in the content folder (the clip is named after its
// file) and the three volumes (0 to 1, default 1).
bool LoadSoundConfig(const std::string& contentFolder, SoundConfig& sound, std::string& error) {
    const std::string path = (fs::path(contentFolder) / "config" / "sound.json").string();
    std::string text;
    if (const engine::TextFileRead read = engine::ReadTextFile(path, text); !read) {
        error = path + ": " + read.Problem();
        return false;
    }
    nlohmann::json doc;
    if (const auto problem = engine::ParseJsonText(text, doc)) {
        error = path + ": " + problem->Text();
        return false;
    }
    try {
        const std::pair<const char*, engine::AudioClipPtr*> clips[] = {
            {"winSound", &sound.winSound},
            {"failSound", &sound.failSound},
            {"UISound", &sound.UISound},
            {"nextLevelSound", &sound.nextLevelSound},
            {"hintClip", &sound.hintClip},
            {"backgroundMusic", &sound.backgroundMusic},
            {"backgroundMusicVarn1", &sound.backgroundMusicVarn1},
        };
        for (const auto& [field, clip] : clips) {
            const std::string file = doc.at(field).get<std::string>();
            *clip = engine::LoadClipFile(contentFolder, file, fs::path(file).stem().string(), error);
            if (!*clip) {
                error = path + ": \"" + field + "\": " + error;
                return false;
            }
        }
        const std::pair<const char*, float*> volumes[] = {
            {"soundsVolume", &sound.soundsVolume},
            {"uiVolume", &sound.uiVolume},
            {"musicVolume", &sound.musicVolume},
        };
        for (const auto& [field, volume] : volumes) {
            *volume = doc.value(field, 1.f);
            if (!(*volume >= 0.f && *volume <= 1.f)) {
                error = path + ": \"" + field + "\" must be a volume from 0 to 1";
                return false;
            }
        }
    } catch (const nlohmann::json::exception& e) {
        error = path + ": " + e.what();
        return false;
    }
    return true;
}

}  // namespace

std::string ResolveContentFolder(const std::string& option, const std::string& argv0) {
    if (!option.empty()) return option;
    const fs::path repository = fs::path(INKLING_SOURCE_DIR) / "content";
    if (fs::is_directory(repository)) return repository.string();
    std::error_code ec;
    const fs::path exe = fs::weakly_canonical(fs::path(argv0), ec);
    return (exe.parent_path().parent_path() / "share" / "inkling" / "content").string();
}

bool LoadAppSettings(const std::string& contentFolder, AppSettings& settings, std::string& error) {
    const std::string path = (fs::path(contentFolder) / "config" / "app.json").string();
    std::string text;
    if (const engine::TextFileRead read = engine::ReadTextFile(path, text); !read) {
        error = path + ": " + read.Problem();
        if (read.status != engine::TextFileRead::Status::TooLarge)
            error += " (is --content the content folder?)";
        return false;
    }
    nlohmann::json doc;
    if (const auto problem = engine::ParseJsonText(text, doc)) {
        error = path + ": " + problem->Text();
        return false;
    }
    try {
        settings.game.sdkAppKey = doc.at("sdk_app_key").get<std::string>();
        settings.game.pingAddress = doc.at("ping_address").get<std::string>();
        settings.applicationId = doc.at("application_id").get<std::string>();
    } catch (const nlohmann::json::exception& e) {
        error = path + ": " + e.what();
        return false;
    }
    if (!engine::ParseIpv4(settings.game.pingAddress)) {
        error = path + ": \"ping_address\" must be a dotted IPv4 address such as 127.0.0.1";
        return false;
    }
    if (!LoadSoundConfig(contentFolder, settings.game.sound, error)) return false;
    std::vector<std::string> keys;
    if (!engine::ReadLevelSequenceFile(contentFolder, keys, error)) return false;
    settings.game.builtInSequence.listOfLevels.clear();
    for (auto& key : keys)
        settings.game.builtInSequence.listOfLevels.push_back(engine::AssetReference{std::move(key)});
    return true;
}
