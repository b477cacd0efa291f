/*
 * Keeps a hint card's button in step with its booster, its price and the match. On the first frame
 * the button joins the menu, takes the tooltip, tail and shield meant for its id, and then
 * refreshes. Refresh settles whether the card can be paid for, and UpdateState turns that and the
 * booster's state into an icon. When the booster is armed and no card is out, UpdateState also
 * sends the large card out, which from then on runs through its own states in m_BoosterUIState.
 */
#include "ui/boosters/BoosterUI.h"

#include "engine/platform/Localisation.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "game/boosters/BoosterController.h"
#include "online/IAPController.h"
#include "shell/MainController.h"
#include "ui/Backstage.h"
#include "ui/boosters/BoosterCardMotion.h"
#include "ui/boosters/BoosterHUDController.h"
#include "ui/boosters/BoosterTooltipUI.h"
#include "ui/cards/CardLocator.h"

namespace KVB::Dravik::UI {
namespace {

using namespace Backstage;
using enum BoosterUI::EBoosterButtonStates;

constexpr float kPermanentTooltipSeconds = 2;

// The result is an index into the menu's m_ToolTipPoints, which is read with `at` and throws if
// the list is too short. Other ids get a tooltip without a tail.
std::optional<std::size_t> TipPointOf(int boosterId) {
    switch (boosterId) {
    case kPeekBoosterId:
    case kRevealBoosterId: return 0;
    case kMoveRoomBoosterId: return 1;
    case kAccuseBoosterId:
    case kSuperSuggestBoosterId: return 2;
    case kWarningBoosterId: return 3;
    default: return std::nullopt;
    }
}

std::shared_ptr<Sprite> Desaturated(const Sprite& sprite) {
    Bitmap picture = sprite.GetTexture()->ReadPixels();
    for (Pixel& pixel : picture.Pixels()) {
        // The weights add up to 1, so the result fits in a byte: white stays 255, and pure red
        // gives 0.299 * 255 = 76.
        const auto grey = static_cast<std::uint8_t>(std::lround(0.299 * pixel.r + 0.587 * pixel.g + 0.114 * pixel.b));
        pixel = {grey, grey, grey, pixel.a};
    }
    return Sprite::Create(Texture::FromBitmap(std::move(picture)));
}

} // namespace

REGISTER_TYPE(BoosterUI);

void BoosterUI::Describe(Fields<BoosterUI>& fields) {
    fields.Add("m_BoosterId", &BoosterUI::m_BoosterId);
    fields.Add("m_Cost", &BoosterUI::m_Cost).Required();
    fields.Add("m_BoosterMenuLocator", &BoosterUI::m_BoosterMenuLocator).Required();
    fields.Add("m_BoosterImage", &BoosterUI::m_BoosterImage);
    fields.Add("m_UnavailableLocKey", &BoosterUI::m_UnavailableLocKey);
    fields.Add("m_BoosterMetadata", &BoosterUI::m_BoosterMetadata);
}

void BoosterUI::OnEnabled() {
    // A change of language rewrites the name on a card that is already showing its face.
    Localisation::OnLocalize().Add({this, &BoosterUI::ShowFace});
}

void BoosterUI::OnDisabled() {
    Localisation::OnLocalize().Remove({this, &BoosterUI::ShowFace});
}

void BoosterUI::OnFirstFrame() {
    JoinMenu();
    if (m_BoosterImage) {
        m_BoosterSprite = m_BoosterImage->GetSprite();
        m_BoosterSpriteGray = Desaturated(*m_BoosterSprite);
    }
    ListenForCardEvents();

    m_Booster = Boosters().GetBoosterById(m_BoosterId);
    // Without a booster for this id, the metadata from the scene stays and still supplies the
    // price.
    if (m_Booster)
        m_BoosterMetadata = m_Booster->GetMetadata();
    if (m_BoosterMetadata->IsConsumable())
        m_Cost->SetText(std::to_string(m_BoosterMetadata->GetConsumableCost()));
    Refresh();
}

void BoosterUI::JoinMenu() {
    m_Menu = Scenes::FindFirst<BoosterHUDController>();
    m_TooltipUI = m_BoosterId == kWarningBoosterId ? m_Menu->m_PanelRightTooltipUI : m_Menu->m_PanelLeftTooltipUI;
    if (const auto tipPoint = TipPointOf(m_BoosterId))
        m_TooltipPoint = m_Menu->m_ToolTipPoints.at(*tipPoint);
    // Must come before ShowPeekShield, which does nothing while the button has no shield.
    if (m_BoosterId == kPeekBoosterId || m_BoosterId == kRevealBoosterId)
        m_PeekClickShield = m_Menu->m_PeekClickShield;
    ShowPeekShield(false);
    m_Menu->m_ClickConfirmationArea->SetActive(false);
    Self().Get<Button>()->onClick.Add({this, [this] { m_Menu->OnBoosterPressed(*this); }});
}

void BoosterUI::OnDestroyed() {
    // The card is cloned into the menu's layer, not under this button, so it has to be destroyed
    // separately.
    if (m_Card)
        m_Card->Self().Destroy();
}

bool BoosterUI::IsAffordable() const {
    const BoosterMetadata& price = *m_BoosterMetadata;
    return !price.IsConsumable() ||
           IAPController::Instance()->GetNumConsumables(price.GetConsumableType()) >= price.GetConsumableCost();
}

bool BoosterUI::IsPlayable() const {
    return m_Booster && m_Booster->IsAvailable() && !m_Booster->WasUsedThisRound();
}

void BoosterUI::Refresh() {
    // The menu may ask before this button has had its first frame.
    if (!m_Menu)
        return;
    // A card without a price always counts as affordable, so m_Unlocked turns from false to true
    // once and the block below runs on the first refresh only.
    const bool wasUnlocked = std::exchange(m_Unlocked, IsAffordable());
    if (!m_BoosterMetadata->IsConsumable() && !wasUnlocked) {
        m_BoosterUIState = Consumed;
        m_Cost->Self().Parent()->SetActive(false);
        if (m_Booster)
            m_Booster->Arm(false);
    }
    UpdateState();
}

void BoosterUI::UpdateState() {
    if (!MainController::BoosterController())
        return;
    m_BoosterIconState = IsPlayable() ? Available : Unavailable;
    // While a card is out, its state belongs to OnFrame and must not be overwritten here.
    // SendCardOut sets m_Card, so further refreshes cannot send a second one.
    if (m_BoosterIconState == Available && !m_Card) {
        m_BoosterIconState = m_BoosterUIState = m_Booster->IsArmed() ? Armed_MovingToCentre : Cancelled;
        if (m_Booster->IsArmed())
            SendCardOut();
    }
    // Comes last because being unable to pay outranks the other icon states. A locked button keeps
    // its coloured picture; only Unavailable turns grey.
    if (!m_Unlocked)
        m_BoosterIconState = Locked;
    if (m_BoosterImage)
        m_BoosterImage->SetSprite(m_BoosterIconState == Unavailable ? m_BoosterSpriteGray : m_BoosterSprite);
}

void BoosterUI::ShowTooltip() {
    if (!m_Booster)
        return;
    // The order decides which reason wins: a card played earlier in the turn says so even if the
    // match also forbids it now. A priced card that could be played shows nothing.
    if (!m_BoosterMetadata->IsConsumable())
        m_TooltipUI->Show(m_UnavailableLocKey, m_TooltipPoint, kPermanentTooltipSeconds);
    else if (m_Booster->WasUsedThisRound())
        m_TooltipUI->Show("Hint Cards/HintOnceTurn", m_TooltipPoint);
    else if (!m_Booster->IsAvailable() && !m_UnavailableLocKey.empty())
        m_TooltipUI->Show(m_UnavailableLocKey, m_TooltipPoint);
}

} // namespace KVB::Dravik::UI
