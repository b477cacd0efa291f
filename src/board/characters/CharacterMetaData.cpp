/*
 * Ties the members of the character assets to the field names of their data and offers a search by
 * id over a scene's own list. The main record names its two picture assets by path, so it can be
 * loaded without them, and the ids link the pieces together.
 */
#include "board/characters/CharacterMetaData.h"

#include "engine/render/Texture.h"
#include "game/DravikCardMetaData.h"

namespace KVB::Dravik {

REGISTER_TYPE(CharacterMetaData);
REGISTER_TYPE(CharacterInGameMetaData);
REGISTER_TYPE(CharacterFrontEndMetaData);
REGISTER_TYPE(CharacterMetaDataController);

void CharacterMetaData::Describe(Fields<CharacterMetaData>& fields) {
    // Should be unique among the loaded characters, because CharacterController keeps one record
    // per id in its map.
    fields.Add("m_Id", &CharacterMetaData::m_Id);
    fields.Add("m_CardId", &CharacterMetaData::m_CardId);
    fields.Add("m_ShortName", &CharacterMetaData::m_ShortName);
    fields.Add("m_ShortFullName", &CharacterMetaData::m_ShortFullName);
    fields.Add("m_FullName", &CharacterMetaData::m_FullName);
    fields.Add("m_TwoLineName", &CharacterMetaData::m_TwoLineName);
    fields.Add("m_LabelColour", &CharacterMetaData::m_LabelColour);
    fields.Add("m_AnalyticsId", &CharacterMetaData::m_AnalyticsId);
    // CharacterController does not consult this when loading: there the region decides through two
    // separate path tables.
    fields.Add("m_CharacterAvailability", &CharacterMetaData::m_CharacterAvailability);
    fields.Add("m_CharacterCategory", &CharacterMetaData::m_CharacterCategory);
    fields.Add("m_CharacterPack", &CharacterMetaData::m_CharacterPack);
    // Both paths are required because CharacterController follows them without a fallback, and a
    // path that leads nowhere makes it throw.
    fields.Add("m_FrontendMetadataPath", &CharacterMetaData::m_FrontendMetadataPath).Required();
    fields.Add("m_InGameMetadataPath", &CharacterMetaData::m_InGameMetadataPath).Required();
}

void CharacterInGameMetaData::Describe(Fields<CharacterInGameMetaData>& fields) {
    // CharacterController files the pictures under the character with this id, so it has to equal
    // the m_Id of the main record.
    fields.Add("m_Id", &CharacterInGameMetaData::m_Id);
    // The one required reference of this asset. The images below are not marked so, and their
    // pointers start out null.
    fields.Add("m_CharacterCard", &CharacterInGameMetaData::m_CharacterCard).Required();
    fields.Add("m_MainHUDImage", &CharacterInGameMetaData::m_MainHUDImage);
    fields.Add("m_SecondaryHUDImage", &CharacterInGameMetaData::m_SecondaryHUDImage);
    fields.Add("m_SuggestionImage", &CharacterInGameMetaData::m_SuggestionImage);
    fields.Add("m_SuggestionSmallImage", &CharacterInGameMetaData::m_SuggestionSmallImage);
    fields.Add("m_SuggestionWithWeaponImage", &CharacterInGameMetaData::m_SuggestionWithWeaponImage);
    fields.Add("m_AccusationGuilty", &CharacterInGameMetaData::m_AccusationGuilty);
    fields.Add("m_AccusationBanner", &CharacterInGameMetaData::m_AccusationBanner);
    fields.Add("m_HUDHappy", &CharacterInGameMetaData::m_HUDHappy);
    fields.Add("m_HUDSad", &CharacterInGameMetaData::m_HUDSad);
    fields.Add("m_SpinnerImage", &CharacterInGameMetaData::m_SpinnerImage);
    fields.Add("m_SpinnerBackgroundColour", &CharacterInGameMetaData::m_SpinnerBackgroundColour);
    // A nested record with its own Describe. Left at its defaults it has a scale of zero, which
    // stands for the scene's own scale.
    fields.Add("m_WepTrans", &CharacterInGameMetaData::m_WepTrans);
    fields.Add("m_AlternateRope", &CharacterInGameMetaData::m_AlternateRope);
}

void CharacterFrontEndMetaData::Describe(Fields<CharacterFrontEndMetaData>& fields) {
    fields.Add("m_Id", &CharacterFrontEndMetaData::m_Id);
    // Pictures are kept here as paths, where the in-game asset holds sprites, so having this
    // record for all characters does not by itself hold their images.
    fields.Add("m_CharacterSelectionImagePath", &CharacterFrontEndMetaData::m_CharacterSelectionImagePath);
    fields.Add("m_AISelectionImagePath", &CharacterFrontEndMetaData::m_AISelectionImagePath);
    fields.Add("m_BioPicPath", &CharacterFrontEndMetaData::m_BioPicPath);
    fields.Add("m_BioText", &CharacterFrontEndMetaData::m_BioText);
}

void CharacterMetaDataController::Describe(Fields<CharacterMetaDataController>& fields) {
    fields.Add("m_CharacterMetaData", &CharacterMetaDataController::m_CharacterMetaData);
}

std::shared_ptr<CharacterMetaData> CharacterMetaDataController::GetMetaDataForId(int id) const {
    // The projection reads m_Id through each shared pointer, so the list must hold no empty
    // entries. The search is linear, and the first of several equal ids wins.
    const auto found = std::ranges::find(m_CharacterMetaData, id, &CharacterMetaData::m_Id);
    return found == m_CharacterMetaData.end() ? nullptr : *found;
}

} // namespace KVB::Dravik
