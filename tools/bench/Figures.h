#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <vector>

namespace KVB::Dravik::Bench {

inline double Rounded(double value) {
    return std::round(value * 1000) / 1000;
}

/// How long some work takes by the wall clock.
double Milliseconds(const auto& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// The processor time that all threads spend while some work is done.
double ProcessorMilliseconds(const auto& work) {
    const std::clock_t start = std::clock();
    work();
    return 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

inline double Percentile(std::vector<double> samples, int percent) {
    std::ranges::sort(samples);
    return Rounded(samples.at((samples.size() - 1) * percent / 100));
}

} // namespace KVB::Dravik::Bench
