// The level file's art: sprites (vector shapes or an image) and animation clips. The file names its
// shared ones under "sprites" and "clips", and components refer to those by name or write a sprite in
// place; either way they are read here, so a sprite reads the same wherever it is written.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/level_field_reader.h"
#include "platform/animation.h"
#include "platform/render.h"

namespace engine::level_reading {

/// Reads sprites and clips, keeping the file's named ones for the components that name them.
class SpriteClipReader : public FieldReader {
public:
    /// With a `contentRoot`, an image sprite's file must exist inside it.
    SpriteClipReader(const std::filesystem::path& contentRoot, std::vector<LevelFileProblem>& problems)
        : FieldReader(problems), contentRoot_(contentRoot) {}

    /// The file's "sprites" and "clips": objects of named sprites and clips. Those with problems are left
    /// out, so a name of one reports it as missing too.
    void ReadSprites(Value v, const Place& loc);
    void ReadClips(Value v, const Place& loc);
    /// One sprite called `name`; nullptr when it has problems.
    SpritePtr ReadSprite(Value v, const Place& loc, std::string_view name);
    /// The file's sprite called `name`, or nullptr.
    SpritePtr FindSprite(std::string_view name) const;
    /// The file's clip that the text `v` names; nullptr (and a problem) for anything else.
    AnimationClipPtr ClipByName(Value v, const Place& loc);
    /// A list of clip names; null entries read as nullptr, and are a problem unless `allowEmptyEntries`.
    std::vector<AnimationClipPtr> ClipList(Value v, const Place& loc, bool allowEmptyEntries);

private:
    std::optional<VectorShape> ReadShape(Value v, const Place& loc);
    AnimationClipPtr ReadClip(Value v, const Place& loc, std::string_view name);

    const std::filesystem::path& contentRoot_;
    std::map<std::string, SpritePtr, std::less<>> sprites_;
    std::map<std::string, AnimationClipPtr, std::less<>> clips_;
};

}  // namespace engine::level_reading
