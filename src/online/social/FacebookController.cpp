/*
 * Runs the social login from start-up to a linked account. OnCreated initialises the client, and
 * InitCallback then announces it and fetches the profile if a login exists. Login leads through
 * OnLoginReply to GamesparksAuthentication, which requests the profile and the link separately, so
 * no order between their replies may be assumed. Progress goes out on the bus as "FBConnecting",
 * "FBUserDataFetched", "FBPictureFetched" and "FBConnected". The overlay that Login shows stays up
 * until the login fails or the link reply arrives.
 */
#include "online/social/FacebookController.h"

#include "engine/platform/Localisation.h"
#include "engine/platform/Network.h"
#include "engine/render/Texture.h"
#include "kit/storage/Base64.h"
#include "kit/ui/LoadingOverlay.h"
#include "kit/ui/MessageBox.h"
#include "online/GameSparksManager.h"
#include "online/IAPController.h"
#include "online/push/PushNotificationController.h"
#include "services/Reports.h"
#include "shell/MainController.h"
#include "shell/PreferencesController.h"

namespace KVB::Dravik {

using Localisation::Translate;

namespace {

Services::SocialClient& Social() {
    return Services::SocialClient::Instance();
}

void HideOverlay() {
    KVB::UI::LoadingOverlayController::Instance()->Hide();
}

void Tell(std::string_view term) {
    KVB::UI::MessageBoxController::Instance()->ShowMessageBox("Generic", Translate(term));
}

/// The scheme, host and port of a web address.
std::string OriginOf(std::string_view address) {
    std::string origin(address.substr(0, PathStart(address)));
    // Scheme and host ignore case, so they are lowered before comparing; the path, where case can
    // matter, is not part of this. The unsigned char keeps std::tolower defined for bytes above
    // 127.
    std::ranges::transform(origin, origin.begin(), [](unsigned char letter) { return std::tolower(letter); });
    return origin;
}

/// The path on the backend of a picture address, or none for an address elsewhere.
std::optional<std::string> PathOnBackend(const std::string& address) {
    // Anything that is not a full web address is taken to be a path on the backend already.
    if (!IsWebAddress(address))
        return address;
    const std::string& backend = Services::BackendClient::Instance().Where();
    // Whole origins are compared, because a prefix test would also accept a longer host name that
    // merely begins like the backend's.
    if (!IsWebAddress(backend) || OriginOf(address) != OriginOf(backend))
        return std::nullopt;
    return address.substr(PathStart(address));
}

} // namespace

REGISTER_TYPE(FacebookController);

void FacebookController::OnCreated() {
    // The client is shared and may be initialised before this component exists. InitCallback does
    // not run in that case, so neither its announcements nor its profile fetch happen.
    if (Social().IsInitialised())
        return Social().ActivateApp();
    // The second listener freezes game time while the game is hidden and sets it running again on
    // return.
    Social().Init({this, &FacebookController::InitCallback},
                  {this, [](bool isGameShown) { Time::SetScale(isGameShown ? 1 : 0); }});
}

void FacebookController::InitCallback() {
    if (!Social().IsInitialised())
        return Log::Info("[FacebookController] Failed to Initialize the Facebook SDK");
    Social().ActivateApp();
    OnFacebookInitialised();
    PushNotificationController::Instance()->OnProviderInitialised("FB");
    // An existing login only refreshes the profile; the account is not linked again here.
    if (IsLoggedIn()) {
        Log::Info("[FacebookController] Already logged in");
        FetchUserdata();
    }
}

void FacebookController::Login() {
    // Checked before the overlay goes up, so this early return has nothing to hide.
    if (!GameSparksManager::IsAvailable())
        return Tell("Facebook/NoWifiFBConnect");
    KVB::UI::LoadingOverlayController::Instance()->Show("Default");
    const Services::SocialClient::Consent consent{Translate("Social/ConsentTitle"), Translate("Social/ConsentMessage"),
                                                  Translate("Social/Connect"), Translate("Social/NotNow"),
                                                  MainController::Preferences().PlayerName()};
    Social().LogIn(readPermissions, consent, {this, &FacebookController::OnLoginReply});
}

void FacebookController::OnLoginReply(const Result& result) {
    // The login state decides, not the error text. The overlay is left showing on this path, for
    // OnLinkReply to hide.
    if (IsLoggedIn()) {
        Bus().SendEvent("FBConnecting");
        return GamesparksAuthentication();
    }
    // No login and no error text, as can happen when the player declines, closes the overlay
    // without a message.
    if (!result.error.empty()) {
        Log::Info("FB connect error: {}", result.error);
        Tell("Facebook/FailedFBConnect");
    }
    HideOverlay();
}

void FacebookController::GamesparksAuthentication() {
    FetchUserdata();
    Log::Info("[FacebookController] linking Facebook to GameSparks...");
    // The first link gives hint cards, which a lost reply would leave unseen.
    Services::BackendClient::Instance().SendOnce("SocialConnect",
                                                 {{"accessToken", Social().AccessToken()},
                                                  {"doNotLinkToCurrentPlayer", false},
                                                  {"switchIfPossible", true},
                                                  {"syncDisplayName", true}},
                                                 Services::BackendClient::IfLost::Complete,
                                                 {this, &FacebookController::OnLinkReply},
                                                 {this, [] { IAPController::Instance()->ForceConsumableReload(); }});
}

void FacebookController::OnLinkReply(const Services::Reply& reply) {
    // Set before "FBConnected" goes out, so that its listeners can ask HasLinkFailed.
    m_HasLinkFailed = reply.HasErrors();
    if (m_HasLinkFailed)
        Log::Info("[FacebookController] GameSparks error: {}", reply.ErrorsAsJson());
    // A login that the backend no longer knows would keep the connect button away for good. Any other failure, a
    // busy backend say, leaves the login for the next attempt.
    if (reply.fields.GetRecord("error").GetString("accessToken") == "UNRECOGNISED")
        Social().LogOut();

    Rewards rewards;
    const Services::Record granted = reply.ScriptData().GetRecord("rewards");
    for (const std::string& name : granted.Keys())
        rewards[name] = granted.GetInt(name).value_or(0);
    // The granted cards are held by the backend, so the counts shown must be fetched anew.
    if (!rewards.empty())
        IAPController::Instance()->ForceConsumableReload();
    HideOverlay();
    Bus().SendEvent("FBConnected", rewards);
}

void FacebookController::FetchUserdata() {
    // The field list comes out as id,first_name,name,picture.width(128).height(128), built from
    // GraphFields, so a field added there is requested and read without a change here.
    Social().Get("/me?fields=" + Utils::FacebookUtils::GetRequestFieldsFromType<SUserFacebookData>(),
                 {this, &FacebookController::OnFetchedUserData});
}

void FacebookController::OnFetchedUserData(const Result& result) {
    // A failed fetch keeps the previous profile and sends no event.
    if (!result.error.empty())
        return Log::Error("{}", result.error);
    m_UserFacebookData = Utils::FacebookUtils::ReadFromGraphResult<SUserFacebookData>(result.data);
    Services::CrashReporter::SetUserIdentifier(FacebookID());
    MainController::Preferences().SetPlayerName(FacebookName());
    Bus().SendEvent("FBUserDataFetched");

    // "FBUserDataFetched" is sent before the picture is even requested. Without an address no
    // request is made, and the texture held so far stays.
    if (const std::string& url = m_UserFacebookData.picture.data.url; !url.empty())
        LoadPicture(url, {this, &FacebookController::OnFetchedUserPicture});
}

void FacebookController::OnFetchedUserPicture(std::shared_ptr<Texture> texture) {
    // The event carries no texture, so it must be stored before listeners come to GetTexture for
    // it.
    m_UserFacebookTexture = std::move(texture);
    Bus().SendEvent("FBPictureFetched");
}

void FacebookController::LoadPicture(const std::string& address, Listener<std::shared_ptr<Texture>> callback) {
    const std::optional<std::string> path = PathOnBackend(address);
    if (!path)
        return Log::Warning("[FacebookController] A picture from {} is not fetched, as it is not the backend's",
                            address);
    // Captured by value, since the reply can come after this function has returned.
    const auto decode = [address, callback](const Result& result) {
        // A missing "png" field and invalid Base64 both end up as an empty string, so decoding has
        // one kind of absent data to deal with.
        const std::string bytes = Utils::FromBase64(result.data.GetString("png").value_or("")).value_or("");
        if (const std::shared_ptr<Texture> texture = Texture::Decode(bytes))
            callback(texture);
        else
            Log::Warning("[FacebookController] No picture at {} {}", address, result.error);
    };
    // This method is static and has no object of its own, so the request is tied to the life of
    // the callback instead.
    Social().Get(*path, {callback.Life(), decode});
}

} // namespace KVB::Dravik
