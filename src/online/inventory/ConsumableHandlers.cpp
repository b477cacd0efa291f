/*
 * Keeps the hint card counts in one of two stores, the backend account or a local file, behind the
 * same interface. Loading rebuilds m_List and then signals OnConsumablesUpdated in both. The
 * backend handler never subtracts by itself: it sends the spend, tells the caller the outcome and
 * reloads. The local handler subtracts, saves and answers before the call returns. Init of the
 * backend handler only subscribes, so its counts first load on authentication, and Destroy ends
 * that subscription.
 */
#include "online/inventory/ConsumableHandlers.h"

#include "kit/storage/SecureStorage.h"
#include "services/BackendClient.h"

namespace KVB::Dravik {

using Services::BackendClient;

namespace {

constexpr std::string_view kLocalFile = "nolk.dat";
constexpr double kSecondsBetweenLoads = 2;

// The doubled braces are fmt's escape for literal ones. An empty list gives {"m_Consumables":[]}.
// The key names must match those that LocalConsumableHandler::LoadConsumables reads.
std::string ToJson(const ConsumableList& list) {
    std::vector<std::string> entries;
    for (const auto& [type, amount] : list.m_Consumables)
        entries.push_back(Services::ToJson({{"consumable_type", type}, {"amount", amount}}));
    return fmt::format(R"({{"m_Consumables":[{}]}})", fmt::join(entries, ","));
}

} // namespace

void GamesparksConsumableHandler::Init() {
    BackendClient::Instance().onAuthenticated.Add({this, &GamesparksConsumableHandler::OnGameSparksAuthenticated});
}

void GamesparksConsumableHandler::Destroy() {
    BackendClient::Instance().onAuthenticated.RemoveAll(this);
}

void GamesparksConsumableHandler::LoadConsumables() {
    BackendClient::Instance().Send("AccountDetails", {},
                                   {this, &GamesparksConsumableHandler::AccountDetailsResponseCallback});
}

void GamesparksConsumableHandler::AccountDetailsResponseCallback(const Services::Reply& reply) {
    if (!reply.HasErrors()) {
        // AddAmount adds to what is there, so without this reset 3 cards would read as 6 after a
        // second load.
        m_List = {};
        const Services::Record goods = reply.fields.GetRecord("virtualGoods");
        for (const std::string& shortCode : goods.Keys())
            m_List.AddAmount(shortCode, goods.GetInt(shortCode).value_or(0));
    } else if (!m_IsLoadAwaited) {
        // The counts that the backend confirmed last stay until it can tell them again.
        Routines::Start(*this, LoadWhenReachable());
    }
    // This fires after a failed load too, with the old counts, so the signal alone does not mean
    // fresh data.
    OnConsumablesUpdated(m_List);
}

Routine GamesparksConsumableHandler::LoadWhenReachable() {
    // While this is set, further failed loads start no second waiting loop.
    m_IsLoadAwaited = true;
    // Waiting comes before the check, so even a reachable backend that keeps failing is asked
    // again only after a pause.
    do
        co_await RealSeconds(kSecondsBetweenLoads);
    while (!BackendClient::Instance().IsAvailable());
    // Cleared before loading, so that a failure of this very load can start a new wait.
    m_IsLoadAwaited = false;
    LoadConsumables();
}

void GamesparksConsumableHandler::ConsumeVirtualGood(const std::string& consumableType, int count,
                                                     Listener<bool> callback) {
    // A stored callback doubles as the mark of a spend in progress; the refused caller hears false
    // at once and the pending spend goes on.
    if (m_ConsumeResultCallback) {
        Log::Info("[GamesparksConsumableHandler] previous consume callback was never fired - aborting");
        return callback(false);
    }
    m_ConsumeResultCallback = std::move(callback);
    // A spend whose reply is lost is given back, and the counts then say so.
    BackendClient::Instance().SendOnce("ConsumeVirtualGood", {{"quantity", count}, {"shortCode", consumableType}},
                                       BackendClient::IfLost::Undo, {this, &GamesparksConsumableHandler::OnConsumed},
                                       {this, &GamesparksConsumableHandler::LoadConsumables});
}

void GamesparksConsumableHandler::OnConsumed(const Services::Reply& reply) {
    try {
        (*m_ConsumeResultCallback)(!reply.HasErrors());
    } catch (const std::exception& exception) {
        // Or every later spend would be refused.
        Log::Exception(exception, "after a hint card was spent");
    }
    // Cleared only after the callback has returned, so a spend begun from inside it is refused.
    m_ConsumeResultCallback.reset();
    if (!reply.HasErrors())
        LoadConsumables();
}

void LocalConsumableHandler::LoadConsumables() {
    // Entries are taken over as they stand, with an empty type or 0 for a missing field.
    m_List = {};
    for (const Services::Record& entry :
         Services::Record::Parse(Utils::SecureStorage::Load(kLocalFile)).GetRecords("m_Consumables"))
        m_List.m_Consumables.push_back(
            {entry.GetString("consumable_type").value_or(""), entry.GetInt("amount").value_or(0)});
    OnConsumablesUpdated(m_List);
}

void LocalConsumableHandler::ConsumeVirtualGood(const std::string& consumableType, int count, Listener<bool> callback) {
    // All or nothing: asking for 3 where an entry holds 2 changes neither the file nor the list.
    const bool isSpent = m_List.SubtractAmount(consumableType, count);
    if (isSpent) {
        Utils::SecureStorage::Save(kLocalFile, ToJson(m_List));
        OnConsumablesUpdated(m_List);
    }
    callback(isSpent);
}

} // namespace KVB::Dravik
