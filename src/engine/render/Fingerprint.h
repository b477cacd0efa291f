#pragma once

#include <functional>
#include <string_view>

namespace Engine {

/// Sums up plain values, to tell cheaply whether any of them has changed. The values must have no padding.
class Fingerprint {
public:
    template <class... Values>
    Fingerprint& Add(const Values&... values) {
        (AddBytes({reinterpret_cast<const char*>(&values), sizeof values}), ...);
        return *this;
    }

    auto operator<=>(const Fingerprint&) const = default;

private:
    void AddBytes(std::string_view bytes) { m_Hash = m_Hash * 0x100000001B3 ^ std::hash<std::string_view>()(bytes); }

    size_t m_Hash = 0;
};

} // namespace Engine
