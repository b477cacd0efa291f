#pragma once

#include <string>

namespace KVB::Dravik::NameGenerator {

/// A nickname such as "AmberOtter007", drawn from the shared stream of chance.
std::string GenerateName();

} // namespace KVB::Dravik::NameGenerator
