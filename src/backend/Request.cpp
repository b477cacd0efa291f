#include "backend/Request.h"

#include <fmt/format.h>

#include <charconv>

namespace Backend {
namespace {

constexpr std::size_t kLongestName = 64;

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
    const auto isControl = [](unsigned char letter) { return letter < ' ' || letter == 0x7F; };
    if (name.find_first_not_of(' ') == std::string::npos || std::ranges::any_of(name, isControl))
        RefuseField(field);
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
