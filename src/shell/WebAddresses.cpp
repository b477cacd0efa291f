/*
 * Holds the addresses of the game's links as described fields, and picks the one that suits the
 * platform.
 */
#include "shell/WebAddresses.h"

#include "engine/platform/Device.h"

namespace KVB::Dravik {

REGISTER_TYPE(WebAddresses);

void WebAddresses::Describe(Fields<WebAddresses>& fields) {
    fields.Add("m_StudioPage", &WebAddresses::m_StudioPage);
    fields.Add("m_FacebookPageUrl", &WebAddresses::m_FacebookPageUrl);
    fields.Add("m_RTA_Android_URL", &WebAddresses::m_RTA_Android_URL);
    fields.Add("m_RTA_iOS_URL", &WebAddresses::m_RTA_iOS_URL);
}

// The platform name must match exactly; anything but "Android" or "iOS" gets m_StudioPage,
// whatever the arguments are.
std::string WebAddresses::ForThisPlatform(const std::string& android, const std::string& iOS) const {
    const std::string& platform = Device().platform;
    return platform == "Android" ? android : platform == "iOS" ? iOS : m_StudioPage;
}

} // namespace KVB::Dravik
