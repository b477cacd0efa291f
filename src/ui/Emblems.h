#pragma once

#include "board/characters/CharacterMetaData.h"
#include "engine/render/Texture.h"

namespace KVB::Dravik {

/// The sign that tells a suspect from the others without the help of colour.
inline std::shared_ptr<Sprite> EmblemOf(const CharacterMetaData& character) {
    return Resources::Load<Sprite>("UI/Emblems/" + character.m_CharacterCategory);
}

} // namespace KVB::Dravik
