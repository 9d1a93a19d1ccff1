// The app's persistent settings: named ints, floats and strings in one JSON file. Loaded when made,
// written by Save (atomically, so a crash leaves the last saved state). Main thread only.
//
// A key holds one value of one type: setting another type replaces it, and reading it as another
// type gives the default. Values come back exactly as set, floats to the bit and strings byte for byte.
// A damaged or unreadable file is reported with one warning and read as empty; the next Save
// replaces it. A missing file is just an empty store.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace pb {

class SettingsStore {
  public:
    // A larger file is refused unread, as damaged: settings are a few keys, never megabytes.
    static constexpr size_t kMaxFileBytes = 4 << 20;

    // An empty path makes a store that lives only in memory: nothing is loaded and Save returns false.
    explicit SettingsStore(std::string filePath);

    int GetInt(const std::string& key, int def = 0) const;
    void SetInt(const std::string& key, int value);
    float GetFloat(const std::string& key, float def = 0) const;
    void SetFloat(const std::string& key, float value);
    std::string GetString(const std::string& key, std::string def = "") const;
    void SetString(const std::string& key, std::string value);

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes every value to the file. Returns false (with a warning) when it couldn't.
    bool Save();

    const std::string& path() const { return path_; }

  private:
    using Value = std::variant<int32_t, float, std::string>;

    void Load();

    std::string path_;
    std::map<std::string, Value> values_;
};

}  // namespace pb
