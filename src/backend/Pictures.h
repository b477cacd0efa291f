#pragma once

#include <functional>
#include <future>
#include <list>
#include <mutex>
#include <string>
#include <unordered_map>

namespace Backend {

/// Pictures once drawn, kept for whoever asks for them again, within a bound in bytes and one in entries; the picture
/// asked for least lately goes first. A key must name all that makes its picture, so that no entry is ever stale.
class Pictures {
public:
    /// Keeps nothing where `mostBytes` is 0.
    Pictures(std::size_t mostBytes, std::size_t mostEntries) : m_MostBytes(mostBytes), m_MostEntries(mostEntries) {}

    /// The picture of `key`, drawn by `draw` unless it is kept. While one request draws it, others for it wait for that
    /// drawing rather than draw it again. A drawing that throws is kept by nobody.
    std::string Get(const std::string& key, const std::function<std::string()>& draw);

    /// What an entry costs besides its key and its picture.
    static constexpr std::size_t kEntryCost = 96;

private:
    struct Entry {
        std::string key;
        /// Tells this drawing from another of the same key, begun once this entry was pushed out.
        std::uint64_t drawing;
        std::shared_future<std::string> picture;
        /// Counted once the picture is drawn.
        std::size_t bytes = 0;
    };
    using Entries = std::list<Entry>;

    void Forget(Entries::iterator entry);
    /// The entry of a drawing, unless it has been pushed out.
    Entries::iterator Find(const std::string& key, std::uint64_t drawing);

    const std::size_t m_MostBytes;
    const std::size_t m_MostEntries;
    std::mutex m_Mutex;
    /// The last asked for first.
    Entries m_Entries;
    std::unordered_map<std::string, Entries::iterator> m_Index;
    std::size_t m_Bytes = 0;
    std::uint64_t m_Drawings = 0;
};

} // namespace Backend
