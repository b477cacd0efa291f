#pragma once

#include "engine/core/Codec.h"

namespace Engine {

class Component;

namespace Detail {

template <class Value>
bool IsSet(const Value& value) {
    if constexpr (requires { value.empty(); })
        return !value.empty();
    else if constexpr (
        requires { value.operator bool(); } || requires { value.use_count(); })
        return static_cast<bool>(value);
    else
        return true;
}

template <class T>
class FieldIn : public Field {
public:
    using Field::Field;
    void (T::*onChange)() = nullptr;

protected:
    void Changed(void* instance) const {
        if (onChange)
            (static_cast<T*>(instance)->*onChange)();
    }
};

template <class T, class Value>
class MemberField final : public FieldIn<T> {
public:
    MemberField(std::string_view name, Value T::*member) : FieldIn<T>(name), m_Member(member) {}

    void Read(void* instance, const DataNode& value, const Scope& scope) const override {
        ReadValue(In(instance), value, scope);
        this->Changed(instance);
    }
    void Copy(void* from, void* to, const Copies& copies) const override {
        CopyValue(In(from), In(to), copies);
        this->Changed(to);
    }
    bool IsSet(void* instance) const override { return Detail::IsSet(In(instance)); }
    std::optional<Vec4> Number(void* instance) const override { return ToNumber(In(instance)); }
    void SetNumber(void* instance, Vec4 value) const override {
        FromNumber(In(instance), value);
        this->Changed(instance);
    }

private:
    Value& In(void* instance) const { return static_cast<T*>(instance)->*m_Member; }

    Value T::*m_Member;
};

template <class T, class Getter, class Setter>
class PropertyField final : public FieldIn<T> {
public:
    PropertyField(std::string_view name, Getter get, Setter set) : FieldIn<T>(name), m_Get(get), m_Set(set) {}

    void Read(void* instance, const DataNode& node, const Scope& scope) const override {
        Edit(instance, [&](Value& value) { ReadValue(value, node, scope); });
    }
    void Copy(void* from, void* to, const Copies& copies) const override {
        Value original = Get(from);
        Edit(to, [&](Value& value) { CopyValue(original, value, copies); });
    }
    bool IsSet(void* instance) const override { return Detail::IsSet(Get(instance)); }
    std::optional<Vec4> Number(void* instance) const override { return ToNumber(Get(instance)); }
    void SetNumber(void* instance, Vec4 number) const override {
        Edit(instance, [&](Value& value) { FromNumber(value, number); });
    }

private:
    using Value = std::remove_cvref_t<std::invoke_result_t<Getter, T&>>;

    Value Get(void* instance) const { return std::invoke(m_Get, *static_cast<T*>(instance)); }
    void Edit(void* instance, auto change) const {
        Value value{};
        change(value);
        std::invoke(m_Set, *static_cast<T*>(instance), std::move(value));
        this->Changed(instance);
    }

    Getter m_Get;
    Setter m_Set;
};

template <class Base>
Base* DescribedBy(void (*)(Fields<Base>&));

} // namespace Detail

/// What a class tells the engine in its public `static void Describe(Fields<T>& fields)`. The one declaration serves
/// loading, cloning, animation and checking. Names must be string literals.
template <class T>
class Fields {
public:
    class Declared {
    public:
        explicit Declared(Detail::FieldIn<T>& field) : m_Field(field) {}

        /// Content must give a reference, resource, text or list that is not empty.
        Declared Required() { return m_Field.isRequired = true, *this; }
        /// Called whenever content, cloning or an animator has written the field, also before `OnCreated`.
        Declared OnChange(void (T::*method)()) { return m_Field.onChange = method, *this; }
        /// Marks another view of a field that is declared too.
        Declared Alias() { return m_Field.isAlias = true, *this; }

    private:
        Detail::FieldIn<T>& m_Field;
    };

    explicit Fields(TypeInfo& type) : m_Type(type) {}

    template <class Value, class Class>
    Declared Add(std::string_view name, Value Class::*member) {
        return Keep(std::make_unique<Detail::MemberField<T, Value>>(name, member));
    }

    /// A field behind a getter and a setter: methods, or functions that take the instance first.
    template <class Getter, class Setter>
    Declared Add(std::string_view name, Getter get, Setter set) {
        return Keep(std::make_unique<Detail::PropertyField<T, Getter, Setter>>(name, get, set));
    }

    /// A method that buttons and animation events may call, with at most one bool, int, float or text parameter.
    template <class Result, class Class, class... Parameter>
    void Operation(std::string_view name, Result (Class::*method)(Parameter...)) {
        AddOperation<Parameter...>(name, method);
    }
    template <class Result, class Class, class... Parameter>
    void Operation(std::string_view name, Result (Class::*method)(Parameter...) const) {
        AddOperation<Parameter...>(name, method);
    }

    /// Takes over the fields, operations and turn of a base class. A class without a `Describe` does so by itself.
    template <class Base>
    void Inherit() {
        m_Type.base = &TypeOf<Base>();
        m_Type.toBase = [](void* instance) -> void* { return static_cast<Base*>(static_cast<T*>(instance)); };
        m_Type.turn = m_Type.base->turn;
    }

    /// Components of a lower turn are created and stepped before those of a higher one; the default is 0.
    void Turn(int turn) { m_Type.turn = turn; }

private:
    template <class Parameter>
    using Stored = std::conditional_t<std::is_arithmetic_v<Parameter>, Parameter, std::string>;

    template <class... Parameter>
    void AddOperation(std::string_view name, auto method) {
        const auto call = [method](Reflected& target, [[maybe_unused]] const Argument& argument) {
            (static_cast<T&>(target).*method)(std::get<Stored<Parameter>>(argument)...);
        };
        m_Type.operations.push_back({name, Argument(Stored<Parameter>()...), call});
    }

    Declared Keep(std::unique_ptr<Detail::FieldIn<T>> field) {
        const Declared declared(*field);
        m_Type.fields.push_back(std::move(field));
        return declared;
    }

    TypeInfo& m_Type;
};

template <class T>
const TypeInfo& TypeOf() {
    // Never freed: objects that are torn down at exit still ask for their type.
    static const TypeInfo* const described = [] {
        auto* type = new TypeInfo(typeid(T));
        Fields<T> fields(*type);
        if constexpr (requires { T::Describe(fields); })
            T::Describe(fields);
        else if constexpr (requires { Detail::DescribedBy(&T::Describe); })
            fields.template Inherit<std::remove_pointer_t<decltype(Detail::DescribedBy(&T::Describe))>>();

        if constexpr (std::derived_from<T, Reflected> && std::is_default_constructible_v<T>)
            type->make = []() -> std::unique_ptr<Reflected> { return std::make_unique<T>(); };

        // A hook that cannot be reached from here is a private override.
        using Inherited = void (Component::*)();
        type->hasFrameHook = !requires {
            requires std::same_as<decltype(&T::OnFrame), Inherited>;
        };
        type->hasLateFrameHook = !requires {
            requires std::same_as<decltype(&T::OnLateFrame), Inherited>;
        };
        return type;
    }();
    return *described;
}

template <class T>
std::unique_ptr<T> Make() {
    return std::unique_ptr<T>(static_cast<T*>(TypeOf<T>().Make().release()));
}

} // namespace Engine

/// Lets content name a component, asset or state behaviour. Write it once, in the class's source file and namespace.
#define REGISTER_TYPE(Class)                                                                                           \
    [[maybe_unused]] static const bool kIsRegistered##Class =                                                          \
        ::Engine::TypeInfo::Register(typeid(Class), ::Engine::TypeOf<Class>)
