/*
 * Passes word that a provider is ready to each handler the controller owns; the one for "GS"
 * responds by sending its push token to the backend. Init has to come first, as an announcement
 * before it finds no handlers.
 */
#include "online/push/PushNotificationController.h"

#include "services/BackendClient.h"

namespace KVB::Dravik {

void GameSparksPushNotificationHandler::OnProviderInitialised(std::string_view providerName) {
    // Handlers hear of every provider, so "FB" must be filtered out here.
    if (providerName != "GS")
        return;
    Log::Info("GS provider initialised");
    RegisterPushToken(m_AndroidPushToken);
}

void GameSparksPushNotificationHandler::RegisterPushToken(const std::string& pushToken) {
    const auto report = [](const Services::Reply& reply) {
        if (reply.HasErrors())
            Log::Info("errors: {}", reply.ErrorsAsJson());
        else
            Log::Info("Gamesparks Pushtoken registered {}", reply.fields.GetString("registrationId").value_or(""));
    };
    Services::BackendClient::Instance().Send("PushRegistration", {{"deviceOS", "FCM"}, {"pushId", pushToken}},
                                             {this, report});
}

void PushNotificationController::Init(std::vector<std::unique_ptr<IPushNotificationHandler>> handlers) {
    // Takes ownership; a second Init destroys the handlers of the first.
    m_PushNotificationHandlers = std::move(handlers);
    for (const auto& handler : m_PushNotificationHandlers)
        handler->Init();
}

void PushNotificationController::OnProviderInitialised(std::string_view provider) {
    for (const auto& handler : m_PushNotificationHandlers)
        handler->OnProviderInitialised(provider);
}

} // namespace KVB::Dravik
