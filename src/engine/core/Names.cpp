/*
 * Makes the names of types readable: one function demangles a type's symbol, the other cuts the
 * result down to its last part.
 */
#include "engine/core/Names.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace Engine {

std::string FullTypeName(const std::type_info& type) {
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                      std::free);
    return name ? name.get() : type.name();
}

std::string TypeName(const std::type_info& type) {
    const std::string name = FullTypeName(type);
    // Searching back from the first '<' passes over colons in template arguments: "A::B<C::D>"
    // gives "B<C::D>".
    return name.substr(name.rfind(':', name.find('<')) + 1);
}

} // namespace Engine
