#pragma once

#include "engine/core/Reflection.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

/// Shared content that is loaded by path and lives while anyone holds it.
///
/// By default an asset is the file `content/assets/<path>.json`: its registered "type", its fields, and perhaps a
/// "base" asset whose values it starts from. A class with a source of its own declares
/// `static std::shared_ptr<T> LoadResource(const std::string& path)`, which gives none where there is no such thing.
class Asset : public Reflected {
public:
    /// Empty for an asset that was made by code or written inline.
    const std::string& Path() const { return m_Path; }
    /// The last part of the path.
    std::string Name() const { return m_Path.substr(m_Path.rfind('/') + 1); }
    void SetPath(std::string path) { m_Path = std::move(path); }

private:
    std::string m_Path;
};

/// Work that ends in a later frame.
class AsyncOperation {
public:
    bool IsDone() const { return *m_IsDone; }
    void Finish() const { *m_IsDone = true; }

private:
    std::shared_ptr<bool> m_IsDone = std::make_shared<bool>(false);
};

namespace Resources {

using Loader = std::shared_ptr<Asset> (*)(const std::string& path);

std::shared_ptr<Asset> LoadDataAsset(const std::string& path);
std::shared_ptr<Asset> LoadCached(std::string_view path, Loader loader);
/// The resource paths of the JSON files in `content/<kind>/<folder>` and below, sorted.
std::vector<std::string> List(std::string_view kind, std::string_view folder = {});

/// The `T` at a path; none where there is no such thing or the path would leave the content folder.
/// A broken file throws a `ContentError`.
template <class T>
std::shared_ptr<T> Load(std::string_view path) {
    Loader loader = LoadDataAsset;
    if constexpr (requires { &T::LoadResource; })
        loader = [](const std::string& from) -> std::shared_ptr<Asset> { return T::LoadResource(from); };
    return std::dynamic_pointer_cast<T>(LoadCached(path, loader));
}

/// Every data asset of type `T` in a folder and below, in the order of their paths.
template <class T>
std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
    std::vector<std::shared_ptr<T>> assets;
    for (const std::string& path : List("assets", folder))
        if (auto asset = Load<T>(path))
            assets.push_back(std::move(asset));
    return assets;
}

/// Lets an asset go as soon as its last holder does.
void Unload(const Asset& asset);
/// Frees, in the next frame, every asset that nobody holds.
AsyncOperation UnloadUnused();

} // namespace Resources
} // namespace Engine
