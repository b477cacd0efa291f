#include "kit/EventManager.h"

namespace KVB::Core {

REGISTER_TYPE(EventManager);

void EventManager::Describe(Fields<EventManager>& fields) {
    fields.Turn(-1000);
}

IEventManager& EventManager::Instance() {
    if (m_EventManagerInstance)
        return *m_EventManagerInstance;
    Log::Info("EventManager already shutdown or doesn't exist. No worries if this happens during OnDestroy while the "
              "app terminates. NullEventManager gets returned. If this happens during startup the EventManager is "
              "missing on the main scene!");
    return m_NullEventManager;
}

void EventManager::OnCreated() {
    m_EventManagerInstance = this;
}

void EventManager::OnDestroyed() {
    m_EventManagerInstance = nullptr;
}

void EventManager::RegisterListener(std::string_view eventName, EventListener listener) {
    m_EventDictionary[std::string(eventName)].Add(std::move(listener));
}

void EventManager::UnregisterListener(std::string_view eventName, const EventListener& listener) {
    if (const auto event = m_EventDictionary.find(eventName);
        m_EventManagerInstance && event != m_EventDictionary.end())
        event->second.Remove(listener);
}

void EventManager::SendEvent(std::string_view eventName, const Payload& eventArg) {
    if (const auto event = m_EventDictionary.find(eventName); event != m_EventDictionary.end())
        event->second(eventArg);
    else
        Log::Info("SendEvent '{}' has no receiver!", eventName);
}

} // namespace KVB::Core
