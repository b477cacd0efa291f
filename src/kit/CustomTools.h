#pragma once

#include "kit/Kit.h"

#include <span>

/// Loading content by path, and a few small conveniences.
namespace KVB::CustomTools {

/// Cuts a project path such as "Assets/Resources/Cards/Room01.png" down to its resource path, "Cards/Room01".
std::string ModifyPathForResourcesLoading(std::string_view path);

/// The asset at a resource path or a project path below "Resources"; none where there is no such thing.
/// `LoadAsset<Object>` gives the dormant original of a template, to be cloned.
template <class T>
auto LoadAsset(std::string_view path) {
    const std::string resource =
        path.find("Resources") == std::string_view::npos ? std::string(path) : ModifyPathForResourcesLoading(path);
    if constexpr (std::same_as<T, Object>)
        return Scenes::Template(resource);
    else
        return Resources::Load<T>(resource);
}

/// Every asset of type `T` in a resource folder, in the order of their paths.
template <class T>
std::vector<std::shared_ptr<T>> LoadAllMetaData(std::string_view path) {
    std::vector<std::shared_ptr<T>> assets = Resources::LoadAll<T>(path);
    std::erase_if(assets, [](const auto& asset) { return asset->Name().find(".meta") != std::string::npos; });
    return assets;
}

template <class T>
std::vector<std::shared_ptr<T>> LoadAllMetaDataFromAssetBundle(std::string_view path) {
    return LoadAllMetaData<T>(path);
}

inline void UnloadAsset(const Asset& asset) {
    Resources::Unload(asset);
}

inline void UnloadUnusedAssets() {
    Resources::UnloadUnused();
}

void RandomizeArray(auto& items) {
    RandomSource().Shuffle(items);
}

/// The JSON file at `path`, which starts with a slash, in the data folder. Throws where it cannot be read.
DataNode ReadDataFile(std::string_view path);

/// Reads a value from a JSON file in the data folder. A failure is logged and gives the default value.
template <class T>
T ReadData(std::string_view path) {
    try {
        return ValueOf<T>(ReadDataFile(path));
    } catch (const std::exception& exception) {
        Log::Exception(exception, "in ReadData");
        return {};
    }
}

/// Writes JSON text to a file in the data folder. A failure is logged.
void WriteDataFile(std::string_view path, std::string_view json);

/// Writes a JSON document, indented, to a file in the data folder.
void WriteData(std::string_view path, const auto& document) {
    WriteDataFile(path, document.dump(4));
}

void DebugWarning(std::string message);
void DebugError(std::string message);
/// One line with a bar ahead of each message.
void DebugWarning(std::span<const std::string> messages);
void DebugError(std::span<const std::string> messages);

} // namespace KVB::CustomTools
