#include "engine/assets/asset_key.h"

#include <system_error>

namespace engine {

namespace fs = std::filesystem;

bool IsWellFormedAssetKey(std::string_view key, std::string& reason) {
    if (key.empty()) {
        reason = "the asset key is empty";
        return false;
    }
    if (key.front() == '/') {
        reason = "an asset key is relative to the content folder; absolute paths are not allowed";
        return false;
    }
    for (char c : key) {
        if (c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            reason = "an asset key may not contain backslashes or control characters";
            return false;
        }
    }
    size_t start = 0;
    while (start <= key.size()) {
        const size_t slash = key.find('/', start);
        const std::string_view name =
            key.substr(start, slash == std::string_view::npos ? slash : slash - start);
        if (name.empty() || name == "." || name == "..") {
            reason =
                "an asset key is made of names separated by single '/'; empty names, '.' and '..' are not "
                "allowed";
            return false;
        }
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

namespace {

/// Whether `path` is `root` or lies below it (both canonical).
bool IsInside(const fs::path& root, const fs::path& path) {
    auto r = root.begin();
    auto p = path.begin();
    for (; r != root.end(); ++r, ++p) {
        // A trailing empty element of "dir/" counts as the end of the root.
        if (r->empty()) break;
        if (p == path.end() || *r != *p) return false;
    }
    return true;
}

}  // namespace

bool CanonicalContentRoot(const fs::path& contentRoot, fs::path& out, std::string& reason) {
    std::error_code ec;
    out = fs::canonical(contentRoot, ec);
    if (ec) {
        reason = "the content folder '" + contentRoot.string() + "' cannot be opened: " + ec.message();
        return false;
    }
    return true;
}

bool ResolveAssetKeyIn(const fs::path& root, std::string_view key, fs::path& out, std::string& reason) {
    if (!IsWellFormedAssetKey(key, reason)) return false;
    std::error_code ec;
    // A well-formed key below a canonical root is canonical itself unless one of its names is a symbolic
    // link: looking at each name costs one lstat, where canonical() reads every link of the whole path
    // (the sequence's hundred levels took a fifth of a headless start so).
    fs::path file = root;
    bool linked = false;
    fs::file_status status;
    size_t start = 0;
    while (start < key.size()) {
        const size_t slash = key.find('/', start);
        file /=
            fs::path(std::string(key.substr(start, slash == std::string_view::npos ? slash : slash - start)));
        status = fs::symlink_status(file, ec);
        if (ec || !fs::exists(status)) {
            reason = "no such file in the content folder";
            return false;
        }
        if (fs::is_symlink(status)) {
            linked = true;
            break;
        }
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    if (linked) {
        // canonical() follows every symbolic link, so a link that leads out of the folder is caught here.
        file = fs::canonical(root / fs::path(std::string(key)), ec);
        if (ec) {
            reason = "no such file in the content folder";
            return false;
        }
        if (!IsInside(root, file)) {
            reason = "the key leads outside the content folder";
            return false;
        }
        status = fs::status(file, ec);
    }
    if (!fs::is_regular_file(status)) {
        reason = "not a regular file";
        return false;
    }
    out = file;
    return true;
}

bool ResolveAssetKey(const fs::path& contentRoot, std::string_view key, fs::path& out, std::string& reason) {
    if (!IsWellFormedAssetKey(key, reason)) return false;
    fs::path root;
    return CanonicalContentRoot(contentRoot, root, reason) && ResolveAssetKeyIn(root, key, out, reason);
}

}  // namespace engine
