#pragma once

#include "engine/debug/Console.h"
#include "kit/Kit.h"

#include <nlohmann/json_fwd.hpp>

/// The vocabulary in which a development machine would call into the game. This build executes nothing.
namespace KVB::Remote {

struct RemoteCommand {
    std::string functionName;
    std::vector<std::string> parameters;
};

/// Marks a method that may be called remotely.
struct RemoteCommandAttribute {};

struct RemoteCommandParameter {
    std::string fieldName;
    const std::type_info* type;

    nlohmann::ordered_json ToJSONObject() const;
};

struct RemoteCommandSignature {
    /// Takes a name for each of the function's parameters.
    template <class Result, class... Parameters>
    RemoteCommandSignature(std::string name, Result (*)(Parameters...),
                           const std::array<std::string, sizeof...(Parameters)>& parameterNames)
        : functionName(std::move(name)) {
        (parameters.push_back({parameterNames[parameters.size()], &typeid(Parameters)}), ...);
    }

    nlohmann::ordered_json ToJSONObject() const;

    std::string functionName;
    std::vector<RemoteCommandParameter> parameters;
};

class RemoteCommandSystem {
public:
    static void Init() {}
    static void Execute(const RemoteCommand&) {}
    static void Execute(std::string_view, const std::vector<std::string>&) {}

    static const std::vector<RemoteCommandSignature>& GetCommandSignatures() { return s_Commands; }
    static nlohmann::ordered_json GetCommandSignaturesJSONObject();

    /// Converts a value by way of its text; an enumeration takes a member's name. Throws where it does not fit.
    template <class T>
    static T ConvertObjectToType(const auto& obj) {
        const std::string text = fmt::to_string(obj);
        if constexpr (Enum<T>) {
            return ParseEnum<T>(text).value();
        } else {
            T value{};
            Console::Parse(text, value);
            return value;
        }
    }

private:
    static inline std::vector<RemoteCommandSignature> s_Commands;
};

} // namespace KVB::Remote
