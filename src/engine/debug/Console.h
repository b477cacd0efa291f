#pragma once

#include "engine/core/Signal.h"

#include <optional>
#include <string_view>

/// The developer console's commands. Each belongs to an owner and ends with it: pass `Life()`, or
/// `Lifetime::Forever()` from static code. A later command replaces an earlier one of the same name.
namespace Engine::Console {

/// Gets what was typed after the name and answers with a line; may throw to refuse.
using Handler = std::function<std::string(std::string_view argument)>;

void Add(Lifetime owner, std::string name, Handler handler);
void AddCommand(Lifetime owner, std::string name, std::function<void()> run);
void RemoveAll(Lifetime owner);

/// Sorted.
std::vector<std::string> Names();
/// Runs "name" or "name argument", whatever the case of the name, and gives the answer or the complaint.
std::string Execute(std::string_view line);

/// These throw where the text is no such value.
void Parse(std::string_view text, bool& value);
void Parse(std::string_view text, int& value);
void Parse(std::string_view text, float& value);
void Parse(std::string_view text, std::string& value);

/// A bool, int, float or text: its name alone shows it, its name and a value set it.
template <class Getter, class Setter>
void AddProperty(Lifetime owner, std::string name, Getter get, Setter set) {
    Add(owner, std::move(name), [get, set](std::string_view argument) {
        if (!argument.empty()) {
            std::remove_cvref_t<decltype(get())> value{};
            Parse(argument, value);
            set(value);
        }
        return fmt::format("{}", get());
    });
}

/// A value that can only be read.
template <class Getter>
void AddProperty(Lifetime owner, std::string name, Getter get) {
    AddProperty(owner, std::move(name), get, [](const auto&) { throw std::invalid_argument("it cannot be set"); });
}

/// The variable must live as long as the owner.
template <class T>
void AddVariable(Lifetime owner, std::string name, T& variable) {
    AddProperty(
        owner, std::move(name), [&variable] { return variable; }, [&variable](T value) { variable = value; });
}

} // namespace Engine::Console
