/*
 * Stores and reads level pictures as PNG files, and picks the one to show for a level. Saving and
 * loading share PreviewPath, so both agree on the file. Failures come back as false, nullopt or
 * null, which lets GetLevelPreview fall through from the saved picture to the built-in one.
 */
#include "puzzle/level/LevelPreviews.h"

#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "foundation/host/QelController.h"
#include "puzzle/level/LevelList.h"

namespace Water {

std::filesystem::path LevelPreviews::DataFolder() {
    if (auto* host = Qel::QelController::Instance()) return host->PersistentDataPath();
    return Engine::Platform::PersistentDataPath();
}

std::filesystem::path LevelPreviews::PreviewPath(std::int64_t level, const std::string& prefix) {
    // Prefix "p_" and level 12 give "p_12.png" in the data folder.
    return DataFolder() / (prefix + std::to_string(level) + ".png");
}

bool LevelPreviews::SaveLevelPreview(std::int64_t level, const Engine::Image& picture, const std::string& prefix) {
    // Without a prefix the file would be just "12.png", shared by every caller that gave none.
    if (prefix.empty()) {
        Engine::Log::Error("A level preview needs a file prefix; level " + std::to_string(level) + " is not saved.");
        return false;
    }
    if (picture.empty()) {
        Engine::Log::Error("The preview of level " + std::to_string(level) + " is empty and is not saved.");
        return false;
    }
    return picture.SavePNG(PreviewPath(level, prefix).string());
}

bool LevelPreviews::SaveLevelPreview(std::int64_t level, const Engine::Texture& texture, const std::string& prefix) {
    return SaveLevelPreview(level, texture.image(), prefix);
}

bool LevelPreviews::HasCustomLevelPreview(std::int64_t level, const std::string& prefix) {
    // Stricter than LoadCustomLevelPreview, which without the host still looks in the platform's
    // folder.
    if (!Qel::QelController::Instance()) return false;
    // With an error code, a path that cannot be queried counts as no preview instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(PreviewPath(level, prefix), ec);
}

std::optional<Engine::Image> LevelPreviews::LoadCustomLevelPreview(std::int64_t level, const std::string& prefix) {
    std::filesystem::path path = PreviewPath(level, prefix);
    std::error_code ec;
    // Having no saved picture is the normal case and is not logged; a file that exists but cannot
    // be read is.
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::optional<Engine::Image> image = Engine::Image::Load(path.string());
    if (!image || image->empty()) {
        Engine::Log::Error("The saved preview " + path.string() + " is damaged; the built-in one is shown.");
        return std::nullopt;
    }
    return image;
}

std::optional<Engine::Image> LevelPreviews::LoadBuiltInPreview(const LevelList& list, std::int64_t level) {
    // GetLevelName holds levels past the end at the last name, so level 12 of a list of 10 gets
    // the picture of level 10.
    std::optional<std::string> name = list.GetLevelName(level);
    if (!name) return std::nullopt;
    std::string resource = "Levels/" + list.levelClass + "/Thumbs/" + *name;
    auto file = Engine::Resources::Find(resource, {".png"});
    if (!file) {
        Engine::Log::Warning("Level " + std::to_string(level) + " has no built-in preview (" + resource + ".png).");
        return std::nullopt;
    }
    std::optional<Engine::Image> image = Engine::Image::Load(file->string());
    if (!image || image->empty()) {
        Engine::Log::Error("The built-in preview " + file->string() + " is damaged.");
        return std::nullopt;
    }
    return image;
}

std::shared_ptr<Engine::Texture> LevelPreviews::GetLevelPreview(std::int64_t level, const std::string& prefix,
                                                                const LevelList& list) {
    std::optional<Engine::Image> image;
    // An empty prefix means no saved pictures, so the search goes straight to the built-in one.
    if (!prefix.empty()) image = LoadCustomLevelPreview(level, prefix);
    if (!image) image = LoadBuiltInPreview(list, level);
    if (!image) return nullptr;
    return Engine::Texture::FromImage(std::move(*image));
}

}  // namespace Water
