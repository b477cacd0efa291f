#pragma once

#include "game/DravikCardMetaData.h"
#include "kit/Kit.h"

namespace Engine {
class Animator;
class Image;
class Localize;
class Sprite;
} // namespace Engine

namespace KVB::Dravik {

/// A card on a screen, which shows a face or a back and can be turned over.
class CardToSelectUI final : public Component {
public:
    static void Describe(Fields<CardToSelectUI>& fields);

    /// None while a back is shown.
    const CardPtr& Card() const { return m_CurrentCardData; }
    void SetCard(CardPtr card);
    /// A back: a picture without frame or name.
    void SetCard(std::shared_ptr<Sprite> picture);
    /// The back that the term's translation names, if it names a sprite.
    void SetCard(std::string_view spriteLocalizationTerm);

    /// The face appears when the card stands on edge.
    void FlipCardTo(CardPtr card);
    void OnCardReadyToSwapSides();

    /// Rings the name, as the notebook does. The next face is without it again.
    void SetCircled(bool isCircled) { m_Circle->SetActive(isCircled); }

private:
    void OnDisabled() override;

    Ref<Animator> m_Animator;
    Ref<Object> m_Front;
    Ref<Image> m_Back;
    Ref<Image> m_CardImage;
    Ref<Localize> m_CardText;
    Ref<Object> m_Circle;
    CardPtr m_CurrentCardData;
    bool m_IsTurning = false;
};

} // namespace KVB::Dravik
