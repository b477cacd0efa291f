#pragma once

#include "kit/Kit.h"
#include "online/social/FacebookUtils.h"

namespace Engine {
class Texture;
}

namespace KVB::Dravik {

/// The social login: it links the player's profile to the backend account, and keeps the profile's name and picture.
class FacebookController final : public Component {
public:
    struct SUserFacebookData {
        static void GraphFields(auto&& field) {
            using Utils::FBFieldAttribute;
            field("id", &SUserFacebookData::id, FBFieldAttribute());
            field("first_name", &SUserFacebookData::first_name, FBFieldAttribute());
            field("name", &SUserFacebookData::name, FBFieldAttribute());
            field("picture", &SUserFacebookData::picture, FBFieldAttribute(".width(128).height(128)"));
        }

        std::string id;
        std::string first_name;
        std::string name;
        Utils::SProfilePicture picture;
    };

    /// The payload of "FBConnected": what a first link has granted, by name.
    using Rewards = std::map<std::string, int>;

    /// Asks the player, and on consent logs in and links.
    void Login();
    /// Fetches the profile and links it to the account. "FBConnected" follows, whether or not that succeeds.
    void GamesparksAuthentication();
    void FetchUserdata();

    bool IsLoggedIn() const { return Services::SocialClient::Instance().IsLoggedIn(); }
    /// Whether the latest "FBConnected" stands for a failure.
    bool HasLinkFailed() const { return m_HasLinkFailed; }
    const std::string& FacebookName() const { return m_UserFacebookData.name; }
    const std::string& FacebookID() const { return m_UserFacebookData.id; }
    const std::shared_ptr<Texture>& GetTexture() const { return m_UserFacebookTexture; }

    /// Loads a profile picture from the social network (`SocialClient::PictureAddress`), which is the backend: a full
    /// address must lead there too, as one elsewhere could be anything, anywhere. A failure or a refusal is logged,
    /// and the callback is then never called.
    static void LoadPicture(const std::string& address, Listener<std::shared_ptr<Texture>> callback);

    Signal<> OnFacebookInitialised;

private:
    using Result = Services::SocialClient::Result;

    void OnCreated() override;
    void InitCallback();
    void OnLoginReply(const Result& result);
    void OnLinkReply(const Services::Reply& reply);
    void OnFetchedUserData(const Result& result);
    void OnFetchedUserPicture(std::shared_ptr<Texture> texture);

    static inline const std::vector<std::string> readPermissions{"user_friends"};

    SUserFacebookData m_UserFacebookData;
    std::shared_ptr<Texture> m_UserFacebookTexture;
    bool m_HasLinkFailed = false;
};

} // namespace KVB::Dravik
