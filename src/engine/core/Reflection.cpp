/*
 * Turns content into objects through a registry of class descriptions. A name leads to the
 * function that describes its class; the description makes the instance, finds fields by key,
 * reads values into them and passes what it lacks on to the description of its base. Instance
 * pointers are untyped, so each step to a base goes through `toBase` to keep the address right.
 * `Binding::Call` runs an operation on a target that may be gone, and logs what it throws.
 */
#include "engine/core/Reflection.h"

#include "engine/core/Names.h"

#include <map>

namespace Engine {
namespace {

// Created on first use, so a class can register while statics are still being initialised, in
// whatever order that happens.
std::map<std::string, const TypeInfo& (*)(), std::less<>>& Registry() {
    static std::map<std::string, const TypeInfo& (*)(), std::less<>> registry;
    return registry;
}

/// Numbers that a signal raises reach an operation as the kind of number that it takes.
Argument Convert(const Argument& argument, const Argument& parameter) {
    return std::visit(
        [&]<class From, class To>(const From& value, const To&) -> Argument {
            // Between arithmetic types the value is cast, so 2.7 becomes 2 for an integer
            // parameter. A parameter of std::monostate lets the argument through unchanged.
            if constexpr (std::is_arithmetic_v<From> && std::is_arithmetic_v<To>)
                return static_cast<To>(value);
            else if constexpr (std::same_as<From, To> || std::same_as<To, std::monostate>)
                return value;
            else
                throw ContentError("the call needs another argument");
        },
        argument, parameter);
}

} // namespace

void Binding::Call(const Argument& raised) const {
    if (!target)
        return;
    try {
        // An argument stored in the binding wins over the one that was raised.
        const bool hasOwn = !std::holds_alternative<std::monostate>(argument);
        operation->call(*target, Convert(hasOwn ? argument : raised, operation->parameter));
    } catch (const std::exception& exception) {
        Log::Exception(exception, fmt::format("in the operation {}", operation->name));
    }
}

Reflected& Scope::Find(const DataNode& path, Filter, const std::type_info&) const {
    path.Fail("only scenes and templates can point at objects");
}

Binding Scope::FindCall(const DataNode& call) const {
    call.Fail("only scenes and templates can call operations");
}

const TypeInfo& TypeInfo::Named(std::string_view name, const DataNode& place) {
    const auto entry = Registry().find(name);
    if (entry == Registry().end())
        place.Fail(fmt::format("there is no type \"{}\"", name));
    return entry->second();
}

bool TypeInfo::Register(const std::type_info& type, const TypeInfo& (*describe)()) {
    // The key is the bare class name, so classes of the same name in two namespaces collide here.
    if (!Registry().emplace(TypeName(type), describe).second)
        throw std::logic_error("Two classes are registered as " + TypeName(type));
    return true;
}

TypeInfo::TypeInfo(const std::type_info& type) : name(TypeName(type)) {
    static std::size_t count = 0;
    index = count++;
}

std::unique_ptr<Reflected> TypeInfo::Make() const {
    if (!make)
        throw std::logic_error(name + " has no public default constructor");
    std::unique_ptr<Reflected> item = make();
    // Set only after construction, so a constructor must not call `Type`: the pointer is still
    // null there.
    item->m_Type = this;
    return item;
}

FieldOf TypeInfo::FindField(void* instance, std::string_view fieldName) const {
    // Own fields come before those of the base, so a redeclared name hides the base's field.
    for (const std::unique_ptr<Field>& field : fields)
        if (field->name == fieldName)
            return {field.get(), instance};
    return base ? base->FindField(toBase(instance), fieldName) : FieldOf{};
}

const Operation* TypeInfo::FindOperation(std::string_view operationName) const {
    for (const Operation& operation : operations)
        if (operation.name == operationName)
            return &operation;
    return base ? base->FindOperation(operationName) : nullptr;
}

void TypeInfo::Read(void* instance, const DataNode& values, const Scope& scope) const {
    for (const auto& [key, value] : values.Members()) {
        // The lookup comes first, so a field that is itself called "type" or "base" is still read;
        // the two keys are passed over only where no field has them.
        if (const FieldOf found = FindField(instance, key))
            found.field->Read(found.instance, value, scope);
        else if (key != "type" && key != "base")
            value.Fail(name + " has no such field");
    }
}

void TypeInfo::CheckRequired(void* instance, const DataNode& place) const {
    for (const std::unique_ptr<Field>& field : fields)
        if (field->isRequired && !field->IsSet(instance))
            place.Fail(fmt::format("{} needs \"{}\"", name, field->name));
    if (base)
        base->CheckRequired(toBase(instance), place);
}

void TypeInfo::Copy(void* from, void* to, const Copies& copies) const {
    if (base)
        base->Copy(toBase(from), toBase(to), copies);
    for (const std::unique_ptr<Field>& field : fields)
        if (!field->isAlias)
            field->Copy(from, to, copies);
}

std::unique_ptr<Reflected> MakeFromContent(const DataNode& values, const TypeInfo* fallback) {
    // A "type" among the values wins over the fallback, which serves only where that member is
    // absent.
    const bool isNamed = !fallback || values.Find("type");
    const TypeInfo& type = isNamed ? TypeInfo::Named(values["type"].AsString(), values) : *fallback;
    std::unique_ptr<Reflected> item = type.Make();
    type.Read(InstanceOf(*item), values, Scope());
    type.CheckRequired(InstanceOf(*item), values);
    return item;
}

} // namespace Engine
