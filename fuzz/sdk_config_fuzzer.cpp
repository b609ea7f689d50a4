// libFuzzer target: any bytes as an --sdk file. A file is refused with one line naming it and changes
// nothing, or accepted with every field inside its documented range; the stand-in then serves adverts on
// that configuration for a few simulated minutes without fault.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/sdk/sdk_config_file.h"
#include "engine/sdk/sdk_standin.h"
#include "fuzz_support.h"

namespace {

bool InRange(const engine::AdvertBehaviour& a) {
    return (!a.availableAfterSeconds ||
            (*a.availableAfterSeconds >= 0 && *a.availableAfterSeconds <= 86400)) &&
           a.lengthSeconds >= 0 && a.lengthSeconds <= 3600;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::SdkStandInConfig config;
    config.initFrames = 9;
    std::string error;
    if (!engine::ParseSdkConfig(text, "sdk.json", config, error)) {
        Expect(error.starts_with("sdk.json: "), "a refusal that does not name the file");
        Expect(error.find('\n') == std::string::npos, "a refusal of more than one line");
        Expect(config.initFrames == 9 && config.ads.empty() && !config.network,
               "a refused file changed something");
        return 0;
    }
    Expect(config.initFrames >= 0 && config.initFrames <= 1'000'000, "init_frames outside its range");
    Expect(InRange(config.defaultAd), "default_ad outside its range");
    for (const auto& [placement, advert] : config.ads) Expect(InRange(advert), "an advert outside its range");
    if (config.network && config.network->pingMs)
        Expect(*config.network->pingMs >= 0 && *config.network->pingMs <= 60000, "ping_ms outside its range");

    // Minutes of play at 60 frames a second: adverts asked for by every placement the file names.
    config.initFrames = std::min(config.initFrames, 5);
    engine::FrameTime time;
    engine::SdkStandIn sdk(time, config);
    sdk.Initialize({});
    int shows = 0;
    int closed = 0;
    for (int frame = 0; frame < 600; ++frame) {
        time.Advance(engine::SecondsToNanos(0.5), engine::SecondsToNanos(0.5));
        sdk.Tick();
        for (const auto& [placement, advert] : config.ads) {
            if (frame % 7 == 0) {
                ++shows;
                sdk.ShowRewarded(placement, [&](bool) { ++closed; });
            }
            if (frame % 11 == 0) {
                ++shows;
                sdk.ShowInterstitial(
                    placement, [&] { ++closed; }, false);
            }
        }
        if (frame % 13 == 0) {
            ++shows;
            sdk.ShowRewarded("ad_rewarded_hint", [&](bool) { ++closed; });
        }
    }
    // An advert plays at most an hour: after that every show has called back, each exactly once.
    for (int minute = 0; minute <= 61; ++minute) {
        time.Advance(engine::SecondsToNanos(60), engine::SecondsToNanos(60));
        sdk.Tick();
    }
    Expect(closed == shows, "a show that did not call back exactly once");
    return 0;
}
