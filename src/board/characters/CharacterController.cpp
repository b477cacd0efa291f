/*
 * Loads the character records of one region, indexes them by position, id and card id, and swaps
 * two sets of picture assets between menus and match. OnFrame runs a one-way state machine that
 * waits for the updater, lets some frames pass, loads, and only then listens for the two events.
 * Each event handler drops one picture set, sweeps unused assets and loads the other. The picture
 * maps are keyed by the very pointers held in the character list, so the list has to be filled
 * first.
 */
#include "board/characters/CharacterController.h"

#include "game/GameSettings.h"
#include "kit/CustomTools.h"
#include "kit/EventManager.h"
#include "online/GameDataUpdater.h"
#include "shell/MainController.h"

namespace KVB::Dravik {

namespace {

// The counter reaches this in the third waiting frame, and the loading itself runs in the frame
// after.
constexpr int kFramesBeforeLoading = 3;

// The tables differ in Hestle's title alone, which also moves him in the order.
constexpr std::string_view charMetaDataNamesNA[] = {
    "Characters/ClassicMrHestle/ClassicMrHestle",
    "Characters/ClassicOkrin/ClassicColOkrin",
    "Characters/ClassicDellowe/ClassicMrsDellowe",
    "Characters/ClassicProfTovik/ClassicProfTovik",
    "Characters/ClassicVantrell/ClassicVantrell",
    "Characters/ClassicQuarrin/ClassicMrsQuarrin",
    "Characters/ColOkrin/ColOkrin",
    "Characters/DrYsmere/DrYsmere",
    "Characters/StarlaceHestle/StarlaceMrHestle",
    "Characters/StarlaceOkrin/StarlaceColOkrin",
    "Characters/StarlaceYsmere/StarlaceYsmere",
    "Characters/StarlaceDellowe/StarlaceDellowe",
    "Characters/StarlaceTovik/StarlaceTovik",
    "Characters/StarlaceVantrell/StarlaceVantrell",
    "Characters/InternationalMrsQuarrin/InternationalMrsQuarrin",
    "Characters/MadameCorvale/MadameCorvale",
    "Characters/MissSorvane/MissSorvane",
    "Characters/MissVantrell/MissVantrell",
    "Characters/MonsieurKestrin/MonsieurKestrin",
    "Characters/MrHestle/MrHestle",
    "Characters/MrsDellowe/MrsDellowe",
    "Characters/PrinceThaldor/PrinceThaldor",
    "Characters/ProfTovik/ProfTovik",
    "Characters/SergeantUmbrick/SergeantUmbrick",
};

// An entry's place is the index that GetCharacterByIndex takes, so adding or moving a path shifts
// the entries after it. Index 3 is ClassicRevHestle here but ClassicProfTovik in the table above.
constexpr std::string_view charMetaDataNamesDarO[] = {
    "Characters/ClassicOkrin/ClassicColOkrin",
    "Characters/ClassicDellowe/ClassicMrsDellowe",
    "Characters/ClassicProfTovik/ClassicProfTovik",
    "Characters/ClassicRevHestle/ClassicRevHestle",
    "Characters/ClassicVantrell/ClassicVantrell",
    "Characters/ClassicQuarrin/ClassicMrsQuarrin",
    "Characters/ColOkrin/ColOkrin",
    "Characters/DrYsmere/DrYsmere",
    "Characters/StarlaceHestle/StarlaceMrHestle",
    "Characters/StarlaceOkrin/StarlaceColOkrin",
    "Characters/StarlaceYsmere/StarlaceYsmere",
    "Characters/StarlaceDellowe/StarlaceDellowe",
    "Characters/StarlaceTovik/StarlaceTovik",
    "Characters/StarlaceVantrell/StarlaceVantrell",
    "Characters/InternationalMrsQuarrin/InternationalMrsQuarrin",
    "Characters/MadameCorvale/MadameCorvale",
    "Characters/MissSorvane/MissSorvane",
    "Characters/MissVantrell/MissVantrell",
    "Characters/MonsieurKestrin/MonsieurKestrin",
    "Characters/MrsDellowe/MrsDellowe",
    "Characters/PrinceThaldor/PrinceThaldor",
    "Characters/ProfTovik/ProfTovik",
    "Characters/RevHestle/RevHestle",
    "Characters/SergeantUmbrick/SergeantUmbrick",
};

// Turns a missing asset into a ContentError naming its type and path, so the maps filled from it
// hold no null pointers.
template <class T>
std::shared_ptr<T> Require(std::string_view path) {
    std::shared_ptr<T> asset = CustomTools::LoadAsset<T>(path);
    if (!asset)
        throw ContentError(fmt::format("[CharacterController] There is no {} \"{}\"", TypeName(typeid(T)), path));
    return asset;
}

template <class Pictures>
void UnloadAll(Pictures& picturesByCharacter) {
    // The assets are unloaded while the map still holds them, so the clearing has to come last.
    for (const auto& [character, pictures] : picturesByCharacter)
        CustomTools::UnloadAsset(*pictures);
    picturesByCharacter.clear();
}

} // namespace

REGISTER_TYPE(CharacterController);

void CharacterController::OnFrame() {
    switch (m_state) {
    case STATE::eWaitForUpdater:
        if (GameDataUpdater::IsFinished())
            m_state = STATE::eWaitABit;
        break;
    case STATE::eWaitABit:
        if (++m_Counter == kFramesBeforeLoading)
            m_state = STATE::eLoadCharacters;
        break;
    case STATE::eLoadCharacters:
        SetupCharacters();
        // Registered after the setup, so that neither event can ask for pictures before there are
        // characters. The state then moves on, which keeps this to one registration.
        Bus().RegisterListener("StartGameButtonPressed", {this, &CharacterController::LoadIntoGame});
        Bus().RegisterListener("MainMenuLoading", {this, &CharacterController::LoadIntoMainMenu});
        m_state = STATE::eFinished;
        break;
    case STATE::eFinished: break;
    }
}

void CharacterController::SetupCharacters() {
    LoadCharacterMetaData(MainController::IsInNorthAmerica());
    LoadCharacterFrontEndMetaData();
}

void CharacterController::LoadCharacterMetaData(bool regionNA) {
    m_IsRegionNA = regionNA;
    m_Characters.clear();
    for (const std::string_view path : m_IsRegionNA ? charMetaDataNamesNA : charMetaDataNamesDarO) {
        const Character& character = m_Characters.emplace_back(Require<CharacterMetaData>(path));
        // If two records share an id, the later path wins in the map while the list keeps both.
        // The same goes for card ids.
        m_CharactersById[character->m_Id] = character;
        m_CharactersByCardId[character->m_CardId] = character;
    }
}

void CharacterController::LoadCharacterFrontEndMetaData() {
    // Pictures already present count as loaded, which makes a repeated call harmless to them.
    if (!m_CharacterFrontEndByCharacter.empty())
        return;
    // The right side of the assignment is evaluated first, so a failed load throws before the map
    // gains an empty entry.
    for (const Character& character : m_Characters)
        m_CharacterFrontEndByCharacter[character] =
            Require<CharacterFrontEndMetaData>(character->m_FrontendMetadataPath);
}

void CharacterController::LoadCharacterInGameMetaData() {
    if (!m_CharacterInGameByCharacter.empty())
        return;
    // Only the characters of the current match are loaded, so the game settings must be final by
    // now. The entries are looked up as character ids, and an unknown one throws.
    for (const int id : MainController::GameSettings().GetCharacterCardList()) {
        const InGame pictures = Require<CharacterInGameMetaData>(GetCharacterById(id)->m_InGameMetadataPath);
        // Filed under the id that the picture asset itself carries, which therefore has to match a
        // loaded character.
        m_CharacterInGameByCharacter[GetCharacterById(pictures->m_Id)] = pictures;
    }
}

void CharacterController::UnloadFrontendMetaData() {
    UnloadAll(m_CharacterFrontEndByCharacter);
}

void CharacterController::UnloadInGameMetaData() {
    UnloadAll(m_CharacterInGameByCharacter);
}

void CharacterController::LoadIntoGame() {
    // The menu pictures go before the match pictures come, so the registry does not hold both sets
    // at once.
    UnloadFrontendMetaData();
    CustomTools::UnloadUnusedAssets();
    LoadCharacterInGameMetaData();
}

void CharacterController::LoadIntoMainMenu() {
    // Only the registry's references are dropped here, without the explicit unloading of
    // UnloadInGameMetaData. This has to precede the sweep, which could otherwise still find them
    // in use.
    m_CharacterInGameByCharacter.clear();
    CustomTools::UnloadUnusedAssets();
    LoadCharacterFrontEndMetaData();
}

CharacterController::Character CharacterController::GetCharacterByCardId(int cardId) const {
    const auto found = m_CharactersByCardId.find(cardId);
    // Searches instead of using at(), so that an unknown card gives null where the other lookups
    // throw.
    return found == m_CharactersByCardId.end() ? nullptr : found->second;
}

CharacterController::InGame CharacterController::GetCharacterInGameByCharacter(const Character& charMD) const {
    // Keys compare by pointer, so a different object with the same id is not found.
    return m_CharacterInGameByCharacter.at(charMD);
}

CharacterController::InGame CharacterController::GetCharacterInGameById(int charID) const {
    return GetCharacterInGameByCharacter(GetCharacterById(charID));
}

CharacterController::InGame CharacterController::GetCharacterInGameByIndex(int charID) const {
    // Despite the parameter's name, this is a position in the list and not an m_Id.
    return GetCharacterInGameByCharacter(GetCharacterByIndex(charID));
}

CharacterController::FrontEnd CharacterController::GetCharacterFrontEndByCharacter(const Character& charMD) const {
    return m_CharacterFrontEndByCharacter.at(charMD);
}

CharacterController::FrontEnd CharacterController::GetCharacterFrontEndByIndex(int charID) const {
    return GetCharacterFrontEndByCharacter(GetCharacterByIndex(charID));
}

} // namespace KVB::Dravik
