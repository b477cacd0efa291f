/*
 * Fetches bundles of data assets one at a time, driven by a state machine that OnFrame advances.
 * The manifest is asked for by short code, downloaded and parsed into a list of keys; the bundle
 * of each key is then taken from a disk cache or downloaded, checked and stored. Progress is
 * static, so the state, the dictionary and the index belong to the class and not to one component.
 * LoadAll builds assets from the bundles stored so far.
 */
#include "online/GameDataUpdater.h"

#include "engine/core/Paths.h"
#include "engine/platform/Network.h"
#include "engine/widgets/Text.h"
#include "kit/Extensions.h"
#include "services/BackendClient.h"

namespace KVB::Dravik {

using Services::Record;

namespace {

// Standard CRC-32, worked bit by bit without a table. The text "123456789" gives 0xCBF43926, and
// empty input gives 0.
std::uint32_t Crc32(std::string_view bytes) {
    std::uint32_t crc = ~0u;
    for (const unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = crc >> 1 ^ (crc & 1 ? 0xEDB88320 : 0);
    }
    return ~crc;
}

// Parsing as unsigned keeps values above 2147483647, which checksums often reach. A missing or
// non-numeric field gives 0.
std::uint32_t Unsigned(const Record& record, std::string_view key) {
    return static_cast<std::uint32_t>(std::strtoul(record.GetString(key).value_or("").c_str(), nullptr, 10));
}

std::optional<GameDataUpdater::BUNDLE_TYPE> KindNamed(const std::string& name) {
    for (const auto kind : {GameDataUpdater::BUNDLE_TYPE::Character, GameDataUpdater::BUNDLE_TYPE::Board})
        if (Utils::EqualsIgnoringCase(name, EnumName(kind)))
            return kind;
    return std::nullopt;
}

} // namespace

REGISTER_TYPE(GameDataUpdater);

std::map<int, GameDataUpdater::SAssetBundleInfo> GameDataUpdater::assetBundleDictionary;

void GameDataUpdater::Describe(Fields<GameDataUpdater>& fields) {
    fields.Add("m_DownloadBar", &GameDataUpdater::m_DownloadBar);
}

GameDataUpdater::SBundleInfo GameDataUpdater::SBundleInfo::Read(const Record& manifest) {
    const auto text = [](const Record& record, std::string_view key) { return record.GetString(key).value_or(""); };
    SBundleInfo info{text(manifest, "minimumVersion")};
    for (const Record& entry : manifest.GetRecords("bundleVersions"))
        info.bundleVersions.push_back({text(entry, "version"), text(entry, "name")});
    for (const Record& entry : manifest.GetRecords("bundles"))
        info.bundles.push_back({text(entry, "type"), entry.GetInt("id").value_or(0), text(entry, "short_code"),
                                Unsigned(entry, "crc"), Unsigned(entry, "version")});
    return info;
}

void GameDataUpdater::OnFrame() {
    using enum STATE;
    switch (m_State) {
    case eWaiting: m_State = eFinished; break;
    case eStartDownloadingManifest:
        // Set before the request goes out, so the next frame does not ask again and a state set by
        // the download is not overwritten.
        m_State = eDownloadingManifest;
        RequestDownloadable("BUNDLE_MANIFEST", &GameDataUpdater::DownloadManifest);
        break;
    case eProcessManifest:
        ParseBundles(ReadManifest(m_ManifestBundle));
        ChooseNextStep();
        break;
    case eDownloadBundles:
        m_State = eDownloadingBundles;
        // ChooseNextStep enters this state only while bundleIndex is below the size of idArray, so
        // there is a key to look up.
        RequestDownloadable(assetBundleDictionary.at(idArray[bundleIndex]).short_code,
                            &GameDataUpdater::DownloadBundle);
        break;
    case eDownloadingManifest:
    case eDownloadingBundles:
    case eFinished: break;
    }

    if (!m_DownloadBar)
        return;
    m_DownloadBar->Self().SetActive(!IsFinished());
    // Counts whole bundles and rounds down: 1 of 3 done shows 33. Before a manifest is parsed the
    // list may be empty, and the test then avoids a division by zero.
    if (!IsFinished())
        m_DownloadBar->SetText(
            fmt::format("Downloading assets {}%", idArray.empty() ? 0 : bundleIndex * 100 / idArray.size()));
}

void GameDataUpdater::RequestDownloadable(const std::string& shortCode,
                                          Routine (GameDataUpdater::*download)(std::string)) {
    const auto start = [this, download](const Services::Reply& reply) {
        if (const std::optional<std::string> url = reply.fields.GetString("url"))
            StartRoutine((this->*download)(*url));
        else
            Log::Error("[GameDataUpdater] {}", reply.ErrorsAsJson());
    };
    Services::BackendClient::Instance().Send("GetDownloadable", {{"shortCode", shortCode}}, {this, start});
}

// The address is taken by value because the coroutine runs on over later frames, after the reply
// that held it may be gone.
Routine GameDataUpdater::DownloadManifest(std::string url) {
    Download download(std::move(url));
    while (!download.IsDone())
        co_await NextFrame();
    if (!download.Error().empty())
        co_return Log::Error("[GameDataUpdater] {}", download.Error());
    // Stored before the state changes, as OnFrame parses this record when it next sees
    // eProcessManifest.
    m_ManifestBundle = Record::Parse(download.Bytes());
    m_State = STATE::eProcessManifest;
}

Routine GameDataUpdater::DownloadBundle(std::string url) {
    // A std::map leaves its elements in place when others are added, so this reference holds
    // across the waits below.
    SAssetBundleInfo& entry = assetBundleDictionary.at(idArray[bundleIndex]);
    // Version and checksum name the file, so changed content gets a file of its own: version 3
    // with checksum 0x1a2b becomes bundle-3-00001a2b.json.
    const std::filesystem::path cached = Paths::Data() / fmt::format("bundle-{}-{:08x}.json", entry.version, entry.crc);

    std::optional<std::string> bytes = ReadWholeFile(cached);
    // A cached file that is cut short or altered fails the checksum and is downloaded again, just
    // like an absent one.
    if (!bytes || Crc32(*bytes) != entry.crc) {
        Download download(std::move(url));
        while (!download.IsDone())
            co_await NextFrame();
        if (!download.Error().empty())
            co_return Log::Error("[GameDataUpdater] {}", download.Error());
        // Tested before ReplaceFile, so bytes that do not match the manifest never reach the
        // cache.
        if (Crc32(download.Bytes()) != entry.crc)
            co_return Log::Error("[GameDataUpdater] The checksum of {} is wrong", entry.short_code);
        bytes = download.Bytes();
        ReplaceFile(cached, *bytes);
    }
    entry.assetBundle = DataNode::Parse(*bytes, entry.short_code);
    // Advanced only once the content is stored. With two bundles the index goes from 0 to 1, which
    // starts the second download, then to 2, which finishes.
    ++bundleIndex;
    ChooseNextStep();
}

void GameDataUpdater::ChooseNextStep() {
    m_State = bundleIndex < idArray.size() ? STATE::eDownloadBundles : STATE::eFinished;
}

GameDataUpdater::SBundleInfo GameDataUpdater::ReadManifest(const Record& manifestBundle) {
    SBundleInfo manifest = SBundleInfo::Read(manifestBundle.GetRecord(m_GameDataUpdaterJSON));
    Log::Info("json loaded with minimum version {}", manifest.minimumVersion);
    return manifest;
}

// Starts the key list over. Each accepted entry is written anew with a null assetBundle, so
// content held under the same key is dropped until DownloadBundle fills it again.
void GameDataUpdater::ParseBundles(const SBundleInfo& manifest) {
    idArray.clear();
    bundleIndex = 0;
    for (const auto& [type, id, shortCode, crc, version] : manifest.bundles) {
        Log::Info("type = {} : id = {} : short code = {} : crc = {}", type, id, shortCode, crc);
        // The id must lie in 0 to 999 to keep the kinds apart: Board 7 has key 1007, while a
        // Character 1000 would share key 1000 with Board 0.
        if (const std::optional<BUNDLE_TYPE> kind = KindNamed(type); kind && id >= 0 && id < bundleTypeStep)
            assetBundleDictionary[idArray.emplace_back(GetBundleId(*kind, id))] = {shortCode, crc, version};
        else
            Log::Warning("[GameDataUpdater] The bundle {} is of no known kind and id", shortCode);
    }
}

// Walks idArray and not the dictionary, which would give key order instead of manifest order.
// Bundles still null are passed over, and an empty path matches every asset.
std::vector<std::shared_ptr<Reflected>> GameDataUpdater::LoadAll(std::string_view path) {
    std::vector<std::shared_ptr<Reflected>> assets;
    for (int key : idArray)
        if (const DataNode& bundle = assetBundleDictionary.at(key).assetBundle; bundle.IsObject())
            for (const auto& [assetPath, content] : bundle.Members())
                if (assetPath.starts_with(path))
                    assets.push_back(MakeFromContent(content));
    return assets;
}

// Goes no further than ReadManifest, so the key list and the download state stay as they are.
void GameDataUpdater::TestJson() {
    const std::filesystem::path file = Paths::Content() / m_bundleManifestName;
    if (const std::optional<std::string> bytes = ReadWholeFile(file))
        ReadManifest(Record::Parse(*bytes));
    else
        Log::Error("failled to load asset bundle {}", file.string());
}

} // namespace KVB::Dravik
