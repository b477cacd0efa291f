/*
 * Puts social logins and profile requests through BackendClient and turns its replies into
 * Results. The access token is held here and also in the backend's Identity, from which Init
 * restores it, so Init has to come before IsLoggedIn means anything. App events take another way
 * and go straight to the analytics file.
 */
#include "services/SocialClient.h"

#include "engine/core/MainThread.h"
#include "engine/platform/Desktop.h"
#include "services/Reports.h"

namespace Services {
namespace {

SocialClient::Result ResultOf(const Reply& reply) {
    return {reply.HasErrors() ? reply.ErrorsAsJson() : "", reply.fields};
}

} // namespace

SocialClient& SocialClient::Instance() {
    static SocialClient client;
    return client;
}

void SocialClient::Init(Engine::Listener<> onInitialised, Engine::Listener<bool> onShown) {
    m_OnShown = std::move(onShown);
    Engine::MainThread::Post([this, onInitialised] {
        // Loaded before `onInitialised` is called, so that its listener can already ask
        // IsLoggedIn.
        m_AccessToken = BackendClient::Instance().GetIdentity().SocialToken();
        m_IsInitialised = true;
        onInitialised();
    });
}

void SocialClient::LogIn(const std::vector<std::string>& readPermissions, const Consent& consent,
                         ResultListener onResult) {
    const auto keepToken = [this, onResult](const Reply& reply) {
        // A reply without a token leaves the earlier login untouched.
        if (const std::optional<std::string> token = reply.fields.GetString("accessToken"))
            BackendClient::Instance().GetIdentity().SetSocialToken(m_AccessToken = *token);
        onResult(ResultOf(reply));
    };
    // Both answers capture by reference and so may only run before LogIn returns. What outlives
    // it, `keepToken` and the posted task, holds its own copy of `onResult`.
    const auto accept = [&] {
        const std::string permissions = fmt::to_string(fmt::join(readPermissions, ","));
        BackendClient::Instance().Send("SocialLogin", {{"name", consent.playerName}, {"permissions", permissions}},
                                       {this, keepToken});
    };
    // A refusal gives an empty error like a success, but also empty data and no token.
    const auto refuse = [&] { Engine::MainThread::Post([onResult] { onResult({}); }); };

    m_OnShown(false);
    Engine::ShowNativeDialog({consent.title, consent.message, {consent.accept, accept}, {consent.cancel, refuse}});
    m_OnShown(true);
}

void SocialClient::Get(std::string path, ResultListener onResult) {
    Engine::Routines::Start(*this, GetOnceAuthenticated(std::move(path), std::move(onResult)));
}

Engine::Routine SocialClient::GetOnceAuthenticated(std::string path, ResultListener onResult) {
    // Looks once a frame and has no time limit. The arguments are taken by value because the
    // routine outlives the call to Get.
    while (!BackendClient::Instance().IsAuthenticated())
        co_await Engine::NextFrame();
    BackendClient::Instance().Send("SocialGraph", {{"path", path}},
                                   {this, [onResult](const Reply& reply) { onResult(ResultOf(reply)); }});
}

std::string SocialClient::PictureAddress(std::string_view userId, int width, int height) {
    std::string encoded;
    // `isalnum` needs an unsigned value for bytes above 127. The id "a b/1" becomes "a%20b%2F1",
    // so it cannot add a path part of its own.
    for (const unsigned char letter : userId)
        encoded += std::isalnum(letter) ? std::string(1, static_cast<char>(letter)) : fmt::format("%{:02X}", letter);
    return fmt::format("/{}/picture?type=square&width={}&height={}", encoded, width, height);
}

void SocialClient::LogAppEvent(std::string name, std::optional<double> valueToSum, const Values& parameters) {
    Values entry{{"service", "social"}, {"event", std::move(name)}};
    if (valueToSum)
        entry.emplace_back("value", *valueToSum);
    // A parameter named "value" or "event" replaces the entry above, as ToJson keeps the last one.
    entry.insert(entry.end(), parameters.begin(), parameters.end());
    RecordAnalytics(std::move(entry));
}

} // namespace Services
