#pragma once

#include "kit/Kit.h"

namespace Engine {
class Button;
class Image;
class Localize;
} // namespace Engine

namespace KVB::Dravik {

/// The parts of one thing to choose from: a board's tile, a suspect's tile, a character's card or a seat's pip.
class MenuIconReferencesBoardsCharacters final : public Component {
public:
    static void Describe(Fields<MenuIconReferencesBoardsCharacters>& fields);

    /// Replaces what a tap on the element does.
    void SetTapAction(Listener<> action) { SetTapAction(Self(), std::move(action)); }
    static void SetTapAction(const Object& button, Listener<> action);

    /// A board id or a character id.
    int m_Id = 0;
    /// The suspect for whom a tile stands.
    std::string m_Category;
    Ref<Image> m_BG;
    Ref<Localize> m_Title;
    Ref<Localize> m_SubTitle;
    Ref<Button> m_playButton;
    std::vector<Ref<Object>> m_AdditionalTrans;
};

using MenuElement = MenuIconReferencesBoardsCharacters;

} // namespace KVB::Dravik
