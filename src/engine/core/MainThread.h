#pragma once

#include <functional>

namespace Engine::MainThread {

/// Runs `work` among the service replies of a later frame, in the order of posting. Any thread may call this.
/// Let the work call a `Listener`, so that it ends with its owner.
void Post(std::function<void()> work);

/// Runs what was posted so far. The runtime calls this.
void Deliver();

} // namespace Engine::MainThread
