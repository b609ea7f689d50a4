// Resolving asset keys: a key reaches a file of the content folder, through symbolic links that stay in
// it, and never one outside it.
#include "engine/assets/asset_key.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "common/temp_store.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// Builds a small tree of real files and links, then resolves each key against it. A success must
// give the path of the final target, not of the link, so shortcut/a.json comes out as
// levels/a.json.
TEST(AssetKey, ResolvesThroughLinksInsideTheFolderAndRefusesThoseLeadingOut) {
    TempDir temp;
    const fs::path root = temp.path / "content";
    const fs::path outside = temp.path / "outside";
    fs::create_directories(root / "levels");
    fs::create_directories(outside);
    std::ofstream(root / "levels" / "a.json") << "{}";
    std::ofstream(outside / "secret.json") << "{}";
    fs::create_directory_symlink(root / "levels", root / "shortcut");
    fs::create_symlink(root / "levels" / "a.json", root / "levels" / "alias.json");
    fs::create_directory_symlink(outside, root / "escape");
    fs::create_symlink(outside / "secret.json", root / "levels" / "secret.json");
    // The target is never created. The link itself exists, but the key must still be reported as
    // having no file.
    fs::create_symlink(root / "levels" / "gone.json", root / "levels" / "dangling.json");
    // A content folder reached through a link of its own resolves to the same files.
    fs::create_directory_symlink(root, temp.path / "linked-content");

    struct Case {
        std::string key;
        std::string resolved;  // below the canonical folder; empty: refused with `reason`
        std::string reason;
    };
    // Parent steps are refused by their form, even where the path would end up inside the folder.
    // A key that goes on below a file counts as missing, and a folder is refused whether it is
    // named directly or through a link.
    const std::vector<Case> cases = {
        {"levels/a.json", "levels/a.json", ""},
        {"shortcut/a.json", "levels/a.json", ""},
        {"levels/alias.json", "levels/a.json", ""},
        {"escape/secret.json", "", "leads outside the content folder"},
        {"levels/secret.json", "", "leads outside the content folder"},
        {"levels/dangling.json", "", "no such file"},
        {"levels/missing.json", "", "no such file"},
        {"levels/a.json/more", "", "no such file"},
        {"levels", "", "not a regular file"},
        {"shortcut", "", "not a regular file"},
        {"levels/../levels/a.json", "", "'..' are not allowed"},
    };
    // The temporary folder may itself lie behind a link, so results are compared with the
    // canonical root and not with the path as it was built.
    const fs::path canonicalRoot = fs::canonical(root);
    for (const fs::path& folder : {root, temp.path / "linked-content"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(folder.string() + " " + c.key);
            // Declared anew for each case, so no path or reason from an earlier case can satisfy a
            // check.
            fs::path out;
            std::string reason;
            const bool resolved = engine::ResolveAssetKey(folder, c.key, out, reason);
            ASSERT_EQ(resolved, !c.resolved.empty()) << reason;
            if (resolved) {
                EXPECT_EQ(out, canonicalRoot / c.resolved);
            } else {
                EXPECT_THAT(reason, HasSubstr(c.reason));
            }
        }
    }
}

}  // namespace
