#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace Engine {

/// Tells whether an `Owner` still exists. The default value stands for none. Main thread only, except for copying.
class Lifetime {
public:
    /// A lifetime that never ends, for the listeners of static code.
    static Lifetime Forever() { return {0, 1}; }

    Lifetime() = default;

    bool IsAlive() const { return s_Generations[m_Index] == m_Generation; }
    /// Unique among the owners that are alive.
    std::uint32_t Index() const { return m_Index; }
    bool operator==(const Lifetime&) const = default;

private:
    friend class Owner;

    Lifetime(std::uint32_t index, std::uint32_t generation) : m_Index(index), m_Generation(generation) {}
    static Lifetime Begin();
    void End() const;

    static const std::uint32_t* s_Generations;
    std::uint32_t m_Index = 0;
    std::uint32_t m_Generation = 0;
};

/// The base of whatever a `Ref` can point at and listeners, routines and delayed calls can belong to.
/// A copy is a new owner: what belonged to the original stays with the original.
class Owner {
public:
    Owner() : m_Life(Lifetime::Begin()) {}
    Owner(const Owner&) : Owner() {}
    Owner& operator=(const Owner&) { return *this; }
    ~Owner() { m_Life.End(); }

    Lifetime Life() const { return m_Life; }

private:
    Lifetime m_Life;
};

[[noreturn]] void ThrowEmptyRef(const std::type_info& pointerType);

/// A checked handle that reads as none once its target is gone. Using an empty one throws.
/// `T` may be incomplete or an interface; the target itself must be an `Owner`.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target, Lifetime life) : m_Target(target), m_Life(life) {}

    template <class U>
    requires std::convertible_to<U*, T*> Ref(U* target)
        : m_Target(target), m_Life(target ? target->Life() : Lifetime{}) {}

    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other) : m_Target(other.Get()), m_Life(other.Life()) {}

    /// The target, or null. Do not keep the pointer.
    T* Get() const { return m_Life.IsAlive() ? m_Target : nullptr; }
    Lifetime Life() const { return m_Life; }

    T* operator->() const {
        if (!m_Life.IsAlive())
            ThrowEmptyRef(typeid(T*));
        return m_Target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return m_Life.IsAlive(); }
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }

    /// The target as a `U`, or none if it is not one.
    template <class U>
    Ref<U> As() const {
        U* target = dynamic_cast<U*>(Get());
        return target ? Ref<U>(target, m_Life) : Ref<U>();
    }

private:
    T* m_Target = nullptr;
    Lifetime m_Life;
};

} // namespace Engine
