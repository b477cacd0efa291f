#pragma once

#include "game/DravikCardCategory.h"
#include "game/boosters/Booster.h"

namespace KVB::Dravik {

class SecondaryPlayerHUDController;

/// Shows the player one card of an opponent's hand that the notebook has not ticked yet.
class PeekBooster final : public Booster {
public:
    bool IsAvailable() const override { return true; }

    /// The card of the latest peek; `kNoCard` while one is being paid for.
    int PeekCardId() const { return m_CardId; }
    /// The characters of the opponents who still have something to show, in the order of play.
    std::vector<int> GetCharacterIdsForPeek() const;
    bool AreCharacterCardsKnown(int playerId) const { return UnknownCardsOf(playerId).empty(); }

private:
    void OnFirstFrame() override;
    void OnArmedStateChanged() override;
    void OnUsePeekBooster(const Payload& characterId);
    void OnPaid(bool isPaid, int cardId);
    static std::vector<int> UnknownCardsOf(int playerId);

    int m_CharacterId = -1;
    int m_CardId = kNoCard;
};

/// Keeps the opponents from accusing until the player's next turn. Its state is saved with the match.
class AccuseBooster final : public Booster {
public:
    enum class AccuseBoosterState { Inactive = 0, Active = 1 };

    bool IsAvailable() const override { return !IsActivated(); }

    /// Reading and writing both bring the marks on the opponents' panels up to date.
    AccuseBoosterState BoosterState() const;
    void SetBoosterState(AccuseBoosterState state);
    bool IsActivated() const { return BoosterState() == AccuseBoosterState::Active; }

    /// Whether an opponent may accuse. A refusal is heard.
    bool CheckCanAccuse() const;

private:
    void OnFirstFrame() override;
    void OnConfirmed(const Payload& boosterId);
    void OnPaid(bool isPaid);
    void OnStartNextTurn();
    void ShowMarks(AccuseBoosterState state) const;

    Ref<SecondaryPlayerHUDController> m_Opponents;
};

/// Warns of opponents who are close to accusing. It is always at work and costs nothing.
class AIWinningBooster final : public Booster {
public:
    bool IsAvailable() const override { return true; }

private:
    void OnFirstFrame() override;
    void ShowWarning(const Payload& warning);
    void HideWarning(const Payload& warning);

    Ref<SecondaryPlayerHUDController> m_Opponents;
};

/// Takes the pawn to a room that the dice do not reach. The move itself pays for it.
class MoveRoomBooster final : public Booster {
private:
    void OnFirstFrame() override;
    void OnArmedStateChanged() override;
};

/// Shows the card that last answered a suggestion, once in a match.
class RevealBooster final : public Booster {
public:
    bool IsCardValid() const;

private:
    void OnFirstFrame() override;
    void OnUseRevealBooster();
    void OnPaid(bool isPaid);

    bool m_HasBeenUsed = false;
};

/// A hint card without an effect of its own.
class SuperSuggestBooster final : public Booster {};

} // namespace KVB::Dravik
