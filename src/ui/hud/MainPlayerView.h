/*
 * Declares the component for the local player's character, which shares ownership of two data
 * records and starts with the normal expression.
 */
#pragma once

#include "kit/Kit.h"

namespace Engine {
class Image;
}

namespace KVB::Dravik {

class CharacterInGameMetaData;
class CharacterMetaData;

/// The local player's portrait, which is the image on this object.
class MainPlayerView final : public Component {
public:
    enum class EXPRESSION { eNormal, eHappy, eSad };

    static void Describe(Fields<MainPlayerView>& fields);

    void onSetCharacter(int characterId);
    void SetCharacterMetaData(std::shared_ptr<CharacterMetaData> character);
    void SetCharacterExpression(EXPRESSION expression);
    void DimPlayer(bool dim);

private:
    void OnFirstFrame() override;

    // Both records start out null, so a method that reads one must allow for a call made before a
    // character is set.
    std::shared_ptr<CharacterMetaData> m_CharacterMetaData;
    std::shared_ptr<CharacterInGameMetaData> m_CharacterInGameMetaData;
    EXPRESSION m_Expression = EXPRESSION::eNormal;
    Ref<Image> m_Emblem;
};

} // namespace KVB::Dravik
