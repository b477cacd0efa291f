#pragma once

#include "engine/scene/Object.h"

namespace Engine {

/// Calls a method of every live component on an object that implements an interface. An exception is logged.
template <class Handler, class Parameter, class Value>
void NotifyHandlers(const Object& object, void (Handler::*method)(Parameter), Value& value) {
    for (std::size_t i = 0; i < object.Components().size(); ++i) {
        Component& component = *object.Components()[i];
        try {
            if (auto* handler = dynamic_cast<Handler*>(&component); handler && component.IsLive())
                (handler->*method)(value);
        } catch (const std::exception& exception) {
            Log::Exception(exception, fmt::format("in {} of {}", component.Type().name, object.Path()));
        }
    }
}

/// The nearest object on or above `object` with a live component that implements an interface.
template <class Handler>
Ref<Object> NearestHandler(Ref<Object> object) {
    for (; object; object = object->Parent())
        for (const std::unique_ptr<Component>& component : object->Components())
            if (component->IsLive() && dynamic_cast<Handler*>(component.get()))
                return object;
    return {};
}

} // namespace Engine
