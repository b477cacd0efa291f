#pragma once

#include "engine/core/DataNode.h"
#include "engine/core/Math.h"
#include "engine/core/Signal.h"

#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

/// What the engine knows of a class at run time. Classes fill it in through `Fields` (engine/core/Fields.h).
namespace Engine {

class TypeInfo;

/// The base of what content can make by the name of its type: objects, components, assets and state behaviours.
class Reflected : public Owner {
public:
    virtual ~Reflected() = default;

    /// Known for what was made by content, by `Object::Add` or by `Make`.
    const TypeInfo& Type() const { return *m_Type; }

private:
    friend class TypeInfo;
    const TypeInfo* m_Type = nullptr;
};

/// Resolves the paths in content that is being read. Outside a scene or template there is nothing to point at.
class Scope {
public:
    using Filter = bool (*)(Reflected&);

    /// The object at a path or the first of its components that passes the filter.
    virtual Reflected& Find(const DataNode& path, Filter filter, const std::type_info& wanted) const;
    virtual Binding FindCall(const DataNode& call) const;
    virtual ~Scope() = default;
};

/// While a tree is cloned: the copy of each of its objects and components, by the original's `Lifetime::Index`.
using Copies = std::unordered_map<std::uint32_t, Reflected*>;

/// One declared field of a class. `instance` points at an object of exactly the declaring class.
class Field {
public:
    explicit Field(std::string_view name) : name(name) {}
    virtual ~Field() = default;

    virtual void Read(void* instance, const DataNode& value, const Scope& scope) const = 0;
    virtual void Copy(void* from, void* to, const Copies& copies) const = 0;
    virtual bool IsSet(void* instance) const = 0;

    /// Numbers, vectors, colours and flags can be blended; they travel as up to four floats.
    virtual std::optional<Vec4> Number(void* instance) const = 0;
    virtual void SetNumber(void* instance, Vec4 value) const = 0;

    std::string_view name;
    bool isRequired = false;
    /// Another view of a declared field, which cloning can pass over.
    bool isAlias = false;
};

/// One declared operation of a class.
class Operation {
public:
    std::string_view name;
    /// A value of the parameter's type.
    Argument parameter;
    std::function<void(Reflected&, const Argument&)> call;
};

/// A field together with the object that has it.
struct FieldOf {
    const Field* field = nullptr;
    void* instance = nullptr;

    explicit operator bool() const { return field != nullptr; }
    bool operator==(const FieldOf&) const = default;
};

class TypeInfo {
public:
    /// The class registered under a name; fails at `place` where there is none.
    static const TypeInfo& Named(std::string_view name, const DataNode& place);
    static bool Register(const std::type_info& type, const TypeInfo& (*describe)());

    explicit TypeInfo(const std::type_info& type);

    std::unique_ptr<Reflected> Make() const;
    FieldOf FindField(void* instance, std::string_view fieldName) const;
    const Operation* FindOperation(std::string_view operationName) const;

    /// Sets the fields that an object of content lists, passing over the member "type".
    void Read(void* instance, const DataNode& values, const Scope& scope) const;
    void CheckRequired(void* instance, const DataNode& place) const;
    void Copy(void* from, void* to, const Copies& copies) const;

    std::string name;
    /// Counts the described classes from 0, for tables by type.
    std::size_t index;
    std::vector<std::unique_ptr<Field>> fields;
    std::vector<Operation> operations;
    const TypeInfo* base = nullptr;
    void* (*toBase)(void*) = nullptr;
    std::unique_ptr<Reflected> (*make)() = nullptr;

    /// Components of a lower turn are created and stepped first.
    int turn = 0;
    bool hasFrameHook = false;
    bool hasLateFrameHook = false;
};

/// The address that the operations of `item.Type()` expect.
inline void* InstanceOf(Reflected& item) {
    return dynamic_cast<void*>(&item);
}

/// Makes and fills the registered class that `values` names as its "type", or else `fallback`.
std::unique_ptr<Reflected> MakeFromContent(const DataNode& values, const TypeInfo* fallback = nullptr);

} // namespace Engine
