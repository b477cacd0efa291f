#pragma once

#include <cstdlib>

/// A number from the environment, by which a test that is short in CI can be run long or replayed.
inline int SettingOr(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value ? std::atoi(value) : fallback;
}
