#include "kit/developer/AssetBundles.h"

#include "engine/core/Paths.h"
#include "engine/platform/Device.h"
#include "engine/platform/Network.h"

namespace KVB::AssetBundles {

REGISTER_TYPE(AssetBundleDatabase);
REGISTER_TYPE(AssetBundleManager);

void AssetBundleMetadata::Describe(Fields<AssetBundleMetadata>& fields) {
    fields.Add("name", &AssetBundleMetadata::name);
    fields.Add("rootLocation", &AssetBundleMetadata::rootLocation);
}

std::string AssetBundleMetadata::GetFullLocation() const {
    return fmt::format("{}/{}/{}", rootLocation, Device().platform, name);
}

void AssetBundleDatabase::Describe(Fields<AssetBundleDatabase>& fields) {
    fields.Add("assetBundles", &AssetBundleDatabase::assetBundles);
}

std::optional<AssetBundleMetadata> AssetBundleDatabase::FindBundleByName(std::string_view name) const {
    const auto found = std::ranges::find(assetBundles, name, &AssetBundleMetadata::name);
    return found == assetBundles.end() ? std::nullopt : std::optional(*found);
}

void AssetBundleManager::Fetch(std::string_view bundleName) {
    const std::optional<AssetBundleMetadata> metadata = AssetBundleDatabase::Instance().FindBundleByName(bundleName);
    if (!metadata)
        return;
    if (IsRemoteLocation(metadata->rootLocation))
        Download(*metadata);
    else
        LoadFromDisk(*metadata);
}

bool AssetBundleManager::IsRemoteLocation(std::string_view location) {
    return location.starts_with("http://") || location.starts_with("ftp://") || location.starts_with("https://");
}

void AssetBundleManager::Download(const AssetBundleMetadata& metadata) {
    if (ShouldFetch(metadata))
        StartRoutine(AwaitDownload(metadata));
}

void AssetBundleManager::LoadFromDisk(const AssetBundleMetadata& metadata) {
    if (!ShouldFetch(metadata))
        return;
    if (const std::optional<std::string> bytes = ReadWholeFile(metadata.GetFullLocation()))
        Store(metadata, *bytes);
    else
        Log::Error("[AssetBundleManager] Cannot read {}", metadata.GetFullLocation());
}

std::optional<DataNode> AssetBundleManager::GetBundleByName(std::string_view name) const {
    const auto found = m_AssetBundles.find(name);
    return found == m_AssetBundles.end() ? std::nullopt : std::optional(found->second);
}

bool AssetBundleManager::ShouldFetch(const AssetBundleMetadata& metadata) const {
    if (metadata.rootLocation.empty() || IsBundleDownloaded(metadata.name))
        return false;
    // A server would read "%2e%2e" as "..".
    if (Paths::StaysInside(metadata.name) && metadata.name.find('%') == std::string::npos)
        return true;
    Log::Error("[AssetBundleManager] \"{}\" would leave {}", metadata.name, metadata.rootLocation);
    return false;
}

Routine AssetBundleManager::AwaitDownload(AssetBundleMetadata metadata) {
    Engine::Download download(metadata.GetFullLocation());
    while (!download.IsDone())
        co_await NextFrame();
    if (download.Error().empty())
        Store(metadata, download.Bytes());
    else
        Log::Error("[AssetBundleManager] {}: {}", metadata.GetFullLocation(), download.Error());
}

void AssetBundleManager::Store(const AssetBundleMetadata& metadata, std::string_view bytes) {
    try {
        const DataNode bundle = DataNode::Parse(bytes, metadata.GetFullLocation());
        for (const auto& [assetName, asset] : bundle.Members())
            Log::Info("{}", assetName);
        m_AssetBundles.emplace(metadata.name, bundle);
    } catch (const ContentError& error) {
        Log::Error("[AssetBundleManager] {}", error.what());
    }
}

} // namespace KVB::AssetBundles
