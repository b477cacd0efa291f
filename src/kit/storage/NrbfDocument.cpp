/*
 * Parses a stream into a table of records by id and then gives typed access to them. `Parse` runs
 * the `Parser` over the bytes in one pass; a nested record goes into the table and leaves a
 * `Reference` among its owner's values, which is looked up when a `Visit` method asks for it. Text
 * is kept as views, so the bytes must outlive the document. Parsing and visiting both have limits,
 * because the counts and references in a stream can claim far more than its size.
 */
#include "kit/storage/NrbfDocument.h"

#include "kit/storage/NrbfFormat.h"

#include <algorithm>
#include <bit>

namespace KVB::Nrbf {
namespace {

constexpr int kMaxDepth = 32;
constexpr int kMaxMembers = 64;
constexpr int kMaxRank = 2;
/// Every value takes a byte of the stream, but for those in runs of nulls; this many of them are tolerated.
constexpr std::size_t kSpareValues = 1024;
// A record may be referred to many times, even by itself, so following references could go on
// without end. Visits are therefore paid from an allowance in proportion to the stream's size.
constexpr std::size_t kVisitsPerByte = 8;

// Thrown by the parser's methods at whatever depth and caught in `Parse`, so they need no error
// results.
struct Malformed {};

void Require(bool condition) {
    if (!condition)
        throw Malformed{};
}

} // namespace

class Document::Parser {
public:
    Parser(std::string_view bytes, Document& document)
        : m_Rest(bytes), m_ValuesLeft(bytes.size() + kSpareValues), m_Document(document) {}

    void ReadStream() {
        Require(Read<RecordType>() == RecordType::Header);
        m_Document.m_Root = Reference{ReadInt()};
        ReadInt(); // the id of the headers, which only remote calls have
        Require(ReadInt() == 1 && ReadInt() == 0);
        for (RecordType type; (type = ReadRecordType()) != RecordType::MessageEnd;)
            ReadRecord(type, 0);
        Require(m_Rest.empty());
    }

private:
    /// A slot is either a bare primitive of this type or, for None, a record.
    using Slot = PrimitiveType;

    struct Layout {
        const std::vector<std::string_view>* names;
        std::vector<Slot> slots;
    };

    std::string_view Take(std::size_t count) {
        Require(count <= m_Rest.size());
        const std::string_view taken = m_Rest.substr(0, count);
        m_Rest.remove_prefix(count);
        return taken;
    }

    template <class T = std::uint8_t>
    T Read() {
        // The step through an unsigned byte keeps values from 0x80 on from turning negative where
        // char is signed.
        return static_cast<T>(static_cast<std::uint8_t>(Take(1).front()));
    }

    // The lowest byte comes first: 2C 01 00 00 is 300.
    int ReadInt() {
        std::uint32_t bits = 0;
        for (int shift = 0; shift < 32; shift += 8)
            bits |= Read<std::uint32_t>() << shift;
        return static_cast<int>(bits);
    }

    int ReadCount(std::size_t limit) {
        const int count = ReadInt();
        Require(count >= 0 && static_cast<std::size_t>(count) <= limit);
        return count;
    }

    // The length comes in groups of 7 bits, lowest first, with the top bit set while more follow:
    // AC 02 is 44 + 2 * 128 = 300. A fifth byte is the last one accepted.
    std::string_view ReadText() {
        std::uint64_t length = 0;
        for (int shift = 0;; shift += 7) {
            Require(shift <= 28);
            const auto byte = Read<std::uint64_t>();
            length |= (byte & 0x7F) << shift;
            if (byte < 0x80)
                return Take(length);
        }
    }

    char16_t ReadChar() {
        const int lead = Read();
        if (lead < 0x80)
            return static_cast<char16_t>(lead);
        // Smaller leads are continuation bytes or overlong forms, and from F0 on the character
        // would not fit one `char16_t`. E2 82 AC gives 0x20AC.
        Require(lead >= 0xC2 && lead < 0xF0);
        int code = lead & (lead < 0xE0 ? 0x1F : 0x0F);
        for (int more = lead < 0xE0 ? 1 : 2; more > 0; --more) {
            const int next = Read();
            Require((next & 0xC0) == 0x80);
            code = code << 6 | (next & 0x3F);
        }
        return static_cast<char16_t>(code);
    }

    Value ReadPrimitive(PrimitiveType type) {
        switch (type) {
        case PrimitiveType::Boolean: return Read() != 0;
        case PrimitiveType::Char: return ReadChar();
        case PrimitiveType::Int32: return ReadInt();
        case PrimitiveType::Single: return std::bit_cast<float>(ReadInt());
        default: throw Malformed{};
        }
    }

    Slot ReadPrimitiveSlot() {
        const auto type = Read<PrimitiveType>();
        Require(type != PrimitiveType::None);
        return type;
    }

    // The details of a type are dropped but must still be read, or the next read would start in
    // the wrong place. A bare primitive is the one kind that changes how values are read.
    Slot ReadSlot(BinaryType kind) {
        switch (kind) {
        case BinaryType::Primitive: return ReadPrimitiveSlot();
        case BinaryType::PrimitiveArray: Read(); break;
        case BinaryType::SystemClass: ReadText(); break;
        case BinaryType::Class:
            ReadText();
            ReadInt();
            break;
        case BinaryType::String:
        case BinaryType::Object:
        case BinaryType::ObjectArray:
        case BinaryType::StringArray: break;
        default: throw Malformed{};
        }
        return Slot::None;
    }

    /// Libraries may stand ahead of any record, and only name where a type came from.
    RecordType ReadRecordType() {
        for (;;) {
            const auto type = Read<RecordType>();
            if (type != RecordType::Library)
                return type;
            ReadInt();
            ReadText();
        }
    }

    std::vector<Value> ReadValues(std::size_t count, int depth, auto slotAt) {
        // The budget is shared by the whole stream and charged before memory is reserved. It
        // matters for runs of nulls, where a few bytes can stand for many values.
        Require(count <= m_ValuesLeft);
        m_ValuesLeft -= count;
        std::vector<Value> values;
        values.reserve(count);
        while (values.size() < count) {
            if (const Slot slot = slotAt(values.size()); slot != Slot::None) {
                values.push_back(ReadPrimitive(slot));
                continue;
            }
            std::size_t nulls = 0;
            switch (const RecordType type = ReadRecordType()) {
            case RecordType::Null: nulls = 1; break;
            case RecordType::NullMultiple256: nulls = Read(); break;
            case RecordType::NullMultiple: nulls = ReadCount(count); break;
            case RecordType::PrimitiveTyped: values.push_back(ReadPrimitive(Read<PrimitiveType>())); break;
            case RecordType::Reference: values.push_back(Reference{ReadInt()}); break;
            default: values.push_back(ReadRecord(type, depth + 1));
            }
            // A run of nulls must end within its owner: after 3 of 5 values, 2 is the longest
            // accepted.
            Require(nulls <= count - values.size());
            values.resize(values.size() + nulls);
        }
        return values;
    }

    const Layout& ReadLayout(int id, bool hasLibrary) {
        ReadText();
        // The names live in the document because its object records still point to them when the
        // parser is gone.
        auto& names =
            m_Document.m_MemberNames.emplace_back(ReadCount(std::min<std::size_t>(kMaxMembers, m_Rest.size())));
        for (auto& name : names)
            name = ReadText();
        Layout layout{&names, {}};
        // The kinds stand together ahead of their details, so they are taken first and the details
        // then read in the same order.
        for (const char kind : Take(names.size()))
            layout.slots.push_back(ReadSlot(static_cast<BinaryType>(kind)));
        if (hasLibrary)
            ReadInt();
        const auto [added, isNew] = m_Layouts.emplace(id, std::move(layout));
        // An id may define a layout once; later objects of the class refer back to it through
        // `ClassWithId`.
        Require(isNew);
        return added->second;
    }

    const Layout& ReadKnownLayout() {
        const auto known = m_Layouts.find(ReadInt());
        Require(known != m_Layouts.end());
        return known->second;
    }

    // A nested class may add its own layout during this call. That is possible because an
    // `unordered_map` keeps references to its elements valid when it grows.
    ObjectRecord ReadObject(const Layout& layout, int depth) {
        return {layout.names, ReadValues(layout.slots.size(), depth, [&](std::size_t at) { return layout.slots[at]; })};
    }

    ArrayRecord ReadArray(RecordType type, int depth) {
        int rank = 1;
        if (type == RecordType::BinaryArray) {
            Require(Read<ArrayType>() <= ArrayType::Rectangular);
            rank = ReadCount(kMaxRank);
            Require(rank > 0);
        }
        std::vector<int> lengths(rank);
        std::size_t count = 1;
        for (int& length : lengths) {
            // Holding each length to the remaining budget keeps the product of at most two within
            // a 64-bit size; `ReadValues` then checks the product itself.
            length = ReadCount(m_ValuesLeft);
            count *= length;
        }
        const Slot slot = type == RecordType::BinaryArray            ? ReadSlot(Read<BinaryType>())
                          : type == RecordType::ArraySinglePrimitive ? ReadPrimitiveSlot()
                                                                     : Slot::None;
        return {std::move(lengths), ReadValues(count, depth, [slot](std::size_t) { return slot; })};
    }

    Record ReadBody(RecordType type, int id, int depth) {
        switch (type) {
        case RecordType::String: return ReadText();
        case RecordType::ClassWithId: return ReadObject(ReadKnownLayout(), depth);
        case RecordType::SystemClassWithMembersAndTypes: return ReadObject(ReadLayout(id, false), depth);
        case RecordType::ClassWithMembersAndTypes: return ReadObject(ReadLayout(id, true), depth);
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString: return ReadArray(type, depth);
        default: throw Malformed{};
        }
    }

    Reference ReadRecord(RecordType type, int depth) {
        // Nested records are read by recursion, so this bounds the use of the call stack.
        Require(depth <= kMaxDepth);
        const int id = ReadInt();
        // The body is read before the id is entered, so nested records are in the table first. An
        // id used twice makes the stream malformed.
        Require(m_Document.m_Records.emplace(id, ReadBody(type, id, depth)).second);
        return {id};
    }

    std::string_view m_Rest;
    std::size_t m_ValuesLeft;
    Document& m_Document;
    std::unordered_map<int, Layout> m_Layouts;
};

const Value* ObjectRecord::Member(std::string_view name) const {
    const auto found = std::ranges::find(*names, name);
    return found == names->end() ? nullptr : &values[found - names->begin()];
}

std::optional<Document> Document::Parse(std::string_view bytes) {
    Document document;
    try {
        Parser(bytes, document).ReadStream();
    } catch (const Malformed&) {
        return std::nullopt;
    }
    // A stream of 100 bytes gets 100 * 8 + 1024 = 1824.
    document.m_Allowance = bytes.size() * kVisitsPerByte + kSpareValues;
    return document;
}

// Null for a value that is no reference, for an id without a record and for a record of another
// kind alike.
template <class T>
const T* Document::Find(const Value& value) const {
    const auto* reference = std::get_if<Reference>(&value);
    const auto found = reference ? m_Records.find(reference->id) : m_Records.end();
    return found == m_Records.end() ? nullptr : std::get_if<T>(&found->second);
}

// A visit costs the given size and one more, so empty records are not free: from 10, a cost of 4
// leaves 5. The first visit that can't be paid sets the allowance to 0, and those after it fail as
// well.
bool Document::Pay(std::size_t cost) {
    const bool affordable = cost < m_Allowance;
    m_Allowance = affordable ? m_Allowance - cost - 1 : 0;
    return affordable;
}

const std::string_view* Document::VisitString(const Value& value) {
    const auto* text = Find<std::string_view>(value);
    return text && Pay(text->size()) ? text : nullptr;
}

const ObjectRecord* Document::VisitObject(const Value& value) {
    const auto* object = Find<ObjectRecord>(value);
    return object && Pay(object->values.size()) ? object : nullptr;
}

// With the rank checked here, callers can index that many lengths.
const ArrayRecord* Document::VisitArray(const Value& value, std::size_t rank) {
    const auto* array = Find<ArrayRecord>(value);
    return array && array->lengths.size() == rank && Pay(array->values.size()) ? array : nullptr;
}

} // namespace KVB::Nrbf
