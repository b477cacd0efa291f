#pragma once

#include "kit/Singleton.h"

#include <map>

/// Content that comes from outside the game's own folders. A bundle is one JSON object of assets by name.
namespace KVB::AssetBundles {

struct AssetBundleMetadata {
    static void Describe(Fields<AssetBundleMetadata>& fields);

    /// "<root>/<platform>/<name>"
    std::string GetFullLocation() const;

    std::string name;
    std::string rootLocation;
};

class AssetBundleDatabase final : public Utils::ScriptableSingleton<AssetBundleDatabase> {
public:
    static void Describe(Fields<AssetBundleDatabase>& fields);

    std::optional<AssetBundleMetadata> FindBundleByName(std::string_view name) const;

    std::vector<AssetBundleMetadata> assetBundles;
};

/// Fetches each bundle once. Failures are logged, and so is a name that would leave the bundle's root.
class AssetBundleManager final : public Singleton<AssetBundleManager> {
public:
    /// Does nothing for a name that the database lacks.
    void Fetch(std::string_view bundleName);
    static bool IsRemoteLocation(std::string_view location);
    void Download(const AssetBundleMetadata& metadata);
    void LoadFromDisk(const AssetBundleMetadata& metadata);

    bool IsBundleDownloaded(std::string_view name) const { return m_AssetBundles.contains(name); }
    std::optional<DataNode> GetBundleByName(std::string_view name) const;

private:
    bool ShouldFetch(const AssetBundleMetadata& metadata) const;
    Routine AwaitDownload(AssetBundleMetadata metadata);
    void Store(const AssetBundleMetadata& metadata, std::string_view bytes);

    std::map<std::string, DataNode, std::less<>> m_AssetBundles;
};

} // namespace KVB::AssetBundles
