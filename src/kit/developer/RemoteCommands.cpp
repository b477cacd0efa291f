#include "kit/developer/RemoteCommands.h"

#include <nlohmann/json.hpp>

namespace KVB::Remote {
namespace {

nlohmann::ordered_json ToJSONArray(const auto& items) {
    auto array = nlohmann::ordered_json::array();
    for (const auto& item : items)
        array.push_back(item.ToJSONObject());
    return array;
}

} // namespace

nlohmann::ordered_json RemoteCommandParameter::ToJSONObject() const {
    return {{"fieldName", fieldName}, {"type", *type == typeid(std::string) ? "std::string" : FullTypeName(*type)}};
}

nlohmann::ordered_json RemoteCommandSignature::ToJSONObject() const {
    return {{"functionName", functionName}, {"parameters", ToJSONArray(parameters)}};
}

nlohmann::ordered_json RemoteCommandSystem::GetCommandSignaturesJSONObject() {
    return ToJSONArray(s_Commands);
}

} // namespace KVB::Remote
