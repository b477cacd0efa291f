#pragma once

#include "board/characters/BasicTrans.h"

namespace Engine {
class Sprite;
}

namespace KVB::Dravik {

class DravikCardMetaData;

/// One edition of one suspect. Its pictures are in two further assets, of which only one is loaded at a time.
class CharacterMetaData final : public Asset {
public:
    enum class CharacterAvailability { UNIVERSAL, NA, DARO };

    static void Describe(Fields<CharacterMetaData>& fields);

    /// Also the id of the character's pawn.
    int m_Id = 0;
    int m_CardId = 0;
    /// Terms.
    std::string m_ShortName, m_ShortFullName, m_FullName, m_TwoLineName;
    Color m_LabelColour = kWhite;
    std::string m_AnalyticsId;
    CharacterAvailability m_CharacterAvailability = CharacterAvailability::UNIVERSAL;
    /// The suspect of whom this is an edition.
    std::string m_CharacterCategory;
    std::string m_CharacterPack;
    std::string m_FrontendMetadataPath;
    std::string m_InGameMetadataPath;
};

/// What a match shows of a character.
class CharacterInGameMetaData final : public Asset {
public:
    static void Describe(Fields<CharacterInGameMetaData>& fields);

    int m_Id = 0;
    std::shared_ptr<DravikCardMetaData> m_CharacterCard;
    std::shared_ptr<Sprite> m_MainHUDImage, m_SecondaryHUDImage, m_HUDHappy, m_HUDSad;
    std::shared_ptr<Sprite> m_SuggestionImage, m_SuggestionSmallImage, m_SuggestionWithWeaponImage;
    std::shared_ptr<Sprite> m_AccusationGuilty, m_AccusationBanner, m_SpinnerImage;
    Color m_SpinnerBackgroundColour = kWhite;
    /// Where the weapon is held.
    BasicTrans m_WepTrans;
    /// The cord is shown coiled.
    bool m_AlternateRope = false;
};

/// What the menus show of a character.
class CharacterFrontEndMetaData final : public Asset {
public:
    static void Describe(Fields<CharacterFrontEndMetaData>& fields);

    int m_Id = 0;
    std::string m_CharacterSelectionImagePath;
    std::string m_AISelectionImagePath;
    std::string m_BioPicPath;
    /// A term.
    std::string m_BioText;
};

/// A fixed list of characters for a scene that needs no registry.
class CharacterMetaDataController final : public Component {
public:
    static void Describe(Fields<CharacterMetaDataController>& fields);

    std::shared_ptr<CharacterMetaData> GetMetaDataForId(int id) const;

private:
    std::vector<std::shared_ptr<CharacterMetaData>> m_CharacterMetaData;
};

} // namespace KVB::Dravik
