/*
 * Reads a colour in steps: the first word is looked up in the palette, the entry found or else the
 * word itself is parsed, and a number after the blank replaces the alpha.
 */
#include "engine/core/Palette.h"

#include "engine/core/DataNode.h"
#include "engine/core/Paths.h"

#include <charconv>

namespace Engine {

std::optional<Color> ColorNamed(std::string_view text) {
    static const DataNode palette = DataNode::Load(Paths::Content() / "palette.json");

    const std::string_view name = text.substr(0, text.find(' '));
    const std::optional<DataNode> entry = palette.Find(name);
    std::optional<Color> colour = Color::Parse(entry ? entry->AsString() : name);
    const char* end = text.data() + text.size();
    // The number must reach the end of the text: "red 0.5x" stops at the x and gives none.
    if (colour && name != text && std::from_chars(text.data() + name.size() + 1, end, colour->a).ptr != end)
        return std::nullopt;
    return colour;
}

} // namespace Engine
