#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>

namespace Engine {

template <class... Args>
class Signal;

/// Ints, floats and strings by key, kept between runs. A key holds one value; read as another kind it is absent.
class PreferenceStore {
public:
    /// A store that lives in memory only.
    PreferenceStore() = default;

    /// Reads the folder's preferences.json. A damaged file is set aside and the last good copy takes its place.
    /// Throws `UnreadableFile` when either of them is there and cannot be read.
    explicit PreferenceStore(const std::filesystem::path& folder);

    bool HasKey(std::string_view key) const { return m_Values.contains(key); }
    int GetInt(std::string_view key, int absent = 0) const;
    float GetFloat(std::string_view key, float absent = 0) const;
    std::string GetString(std::string_view key, std::string_view absent = {}) const;

    void SetInt(std::string_view key, int value);
    /// Infinities and NaN have no written form and are ignored.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes what has changed; a kill at any moment leaves the old or the new contents on disk.
    /// A failure is logged, and the values stay in memory for the next attempt.
    void Save();
    /// The same without waiting for the disk, which can take longer than a frame. `Save` waits for it.
    void SaveInBackground();

    /// Raised on the main thread, with the file and the reason, for each save that fails.
    static Signal<const std::filesystem::path&, std::error_code>& OnSaveFailed();

private:
    using Value = std::variant<int, float, std::string>;

    template <class T>
    const T* Find(std::string_view key) const;
    void Set(std::string_view key, Value value);
    /// False, and nothing changed, when the text is not a whole store.
    bool Read(std::string_view text);
    std::string Text() const;

    std::filesystem::path m_File;
    std::map<std::string, Value, std::less<>> m_Values;
    bool m_IsDirty = false;
};

/// The application's store. It lives in memory until start-up assigns the one of the data folder.
PreferenceStore& Prefs();

} // namespace Engine
