#pragma once

#include "kit/storage/Nrbf.h"

namespace KVB::Utils {

/// Keeps objects in the preference store under enciphered names and as enciphered text. It never flushes the store.
/// An entry that is missing, damaged or of another type reads as none.
class PlayerPrefsSerializer {
public:
    /// While the version found in the store is the older one, entries in the old, plain form are read and migrated.
    static void SetSaveVersions(int currentVersion, int newestVersion);

    template <class T>
    static void Save(std::string_view prefKey, const T& serializableObject) {
        WriteEntry(prefKey, Nrbf::Serialize(serializableObject));
    }

    /// None leaves an earlier entry as it is.
    template <class T>
    static void Save(std::string_view prefKey, const std::optional<T>& serializableObject) {
        if (serializableObject)
            Save(prefKey, *serializableObject);
    }

    template <class T>
    static std::optional<T> Load(std::string_view prefKey) {
        return AwaitsMigration(prefKey) ? LoadOldSave<T>(prefKey) : LoadNewestSave<T>(prefKey);
    }

    template <class T>
    static std::optional<T> LoadNewestSave(std::string_view prefKey) {
        return Nrbf::Deserialize<T>(ReadEntry(prefKey));
    }

    /// Also moves the entry from the plain form to the enciphered one.
    template <class T>
    static std::optional<T> LoadOldSave(std::string_view prefKey) {
        std::optional<T> object = Nrbf::Deserialize<T>(ReadPlainEntry(prefKey));
        if (object) {
            Delete(prefKey);
            Save(prefKey, *object);
        }
        return object;
    }

    /// Removes the entry in both forms.
    static void Delete(std::string_view prefKey);

private:
    static bool AwaitsMigration(std::string_view prefKey);
    static void WriteEntry(std::string_view prefKey, std::string_view bytes);
    static std::string ReadEntry(std::string_view prefKey);
    static std::string ReadPlainEntry(std::string_view prefKey);

    static inline int m_previousVersion = 1;
    static inline int m_newestSaveVersion = 1;
};

} // namespace KVB::Utils
