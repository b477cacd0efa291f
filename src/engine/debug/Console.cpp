/*
 * Keeps a table from command names to handlers and runs typed lines against it. Execute splits a
 * line into name and argument and returns the handler's answer, or the text of the exception it
 * threw. The table is reached through Commands(), which first erases entries whose owner has
 * ended, so a lookup or a listing sees only live ones.
 */
#include "engine/debug/Console.h"

#include <strings.h>

#include <charconv>
#include <map>

namespace Engine::Console {
namespace {

struct Command {
    Lifetime owner;
    Handler handler;
};

// Names that differ only in case are one key, both for lookup and for replacement.
struct IgnoringCase {
    bool operator()(const std::string& a, const std::string& b) const { return strcasecmp(a.c_str(), b.c_str()) < 0; }
};

std::map<std::string, Command, IgnoringCase>& Commands() {
    // Never freed: owners that are torn down at exit still remove their commands.
    static auto* s_Commands = new std::map<std::string, Command, IgnoringCase>;
    std::erase_if(*s_Commands, [](const auto& entry) { return !entry.second.owner.IsAlive(); });
    return *s_Commands;
}

std::string_view Trimmed(std::string_view text) {
    // For text of spaces only, the prefix removed is the whole text; find_last_not_of then gives
    // npos, and npos + 1 wraps to 0, so the result is empty.
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

template <class Number>
void ParseNumber(std::string_view text, Number& value, const char* complaint) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so "12abc" parses as 12;
    // comparing the end rejects it.
    if (error != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument(complaint);
}

} // namespace

void Add(Lifetime owner, std::string name, Handler handler) {
    // Replacing a command keeps the key's first spelling: "FPS" added after "fps" is still listed
    // as "fps".
    Commands()[std::move(name)] = {owner, std::move(handler)};
}

void AddCommand(Lifetime owner, std::string name, std::function<void()> run) {
    Add(owner, std::move(name), [run = std::move(run)](std::string_view) {
        run();
        return "Done";
    });
}

void RemoveAll(Lifetime owner) {
    std::erase_if(Commands(), [&](const auto& entry) { return entry.second.owner == owner; });
}

std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& [name, command] : Commands())
        names.push_back(name);
    return names;
}

std::string Execute(std::string_view line) {
    line = Trimmed(line);
    // Without a space, find gives npos and the whole line is the name. "speed  2" gives the name
    // "speed" and, once trimmed, the argument "2".
    const std::string name(line.substr(0, line.find(' ')));
    const auto& commands = Commands();
    const auto command = commands.find(name);
    if (command == commands.end())
        return fmt::format("There is no command \"{}\"", name);
    try {
        // A copy, since a command may remove itself.
        return Handler(command->second.handler)(Trimmed(line.substr(name.size())));
    } catch (const std::exception& refusal) {
        return fmt::format("{}: {}", name, refusal.what());
    }
}

void Parse(std::string_view text, bool& value) {
    value = text == "true" || text == "on" || text == "1";
    if (!value && text != "false" && text != "off" && text != "0")
        throw std::invalid_argument("expected true or false");
}

void Parse(std::string_view text, int& value) {
    ParseNumber(text, value, "expected a whole number");
}

void Parse(std::string_view text, float& value) {
    ParseNumber(text, value, "expected a number");
}

void Parse(std::string_view text, std::string& value) {
    value = text;
}

} // namespace Engine::Console
