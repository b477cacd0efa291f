/*
 * Keeps drawn pictures in memory and hands each caller a copy. The first caller for a key enters
 * an undrawn entry and draws, while later ones wait on its shared future. The list and the map of
 * its iterators change together under the mutex, but drawing and waiting happen outside it.
 */
#include "backend/Pictures.h"

namespace Backend {

std::string Pictures::Get(const std::string& key, const std::function<std::string()>& draw) {
    if (m_MostBytes == 0 || m_MostEntries == 0)
        return draw();

    std::promise<std::string> drawing;
    std::shared_future<std::string> picture;
    std::uint64_t number = 0;
    {
        const std::scoped_lock lock(m_Mutex);
        if (const auto kept = m_Index.find(key); kept != m_Index.end()) {
            m_Entries.splice(m_Entries.begin(), m_Entries, kept->second);
            picture = kept->second->picture;
        } else {
            number = ++m_Drawings;
            m_Entries.push_front({.key = key, .drawing = number, .picture = drawing.get_future().share()});
            m_Index.emplace(key, m_Entries.begin());
            while (m_Entries.size() > m_MostEntries)
                Forget(std::prev(m_Entries.end()));
        }
    }
    if (picture.valid())
        return picture.get();

    std::string drawn;
    try {
        drawn = draw();
    } catch (...) {
        // Those already waiting get this same exception; with the entry gone, the next caller
        // draws anew.
        drawing.set_exception(std::current_exception());
        const std::scoped_lock lock(m_Mutex);
        if (const auto entry = Find(key, number); entry != m_Entries.end())
            Forget(entry);
        throw;
    }
    drawing.set_value(drawn);
    const std::scoped_lock lock(m_Mutex);
    // Others may have pushed it out while it was drawn.
    if (const auto entry = Find(key, number); entry != m_Entries.end()) {
        entry->bytes = kEntryCost + key.size() + drawn.size();
        m_Bytes += entry->bytes;
        // With a key of 10 bytes and a picture of 1000, an entry counts 1106. One larger than the
        // whole bound pushes out everything, itself included, yet is still returned.
        while (m_Bytes > m_MostBytes)
            Forget(std::prev(m_Entries.end()));
    }
    return drawn;
}

Pictures::Entries::iterator Pictures::Find(const std::string& key, std::uint64_t drawing) {
    const auto entry = m_Index.find(key);
    return entry != m_Index.end() && entry->second->drawing == drawing ? entry->second : m_Entries.end();
}

void Pictures::Forget(Entries::iterator entry) {
    m_Bytes -= entry->bytes;
    // The key is read from the entry, so the index goes first.
    m_Index.erase(entry->key);
    m_Entries.erase(entry);
}

} // namespace Backend
