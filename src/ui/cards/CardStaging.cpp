/*
 * Turns targets and card counts into positions, one step per frame. The row recomputes its whole
 * layout on every frame, so a change to its locators or spreads shows without a further call. The
 * two moving behaviours stay idle until their target setter is called, then step their own object
 * by speed times frame time and end by destroying it.
 */
#include "ui/cards/CardStaging.h"

#include "engine/debug/DebugGui.h"
#include "ui/cards/CardLocator.h"

namespace KVB::Dravik {

REGISTER_TYPE(PlayerHand);

void PlayerHand::Describe(Fields<PlayerHand>& fields) {
    fields.Add("m_SpreadingMaxCards", &PlayerHand::m_SpreadingMaxCards);
    fields.Add("m_SpreadingSingleCard", &PlayerHand::m_SpreadingSingleCard);
    fields.Add("m_CardScale", &PlayerHand::m_CardScale);
    fields.Add("m_CardLocators", &PlayerHand::m_CardLocators);
}

void PlayerHand::OnCreated() {
    DebugGui::OnDraw().Add({this, &PlayerHand::OnGUI});
}

void PlayerHand::OnGUI() {
    if (DebugGui::Button("Add Card Locator"))
        AddCardLocator();
}

void PlayerHand::AddCardLocator() {
    m_CardLocators.push_back(CardLocator::Create(fmt::format("CardController({})", m_CardLocators.size()), &Self()));
    LayOut();
}

void PlayerHand::LayOut() {
    const int count = static_cast<int>(m_CardLocators.size());
    const float spread = Lerp(m_SpreadingSingleCard, m_SpreadingMaxCards, count / 6.0f);
    // Offsets run from -0.5 to 0.5 of the spread, which centres the row: three cards stand at
    // -spread/2, 0 and spread/2. A lone card takes 0, because count - 1 would make the divisor
    // zero.
    for (int i = 0; i < count; ++i)
        m_CardLocators[i]->Self().SetLocalPosition(kRight * (count > 1 ? spread * (i / (count - 1.0f) - 0.5f) : 0));
}

REGISTER_TYPE(PlayerHandLocator);

REGISTER_TYPE(CardDealBehaviour);

void CardDealBehaviour::Describe(Fields<CardDealBehaviour>& fields) {
    fields.Add("m_DealSpeed", &CardDealBehaviour::m_DealSpeed);
}

void CardDealBehaviour::SetDealTarget(Vec3 position) {
    m_Target = position;
    m_Moving = true;
}

void CardDealBehaviour::OnFrame() {
    if (!m_Moving)
        return;
    const Vec3 position = MoveTowards(Self().Position(), m_Target, m_DealSpeed * Time::Delta());
    Self().SetPosition(position);
    // Arrival is an exact comparison, so it relies on the last step landing on the target itself.
    // Clearing the flag also keeps later frames from scheduling the destruction again.
    m_Moving = position != m_Target;
    if (!m_Moving)
        Routines::After(2, {&Self(), &Object::Destroy});
}

REGISTER_TYPE(CardShowBehaviour);

void CardShowBehaviour::SetShowTarget(Vec3 target, Vec3 returnTarget) {
    m_Target = target;
    m_ReturnTarget = returnTarget;
    m_CardState = CardState::MovingOut;
}

void CardShowBehaviour::OnFrame() {
    // The clock runs in every state, but MoveTo zeroes it on arrival, so both waits count from the
    // moment the card got there.
    m_DelayTime += Time::Delta();
    switch (m_CardState) {
    case CardState::None: break;
    case CardState::MovingOut: MoveTo(m_Target, CardState::ShowingDelay); break;
    case CardState::ShowingDelay:
        if (m_DelayTime > m_ShowTime)
            m_CardState = CardState::MovingBack;
        break;
    case CardState::MovingBack: MoveTo(m_ReturnTarget, CardState::Destroying); break;
    case CardState::Destroying:
        if (m_DelayTime > m_DestroyShowTime)
            Self().Destroy();
        break;
    }
}

void CardShowBehaviour::MoveTo(Vec3 target, CardState onArrival) {
    Self().SetPosition(MoveTowards(Self().Position(), target, m_DealSpeed * Time::Delta()));
    if (glm::distance(Self().Position(), target) < 0.1f) {
        m_CardState = onArrival;
        m_DelayTime = 0;
    }
}

} // namespace KVB::Dravik
