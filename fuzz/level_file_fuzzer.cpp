// libFuzzer target: any bytes as a level file. The reader must report problems, never crash, and a
// template it accepts must build. Build with -DINKLING_FUZZ=ON (clang); see the README.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/assets/level_file.h"
#include "engine/system/error_logs.h"
#include "engine/system/seeded_random.h"
#include "levels/level_components.h"
#include "platform/input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const engine::ComponentRegistry registry = [] {
        engine::ComponentRegistry r;
        RegisterLevelComponents(r);
        return r;
    }();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::LevelFileResult result = engine::ParseLevelFile(text, {&registry, {}});
    if (result.level) {
        engine::CapturingErrorLog log;
        engine::SeededRandom random(1);
        engine::Input input;
        engine::World world({&input, &log, &random});
        world.Instantiate(*result.level);
    }
    return 0;
}
