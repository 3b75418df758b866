#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace Engine {

// A small key/value store of device settings, kept as one JSON object in a file (Platform puts it
// beside the data folder). Values are text, whole numbers or floats. Save writes a temporary file and
// renames it over the old one, so a crash mid-write leaves the previous file whole.
class DevicePreferences {
public:
    using Value = std::variant<std::string, long long, double>;

    // Reads the file when it exists. A damaged file is logged, kept aside as "<file>.damaged" and the
    // store starts empty.
    explicit DevicePreferences(std::filesystem::path file);

    // The store at Platform::DevicePreferencesPath(), read on first use and again when that path changes.
    static DevicePreferences& Shared();

    const std::filesystem::path& file() const { return file_; }
    bool HasKey(const std::string& key) const { return values_.count(key) > 0; }
    // A missing key, or one holding another kind of value, gives the fallback.
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    long long GetInt(const std::string& key, long long fallback = 0) const;
    double GetFloat(const std::string& key, double fallback = 0) const;  // whole numbers read as floats too
    void SetString(const std::string& key, std::string value);
    void SetInt(const std::string& key, long long value);
    void SetFloat(const std::string& key, double value);
    void DeleteKey(const std::string& key);
    void DeleteAll();
    size_t size() const { return values_.size(); }

    // Writes the file when something changed (or always with force); false on failure (logged).
    bool Save(bool force = false);
    bool dirty() const { return dirty_; }

private:
    void Load();

    std::filesystem::path file_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
};

}  // namespace Engine
