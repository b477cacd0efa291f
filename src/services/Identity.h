#pragma once

#include <filesystem>
#include <string>

namespace Engine {
template <class... Args>
class Signal;
}

namespace Services {

/// Who this installation is to one backend. The secrets lie in a file of the data folder that only its owner can read.
class Identity {
public:
    explicit Identity(std::string backend) : m_Backend(std::move(backend)) {}

    /// Reads the file once before anything is written: one that cannot be read throws `Engine::UnreadableFile`, and a
    /// damaged one is set aside, so that no secret is lost to a fresh login.
    static void Check();

    /// Raised, with the copy that keeps it, whenever a damaged file is set aside. The first goes to
    /// identity.json.damaged, later ones to identity.json.damaged.2, .3 and so on: none replaces another.
    static Engine::Signal<const std::filesystem::path&>& OnSetAside();

    /// Made on first use. Each backend gets another one, so none can pass for the player elsewhere.
    std::string DeviceSecret();

    /// Empty while the player has not connected.
    std::string SocialToken() const { return Read("social " + m_Backend); }
    void SetSocialToken(const std::string& token) { Write("social " + m_Backend, token); }

private:
    static std::string Read(const std::string& key);
    static void Write(const std::string& key, const std::string& value);

    std::string m_Backend;
};

} // namespace Services
