/*
 * Loads the desktop module from the executable's own folder and caches its description, so later
 * calls return the same pointer. A failure is not cached, and the next call tries again.
 */
#include "desktop_loader.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

const engine::DesktopModule* LoadDesktopModule(std::string& error) {
    static const engine::DesktopModule* loaded = nullptr;
    if (loaded) return loaded;
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::filesystem::path file =
        (ec ? std::filesystem::path(".") : exe.parent_path()) / engine::kDesktopModuleFile;
    // Kept for the rest of the process: the backend and the audio device live in it.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error = "cannot open the desktop module " + file.string() + ": " + (why ? why : "unknown error");
        return nullptr;
    }
    using Entry = const engine::DesktopModule* (*)();
    const auto entry = reinterpret_cast<Entry>(dlsym(handle, engine::kDesktopModuleEntry));
    if (!entry) {
        error = file.string() + " has no " + engine::kDesktopModuleEntry;
        return nullptr;
    }
    loaded = entry();
    return loaded;
}
