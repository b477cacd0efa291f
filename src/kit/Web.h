#pragma once

#include "kit/Kit.h"

namespace Engine {
class Texture;
}

/// Requests that run on the `CoroutineExecutor` and so belong to no scene.
namespace KVB::Utils::Web {

/// Downloads a picture. A failure is logged, and the callback is then never called.
void LoadTexture(std::string url, Listener<std::shared_ptr<Texture>> callback);

/// Reports whether the host at a numeric address answers within `timeout` seconds of game time.
void CheckConnection(Listener<bool> callback, std::string pingTarget, float timeout);

} // namespace KVB::Utils::Web
