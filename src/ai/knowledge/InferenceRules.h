#pragma once

namespace KVB::Dravik::AI {

class AIZareSheet;

/// One way of deducing new flags from a computer player's knowledge. A rule fills unknown cells and changes no other.
class IAIZareSheetInference {
public:
    virtual ~IAIZareSheetInference() = default;
    /// One pass; true when it changed the matrix.
    virtual bool Run(AIZareSheet& sheet) const = 0;
};

/// The only card of a category that could still be in the envelope is in it.
class ACSIISingleUnknownPerCatInEnv final : public IAIZareSheetInference {
public:
    static constexpr const char* kName = "One Unkown/Category in Env";
    bool Run(AIZareSheet& sheet) const override;
};

/// A card is in the only place where it could still be.
class ACSISingleUnknownPerItem final : public IAIZareSheetInference {
public:
    static constexpr const char* kName = "One Unkown/Item";
    bool Run(AIZareSheet& sheet) const override;
};

/// The envelope holds no second card of a category.
class ACSIICardOfEnvelopeKnown final : public IAIZareSheetInference {
public:
    static constexpr const char* kName = "Known Env Card In Category";
    bool Run(AIZareSheet& sheet) const override;
};

/// A player whose whole hand is known holds nothing else. Throws `InvalidScriptException` for a column with more
/// ticks than the player has cards.
class ACSIAllCardsOfPlayerKnown final : public IAIZareSheetInference {
public:
    static constexpr const char* kName = "All Cards Of Player";
    bool Run(AIZareSheet& sheet) const override;
};

/// A card whose place is known is nowhere else.
class ACSIPlayerOfCardKnown final : public IAIZareSheetInference {
public:
    static constexpr const char* kName = "Player of Card Known";
    bool Run(AIZareSheet& sheet) const override;
};

/// A player who showed one of three cards and lacks two of them holds the third. Dismisses the sets that have nothing
/// more to tell.
class ACSISingleCardUnknownInCardSet final : public IAIZareSheetInference {
public:
    static constexpr const char* kName = "Single Unknown in Card Set";
    bool Run(AIZareSheet& sheet) const override;
};

} // namespace KVB::Dravik::AI
