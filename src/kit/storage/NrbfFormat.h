#pragma once

#include <cstdint>

/// The binary object format [MS-NRBF].
namespace KVB::Nrbf {

enum class RecordType : std::uint8_t {
    Header = 0,
    ClassWithId = 1,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    String = 6,
    BinaryArray = 7,
    PrimitiveTyped = 8,
    Reference = 9,
    Null = 10,
    MessageEnd = 11,
    Library = 12,
    NullMultiple256 = 13,
    NullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

/// What a member or an array element is declared to hold.
enum class BinaryType : std::uint8_t {
    Primitive,
    String,
    Object,
    SystemClass,
    Class,
    ObjectArray,
    StringArray,
    PrimitiveArray,
};

/// The primitives that the game stores.
enum class PrimitiveType : std::uint8_t { None = 0, Boolean = 1, Char = 3, Int32 = 8, Single = 11 };

enum class ArrayType : std::uint8_t { Single, Jagged, Rectangular };

} // namespace KVB::Nrbf
