#pragma once

#include <cstdint>
#include <iterator>
#include <utility>

namespace Engine {

/// A stream of chance, the same on every machine for a given seed. Not for secrets.
class RandomSource {
public:
    /// Takes its seed from the shared stream.
    RandomSource();
    /// A source made from the `State` of another goes on exactly as that one would.
    explicit RandomSource(std::uint64_t seed) : m_State(seed) {}

    std::uint64_t State() const { return m_State; }

    std::uint64_t Next();
    /// From `min` up to but not including `max`; `min` where that range is empty.
    int Range(int min, int max);
    float Range(float min, float max);
    /// From 0 up to but not including 1.
    float Value();

    /// One element of a list that is not empty.
    template <class List>
    decltype(auto) Pick(const List& list) {
        return list.at(Range(0, static_cast<int>(std::size(list))));
    }

    template <class List>
    void Shuffle(List& list) {
        const int count = static_cast<int>(std::size(list));
        for (int i = 0; i < count; ++i)
            std::swap(list[i], list[Range(i, count)]);
    }

private:
    std::uint64_t m_State;
};

/// The shared stream from which all chance comes. Assign a seeded source to it to replay a run.
RandomSource& Random();

} // namespace Engine
