/*
 * Produces a repeatable stream of numbers from one 64-bit state, which `Next` advances and from
 * which the other methods derive ranges and fractions.
 */
#include "engine/core/Random.h"

#include <random>

namespace Engine {

RandomSource::RandomSource() : m_State(Random().Next()) {}

// SplitMix64: every seed is a good one, neighbouring seeds included.
std::uint64_t RandomSource::Next() {
    std::uint64_t bits = m_State += 0x9E3779B97F4A7C15;
    bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
    return bits ^ bits >> 31;
}

int RandomSource::Range(int min, int max) {
    if (max <= min)
        return min;
    // Widening first keeps the subtraction from overflowing when, say, min is -2000000000 and max
    // is 2000000000.
    const auto span = static_cast<std::uint64_t>(std::int64_t{max} - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Next() % span));
}

float RandomSource::Range(float min, float max) {
    return min + (max - min) * Value();
}

float RandomSource::Value() {
    // 24 bits fit a float exactly, so the largest result is 1 - 2^-24 and rounding cannot reach 1.
    return static_cast<float>(Next() >> 40) * 0x1p-24f;
}

RandomSource& Random() {
    static RandomSource shared = [] {
        std::random_device device;
        return RandomSource(std::uint64_t{device()} << 32 | device());
    }();
    return shared;
}

} // namespace Engine
