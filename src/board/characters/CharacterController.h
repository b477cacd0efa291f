#pragma once

#include "board/characters/CharacterMetaData.h"

#include <map>

namespace KVB::Dravik {

/// The registry of the playable characters. It holds either the menus' pictures of all of them or the in-game pictures
/// of the match's six. Asking for what is unknown or not loaded throws std::out_of_range.
class CharacterController final : public Component {
public:
    enum class STATE { eWaitForUpdater, eWaitABit, eLoadCharacters, eFinished };

    using Character = std::shared_ptr<CharacterMetaData>;
    using InGame = std::shared_ptr<CharacterInGameMetaData>;
    using FrontEnd = std::shared_ptr<CharacterFrontEndMetaData>;

    /// The lookups hold from `eFinished` on.
    STATE State() const { return m_state; }
    int NumCharacters() const { return static_cast<int>(m_Characters.size()); }

    Character GetCharacterByIndex(int index) const { return m_Characters.at(index); }
    Character GetCharacterById(int id) const { return m_CharactersById.at(id); }
    /// None for an unknown card.
    Character GetCharacterByCardId(int cardId) const;
    int GetCharacterIdByCardId(int cardId) const { return m_CharactersByCardId.at(cardId)->m_Id; }

    InGame GetCharacterInGameByCharacter(const Character& charMD) const;
    InGame GetCharacterInGameById(int charID) const;
    InGame GetCharacterInGameByIndex(int charID) const;
    FrontEnd GetCharacterFrontEndByCharacter(const Character& charMD) const;
    FrontEnd GetCharacterFrontEndByIndex(int charID) const;

    void SetupCharacters();
    void LoadCharacterMetaData(bool regionNA);
    void LoadCharacterFrontEndMetaData();
    void LoadCharacterInGameMetaData();
    void UnloadFrontendMetaData();
    void UnloadInGameMetaData();

private:
    void OnFrame() override;
    void LoadIntoGame();
    void LoadIntoMainMenu();

    STATE m_state = STATE::eWaitForUpdater;
    int m_Counter = 0;
    bool m_IsRegionNA = false;
    std::vector<Character> m_Characters;
    std::map<int, Character> m_CharactersById;
    std::map<int, Character> m_CharactersByCardId;
    std::map<Character, FrontEnd> m_CharacterFrontEndByCharacter;
    std::map<Character, InGame> m_CharacterInGameByCharacter;
};

} // namespace KVB::Dravik
