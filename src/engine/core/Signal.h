#pragma once

#include "engine/core/Log.h"
#include "engine/core/Ref.h"

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace Engine {

/// A callback that ends with its owner: `{this, &Screen::OnShown}` or `{this, [this] { ... }}`.
/// The method or function may leave out the arguments. Calling an empty or ended listener does nothing.
template <class... Args>
class Listener {
public:
    Listener() = default;
    Listener(std::nullptr_t) {}

    template <class T, class Method>
    requires std::is_member_function_pointer_v<Method> Listener(T* owner, Method method) : m_Life(owner->Life()) {
        static_assert(sizeof method == sizeof m_Method);
        std::memcpy(m_Method.data(), &method, sizeof method);
        m_Call = [owner, method]([[maybe_unused]] Args... args) {
            if constexpr (std::is_invocable_v<Method, T*, Args...>)
                (owner->*method)(args...);
            else
                (owner->*method)();
        };
    }

    template <class Function>
    requires(!std::is_member_function_pointer_v<Function>) Listener(const Owner* owner, Function function)
        : Listener(owner->Life(), std::move(function)) {}

    template <class Function>
    Listener(Lifetime life, Function function) : m_Life(life) {
        if constexpr (std::is_invocable_v<Function&, Args...>)
            m_Call = std::move(function);
        else
            m_Call = [function = std::move(function)](Args...) mutable { function(); };
    }

    void operator()(Args... args) const {
        if (m_Life.IsAlive())
            m_Call(args...);
    }
    explicit operator bool() const { return m_Life.IsAlive(); }
    Lifetime Life() const { return m_Life; }

    /// The same owner and the same method. All functions of one owner count as one.
    bool operator==(const Listener& other) const { return m_Life == other.m_Life && m_Method == other.m_Method; }

private:
    Lifetime m_Life;
    std::array<std::uintptr_t, 2> m_Method{};
    std::function<void(Args...)> m_Call;
};

class Operation;
class Reflected;

/// What content can pass to an operation.
using Argument = std::variant<std::monostate, bool, int, float, std::string>;

/// A call that content has set up: an operation of an object or component, with or without a fixed argument.
struct Binding {
    Ref<Reflected> target;
    const Operation* operation = nullptr;
    Argument argument;

    /// Passes `raised` where content gave no argument. An exception is logged.
    void Call(const Argument& raised = {}) const;
};

/// An ordered list of listeners. Those added or removed while it is raised take part from the next time on;
/// one whose owner is gone is dropped; an exception that leaves one is logged and the others still run.
/// Declared as a field, it also takes calls from content, which run first.
template <class... Args>
class Signal {
public:
    void Add(Listener<Args...> listener) { Edit().push_back(std::move(listener)); }
    /// Removes every registration of that owner and method.
    void Remove(const Listener<Args...>& listener) { std::erase(Edit(), listener); }
    void RemoveAll(const Owner* owner) {
        std::erase_if(Edit(), [&](const auto& listener) { return listener.Life() == owner->Life(); });
    }
    /// Removes what code has added; the calls from content stay.
    void Clear() { m_Listeners.reset(); }

    void operator()(Args... args) const {
        const auto listeners = m_Listeners;
        for (const Binding& binding : m_Bindings) {
            if constexpr (sizeof...(Args) == 1 && (std::is_constructible_v<Argument, Args> && ...))
                binding.Call(Argument(args...));
            else
                binding.Call();
        }
        if (!listeners)
            return;
        for (const auto& listener : *listeners) {
            try {
                listener(args...);
            } catch (const std::exception& exception) {
                Log::Exception(exception, "in a listener");
            }
        }
    }

    std::vector<Binding>& Bindings() { return m_Bindings; }
    const std::vector<Binding>& Bindings() const { return m_Bindings; }

private:
    using List = std::vector<Listener<Args...>>;

    /// The list to change: a copy of it while a delivery is still walking the old one.
    List& Edit() {
        if (m_Listeners.use_count() != 1)
            m_Listeners = m_Listeners ? std::make_shared<List>(*m_Listeners) : std::make_shared<List>();
        std::erase_if(*m_Listeners, [](const auto& listener) { return !listener; });
        return *m_Listeners;
    }

    std::shared_ptr<List> m_Listeners;
    std::vector<Binding> m_Bindings;
};

} // namespace Engine
