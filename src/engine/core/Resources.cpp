/*
 * Loads assets by path and shares them through a cache. `LoadCached` looks for a live instance
 * under the path and loader, and otherwise runs the loader; `LoadDataAsset` is one that reads a
 * file and its chain of bases into a single object. A cache entry holds a strong and a weak
 * pointer: dropping the strong one lets the asset end with its last holder, while the weak one
 * still finds it until then.
 */
#include "engine/core/Resources.h"

#include "engine/core/MainThread.h"
#include "engine/core/Paths.h"

#include <map>

namespace fs = std::filesystem;

namespace Engine::Resources {
namespace {

constexpr std::size_t kLongestChainOfBases = 8;

/// An asset that was unloaded is no longer kept, but is still shared for as long as somebody holds it.
struct Entry {
    std::shared_ptr<Asset> kept;
    std::weak_ptr<Asset> shared;
    bool isLoading = false;
};

/// Never freed: at exit, the devices that pictures and sounds live on are already gone.
std::map<std::pair<std::string, std::uintptr_t>, Entry>& Cache() {
    static auto* const cache = new std::map<std::pair<std::string, std::uintptr_t>, Entry>;
    return *cache;
}

std::optional<DataNode> ReadAssetFile(const std::string& path) {
    const fs::path file = Paths::Content() / "assets" / (path + ".json");
    std::error_code error;
    if (!Paths::StaysInside(path) || !fs::is_regular_file(file, error))
        return std::nullopt;
    return DataNode::Load(file);
}

} // namespace

std::shared_ptr<Asset> LoadDataAsset(const std::string& path) {
    const std::optional<DataNode> own = ReadAssetFile(path);
    if (!own)
        return nullptr;

    std::vector<DataNode> layers{*own};
    std::optional<DataNode> typeName = own->Find("type");
    while (const std::optional<DataNode> base = layers.front().Find("base")) {
        // The count includes the asset itself, so seven bases fit and an eighth fails. A circle
        // has no end and is caught by the same limit.
        const std::optional<DataNode> layer = ReadAssetFile(base->AsString());
        if (!layer || layers.size() == kLongestChainOfBases)
            base->Fail(layer ? "the bases form a circle" : "there is no such asset");
        // The furthest base ends up in front, so it is read first and nearer layers overwrite its
        // values.
        layers.insert(layers.begin(), *layer);
        if (!typeName)
            typeName = layer->Find("type");
    }
    if (!typeName)
        own->Fail("\"type\" is missing");

    const TypeInfo& type = TypeInfo::Named(typeName->AsString(), *typeName);
    const auto asset = std::dynamic_pointer_cast<Asset>(std::shared_ptr<Reflected>(type.Make()));
    if (!asset)
        typeName->Fail("not an asset");
    for (const DataNode& layer : layers)
        type.Read(InstanceOf(*asset), layer, Scope());
    // Checked once all layers are read, because a base may supply a required field.
    type.CheckRequired(InstanceOf(*asset), *own);
    return asset;
}

std::shared_ptr<Asset> LoadCached(std::string_view path, Loader loader) {
    if (!Paths::StaysInside(path))
        return nullptr;
    // The loader is part of the key, since one path can mean different things to different
    // loaders. References into a map survive insertions, so `entry` stays valid while the loader
    // loads other assets.
    Entry& entry = Cache()[{std::string(path), reinterpret_cast<std::uintptr_t>(loader)}];
    // An unloaded asset that somebody still holds becomes kept again here, which avoids a second
    // instance.
    if ((entry.kept = entry.shared.lock()))
        return entry.kept;

    if (std::exchange(entry.isLoading, true))
        throw ContentError(fmt::format("{}: the asset refers to itself", path));
    try {
        // A null result is not remembered: the weak pointer stays expired, so the next call runs
        // the loader again.
        entry.shared = entry.kept = loader(std::string(path));
    } catch (...) {
        entry.isLoading = false;
        throw;
    }
    entry.isLoading = false;
    if (entry.kept)
        entry.kept->SetPath(std::string(path));
    return entry.kept;
}

std::vector<std::string> List(std::string_view kind, std::string_view folder) {
    std::vector<std::string> paths;
    if (!folder.empty() && !Paths::StaysInside(folder))
        return paths;
    const fs::path root = Paths::Content() / kind;
    std::error_code error;
    // With the error code, a missing folder gives an empty range instead of an exception.
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(root / folder, error))
        if (file.path().extension() == ".json")
            paths.push_back(file.path().lexically_relative(root).replace_extension());
    std::ranges::sort(paths);
    return paths;
}

void Unload(const Asset& asset) {
    for (auto& [key, entry] : Cache()) {
        if (entry.kept.get() == &asset) {
            entry.kept.reset();
            return;
        }
    }
}

AsyncOperation UnloadUnused() {
    const AsyncOperation operation;
    MainThread::Post([operation] {
        // All entries let go before any is judged, because one asset may hold another.
        for (auto& [key, entry] : Cache())
            entry.kept.reset();
        std::erase_if(Cache(), [](const auto& item) { return item.second.shared.expired(); });
        operation.Finish();
    });
    return operation;
}

} // namespace Engine::Resources
