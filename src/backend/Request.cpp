#include "backend/Request.h"

#include <fmt/format.h>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <charconv>

namespace Backend {
namespace {

constexpr std::size_t kLongestName = 64;

bool Has(UChar32 letter, UProperty property) {
    return u_hasBinaryProperty(letter, property) != 0;
}

/// Controls, and the marks that hide themselves or turn the text around, with which one name can pass for another.
/// Those that make up emoji are let through: the variation selectors, the joiner, the tags of flags and the like.
bool IsHidden(UChar32 letter) {
    const auto type = static_cast<UCharCategory>(u_charType(letter));
    if (type == U_CONTROL_CHAR || type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR)
        return true;
    return (type == U_FORMAT_CHAR || Has(letter, UCHAR_DEFAULT_IGNORABLE_CODE_POINT)) &&
           !Has(letter, UCHAR_VARIATION_SELECTOR) && !Has(letter, UCHAR_EMOJI_COMPONENT);
}

/// Shows something of its own. Braille's blank pattern is a symbol by every property, and shows nothing.
bool IsVisible(UChar32 letter) {
    constexpr UChar32 kBlankPattern = 0x2800;
    const auto type = static_cast<UCharCategory>(u_charType(letter));
    return type != U_UNASSIGNED && type != U_CONTROL_CHAR && type != U_FORMAT_CHAR && !u_isUWhiteSpace(letter) &&
           !Has(letter, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) && letter != kBlankPattern;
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
    // The text is valid UTF-8, as the parser has checked.
    bool isSeen = false;
    for (std::int32_t at = 0; at < static_cast<std::int32_t>(name.size());) {
        UChar32 letter = 0;
        U8_NEXT(name.data(), at, static_cast<std::int32_t>(name.size()), letter);
        if (letter < 0 || IsHidden(letter))
            RefuseField(field);
        isSeen = isSeen || IsVisible(letter);
    }
    if (!isSeen)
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
