#pragma once

#include "engine/core/Ref.h"

#include <span>
#include <string>
#include <vector>

namespace Engine {
class Object;
}

namespace KVB::Dravik::Tour {

/// The texts on the screen that an opaque picture drawn after them hides in good part, and those of which one of the
/// pointing `hands` hides any letter at all, each with what hides it. A hand is there to be followed, whatever lies
/// under it, and it must leave every word readable.
std::vector<std::string> FindCoveredTexts(std::span<const Engine::Ref<Engine::Object>> hands);

} // namespace KVB::Dravik::Tour
