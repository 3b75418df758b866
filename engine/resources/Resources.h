#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Runtime.h"
#include "engine/resources/Json.h"

namespace Engine {

// Files by path under resources/. A path names a file without its extension where the kind is known
// ("Items/Pipe" is Items/Pipe.json); an exact file name works too.
class Resources {
public:
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();
    // The full path of the first existing candidate: the path itself, then with each extension added.
    static std::optional<std::filesystem::path> Find(const std::string& path, std::initializer_list<const char*> extensions);
    static bool Exists(const std::string& path) { return Find(path, {".txt", ".json"}).has_value(); }

    static std::optional<std::string> LoadText(const std::string& path);  // .txt, .json or exact
    static std::optional<Json> LoadJson(const std::string& path);         // parsed once, then cached
    // File names (no extension) in a folder, sorted.
    static std::vector<std::string> List(const std::string& folder, const std::string& extension);
    static void ClearCache();

    // Loads a text on a later frame; the result is read once the operation is done.
    struct TextRequest {
        AsyncOperation operation;
        std::shared_ptr<std::optional<std::string>> result = std::make_shared<std::optional<std::string>>();
    };
    static TextRequest LoadTextAsync(const std::string& path);
};

// Serves the asynchronous loads: each resolves at the start of the frame after it was asked.
class ResourceSystem : public EngineSystem {
public:
    void BeginFrame() override;
    void Queue(std::function<void()> work) { pending_.push_back(std::move(work)); }

private:
    std::vector<std::function<void()>> pending_;
};

}  // namespace Engine
