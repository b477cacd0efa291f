#include "backend/Request.h"

#include <fmt/format.h>

#include <charconv>

namespace Backend {
namespace {

constexpr std::size_t kLongestName = 64;

/// Controls, and the marks that hide themselves or turn the text around, with which one name can pass for another.
bool IsHidden(char32_t letter) {
    constexpr std::pair<char32_t, char32_t> kHidden[]{
        {0x00, 0x1F},     {0x7F, 0x9F},     {0xAD, 0xAD},     {0x034F, 0x034F}, {0x061C, 0x061C},
        {0x115F, 0x1160}, {0x180E, 0x180E}, {0x200B, 0x200F}, {0x2028, 0x202E}, {0x2060, 0x206F},
        {0x3164, 0x3164}, {0xFEFF, 0xFEFF}, {0xFFF9, 0xFFFB},
    };
    return std::ranges::any_of(kHidden,
                               [letter](auto range) { return letter >= range.first && letter <= range.second; });
}

[[noreturn]] void RefuseField(const char* field) {
    throw Refusal(fmt::format("\"{}\" is missing or not valid", field));
}

} // namespace

std::string Request::Text(const char* field, std::size_t longest) const {
    const auto value = fields.find(field);
    if (value == fields.end() || !value->is_string() || value->get_ref<const std::string&>().size() > longest)
        RefuseField(field);
    return *value;
}

std::string Request::Name(const char* field) const {
    const std::string name = Text(field, kLongestName);
    if (name.find_first_not_of(' ') == std::string::npos)
        RefuseField(field);
    // The text is valid UTF-8, as the parser has checked.
    for (std::size_t at = 0; at < name.size();) {
        const auto lead = static_cast<unsigned char>(name[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t letter = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t next = 1; next < length; ++next)
            letter = letter << 6 | (static_cast<unsigned char>(name[at + next]) & 0x3F);
        if (IsHidden(letter))
            RefuseField(field);
        at += length;
    }
    return name;
}

int Request::Number(const char* field, int min, int max) const {
    const auto value = fields.find(field);
    const std::string text = value != fields.end() && value->is_number_integer() ? value->dump() : Text(field);
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || number < min || number > max)
        RefuseField(field);
    return number;
}

bool Request::Flag(const char* field) const {
    const auto value = fields.find(field);
    return value != fields.end() && *value == true;
}

const Json& Rules() {
    static const Json rules = Json::parse(
#include "backend.json.inc"
    );
    return rules;
}

} // namespace Backend
