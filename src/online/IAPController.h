#pragma once

#include "online/inventory/ConsumableHandlers.h"

namespace KVB::Dravik {

/// The player's hint cards, as far as the game knows of them.
class IAPController final : public Singleton<IAPController> {
public:
    void Init(std::unique_ptr<IConsumableHandler> consumableHandler);

    int GetNumConsumables(std::string_view consumableType) const {
        return m_CachedConsumableList.GetAmount(consumableType);
    }
    /// Call it after the backend has granted cards.
    void ForceConsumableReload();
    /// The callback always hears whether the cards were spent; a refusal may come at once.
    void ConsumeVirtualGood(const std::string& consumableType, int amount, Listener<bool> callback);

    Signal<> OnProductsUpdated;

private:
    void OnConsumablesLoaded(const ConsumableList& list);

    std::unique_ptr<IConsumableHandler> m_ConsumableHandler;
    ConsumableList m_CachedConsumableList;
};

} // namespace KVB::Dravik
