/*
 * Finds the content folder and turns its config files into the application's settings.
 * LoadAppSettings reads app.json itself, then calls the readers for sound, pencils, stores, the
 * level sequence and localization in turn, and stops at the first failure. A failure returns false
 * with the reason in error; what the JSON library or a reader's own checks throw is caught in the
 * function where it arises. The readers write straight into the settings, so after a failure these
 * may be half filled and must not be used.
 */
#include "host/content_folder.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/assets/level_sequence_file.h"
#include "engine/assets/sprite_sheet.h"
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
        // Pairs each field's name with the member it fills, so one loop loads them all. A new clip
        // needs a row here and its field in the file, since at() throws when the field is missing.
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
            // The stem is the file's name without folder and extension: "audio/win.wav" gives a
            // clip named "win".
            const std::string file = doc.at(field).get<std::string>();
            *clip = engine::LoadClipFile(contentFolder, file, fs::path(file).stem().string(), error);
            // LoadClipFile's reason is wrapped here with the config file and the field that named
            // the clip.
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
        // A missing volume becomes 1, but one of the wrong type, such as a string, throws and is
        // reported by the catch below.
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

// content/config/pencils.json: {"pencils": [{"isFree": true, "pencilInGame": "classic"}, ...],
// "sprites": {...}}. A skin's index is its place in the list.
bool ReadPencilConfigs(const std::string& contentFolder, std::vector<PencilConfig>& pencils,
                       std::string& error) {
    const std::string path = (fs::path(contentFolder) / "config" / "pencils.json").string();
    std::string text;
    if (const engine::TextFileRead read = engine::ReadTextFile(path, text); !read) {
        error = path + ": " + read.Problem();
        return false;
    }
    // The same text is parsed twice: here for the sprites, then as plain JSON for the skins. The
    // sheet comes first because the skins name its sprites. Of several problems, the first is
    // reported.
    const engine::SpriteSheet sheet = engine::ParseSpriteSheet(text, contentFolder);
    if (!sheet.problems.empty()) {
        error = path + ": " + sheet.problems.front().Text();
        return false;
    }
    // Emptied first, so loading into a used list replaces the skins instead of adding to them.
    pencils.clear();
    try {
        const nlohmann::json doc = nlohmann::json::parse(text);
        for (const auto& [key, value] : doc.items()) {
            if (key != "pencils" && key != "sprites")
                throw std::invalid_argument("unknown field '" + key + "'");
        }
        const nlohmann::json& list = doc.at("pencils");
        if (!list.is_array() || list.empty())
            throw std::invalid_argument("\"pencils\" must list one skin or more");
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string where = "/pencils/" + std::to_string(i);
            const nlohmann::json& entry = list[i];
            if (!entry.is_object()) throw std::invalid_argument(where + ": must be an object");
            for (const auto& [key, value] : entry.items()) {
                // Refusing unknown fields matters for isFree, which may be left out: a misspelt
                // "isfree" would otherwise go unnoticed and leave the skin not free.
                if (key != "isFree" && key != "pencilInGame")
                    throw std::invalid_argument(where + ": unknown field '" + key + "'");
            }
            const std::string sprite = entry.at("pencilInGame").get<std::string>();
            const auto found = sheet.sprites.find(sprite);
            if (found == sheet.sprites.end())
                throw std::invalid_argument(where + "/pencilInGame: names the sprite '" + sprite +
                                            "', which the file does not have");
            // Indexes follow the file's order from 0, so inserting an entry renumbers those after
            // it: placed before the second skin it takes index 1, and the old second skin becomes
            // 2.
            pencils.push_back({.index = static_cast<int32_t>(i),
                               .pencilInGame = found->second,
                               .isFree = entry.value("isFree", false)});
        }
    } catch (const std::exception& e) {
        // A key of the file may hold a line break; the message names it and stays one line.
        error = engine::OneLine(path + ": " + e.what());
        return false;
    }
    return true;
}

// content/config/localization.json: the fonts (each with the Debian package that ships its files), the
// materials, the default style and the ten per-language styles in their fixed order.
bool ReadLocalizationStyles(const std::string& contentFolder, LocalizationStyles& styles,
                            std::string& error) {
    const std::string path = (fs::path(contentFolder) / "config" / "localization.json").string();
    std::string text;
    if (!engine::ReadTextFile(path, text)) {
        error = path + ": cannot be read";
        return false;
    }
    // Entry i of the file's list is checked against name i here and stored at place i, so this
    // order has to match that of styles.styles.
    static constexpr const char* kLanguages[] = {"English", "Russian",    "German",   "French",  "Spanish",
                                                 "Italian", "Portuguese", "Japanese", "Chinese", "Korean"};
    // Throws when the value is not an object or has a field outside the known ones. Missing fields
    // are not its concern: at() or the style reader below reports those that are required.
    const auto only = [](const nlohmann::json& object, const std::string& where,
                         std::initializer_list<const char*> known) {
        if (!object.is_object()) throw std::invalid_argument(where + ": must be an object");
        for (const auto& item : object.items()) {
            const std::string& key = item.key();
            if (std::find_if(known.begin(), known.end(), [&](const char* k) { return key == k; }) ==
                known.end())
                throw std::invalid_argument(where + ": unknown field '" + key + "'");
        }
    };
    // Needs exactly four numbers, alpha included. [1, 0.5, 0, 1] passes, while [255, 128, 0, 255]
    // fails on its first channel.
    const auto color = [](const nlohmann::json& v, const std::string& where) {
        if (!v.is_array() || v.size() != 4)
            throw std::invalid_argument(where + ": must be a colour [red, green, blue, alpha] from 0 to 1");
        engine::Color c{v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
        for (float channel : {c.r, c.g, c.b, c.a}) {
            if (!(channel >= 0.f && channel <= 1.f))
                throw std::invalid_argument(where +
                                            ": must be a colour [red, green, blue, alpha] from 0 to 1");
        }
        return c;
    };
    try {
        const nlohmann::json doc = nlohmann::json::parse(text);
        only(doc, "the file", {"fonts", "materials", "default", "styles"});
        // Fonts and materials are collected by name before the styles, which refer to them by
        // those names. Both maps end with this block; a style copies what it uses.
        std::map<std::string, engine::FontAsset> fonts;
        for (const auto& [name, entry] : doc.at("fonts").items()) {
            const std::string where = "/fonts/" + name;
            only(entry, where, {"package", "regular", "bold", "face"});
            // Not kept in the font: it serves the message that tells which package to install when
            // a file is missing.
            const std::string package = entry.at("package").get<std::string>();
            engine::FontAsset font{.name = name,
                                   .path = entry.at("regular").get<std::string>(),
                                   .boldPath = entry.value("bold", std::string()),
                                   .faceIndex = entry.value("face", 0)};
            for (const std::string& file : {font.path, font.boldPath}) {
                if (file.empty()) continue;
                // An absolute path, such as that of a font installed on the system, is taken as it
                // is; a relative one is looked up in the content folder.
                const fs::path full =
                    fs::path(file).is_absolute() ? fs::path(file) : fs::path(contentFolder) / file;
                if (!fs::is_regular_file(full))
                    throw std::invalid_argument(where + ": " + full.string() + " is missing (install " +
                                                package + ")");
            }
            fonts[name] = font;
        }
        std::map<std::string, engine::FontMaterial> materials;
        for (const auto& [name, entry] : doc.at("materials").items()) {
            const std::string where = "/materials/" + name;
            only(entry, where, {"face", "outline", "outline_width", "bold"});
            engine::FontMaterial material{.name = name};
            if (entry.contains("face")) material.face = color(entry["face"], where + "/face");
            if (entry.contains("outline")) material.outline = color(entry["outline"], where + "/outline");
            material.outlineWidth = entry.value("outline_width", 0.f);
            material.bold = entry.value("bold", false);
            materials[name] = material;
        }
        // Without a base, the font and the three materials are all required. With one, the style
        // starts as its copy and the given fields replace parts of it: a style with just a
        // language and a font keeps the default's materials.
        const auto style = [&](const nlohmann::json& entry, const std::string& where,
                               const LocalizationStyleConfig* base) {
            only(entry, where, {"language", "font", "header", "description", "loading"});
            LocalizationStyleConfig out = base ? *base : LocalizationStyleConfig{};
            const auto font = [&](const char* field, engine::FontAsset& to) {
                if (!entry.contains(field)) {
                    if (!base) throw std::invalid_argument(where + ": needs \"" + field + "\"");
                    return;
                }
                const std::string name = entry[field].get<std::string>();
                const auto it = fonts.find(name);
                // An unknown name throws even when there is a base, so a typing error does not
                // pass as the default font.
                if (it == fonts.end())
                    throw std::invalid_argument(where + "/" + field + ": no font '" + name + "'");
                to = it->second;
            };
            const auto material = [&](const char* field, engine::FontMaterial& to) {
                if (!entry.contains(field)) {
                    if (!base) throw std::invalid_argument(where + ": needs \"" + field + "\"");
                    return;
                }
                const std::string name = entry[field].get<std::string>();
                const auto it = materials.find(name);
                if (it == materials.end())
                    throw std::invalid_argument(where + "/" + field + ": no material '" + name + "'");
                to = it->second;
            };
            font("font", out.fontAsset);
            material("header", out.headerMat);
            material("description", out.descMat);
            material("loading", out.loadingMat);
            return out;
        };
        // Read before the list, as it is the base of each style there.
        styles.defaultStyle = style(doc.at("default"), "/default", nullptr);
        const nlohmann::json& list = doc.at("styles");
        // The count must agree exactly: one style too many would be stored past the end, one too
        // few would leave a place without its language's style.
        if (!list.is_array() || list.size() != styles.styles.size())
            throw std::invalid_argument("\"styles\" must list the ten languages' styles");
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string where = "/styles/" + std::to_string(i);
            // The order is the language table's: a style in the wrong place would dress another language.
            if (list[i].value("language", std::string()) != kLanguages[i])
                throw std::invalid_argument(where + ": must be the style of " + kLanguages[i]);
            styles.styles[i] = style(list[i], where, &styles.defaultStyle);
        }
    } catch (const std::exception& e) {
        error = path + ": " + e.what();
        return false;
    }
    return true;
}

// content/config/store.json: {"HintsStore": [{"rewardInStoreType": "hints", "incomeCount": 3}, ...],
// "CoinsStore1": [...], "CoinsStore2": [...]}: each panel's rewarded items, in the order it shows them.
bool ReadStoresConfig(const std::string& contentFolder, StoresConfig& stores, std::string& error) {
    const std::string path = (fs::path(contentFolder) / "config" / "store.json").string();
    std::string text;
    if (const engine::TextFileRead read = engine::ReadTextFile(path, text); !read) {
        error = path + ": " + read.Problem();
        return false;
    }
    // A panel shows its items in rows, four at most, between the header and the next button's band.
    constexpr size_t kMostItems = 4;
    // Well inside the range of int32_t, so the narrowing cast below loses nothing.
    constexpr int64_t kMostIncome = 1000000;
    // Ties each panel's name to the list it fills. The names are spelled out again in the
    // unknown-field test below, so a new panel has to be added in both places.
    const std::pair<const char*, std::vector<StoreItemConfig>*> panels[] = {
        {"HintsStore", &stores.HintsStore},
        {"CoinsStore1", &stores.CoinsStore1},
        {"CoinsStore2", &stores.CoinsStore2},
    };
    try {
        const nlohmann::json doc = nlohmann::json::parse(text);
        // Tested before the loop, as items() would walk an array too, with the positions as keys,
        // and the message would then blame a field "0".
        if (!doc.is_object()) throw std::invalid_argument("must be an object of the three panels");
        for (const auto& [key, value] : doc.items()) {
            if (key != "HintsStore" && key != "CoinsStore1" && key != "CoinsStore2")
                throw std::invalid_argument("unknown field '" + key + "'");
        }
        for (const auto& [panel, items] : panels) {
            const nlohmann::json& list = doc.at(panel);
            if (!list.is_array() || list.empty() || list.size() > kMostItems)
                throw std::invalid_argument(std::string("\"") + panel + "\" must list one to four items");
            items->clear();
            for (size_t i = 0; i < list.size(); ++i) {
                const std::string where = std::string("/") + panel + "/" + std::to_string(i);
                const nlohmann::json& entry = list[i];
                if (!entry.is_object()) throw std::invalid_argument(where + ": must be an object");
                for (const auto& [key, value] : entry.items()) {
                    if (key != "rewardInStoreType" && key != "incomeCount")
                        throw std::invalid_argument(where + ": unknown field '" + key + "'");
                }
                const std::string type = entry.at("rewardInStoreType").get<std::string>();
                if (type != "hints" && type != "coins")
                    throw std::invalid_argument(where + "/rewardInStoreType: must be \"hints\" or \"coins\"");
                const nlohmann::json& count = entry.at("incomeCount");
                // The type test stands first so that a string or a fraction gets this message; 3.0
                // is refused as well, being a floating-point number to the JSON library. An
                // unsigned value too large for int64_t turns negative when converted,
                // 18446744073709551615 becoming -1, and fails the lower bound.
                if (!count.is_number_integer() || count.get<int64_t>() < 1 ||
                    count.get<int64_t>() > kMostIncome)
                    throw std::invalid_argument(where +
                                                "/incomeCount: must be a whole number from 1 to 1000000");
                // The type is one of two strings by now, so what is not "coins" is hints. A third
                // type needs both this choice and the test above extended.
                items->push_back({.incomeCount = static_cast<int32_t>(count.get<int64_t>()),
                                  .rewardInStoreType =
                                      type == "coins" ? RewardInStoreType::coins : RewardInStoreType::hints});
            }
        }
    } catch (const std::exception& e) {
        // A key of the file may hold a line break; the message names it and stays one line.
        error = engine::OneLine(path + ": " + e.what());
        return false;
    }
    return true;
}

}  // namespace

// Tries three places in order: the folder given as an option, the source tree's content folder if
// it exists, then the installed layout around the program. The first and the last are returned
// without a check; a wrong one shows up when LoadAppSettings cannot read app.json.
std::string ResolveContentFolder(const std::string& option, const std::string& argv0) {
    if (!option.empty()) return option;
    const fs::path repository = fs::path(INKLING_SOURCE_DIR) / "content";
    if (fs::is_directory(repository)) return repository.string();
    // With an error code passed, a path that cannot be resolved gives an empty result instead of
    // an exception.
    std::error_code ec;
    const fs::path exe = fs::weakly_canonical(fs::path(argv0), ec);
    // Going up twice takes off the program's name and its folder: /usr/bin/inkling leads to
    // /usr/share/inkling/content.
    return (exe.parent_path().parent_path() / "share" / "inkling" / "content").string();
}

bool LoadAppSettings(const std::string& contentFolder, AppSettings& settings, std::string& error) {
    const std::string path = (fs::path(contentFolder) / "config" / "app.json").string();
    std::string text;
    if (const engine::TextFileRead read = engine::ReadTextFile(path, text); !read) {
        error = path + ": " + read.Problem();
        // A file that is too large was found, so asking about the folder would mislead.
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
        // All four are required: at() throws for a missing field, get for one that is not a
        // string.
        settings.game.sdkAppKey = doc.at("sdk_app_key").get<std::string>();
        settings.game.pingAddress = doc.at("ping_address").get<std::string>();
        settings.applicationId = doc.at("application_id").get<std::string>();
        settings.game.storeHost = doc.at("store_host").get<std::string>();
    } catch (const nlohmann::json::exception& e) {
        error = path + ": " + e.what();
        return false;
    }
    // A host name only: the page's path and query are the game's, and a stray '/' or '?' would change them.
    const std::string& host = settings.game.storeHost;
    // Emptiness is tested apart because all_of is true for an empty range. The letter ranges are
    // written out, so the result does not depend on the locale as isalnum's would.
    // "store.example.com:80" fails at the colon.
    if (host.empty() || !std::all_of(host.begin(), host.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                   c == '-';
        })) {
        error = path + ": \"store_host\" must be a host name such as store.example.com";
        return false;
    }
    if (!engine::ParseIpv4(settings.game.pingAddress)) {
        error = path + ": \"ping_address\" must be a dotted IPv4 address such as 127.0.0.1";
        return false;
    }
    if (!LoadSoundConfig(contentFolder, settings.game.sound, error)) return false;
    if (!ReadPencilConfigs(contentFolder, settings.game.pencilConfigs, error)) return false;
    if (!ReadStoresConfig(contentFolder, settings.game.stores, error)) return false;
    // Read into a local list first, so the settings' level list is untouched if the sequence file
    // fails.
    std::vector<std::string> keys;
    if (!engine::ReadLevelSequenceFile(contentFolder, keys, error)) return false;
    settings.game.builtInSequence.listOfLevels.clear();
    for (auto& key : keys)
        settings.game.builtInSequence.listOfLevels.push_back(engine::AssetReference{std::move(key)});
    // The last step, so its result is that of the whole load.
    return ReadLocalizationStyles(contentFolder, settings.game.localizationStyles, error);
}
