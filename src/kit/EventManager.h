#pragma once

#include "kit/Kit.h"

#include <any>
#include <unordered_map>

namespace KVB {

/// What travels with an event: a value, a `Ref`, an asset or nothing. Read it with `std::any_cast` to the very type
/// that was sent.
using Payload = std::any;

/// `{this, &Screen::OnShown}`, where the method takes a `const Payload&` or nothing.
using EventListener = Listener<const Payload&>;

namespace Core {

/// The bus on which the parts of the game talk by named events, without holding each other.
class IEventManager {
public:
    /// A listener that is registered twice is called twice. It ends with its owner, so unregistering is optional.
    virtual void RegisterListener(std::string_view eventName, EventListener listener) = 0;
    /// Removes every registration of that owner and method.
    virtual void UnregisterListener(std::string_view eventName, const EventListener& listener) = 0;
    /// Calls the listeners at once, in the order in which they registered.
    virtual void SendEvent(std::string_view eventName, const Payload& eventArg = {}) = 0;
    virtual void LogActiveEventListeners() {}

    void RegisterListener(Enum auto eventName, EventListener listener) {
        RegisterListener(EnumName(eventName), std::move(listener));
    }
    void UnregisterListener(Enum auto eventName, const EventListener& listener) {
        UnregisterListener(EnumName(eventName), listener);
    }

protected:
    ~IEventManager() = default;
};

/// Stands in before the bus exists and after it has gone.
class NullEventManager final : public IEventManager {
public:
    void RegisterListener(std::string_view, EventListener) override {}
    void UnregisterListener(std::string_view, const EventListener&) override {}
    void SendEvent(std::string_view, const Payload&) override {}
};

/// The bus. It lives on the root object and is created ahead of everything else.
class EventManager final : public Component, private IEventManager {
public:
    static void Describe(Fields<EventManager>& fields);

    /// The active bus, or else one that does nothing.
    static IEventManager& Instance();

private:
    struct NameHash : std::hash<std::string_view> {
        using is_transparent = void;
    };
    using Event = Signal<const Payload&>;

    void OnCreated() override;
    void OnDestroyed() override;

    void RegisterListener(std::string_view eventName, EventListener listener) override;
    void UnregisterListener(std::string_view eventName, const EventListener& listener) override;
    void SendEvent(std::string_view eventName, const Payload& eventArg) override;

    static inline Ref<EventManager> m_EventManagerInstance;
    static inline NullEventManager m_NullEventManager;

    std::unordered_map<std::string, Event, NameHash, std::equal_to<>> m_EventDictionary;
};

} // namespace Core

/// Short for `Core::EventManager::Instance()`.
inline Core::IEventManager& Bus() {
    return Core::EventManager::Instance();
}

} // namespace KVB
