#pragma once

#include "services/SocialClient.h"

namespace KVB::Utils {

/// Marks a field of a record as one to ask the social network for.
class FBFieldAttribute {
public:
    explicit FBFieldAttribute(std::string_view arguments = {}) : m_Arguments(arguments) {}

    std::string_view GetArguments() const { return m_Arguments; }

private:
    std::string_view m_Arguments;
};

struct SPictureData {
    static void GraphFields(auto&& field) {
        field("is_silhouette", &SPictureData::is_silhouette);
        field("url", &SPictureData::url);
    }

    bool is_silhouette = false;
    std::string url;
};

struct SProfilePicture {
    static void GraphFields(auto&& field) { field("data", &SProfilePicture::data); }

    SPictureData data;
};

/// For records that list their fields, each with its attributes, in `GraphFields`.
namespace FacebookUtils {

/// The marked fields with their arguments, as a request lists them.
template <class T>
std::string GetRequestFieldsFromType() {
    std::string list;
    T::GraphFields([&]<class... Attributes>(std::string_view name, auto, Attributes... attributes) {
        if constexpr (sizeof...(Attributes) > 0) {
            list.append(list.empty() ? "" : ",").append(name);
            (list.append(attributes.GetArguments()), ...);
        }
    });
    return list;
}

template <class T>
T ReadFromGraphResult(const Services::Record& result) {
    T record;
    T::GraphFields([&]<class Value>(std::string_view name, Value T::*member, auto...) {
        if constexpr (std::same_as<Value, std::string>)
            record.*member = result.GetString(name).value_or("");
        else if constexpr (std::same_as<Value, bool>)
            record.*member = result.GetBool(name).value_or(false);
        else
            record.*member = ReadFromGraphResult<Value>(result.GetRecord(name));
    });
    return record;
}

} // namespace FacebookUtils
} // namespace KVB::Utils
