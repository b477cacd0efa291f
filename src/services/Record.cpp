/*
 * Turns named values into JSON for sending, and reads JSON from outside without ever trusting its
 * shape. The getters look a key up through At, which yields a null node where there is no object
 * or no such key, so a wrong kind ends as none or an empty list.
 */
#include "services/Record.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace Services {

using Engine::DataNode;

std::string ToJson(const Values& values) {
    auto object = nlohmann::ordered_json::object();
    // A name that occurs twice keeps its first place but takes the last value.
    for (const auto& [name, value] : values)
        std::visit([&, &key = name](const auto& held) { object[key] = held; }, value);
    // Bytes that are not valid UTF-8 are replaced, where `dump` would otherwise throw.
    return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

Record Record::Parse(std::string_view json) {
    try {
        return Record(DataNode::Parse(json, "reply"));
    } catch (const Engine::ContentError&) {
        return {};
    }
}

DataNode Record::At(std::string_view key) const {
    return *this ? m_Node.Find(key).value_or(DataNode()) : DataNode();
}

std::vector<std::string> Record::Keys() const {
    std::vector<std::string> keys;
    if (*this)
        for (const auto& [key, value] : m_Node.Members())
            keys.push_back(key);
    return keys;
}

std::optional<bool> Record::GetBool(std::string_view key) const {
    const DataNode value = At(key);
    return value.IsBool() ? std::optional(value.AsBool()) : std::nullopt;
}

std::optional<int> Record::GetInt(std::string_view key) const {
    const std::string text = GetString(key).value_or("");
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The number must use up the whole text: "12" gives 12, while "12a", an empty text and a
    // number too big for int give none.
    return error == std::errc() && end == text.data() + text.size() ? std::optional(number) : std::nullopt;
}

std::optional<std::string> Record::GetString(std::string_view key) const {
    const DataNode value = At(key);
    if (value.IsString())
        return value.AsString();
    return value.IsInt() ? std::optional(value.Text()) : std::nullopt;
}

std::vector<Record> Record::GetRecords(std::string_view key) const {
    std::vector<Record> records;
    for (const DataNode& item : At(key).OneOrMore())
        if (item.IsObject())
            records.emplace_back(item);
    return records;
}

std::vector<std::string> Record::GetStrings(std::string_view key) const {
    std::vector<std::string> strings;
    for (const DataNode& item : At(key).OneOrMore())
        if (item.IsString())
            strings.push_back(item.AsString());
    return strings;
}

} // namespace Services
