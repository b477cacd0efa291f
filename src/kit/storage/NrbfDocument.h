#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace KVB::Nrbf {

struct Reference {
    int id;
};

/// What a member or an element holds: nothing, a primitive, or another record.
using Value = std::variant<std::monostate, bool, char16_t, int, float, Reference>;

struct ObjectRecord {
    const std::vector<std::string_view>* names;
    std::vector<Value> values;

    /// None when the object has no such member.
    const Value* Member(std::string_view name) const;
};

struct ArrayRecord {
    std::vector<int> lengths;
    std::vector<Value> values;
};

/// The records of an untrusted stream, as plain data: no name in it ever chooses a type to build.
/// It takes memory in proportion to the stream, and refers to the stream's bytes, which must outlive it.
class Document {
public:
    /// None unless the bytes are one whole, well-formed stream.
    static std::optional<Document> Parse(std::string_view bytes);

    Document(Document&&) = default;
    Document& operator=(Document&&) = default;

    const Value& Root() const { return m_Root; }

    /// The record that a value refers to; none when it is of another kind. Each visit is paid for from an
    /// allowance set by the stream's size, so records that are shared many times over cannot unfold without end.
    const std::string_view* VisitString(const Value& value);
    const ObjectRecord* VisitObject(const Value& value);
    const ArrayRecord* VisitArray(const Value& value, std::size_t rank);

private:
    class Parser;
    using Record = std::variant<std::string_view, ObjectRecord, ArrayRecord>;

    Document() = default;

    template <class T>
    const T* Find(const Value& value) const;
    bool Pay(std::size_t cost);

    Value m_Root;
    std::unordered_map<int, Record> m_Records;
    std::deque<std::vector<std::string_view>> m_MemberNames;
    std::size_t m_Allowance = 0;
};

} // namespace KVB::Nrbf
