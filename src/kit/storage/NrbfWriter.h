#pragma once

#include "kit/storage/NrbfFormat.h"

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace KVB::Nrbf {

/// The declared type of a member or an array element.
struct DeclaredType {
    BinaryType kind;
    std::string name;
    PrimitiveType primitive = PrimitiveType::None;
};

/// A class as the stream describes it, once, ahead of its first instance.
struct ClassLayout {
    struct Member {
        std::string_view name;
        DeclaredType type;
    };

    std::string name;
    std::vector<Member> members;
};

/// The name under which a record or an enumeration is stored.
std::string StoredNameOf(const std::type_info& type);

/// Writes the records of one object graph. The first object written is the root.
class Writer {
public:
    Writer();

    /// The bare value of a member or element that is declared as a primitive.
    void Write(bool value);
    void Write(char16_t value);
    void Write(int value);
    void Write(float value);

    /// Announces the primitive that follows where any object may stand.
    void BeginBoxed(PrimitiveType type);
    void WriteNull();
    void WriteString(std::string_view text);

    /// The values of the members follow, in order. Layouts are told apart by address.
    void BeginObject(const ClassLayout& layout);

    /// The format keeps arrays at the top level, so this writes a reference and `writeElements` runs in Finish.
    void WriteArray(const DeclaredType& element, std::vector<int> lengths, std::function<void()> writeElements);

    /// The complete stream.
    std::string Finish();

private:
    struct PendingArray {
        int id;
        const DeclaredType* element;
        std::vector<int> lengths;
        std::function<void()> writeElements;
    };

    void WriteByte(auto value) { m_Bytes.push_back(static_cast<char>(value)); }
    int NextId();
    void WriteText(std::string_view text);
    void WriteTypeDetail(const DeclaredType& type);
    void WriteArrayHead(const PendingArray& array);

    std::string m_Bytes;
    int m_NextId;
    std::unordered_map<const ClassLayout*, int> m_FirstInstances;
    std::deque<PendingArray> m_PendingArrays;
};

} // namespace KVB::Nrbf
