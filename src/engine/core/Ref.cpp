#include "engine/core/Ref.h"

#include "engine/core/Names.h"

#include <stdexcept>
#include <vector>

namespace Engine {
namespace {

/// Slot 0 is never handed out: its generation 1 is `Forever`, and any other stands for none.
constexpr std::uint32_t kForeverGeneration = 1;

struct Slots {
    std::vector<std::uint32_t> generations{kForeverGeneration};
    std::vector<std::uint32_t> free;
};

/// Never freed, because static owners end in no particular order.
Slots& TheSlots() {
    static auto* const slots = new Slots;
    return *slots;
}

} // namespace

constinit const std::uint32_t* Lifetime::s_Generations = &kForeverGeneration;

Lifetime Lifetime::Begin() {
    auto& [generations, free] = TheSlots();
    if (free.empty()) {
        free.push_back(static_cast<std::uint32_t>(generations.size()));
        generations.push_back(1);
        s_Generations = generations.data();
    }
    const std::uint32_t index = free.back();
    free.pop_back();
    return {index, generations[index]};
}

void Lifetime::End() const {
    auto& [generations, free] = TheSlots();
    ++generations[m_Index];
    free.push_back(m_Index);
}

void ThrowEmptyRef(const std::type_info& pointerType) {
    std::string name = TypeName(pointerType);
    name.pop_back();
    throw std::logic_error("Used an empty reference to " + name);
}

} // namespace Engine
