#pragma once

#include "services/BackendClient.h"

namespace Services {

/// The social network, which is a stand-in on the game's own backend: everyone who connects there is a friend.
class SocialClient : public Engine::Owner {
public:
    /// An empty error is success, or for a login perhaps the player's refusal.
    struct Result {
        std::string error;
        Record data;
    };
    using ResultListener = Engine::Listener<const Result&>;

    /// The words of the question that a login puts to the player, and the name under which friends will see them.
    struct Consent {
        std::string title, message, accept, cancel;
        std::string playerName;
    };

    static SocialClient& Instance();

    /// `onShown` hears false before a dialog covers the game and true afterwards.
    void Init(Engine::Listener<> onInitialised, Engine::Listener<bool> onShown);
    bool IsInitialised() const { return m_IsInitialised; }
    void ActivateApp() { LogAppEvent("ActivateApp", std::nullopt, {}); }

    /// A login lasts from one run to the next.
    bool IsLoggedIn() const { return !m_AccessToken.empty(); }
    const std::string& AccessToken() const { return m_AccessToken; }
    void LogIn(const std::vector<std::string>& readPermissions, const Consent& consent, ResultListener onResult);
    void LogOut() { BackendClient::Instance().GetIdentity().SetSocialToken(m_AccessToken = ""); }

    /// A profile ("/me?fields=...") or a picture ("/<id>/picture?..."). It waits for the backend's login.
    void Get(std::string path, ResultListener onResult);
    /// The address of a user's square picture, whatever the id holds.
    static std::string PictureAddress(std::string_view userId, int width, int height);

    void LogAppEvent(std::string name, std::optional<double> valueToSum, const Values& parameters);

private:
    SocialClient() = default;

    Engine::Routine GetOnceAuthenticated(std::string path, ResultListener onResult);

    Engine::Listener<bool> m_OnShown;
    std::string m_AccessToken;
    bool m_IsInitialised = false;
};

} // namespace Services
