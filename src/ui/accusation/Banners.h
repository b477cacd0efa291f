#pragma once

#include "kit/Kit.h"

namespace Engine {
class Animator;
class Image;
class Localize;
} // namespace Engine

namespace KVB::Dravik {

/// A banner that opens, stays a while, closes and deactivates itself.
class TimedBanner : public Component {
public:
    static void Describe(Fields<TimedBanner>& fields);

    /// Until it has closed completely.
    bool IsOpen() const { return m_Showing.IsRunning(); }

protected:
    /// `openParameter` is the animator's flag.
    explicit TimedBanner(const char* openParameter) : m_OpenParameter(openParameter) {}

    void Open();
    /// Also called on a change of language.
    virtual void SetTexts() = 0;

private:
    void OnEnabled() override;
    void OnDisabled() override;
    Routine Hold();

    const char* m_OpenParameter;
    Ref<Animator> m_BannerAnimator;
    float m_HoldBannerOpenTime = 5;
    RoutineHandle m_Showing;
};

/// Announces the accuser. It takes every tap, so that nothing can cut the accusation off.
class AccusationBannerController final : public TimedBanner {
public:
    static void Describe(Fields<AccusationBannerController>& fields);

    AccusationBannerController() : TimedBanner("isOpen") {}

    void ShowBanner(int characterId);

private:
    void SetTexts() override;

    Ref<Image> m_CharacterImage;
    Ref<Localize> m_BannerText;
    int m_CharacterId = -1;
};

/// Tells the local player how the match has ended.
class EndGameBannerController final : public TimedBanner {
public:
    enum class WINSTATE { eNONE, eWON, eLOST, eAI_WIN };

    static void Describe(Fields<EndGameBannerController>& fields);

    EndGameBannerController() : TimedBanner("bIsOpen") {}

    void ShowBanner(WINSTATE winState);

private:
    void SetTexts() override;

    Ref<Localize> m_BannerTextTitle;
    Ref<Localize> m_BannerTextBody;
    WINSTATE m_WinState = WINSTATE::eNONE;
};

} // namespace KVB::Dravik
