#pragma once

#include <memory>

namespace KVB::Dravik::AI {

/// The one instance of a piece of reasoning that keeps nothing between calls.
template <class T>
const std::shared_ptr<T>& Shared() {
    static const auto instance = std::make_shared<T>();
    return instance;
}

} // namespace KVB::Dravik::AI
