/*
 * Builds a binary object stream in memory by appending to one string. Construction emits the
 * header and the library record, callers then emit values, strings and objects in stream order,
 * and Finish appends the arrays that were put off, then the end mark. Strings, objects and arrays
 * draw their ids from one counter.
 */
#include "kit/storage/NrbfWriter.h"

#include "kit/Extensions.h"

#include <bit>

namespace KVB::Nrbf {
namespace {

constexpr int kRootId = 1;
constexpr int kLibraryId = 2;
constexpr std::string_view kLibraryName = "Dravik";

} // namespace

std::string StoredNameOf(const std::type_info& type) {
    return Utils::ReplaceAll(FullTypeName(type), "::", ".");
}

Writer::Writer() : m_NextId(kRootId) {
    WriteByte(RecordType::Header);
    for (const int field : {kRootId, -1, 1, 0}) // root, no headers, version 1.0
        Write(field);
    WriteByte(RecordType::Library);
    Write(kLibraryId);
    WriteText(kLibraryName);
}

void Writer::Write(bool value) {
    WriteByte(value);
}

// Encodes one UTF-16 unit as one to three UTF-8 bytes: 0xE9 becomes C3 A9, 0x20AC becomes E2 82
// AC.
void Writer::Write(char16_t value) {
    if (value < 0x80) {
        WriteByte(value);
        return;
    }
    if (value < 0x800) {
        WriteByte(0xC0 | value >> 6);
    } else {
        WriteByte(0xE0 | value >> 12);
        WriteByte(0x80 | (value >> 6 & 0x3F));
    }
    WriteByte(0x80 | (value & 0x3F));
}

void Writer::Write(int value) {
    for (int shift = 0; shift < 32; shift += 8)
        WriteByte(value >> shift);
}

void Writer::Write(float value) {
    Write(std::bit_cast<int>(value));
}

void Writer::BeginBoxed(PrimitiveType type) {
    WriteByte(RecordType::PrimitiveTyped);
    WriteByte(type);
}

void Writer::WriteNull() {
    WriteByte(RecordType::Null);
}

void Writer::WriteString(std::string_view text) {
    WriteByte(RecordType::String);
    Write(NextId());
    WriteText(text);
}

void Writer::BeginObject(const ClassLayout& layout) {
    const int id = NextId();
    // A layout seen before costs just two ids: the new object's and that of the first instance,
    // whose record holds the description. The key is an address, so a layout must stay alive and
    // in place while the writer is in use.
    if (const auto [first, isFirst] = m_FirstInstances.try_emplace(&layout, id); !isFirst) {
        WriteByte(RecordType::ClassWithId);
        Write(id);
        Write(first->second);
        return;
    }
    WriteByte(RecordType::ClassWithMembersAndTypes);
    Write(id);
    WriteText(layout.name);
    Write(static_cast<int>(layout.members.size()));
    for (const auto& member : layout.members)
        WriteText(member.name);
    for (const auto& member : layout.members)
        WriteByte(member.type.kind);
    for (const auto& member : layout.members)
        WriteTypeDetail(member.type);
    Write(kLibraryId);
}

void Writer::WriteArray(const DeclaredType& element, std::vector<int> lengths, std::function<void()> writeElements) {
    const int id = NextId();
    // The header already names the root's id, so a root array needs no reference.
    if (id != kRootId) {
        WriteByte(RecordType::Reference);
        Write(id);
    }
    // Only the address of `element` is kept, so it has to live until Finish.
    m_PendingArrays.push_back({id, &element, std::move(lengths), std::move(writeElements)});
}

std::string Writer::Finish() {
    // An element writer may queue further arrays. Adding to the back of a deque leaves the front
    // entry in place while it runs, and the loop goes on to drain the additions.
    for (; !m_PendingArrays.empty(); m_PendingArrays.pop_front()) {
        WriteArrayHead(m_PendingArrays.front());
        m_PendingArrays.front().writeElements();
    }
    WriteByte(RecordType::MessageEnd);
    return std::move(m_Bytes);
}

int Writer::NextId() {
    // Ids run 1, 3, 4 and on, since 2 belongs to the library.
    if (m_NextId == kLibraryId)
        ++m_NextId;
    return m_NextId++;
}

void Writer::WriteText(std::string_view text) {
    std::size_t length = text.size();
    // The length goes out seven bits at a time, low bits first, the top bit meaning that more
    // follow: 300 gives AC 02.
    for (; length >= 0x80; length >>= 7)
        WriteByte(length | 0x80);
    WriteByte(length);
    m_Bytes += text;
}

void Writer::WriteTypeDetail(const DeclaredType& type) {
    if (type.kind == BinaryType::Primitive || type.kind == BinaryType::PrimitiveArray) {
        WriteByte(type.primitive);
    } else if (type.kind == BinaryType::Class) {
        WriteText(type.name);
        Write(kLibraryId);
    }
}

void Writer::WriteArrayHead(const PendingArray& array) {
    const bool isSingle = array.lengths.size() == 1;
    if (isSingle && array.element->kind == BinaryType::Primitive) {
        WriteByte(RecordType::ArraySinglePrimitive);
        Write(array.id);
        Write(array.lengths.front());
        WriteByte(array.element->primitive);
        return;
    }
    WriteByte(RecordType::BinaryArray);
    Write(array.id);
    WriteByte(isSingle ? ArrayType::Single : ArrayType::Rectangular);
    Write(static_cast<int>(array.lengths.size()));
    for (const int length : array.lengths)
        Write(length);
    WriteByte(array.element->kind);
    WriteTypeDetail(*array.element);
}

} // namespace KVB::Nrbf
