/*
 * Names the type that a move or an instruction holds, through one template that serves both
 * overloads.
 */
#include "game/ActionDesc.h"

#include "engine/core/Names.h"

namespace KVB::Dravik {
namespace {

template <typename Variant>
std::string NameOfAlternative(const Variant& value) {
    // Without this an empty variant would be named after `std::monostate`.
    if (std::holds_alternative<std::monostate>(value))
        return "null";
    return std::visit([](const auto& held) { return Engine::FullTypeName(typeid(held)); }, value);
}

} // namespace

std::string HeldTypeName(const ActionInstruction& instruction) {
    return NameOfAlternative(instruction);
}

std::string HeldTypeName(const ActionMove& move) {
    return NameOfAlternative(move);
}

} // namespace KVB::Dravik
