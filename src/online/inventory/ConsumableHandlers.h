#pragma once

#include "online/inventory/Consumables.h"

namespace Services {
struct Reply;
}

namespace KVB::Dravik {

/// Where the hint cards are kept.
class IConsumableHandler : public Owner {
public:
    virtual ~IConsumableHandler() = default;

    virtual void Init() = 0;
    virtual void LoadConsumables() = 0;
    /// The callback always hears whether the cards were spent.
    virtual void ConsumeVirtualGood(const std::string& consumableType, int count, Listener<bool> callback) = 0;
    virtual void Destroy() {}

    Signal<const ConsumableList&> OnConsumablesUpdated;
};

/// Keeps them in the player's account. The counts change only when the backend reports new ones, and keep what it
/// reported last while it cannot be reached.
class GamesparksConsumableHandler final : public IConsumableHandler {
public:
    void Init() override;
    void LoadConsumables() override;
    /// One spend at a time; another meanwhile is refused.
    void ConsumeVirtualGood(const std::string& consumableType, int count, Listener<bool> callback) override;
    void Destroy() override;

private:
    void OnGameSparksAuthenticated() { LoadConsumables(); }
    void AccountDetailsResponseCallback(const Services::Reply& reply);
    Routine LoadWhenReachable();
    void OnConsumed(const Services::Reply& reply);

    ConsumableList m_List;
    std::optional<Listener<bool>> m_ConsumeResultCallback;
    bool m_IsLoadAwaited = false;
};

/// Keeps them in a file of the data folder.
class LocalConsumableHandler final : public IConsumableHandler {
public:
    void Init() override { LoadConsumables(); }
    void LoadConsumables() override;
    void ConsumeVirtualGood(const std::string& consumableType, int count, Listener<bool> callback) override;

private:
    ConsumableList m_List;
};

} // namespace KVB::Dravik
