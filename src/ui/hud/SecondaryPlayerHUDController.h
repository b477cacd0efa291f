#pragma once

#include "kit/EventManager.h"

#include <map>

namespace Engine {
class Animator;
}

namespace KVB::Dravik {

class Property;
class SecondaryPlayerView;

/// The opponents' panels, in the order of play. What is asked of a player who has no panel is ignored.
class SecondaryPlayerHUDController final : public Component {
public:
    static void Describe(Fields<SecondaryPlayerHUDController>& fields);

    Ref<SecondaryPlayerView> GetPlayerViewByPlayerId(int playerId) const;

    /// Marks a player's answer to a suggestion, and flies the card over if there is one. -1 clears all marks.
    void OnPlayerSuggesting(int playerId, bool bResponse);
    /// Nothing when either of them is the local player.
    void ShowCardsToPlayer(int playerIdFrom, int playerIdTo) const;
    void OnTestButton() const { ShowCardsToPlayer(3, 2); }

    void ShowWarning(int playerId, bool hasSolution);
    void HideWarning(int playerId);
    void ShowAccusationBlocked(bool bShow);

    /// Tells each panel how many cards it will get.
    void StartDealCardsToPlayers();
    /// Deals one card; false once the panel has them all.
    bool DealCardsToPlayer(int playerId);
    void AddInstantlyAllCardsToPlayers();
    void ShowSecondaryPlayerHands(bool show);

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDisabled() override;

    void CreatePanels();
    void OnPlayerChanged(const Property& currentPlayerId);
    void OnDisplayHud(const Payload& isVisible);
    void OnMoveInHud();
    /// Dims all panels but the current player's and perhaps another one.
    void Spotlight(int otherPlayerId = -1);

    Ref<SecondaryPlayerView> m_PanelTemplate;
    std::vector<Ref<Object>> m_PlayerHUDLocators;
    Ref<Object> m_CardDropLocator;
    Ref<Object> m_ForegroundCardRoot;
    float m_PlayerDimAmount = 0.5f;
    Ref<Animator> m_MainAnimator;
    std::map<int, Ref<SecondaryPlayerView>> m_PlayerHUDs;
    int m_CurrentPlayer = -1;
    int m_CurrentRespondingPlayer = -1;
};

} // namespace KVB::Dravik
