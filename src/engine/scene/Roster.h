#pragma once

#include <span>
#include <vector>

namespace Engine {

/// The live components of one kind in the order of enabling, so that the engine need not search the scenes for them.
/// A component joins in `OnEnabled` and leaves in `OnDisabled`.
template <class T, class Tag = void>
class Roster {
public:
    static void Join(T* member) { Members().push_back(member); }
    static void Leave(T* member) { std::erase(Members(), member); }
    /// Not to be walked while game code runs, which may change it.
    static std::span<T* const> All() { return Members(); }

private:
    static std::vector<T*>& Members() {
        static std::vector<T*> members;
        return members;
    }
};

} // namespace Engine
