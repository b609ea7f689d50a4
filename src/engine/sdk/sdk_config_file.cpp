#include "engine/sdk/sdk_config_file.h"

#include <initializer_list>
#include <nlohmann/json.hpp>

#include "engine/core/json_text.h"
#include "engine/core/text_file.h"

namespace engine {
namespace {

using Json = nlohmann::json;

/// One reading of the file: stops at the first problem and keeps its message.
class Reader {
public:
    // Keeps a reference, not a copy, so `origin` must outlive the Reader; ParseSdkConfig passes
    // its own parameter, which does.
    explicit Reader(const std::string& origin) : origin_(origin) {}

    bool Fail(const std::string& where, const std::string& problem) {
        error = origin_ + ": " + where + " " + problem;
        return false;
    }

    /// Rejects every key of `object` that is not in `known`: a misspelt field would otherwise be ignored
    /// and the run would not be the one QA asked for.
    bool OnlyKnown(const Json& object, const std::string& where, std::initializer_list<const char*> known) {
        for (const auto& item : object.items()) {
            bool found = false;
            for (const char* k : known) found = found || item.key() == k;
            if (!found) {
                return Fail(where.empty() ? "unknown field" : where + " has an unknown field",
                            QuotedText(item.key()));
            }
        }
        return true;
    }

    // Accepts whole and fractional numbers, both ends included, and leaves `out` alone on failure.
    // The message prints `max` cut to an int, so pass a whole number of seconds.
    bool Seconds(const Json& v, const std::string& where, double max, double& out) {
        if (!v.is_number() || v.get<double>() < 0.0 || v.get<double>() > max) {
            return Fail(where,
                        "must be a number of seconds from 0 to " + std::to_string(static_cast<int>(max)));
        }
        out = v.get<double>();
        return true;
    }

    // A float such as 3.0 is refused, since only integer literals count. An unsigned value too big
    // for int64_t, such as 18446744073709551615, reads as -1 and fails the lower bound. The final
    // cast relies on `max` fitting in an int, as the limits used here, 60000 and 1000000, do.
    bool Whole(const Json& v, const std::string& where, int64_t max, const char* unit, int& out) {
        if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > max) {
            return Fail(where, std::string("must be a whole number of ") + unit + " from 0 to " +
                                   std::to_string(max));
        }
        out = static_cast<int>(v.get<int64_t>());
        return true;
    }

    bool Bool(const Json& v, const std::string& where, bool& out) {
        if (!v.is_boolean()) return Fail(where, "must be true or false");
        out = v.get<bool>();
        return true;
    }

    // Overwrites only the fields present in `v`, so `out` must already hold the values that absent
    // fields should keep. On failure it may be left partly changed; the callers then drop the
    // whole copy.
    bool Advert(const Json& v, const std::string& where, AdvertBehaviour& out) {
        if (!v.is_object()) return Fail(where, "must be an object");
        if (!OnlyKnown(v, where, {"available_after_seconds", "length_seconds", "reward"})) return false;
        if (v.contains("available_after_seconds")) {
            const Json& after = v["available_after_seconds"];
            if (after.is_null()) {
                // Null is a value of its own here: it clears the delay, while leaving the key out
                // keeps the inherited one.
                out.availableAfterSeconds.reset();
            } else {
                double s = 0;
                if (!Seconds(after, where + ".\"available_after_seconds\"", 86400, s)) {
                    // Added after Seconds has set the message, because Seconds does not know that
                    // this field also takes null.
                    error += " (or null: never available)";
                    return false;
                }
                out.availableAfterSeconds = s;
            }
        }
        if (v.contains("length_seconds") &&
            !Seconds(v["length_seconds"], where + ".\"length_seconds\"", 3600, out.lengthSeconds)) {
            return false;
        }
        return !v.contains("reward") || Bool(v["reward"], where + ".\"reward\"", out.reward);
    }

    bool Network(const Json& v, SimulatedNetworkConfig& out) {
        const std::string where = "\"network\"";
        if (!v.is_object()) return Fail(where, "must be an object");
        if (!OnlyKnown(v, where, {"ping_ms", "reachability"})) return false;
        if (v.contains("ping_ms")) {
            if (v["ping_ms"].is_null()) {
                out.pingMs.reset();
            } else {
                int ms = 0;
                if (!Whole(v["ping_ms"], where + ".\"ping_ms\"", 60000, "milliseconds", ms)) {
                    error += " (or null: the ping never answers)";
                    return false;
                }
                out.pingMs = ms;
            }
        }
        if (v.contains("reachability")) {
            const Json& r = v["reachability"];
            // A value that is not a string gets a name matching none of the three, so it ends in
            // the same error as a misspelt one.
            const std::string name = r.is_string() ? r.get<std::string>() : "";
            if (name == "none") {
                out.reachability = Reachability::NotReachable;
            } else if (name == "carrier") {
                out.reachability = Reachability::ViaCarrierDataNetwork;
            } else if (name == "lan") {
                out.reachability = Reachability::ViaLocalAreaNetwork;
            } else {
                return Fail(where + ".\"reachability\"", "must be \"none\", \"carrier\" or \"lan\"");
            }
        }
        return true;
    }

    std::string error;

private:
    const std::string& origin_;
};

}  // namespace

bool ParseSdkConfig(const std::string& text, const std::string& origin, SdkStandInConfig& config,
                    std::string& error) {
    if (text.size() > kMaxSdkConfigBytes) {
        error = origin + ": is larger than " + ByteSizeText(kMaxSdkConfigBytes);
        return false;
    }
    Json doc;
    if (const auto problem = ParseJsonText(text, doc)) {
        error = origin + ": " + problem->Text();
        return false;
    }
    if (!doc.is_object()) {
        error = origin + ": expected a JSON object";
        return false;
    }
    Reader r(origin);
    // Fields the file leaves out keep what the caller's `config` held, not the struct's defaults.
    SdkStandInConfig c = config;
    const bool ok = [&] {
        if (!r.OnlyKnown(doc, "",
                         {"init_frames", "ads", "default_ad", "consent_applies", "rate_allowed", "language",
                          "network"})) {
            return false;
        }
        if (doc.contains("init_frames") &&
            !r.Whole(doc["init_frames"], "\"init_frames\"", 1'000'000, "frames", c.initFrames)) {
            return false;
        }
        // Placements take the fields they leave out from default_ad, wherever it stands in the file.
        if (doc.contains("default_ad") && !r.Advert(doc["default_ad"], "\"default_ad\"", c.defaultAd))
            return false;
        if (doc.contains("ads")) {
            const Json& ads = doc["ads"];
            if (!ads.is_object()) return r.Fail("\"ads\"", "must be an object of placements");
            for (const auto& [placement, value] : ads.items()) {
                // Each placement starts from default_ad, not from an entry the caller's config may
                // already hold for it. With default_ad {"length_seconds": 10} and a placement
                // {"reward": false}, the placement plays 10 seconds and pays no reward.
                AdvertBehaviour behaviour = c.defaultAd;
                if (!r.Advert(value, "\"ads\"." + QuotedText(placement), behaviour)) return false;
                c.ads[placement] = behaviour;
            }
        }
        if (doc.contains("consent_applies")) {
            const Json& v = doc["consent_applies"];
            const std::string name = v.is_string() ? v.get<std::string>() : "";
            if (name == "yes") {
                c.consentApplies = ConsentApplicability::Yes;
            } else if (name == "no") {
                c.consentApplies = ConsentApplicability::No;
            } else if (name == "unknown") {
                c.consentApplies = ConsentApplicability::Unknown;
            } else {
                return r.Fail("\"consent_applies\"", "must be \"yes\", \"no\" or \"unknown\"");
            }
        }
        if (doc.contains("rate_allowed") && !r.Bool(doc["rate_allowed"], "\"rate_allowed\"", c.rateAllowed)) {
            return false;
        }
        if (doc.contains("language")) {
            const Json& v = doc["language"];
            const std::string name = v.is_string() ? v.get<std::string>() : "";
            const SystemLanguage language = ParseSystemLanguage(name);
            // Unknown counts as a refusal, whichever text led to it, so `c.language` is never set
            // to it here.
            if (language == SystemLanguage::Unknown) {
                return r.Fail("\"language\"", "must be a language name such as \"English\" or \"German\"");
            }
            c.language = language;
        }
        if (doc.contains("network")) {
            // Starts from a fresh SimulatedNetworkConfig, so keys left out take that struct's
            // defaults, even when the caller's config already had a network. An empty object still
            // sets `c.network`.
            SimulatedNetworkConfig network;
            if (!r.Network(doc["network"], network)) return false;
            c.network = network;
        }
        return true;
    }();
    if (!ok) {
        error = r.error;
        return false;
    }
    config = std::move(c);
    return true;
}

// The path doubles as the origin, so read and parse problems both begin with the file's name.
bool LoadSdkConfigFile(const std::string& path, SdkStandInConfig& config, std::string& error) {
    std::string text;
    if (const TextFileRead read = ReadTextFile(path, text, kMaxSdkConfigBytes); !read) {
        error = path + ": " + read.Problem();
        return false;
    }
    return ParseSdkConfig(text, path, config, error);
}

}  // namespace engine
