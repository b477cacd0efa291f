#pragma once

#include <functional>
#include <vector>

namespace Engine::MainThread {

/// Runs `work` among the service replies of a later frame, in the order of posting. Any thread may call this.
/// Let the work call a `Listener`, so that it ends with its owner.
void Post(std::function<void()> work);

/// Hands over what was posted so far. The runtime calls this.
std::vector<std::function<void()>> TakePosted();

} // namespace Engine::MainThread
