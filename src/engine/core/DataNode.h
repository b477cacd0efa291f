#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

/// A fault in content. The message names the file and the place in it.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A read-only place in a JSON document, which it keeps alive. Asking for the wrong kind of value throws a
/// `ContentError`.
class DataNode {
public:
    /// `source` names the document in error messages.
    static DataNode Parse(std::string_view text, std::string source);
    static DataNode Load(const std::filesystem::path& file);

    /// A null value.
    DataNode();

    bool IsNull() const;
    bool IsBool() const;
    bool IsInt() const;
    bool IsNumber() const;
    bool IsString() const;
    bool IsArray() const;
    bool IsObject() const;

    bool AsBool() const;
    int AsInt() const;
    float AsFloat() const;
    const std::string& AsString() const;

    /// The elements of an array.
    std::vector<DataNode> Items() const;
    /// The elements of an array; any other value counts as a list of one.
    std::vector<DataNode> OneOrMore() const;
    /// The members of an object, in the order written.
    std::vector<std::pair<std::string, DataNode>> Members() const;
    std::optional<DataNode> Find(std::string_view key) const;
    /// A member that must be there.
    DataNode operator[](std::string_view key) const;
    /// Refuses an object with any other member.
    void AllowOnly(std::initializer_list<std::string_view> keys) const;

    /// The value as compact JSON.
    std::string Text() const;
    /// The file and the path within it.
    std::string Place() const;
    [[noreturn]] void Fail(std::string_view problem) const;

private:
    struct Document;
    DataNode(std::shared_ptr<const Document> document, const void* value);

    std::shared_ptr<const Document> m_Document;
    const void* m_Value;
};

} // namespace Engine
