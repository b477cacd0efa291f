#pragma once

#include "engine/core/DataNode.h"

#include <cstdint>
#include <variant>

namespace Services {

/// Named values on their way out, in the order in which they are written.
using Value = std::variant<std::nullptr_t, bool, int, std::int64_t, double, std::string>;
using Values = std::vector<std::pair<std::string, Value>>;

std::string ToJson(const Values& values);

/// Keyed values that came from outside. Whatever is missing, or of another kind, reads as none.
class Record {
public:
    /// An empty record where the text is not a JSON object.
    static Record Parse(std::string_view json);

    Record() = default;
    explicit Record(Engine::DataNode node) : m_Node(std::move(node)) {}

    /// Whether there is a record at all.
    explicit operator bool() const { return m_Node.IsObject(); }
    bool ContainsKey(std::string_view key) const { return !At(key).IsNull(); }
    std::vector<std::string> Keys() const;

    std::optional<bool> GetBool(std::string_view key) const;
    /// A whole number, or a text that spells one.
    std::optional<int> GetInt(std::string_view key) const;
    /// A text, or a whole number in decimal.
    std::optional<std::string> GetString(std::string_view key) const;
    Record GetRecord(std::string_view key) const { return Record(At(key)); }
    std::vector<Record> GetRecords(std::string_view key) const;
    std::vector<std::string> GetStrings(std::string_view key) const;

    std::string Json() const { return m_Node.Text(); }

private:
    Engine::DataNode At(std::string_view key) const;

    Engine::DataNode m_Node;
};

} // namespace Services
