#pragma once

#include "kit/Singleton.h"

namespace KVB::Dravik {

/// Registers the device for the push messages of one provider.
class IPushNotificationHandler {
public:
    virtual ~IPushNotificationHandler() = default;

    virtual void Init() {}
    virtual void OnProviderInitialised([[maybe_unused]] std::string_view providerName) {}
    virtual void RegisterPushToken([[maybe_unused]] const std::string& pushToken) {}

protected:
    /// Stays empty: a desktop has no messaging service to issue one.
    std::string m_AndroidPushToken;
};

class GameSparksPushNotificationHandler final : public IPushNotificationHandler, public Owner {
public:
    void OnProviderInitialised(std::string_view providerName) override;
    void RegisterPushToken(const std::string& pushToken) override;
};

/// The social network needs no registration.
class FacebookPushNotificationHandler final : public IPushNotificationHandler {};

/// Tells the push handlers, once the player has allowed push messages, when a provider is ready.
class PushNotificationController final : public Singleton<PushNotificationController> {
public:
    void Init(std::vector<std::unique_ptr<IPushNotificationHandler>> handlers);
    void OnProviderInitialised(std::string_view provider);

private:
    std::vector<std::unique_ptr<IPushNotificationHandler>> m_PushNotificationHandlers;
};

} // namespace KVB::Dravik
