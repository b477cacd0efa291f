#pragma once

#include "kit/Kit.h"
#include "ui/sheet/ZareSheetData.h"

namespace Engine {
class Image;
class Text;
} // namespace Engine

namespace KVB::Dravik {

class ZareSheetController;

/// The box of one opponent and one card. A mark that the game has entered glows until the player has seen it.
class ZareBox final : public Component {
public:
    enum class ZareMarkState { Off, ReadyToFadeIn, FadingIn, On };

    static void Describe(Fields<ZareBox>& fields);

    void Setup(Ref<ZareSheetController> controller, int cardId, int playerColumnIndex);
    int CardId() const { return m_CardId; }
    int PlayerColumnIndex() const { return m_PlayerColumnIndex; }

    void SetBoxContent(ZareInfoType mark, bool isAutomatic);
    void SetSubscripts(const std::array<bool, 5>& isShown);
    /// Tells whether the number shows now.
    bool ToggleSubscript(int number);

    void SetSelected(bool isSelected);
    void SetPlayerHighlight(bool isHighlighted);
    void SetPlayerHighlightColour(Color colour);

    void OnBoxClicked();

private:
    void OnFrame() override;

    bool IsInView() const;

    Ref<Image> m_TickImage;
    Ref<Image> m_TickGlowImage;
    Ref<Image> m_CrossImage;
    Ref<Image> m_CrossGlowImage;
    Ref<Image> m_QuestionMarkImage;
    Ref<Image> m_ExclamationMarkImage;
    std::vector<Ref<Text>> m_SubscriptText;
    Ref<Image> m_Highlight;
    Ref<Image> m_PlayerHighlight;

    Ref<ZareSheetController> m_ZareSheetController;
    Ref<Image> m_SelectedGlowImage;
    ZareMarkState m_ZareMarkState = ZareMarkState::Off;
    /// Alpha per second.
    float m_ImageFadeTime = 0.5f;
    int m_CardId = kNoCard;
    int m_PlayerColumnIndex = 0;
    Ref<Object> m_ScrollPanelViewport;
};

} // namespace KVB::Dravik
