#pragma once

#include <string>
#include <vector>

namespace KVB::Dravik::Tour {

/// The texts on the screen that an opaque picture drawn after them hides in good part, each with what hides it.
std::vector<std::string> FindCoveredTexts();

} // namespace KVB::Dravik::Tour
