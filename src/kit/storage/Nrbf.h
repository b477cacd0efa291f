/*
 * Maps C++ types to stream records at compile time: `Serialize` and `Deserialize` choose a `Codec`
 * by type, and the codecs of containers and records call those of their elements and fields.
 * Writing hands the `Writer` an object's layout first and then its values in the same order.
 * Reading starts at the root of a parsed `Document` and looks members up by name, and a member
 * that is missing or unreadable leaves its owner without a result.
 */
#pragma once

#include "engine/core/Names.h"
#include "kit/Array2D.h"
#include "kit/storage/NrbfDocument.h"
#include "kit/storage/NrbfWriter.h"

#include <algorithm>
#include <array>
#include <concepts>
#include <utility>

/// Turns values into [MS-NRBF] streams and back. Storable are bool, char16_t, int, float, std::string, enumerations,
/// std::vector, std::array, Array2D, maps, std::variant (a boxed value) and any class that names its stored fields:
///
///     static void StoredFields(auto&& field) {
///         field("x", &TileLocation::x);
///         field("y", &TileLocation::y);
///     }
///
/// An enumeration that is named with `int{}` as a third argument is stored as a plain number.
/// A vector of classes is stored as a list, any other vector as an array. Reading goes by the names and kinds
/// of the fields, not by the names of types, so a class can be renamed without losing what was saved.
namespace KVB::Nrbf {

/// How one type is stored: `Type()` declares it, `Write` writes it and `Read` gives none for anything else.
template <class T>
struct Codec;

template <class T>
concept Primitive =
    std::same_as<T, bool> || std::same_as<T, char16_t> || std::same_as<T, int> || std::same_as<T, float>;

// Takes the callback's place when `Record` tests a class; the open parameter list accepts fields
// named with two arguments as well as three.
struct IgnoreField {
    void operator()(std::string_view, auto...) const {}
};

template <class T>
concept Record = requires {
    T::StoredFields(IgnoreField{});
};

template <class T>
concept Map = requires {
    typename T::mapped_type;
};

// Computed once per type. A record is declared by its name without a look at its fields, so a
// class can hold a vector of itself without its declaration depending on itself.
template <class T>
const DeclaredType& TypeOf() {
    static const DeclaredType type = Codec<T>::Type();
    return type;
}

// A null `object` passes through as none, which lets callers hand over the result of `VisitObject`
// unchecked.
template <class T>
std::optional<T> ReadMember(Document& document, const ObjectRecord* object, std::string_view name) {
    const Value* member = object ? object->Member(name) : nullptr;
    return member ? Codec<T>::Read(document, *member) : std::nullopt;
}

/// The elements are written when the writer finishes, so they must live until then.
template <class T, class Range>
void WriteElements(Writer& writer, std::vector<int> lengths, const Range& elements) {
    // The callback keeps iterators and not a copy, so a change to the container before `Finish`
    // could invalidate them.
    writer.WriteArray(TypeOf<T>(), std::move(lengths), [&writer, first = elements.begin(), last = elements.end()] {
        for (auto element = first; element != last; ++element)
            Codec<T>::Write(writer, *element);
    });
}

// Gives none as soon as one value can't be read, so a result holds exactly `count` elements. A
// negative size from a stream turns into a huge `count` here and fails the comparison with the
// number of values.
template <class T>
std::optional<std::vector<T>> ReadElements(Document& document, const ArrayRecord* array, std::size_t count) {
    if (!array || count > array->values.size())
        return std::nullopt;
    std::vector<T> elements;
    for (const Value& value : std::span(array->values).first(count)) {
        auto element = Codec<T>::Read(document, value);
        if (!element)
            return std::nullopt;
        elements.push_back(std::move(*element));
    }
    return elements;
}

template <class T>
std::optional<std::vector<T>> ReadElements(Document& document, const ArrayRecord* array) {
    return ReadElements<T>(document, array, array ? array->values.size() : 0);
}

// For int this is a primitive array named Int32[] that carries its element's kind; for a string or
// a record it is a class named after the element, with [] added.
template <class T>
DeclaredType ArrayTypeOf() {
    const DeclaredType& element = TypeOf<T>();
    return {Primitive<T> ? BinaryType::PrimitiveArray : BinaryType::Class, element.name + "[]", element.primitive};
}

template <Primitive T>
struct Codec<T> {
    static DeclaredType Type() {
        if constexpr (std::same_as<T, bool>)
            return {BinaryType::Primitive, "Boolean", PrimitiveType::Boolean};
        else if constexpr (std::same_as<T, char16_t>)
            return {BinaryType::Primitive, "Char", PrimitiveType::Char};
        else if constexpr (std::same_as<T, int>)
            return {BinaryType::Primitive, "Int32", PrimitiveType::Int32};
        else
            return {BinaryType::Primitive, "Single", PrimitiveType::Single};
    }

    static void Write(Writer& writer, T value) { writer.Write(value); }

    // The kind must match exactly: a stored Int32 is not accepted for a float.
    static std::optional<T> Read(Document&, const Value& value) {
        const T* held = std::get_if<T>(&value);
        return held ? std::optional(*held) : std::nullopt;
    }
};

// Lets a variant hold nothing, stored as a null. Without a `Type()` it can't be declared as a
// field or an element by itself.
template <>
struct Codec<std::monostate> {
    static void Write(Writer& writer, std::monostate) { writer.WriteNull(); }

    static std::optional<std::monostate> Read(Document&, const Value& value) {
        return std::holds_alternative<std::monostate>(value) ? std::optional(std::monostate{}) : std::nullopt;
    }
};

template <>
struct Codec<std::string> {
    static DeclaredType Type() { return {BinaryType::String, "String"}; }
    static void Write(Writer& writer, const std::string& text) { writer.WriteString(text); }

    static std::optional<std::string> Read(Document& document, const Value& value) {
        const std::string_view* text = document.VisitString(value);
        return text ? std::optional(std::string(*text)) : std::nullopt;
    }
};

template <class T>
requires std::is_enum_v<T>
struct Codec<T> {
    static DeclaredType Type() { return {BinaryType::Class, StoredNameOf(typeid(T))}; }

    static void Write(Writer& writer, T value) {
        static const ClassLayout layout{TypeOf<T>().name, {{"value__", TypeOf<int>()}}};
        writer.BeginObject(layout);
        writer.Write(static_cast<int>(value));
    }

    // A plain number is tried first, since fields named with `int{}` are stored that way, then the
    // object that `Write` makes. The number must be below the limit and have a name in the
    // enumeration, so a value that has since been removed gives none.
    static std::optional<T> Read(Document& document, const Value& value) {
        std::optional<int> number = Codec<int>::Read(document, value);
        if (!number)
            number = ReadMember<int>(document, document.VisitObject(value), "value__");
        const bool isMember = number && *number < Engine::kEnumLimit<T> && !Engine::EnumName(T(*number)).empty();
        return isMember ? std::optional(T(*number)) : std::nullopt;
    }
};

template <Record T>
struct Codec<T> {
    static DeclaredType Type() { return {BinaryType::Class, StoredNameOf(typeid(T))}; }

    static void Write(Writer& writer, const T& record) {
        // A first pass over the fields builds the layout once, and a second one writes the values
        // on each call. Both go through `StoredFields`, which keeps them in the same order, as the
        // reader pairs names with values by position.
        static const ClassLayout layout = [] {
            ClassLayout described{TypeOf<T>().name, {}};
            T::StoredFields([&]<class F, class As = F>(std::string_view name, F T::*, As = {}) {
                described.members.push_back({name, TypeOf<As>()});
            });
            return described;
        }();
        writer.BeginObject(layout);
        T::StoredFields([&]<class F, class As = F>(std::string_view, F T::*field, As = {}) {
            // `As` differs from the field's type where a third argument was given; the value is
            // then written as that type, past its own codec.
            if constexpr (std::same_as<F, As>)
                Codec<F>::Write(writer, record.*field);
            else
                writer.Write(static_cast<As>(record.*field));
        });
    }

    // A field that is missing or unreadable resets the record, and those after it are skipped. A
    // field added to `StoredFields` therefore makes streams written without it unreadable, while
    // stored members that are no longer named are ignored. `T` needs a default constructor, as its
    // fields are filled in one by one.
    static std::optional<T> Read(Document& document, const Value& value) {
        const ObjectRecord* object = document.VisitObject(value);
        std::optional<T> record(std::in_place);
        T::StoredFields([&]<class F, class As = F>(std::string_view name, F T::*field, As = {}) {
            // Read as the field's own type even if it was stored as `As`, so that type's codec
            // must accept the stored form, as an enumeration's accepts a plain number.
            if (auto member = record ? ReadMember<F>(document, object, name) : std::nullopt)
                (*record).*field = std::move(*member);
            else
                record.reset();
        });
        return record;
    }
};

template <class T>
struct Codec<std::vector<T>> {
    static DeclaredType Type() { return ArrayTypeOf<T>(); }

    static void Write(Writer& writer, const std::vector<T>& array) {
        WriteElements<T>(writer, {static_cast<int>(array.size())}, array);
    }

    static std::optional<std::vector<T>> Read(Document& document, const Value& value) {
        return ReadElements<T>(document, document.VisitArray(value, 1));
    }
};

template <Record T>
struct Codec<std::vector<T>> {
    static DeclaredType Type() { return {BinaryType::Class, "KVB.List`1[" + TypeOf<T>().name + "]"}; }

    static void Write(Writer& writer, const std::vector<T>& list) {
        static const ClassLayout layout{Type().name, {{"_items", ArrayTypeOf<T>()}, {"_size", TypeOf<int>()}}};
        writer.BeginObject(layout);
        // Stands for `_items`, the first member of the layout, so it has to come before the size.
        WriteElements<T>(writer, {static_cast<int>(list.size())}, list);
        writer.Write(static_cast<int>(list.size()));
    }

    static std::optional<std::vector<T>> Read(Document& document, const Value& value) {
        const ObjectRecord* list = document.VisitObject(value);
        const auto size = ReadMember<int>(document, list, "_size");
        const Value* items = size ? list->Member("_items") : nullptr;
        // `_size` decides how much of the array counts: with 4 items and a size of 3, the last is
        // not looked at and may be null. A size beyond the array gives none.
        return items ? ReadElements<T>(document, document.VisitArray(*items, 1), *size) : std::nullopt;
    }
};

template <class T, std::size_t N>
struct Codec<std::array<T, N>> {
    static DeclaredType Type() { return ArrayTypeOf<T>(); }
    static void Write(Writer& writer, const std::array<T, N>& array) { WriteElements<T>(writer, {int{N}}, array); }

    static std::optional<std::array<T, N>> Read(Document& document, const Value& value) {
        auto elements = ReadElements<T>(document, document.VisitArray(value, 1));
        if (!elements || elements->size() != N)
            return std::nullopt;
        std::array<T, N> array;
        std::move(elements->begin(), elements->end(), array.begin());
        return array;
    }
};

template <class T>
struct Codec<Array2D<T>> {
    static DeclaredType Type() { return {BinaryType::Class, TypeOf<T>().name + "[,]"}; }

    static void Write(Writer& writer, const Array2D<T>& array) {
        WriteElements<T>(writer, {array.Rows(), array.Columns()}, array.Cells());
    }

    static std::optional<Array2D<T>> Read(Document& document, const Value& value) {
        const ArrayRecord* stored = document.VisitArray(value, 2);
        auto cells = ReadElements<T>(document, stored);
        if (!cells)
            return std::nullopt;
        // Since the cells could be read, `stored` is not null, and `VisitArray` has made certain
        // that it has two lengths.
        Array2D<T> array(stored->lengths[0], stored->lengths[1]);
        std::ranges::move(*cells, array.Cells().begin());
        return array;
    }
};

template <class K, class V>
struct Codec<std::pair<K, V>> {
    static DeclaredType Type() {
        return {BinaryType::Class, "KVB.KeyValuePair`2[" + TypeOf<K>().name + "," + TypeOf<V>().name + "]"};
    }

    // The pair's type is left open because the elements of a map have a const key and so are not
    // `std::pair<K, V>`.
    static void Write(Writer& writer, const auto& pair) {
        static const ClassLayout layout{Type().name, {{"key", TypeOf<K>()}, {"value", TypeOf<V>()}}};
        writer.BeginObject(layout);
        Codec<K>::Write(writer, pair.first);
        Codec<V>::Write(writer, pair.second);
    }

    static std::optional<std::pair<K, V>> Read(Document& document, const Value& value) {
        const ObjectRecord* pair = document.VisitObject(value);
        auto key = ReadMember<K>(document, pair, "key");
        auto mapped = ReadMember<V>(document, pair, "value");
        return key && mapped ? std::optional(std::pair(std::move(*key), std::move(*mapped))) : std::nullopt;
    }
};

template <Map T>
struct Codec<T> {
    using Key = typename T::key_type;
    using Mapped = typename T::mapped_type;
    using Pair = std::pair<Key, Mapped>;

    static DeclaredType Type() {
        return {BinaryType::Class, "KVB.Dictionary`2[" + TypeOf<Key>().name + "," + TypeOf<Mapped>().name + "]"};
    }

    static void Write(Writer& writer, const T& map) {
        static const ClassLayout layout{Type().name, {{"KeyValuePairs", ArrayTypeOf<Pair>()}}};
        writer.BeginObject(layout);
        WriteElements<Pair>(writer, {static_cast<int>(map.size())}, map);
    }

    static std::optional<T> Read(Document& document, const Value& value) {
        auto pairs = ReadMember<std::vector<Pair>>(document, document.VisitObject(value), "KeyValuePairs");
        if (!pairs)
            return std::nullopt;
        T map(std::make_move_iterator(pairs->begin()), std::make_move_iterator(pairs->end()));
        // A repeated key would silently lose a pair: 3 stored pairs with 2 distinct keys make a
        // map of 2, which is refused.
        return map.size() == pairs->size() ? std::optional(std::move(map)) : std::nullopt;
    }
};

template <class... Ts>
struct Codec<std::variant<Ts...>> {
    static DeclaredType Type() { return {BinaryType::Object, "Object"}; }

    static void Write(Writer& writer, const std::variant<Ts...>& boxed) {
        std::visit(
            [&]<class T>(const T& held) {
                // A bare primitive has no record to tell its kind, so the kind goes ahead of it;
                // strings, objects and nulls are records already.
                if constexpr (Primitive<T>)
                    writer.BeginBoxed(TypeOf<T>().primitive);
                Codec<T>::Write(writer, held);
            },
            boxed);
    }

    // The alternatives are tried in their order, and the first that can be read wins. Since an
    // enumeration also accepts a plain number, int has to stand before it in the list; otherwise a
    // stored 1 would come back as the enumeration if that has a name for 1.
    static std::optional<std::variant<Ts...>> Read(Document& document, const Value& value) {
        std::optional<std::variant<Ts...>> boxed;
        const auto take = [&]<class T>(std::optional<T> held) {
            if (held)
                boxed.emplace(std::in_place_type<T>, std::move(*held));
            return held.has_value();
        };
        (take(Codec<Ts>::Read(document, value)) || ...);
        return boxed;
    }
};

/// The root of a stream is always a record, so a primitive travels in one.
template <Primitive T>
struct Boxed {
    T value{};

    static void StoredFields(auto&& field) { field("m_value", &Boxed::value); }
};

template <class T>
std::string Serialize(const T& value) {
    if constexpr (Primitive<T>) {
        return Serialize(Boxed<T>{value});
    } else {
        Writer writer;
        Codec<T>::Write(writer, value);
        return writer.Finish();
    }
}

/// None when the bytes are damaged or hold anything but a `T`.
template <class T>
std::optional<T> Deserialize(std::string_view bytes) {
    if constexpr (Primitive<T>) {
        const auto boxed = Deserialize<Boxed<T>>(bytes);
        return boxed ? std::optional(boxed->value) : std::nullopt;
    } else {
        // The document keeps views into `bytes`, so what a codec returns has to be a copy, as the
        // string codec makes.
        auto document = Document::Parse(bytes);
        return document ? Codec<T>::Read(*document, document->Root()) : std::nullopt;
    }
}

} // namespace KVB::Nrbf
