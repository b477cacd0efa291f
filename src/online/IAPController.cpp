/*
 * Passes requests for consumables to a replaceable handler and caches the list that it reports
 * back.
 */
#include "online/IAPController.h"

namespace KVB::Dravik {

void IAPController::Init(std::unique_ptr<IConsumableHandler> consumableHandler) {
    Log::Info("[IAPController] Init");
    m_ConsumableHandler = std::move(consumableHandler);
    if (!m_ConsumableHandler)
        return Log::Info("[IAPController] No ConsumableHandler set");
    // Subscribed before the handler's Init, so a list reported during Init is not missed.
    m_ConsumableHandler->OnConsumablesUpdated.Add({this, &IAPController::OnConsumablesLoaded});
    m_ConsumableHandler->Init();
}

void IAPController::OnConsumablesLoaded(const ConsumableList& list) {
    // Cached first, so whatever OnProductsUpdated sets off can read the new list.
    m_CachedConsumableList = list;
    OnProductsUpdated();
}

void IAPController::ForceConsumableReload() {
    if (m_ConsumableHandler)
        m_ConsumableHandler->LoadConsumables();
}

void IAPController::ConsumeVirtualGood(const std::string& consumableType, int amount, Listener<bool> callback) {
    Log::Info("[IAPController] ConsumeVirtualGood");
    // Without a handler the caller still gets an answer, false, before this returns.
    if (!m_ConsumableHandler) {
        Log::Warning("[IAPController::ConsumeVirtualGood] No ConsumableHandler set!");
        return callback(false);
    }
    m_ConsumableHandler->ConsumeVirtualGood(consumableType, amount, std::move(callback));
}

} // namespace KVB::Dravik
