#pragma once

#include "kit/Kit.h"
#include "services/Record.h"

namespace Engine {
class Text;
}

namespace Services {
struct Reply;
}

namespace KVB::Dravik {

/// Brings downloadable content up to date; the character registry waits for it. As all content ships with the game,
/// it finishes in its first frame unless a download was started before.
///
/// A bundle is a JSON object of data assets by their paths.
class GameDataUpdater final : public Component {
public:
    enum class STATE {
        eWaiting,
        eStartDownloadingManifest,
        eDownloadingManifest,
        eProcessManifest,
        eDownloadBundles,
        eDownloadingBundles,
        eFinished,
    };
    enum class BUNDLE_TYPE { Character, Board };

    struct SBundleVersion {
        std::string version;
        std::string name;
    };
    struct SBundle {
        std::string type;
        int id = 0;
        std::string short_code;
        std::uint32_t crc = 0;
        std::uint32_t version = 0;
    };
    struct SBundleInfo {
        static SBundleInfo Read(const Services::Record& manifest);

        std::string minimumVersion;
        std::vector<SBundleVersion> bundleVersions;
        std::vector<SBundle> bundles;
    };
    struct SAssetBundleInfo {
        std::string short_code;
        std::uint32_t crc = 0;
        std::uint32_t version = 0;
        /// Null until it is downloaded.
        DataNode assetBundle;
    };

    static void Describe(Fields<GameDataUpdater>& fields);

    static bool IsFinished() { return m_State == STATE::eFinished; }
    static void StartDownload() { m_State = STATE::eStartDownloadingManifest; }

    static int GetBundleId(BUNDLE_TYPE kind, int id) { return id + static_cast<int>(kind) * bundleTypeStep; }
    static const SAssetBundleInfo& GetBundleInfo(BUNDLE_TYPE kind, int id) {
        return assetBundleDictionary.at(GetBundleId(kind, id));
    }
    static DataNode GetAssetBundle(BUNDLE_TYPE kind, int id) { return GetBundleInfo(kind, id).assetBundle; }

    /// The assets of type `T` whose paths begin with `path`, from all bundles in the order of the manifest.
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAllCharacterAssetBundles(std::string_view path) {
        std::vector<std::shared_ptr<T>> assets;
        for (const std::shared_ptr<Reflected>& asset : LoadAll(path))
            if (auto wanted = std::dynamic_pointer_cast<T>(asset))
                assets.push_back(std::move(wanted));
        return assets;
    }

    /// Reads a manifest from the content folder and logs its minimum version.
    static void TestJson();

private:
    static constexpr std::string_view m_GameDataUpdaterJSON = "bundles_android";
    static constexpr std::string_view m_bundleManifestName = "bundlemanifest";
    static constexpr int bundleTypeStep = 1000;

    void OnCreated() override { Self().KeepAcrossScenes(); }
    void OnFrame() override;
    void RequestDownloadable(const std::string& shortCode, Routine (GameDataUpdater::*download)(std::string));
    Routine DownloadManifest(std::string url);
    Routine DownloadBundle(std::string url);
    static SBundleInfo ReadManifest(const Services::Record& manifestBundle);
    static void ParseBundles(const SBundleInfo& manifest);
    static void ChooseNextStep();
    static std::vector<std::shared_ptr<Reflected>> LoadAll(std::string_view path);

    static inline STATE m_State = STATE::eWaiting;
    static inline Services::Record m_ManifestBundle;
    static std::map<int, SAssetBundleInfo> assetBundleDictionary;
    static inline std::vector<int> idArray;
    static inline std::size_t bundleIndex = 0;

    Ref<Text> m_DownloadBar;
};

} // namespace KVB::Dravik
