/*
 * Shows a banner for a set time and lets it close itself. A subclass's ShowBanner stores what to
 * announce and calls Open, which fills the texts, activates the object and starts Hold. SetTexts
 * reads only stored state, so a change of language can call it again while the banner is up.
 */
#include "ui/accusation/Banners.h"

#include "board/characters/CharacterController.h"
#include "engine/animation/Animator.h"
#include "engine/platform/Localize.h"
#include "engine/widgets/Image.h"
#include "kit/Extensions.h"
#include "shell/MainController.h"
#include "ui/Backstage.h"

namespace KVB::Dravik {

using namespace Backstage;

REGISTER_TYPE(AccusationBannerController);
REGISTER_TYPE(EndGameBannerController);

void TimedBanner::Describe(Fields<TimedBanner>& fields) {
    fields.Add("m_BannerAnimator", &TimedBanner::m_BannerAnimator).Required();
    fields.Add("m_HoldBannerOpenTime", &TimedBanner::m_HoldBannerOpenTime);
}

void TimedBanner::OnEnabled() {
    Localisation::OnLocalize().Add({this, &TimedBanner::SetTexts});
}

void TimedBanner::OnDisabled() {
    // Pairs with OnEnabled, so the banner listens only while enabled and is not added twice when
    // it opens again.
    Localisation::OnLocalize().RemoveAll(this);
}

void TimedBanner::Open() {
    SetTexts();
    Self().SetActive(true);
    // An earlier Hold would otherwise go on and close the new showing too soon. With the default
    // times, reopening after 3 seconds would leave it only 2 before the flag fell.
    m_Showing.Stop();
    m_Showing = StartRoutine(Hold());
}

Routine TimedBanner::Hold() {
    constexpr float kSecondsToClose = 0.5f;

    m_BannerAnimator->SetBool(m_OpenParameter, true);
    co_await Seconds(m_HoldBannerOpenTime);
    m_BannerAnimator->SetBool(m_OpenParameter, false);
    // Leaves time for the closing animation before the object goes inactive. With the default hold
    // of 5 seconds, IsOpen is true for about 5.5.
    co_await Seconds(kSecondsToClose);
    Self().SetActive(false);
}

void AccusationBannerController::Describe(Fields<AccusationBannerController>& fields) {
    fields.Inherit<TimedBanner>();
    fields.Add("m_CharacterImage", &AccusationBannerController::m_CharacterImage).Required();
    fields.Add("m_BannerText", &AccusationBannerController::m_BannerText).Required();
}

void AccusationBannerController::ShowBanner(int characterId) {
    // The id must be stored before Open, because SetTexts looks the accuser up by it.
    m_CharacterId = characterId;
    m_CharacterImage->SetSprite(PicturesOf(characterId).m_AccusationBanner);
    Open();
}

void AccusationBannerController::SetTexts() {
    const auto accuser = MainController::Characters()->GetCharacterById(m_CharacterId);
    // The text is set in capitals.
    m_BannerText->SetParameter("Suspect", Localisation::Translate(accuser->m_FullName));
    // The colour goes into the text as a hex parameter, lightened by NameColour.
    m_BannerText->SetParameter("CurrentPlayerColor", Utils::ToHex(NameColour(*accuser)));
}

void EndGameBannerController::Describe(Fields<EndGameBannerController>& fields) {
    fields.Inherit<TimedBanner>();
    fields.Add("m_BannerTextTitle", &EndGameBannerController::m_BannerTextTitle).Required();
    fields.Add("m_BannerTextBody", &EndGameBannerController::m_BannerTextBody).Required();
}

void EndGameBannerController::ShowBanner(WINSTATE winState) {
    m_WinState = winState;
    Open();
}

void EndGameBannerController::SetTexts() {
    // Only eWON gets the cheerful title; the other states share the second.
    m_BannerTextTitle->SetTerm(m_WinState == WINSTATE::eWON ? "InfoPopUp/WellDone" : "InfoPopUp/BadLuck");
    if (m_WinState == WINSTATE::eAI_WIN) {
        // The colour is that of the player whose turn it is when the texts are set.
        m_BannerTextBody->SetParameter("CurrentPlayerColor", Utils::ToHex(NameColour(CharacterOf(CurrentPlayerId()))));
        m_BannerTextBody->SetTerm("InfoPopUp/AIsolvedcrimefirst");
    } else {
        m_BannerTextBody->SetTerm(m_WinState == WINSTATE::eWON ? "InfoPopUp/YouSolvedTheCrime"
                                                               : "InfoPopUp/BetterLuckNextTime");
    }
}

} // namespace KVB::Dravik
