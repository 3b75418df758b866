#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/Image.h"

namespace Engine {
class Texture;
}

namespace Water {

class LevelList;

// The pictures of the level browser: the player's own solution, saved as prefix + level + ".png" in
// the data folder when a level is won, else the built-in picture that ships with the level list
// ("Levels/<class>/Thumbs/<level name>.png").
class LevelPreviews {
public:
    static constexpr int kSize = 512;  // pixels each way of a captured preview

    // The data folder: the service host's when it runs, else the platform's.
    static std::filesystem::path DataFolder();
    static std::filesystem::path PreviewPath(std::int64_t level, const std::string& prefix);

    // Writes the picture as PNG over any earlier preview of the level (through a temporary file, so a
    // reader never sees half a picture). False (logged) for an empty prefix or picture, or a failed write.
    static bool SaveLevelPreview(std::int64_t level, const Engine::Image& picture, const std::string& prefix);
    static bool SaveLevelPreview(std::int64_t level, const Engine::Texture& texture, const std::string& prefix);
    // Whether the level's preview file exists; false without the service host.
    static bool HasCustomLevelPreview(std::int64_t level, const std::string& prefix);
    // The saved preview; nullopt when there is none, or (logged) when the file is damaged.
    static std::optional<Engine::Image> LoadCustomLevelPreview(std::int64_t level, const std::string& prefix);
    // The built-in picture of a level of the list; nullopt (logged) when the list has no such level or
    // the picture is missing or damaged.
    static std::optional<Engine::Image> LoadBuiltInPreview(const LevelList& list, std::int64_t level);
    // The saved preview when there is a readable one, else the built-in one; null when neither exists.
    static std::shared_ptr<Engine::Texture> GetLevelPreview(std::int64_t level, const std::string& prefix,
                                                            const LevelList& list);
};

}  // namespace Water
