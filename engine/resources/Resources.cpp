/*
 * Turns relative paths into files under one root folder and reads them as text or JSON. The root
 * and the cache of parsed JSON are shared by the whole program; the cache is keyed by relative
 * path, so changing the root must also empty it. Asynchronous loads wait in the ResourceSystem's
 * queue until its next BeginFrame.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Log.h"

namespace Engine {
namespace fs = std::filesystem;
namespace {

// Chosen on first use: a non-empty environment variable wins over the built-in folder, and later
// changes to the variable have no effect.
fs::path& root() {
    static fs::path r = [] {
        if (const char* env = std::getenv("WATERLINE_RESOURCES"); env && *env) return fs::path(env);
        return fs::path(WATERLINE_RESOURCE_DIR);
    }();
    return r;
}

std::map<std::string, Json>& jsonCache() {
    static std::map<std::string, Json> cache;
    return cache;
}

// Judges the text of the path alone: "a/../b" is refused although it stays inside, while "a..b"
// passes, since only a whole ".." part counts.
bool safeRelative(const std::string& path) {
    // Resource paths come from game data: keep them inside the resource folder.
    fs::path p(path);
    if (p.is_absolute()) return false;
    for (auto& part : p)
        if (part == "..") return false;
    return true;
}

}  // namespace

void Resources::SetRoot(fs::path r) {
    root() = std::move(r);
    ClearCache();
}

const fs::path& Resources::Root() { return root(); }

std::optional<fs::path> Resources::Find(const std::string& path, std::initializer_list<const char*> extensions) {
    if (path.empty() || !safeRelative(path)) return std::nullopt;
    fs::path base = root() / path;
    std::error_code ec;
    if (fs::is_regular_file(base, ec)) return base;
    for (const char* ext : extensions) {
        fs::path candidate = base;
        // Appends rather than replaces: "Pipe.v2" becomes "Pipe.v2.json".
        candidate += ext;
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    auto full = Find(path, {".txt", ".json"});
    if (!full) return std::nullopt;
    std::ifstream in(*full, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Hands out copies, so callers may change theirs without touching the cache. Failures are not
// cached: a file added or mended later is found by the next call.
std::optional<Json> Resources::LoadJson(const std::string& path) {
    auto& cache = jsonCache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    auto full = Find(path, {".json"});
    if (!full) return std::nullopt;
    std::ifstream in(*full, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    auto parsed = ParseJson(ss.str(), path);
    if (parsed) cache[path] = *parsed;
    return parsed;
}

std::vector<std::string> Resources::List(const std::string& folder, const std::string& extension) {
    std::vector<std::string> out;
    if (!safeRelative(folder)) return out;
    std::error_code ec;
    // With ec given, a folder that does not exist yields an empty list instead of an exception.
    for (auto& entry : fs::directory_iterator(root() / folder, ec)) {
        if (!entry.is_regular_file()) continue;
        if (!extension.empty() && entry.path().extension() != extension) continue;
        out.push_back(entry.path().stem().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

void Resources::ClearCache() { jsonCache().clear(); }

Resources::TextRequest Resources::LoadTextAsync(const std::string& path) {
    TextRequest request;
    auto* system = Runtime::Current() ? Runtime::Current()->system<ResourceSystem>() : nullptr;
    if (!system) {
        *request.result = LoadText(path);
        request.operation.Complete();
        return request;
    }
    system->Queue([request, path] {
        *request.result = LoadText(path);
        request.operation.Complete();
    });
    return request;
}

void ResourceSystem::BeginFrame() {
    // The queue is emptied before the work runs, so a load queued by one of these calls waits for
    // the next frame and cannot disturb the loop.
    auto work = std::move(pending_);
    pending_.clear();
    for (auto& w : work) w();
}

}  // namespace Engine
