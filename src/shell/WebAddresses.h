#pragma once

#include "kit/Singleton.h"

namespace KVB::Dravik {

/// Where the game's links lead. Whoever publishes the game fills them in; a link without an address is not offered.
/// The licence and the privacy policy differ by language, so theirs are the terms "Links/Licence" and "Links/Privacy".
class WebAddresses final : public Utils::ScriptableSingleton<WebAddresses> {
public:
    static void Describe(Fields<WebAddresses>& fields);

    /// The page in the store of this platform, or the studio's page where there is no store.
    std::string ForThisPlatform(const std::string& android, const std::string& iOS) const;

    std::string m_StudioPage;
    std::string m_FacebookPageUrl;
    /// The game's own pages in the stores.
    std::string m_RTA_Android_URL;
    std::string m_RTA_iOS_URL;
};

} // namespace KVB::Dravik
