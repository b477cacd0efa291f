#pragma once

#include "kit/Kit.h"

// Simple ways of laying out and moving cards, for scenes that have no card table.
namespace KVB::Dravik {

class CardLocator;

/// Spreads its locators in a row, which widens up to six cards.
class PlayerHand final : public Component {
public:
    static void Describe(Fields<PlayerHand>& fields);

    void AddCardLocator();

private:
    void OnCreated() override;
    void OnFrame() override { LayOut(); }
    void OnGUI();
    void LayOut();

    float m_SpreadingMaxCards = 0;
    float m_SpreadingSingleCard = 0;
    float m_CardScale = 1;
    std::vector<Ref<CardLocator>> m_CardLocators;
};

/// Marks the place of a hand.
class PlayerHandLocator final : public Component {
public:
    Vec3 WorldLocation() const { return Self().Position(); }
};

/// Slides its object to a target at a steady speed, and destroys it two seconds after it has arrived.
class CardDealBehaviour final : public Component {
public:
    static void Describe(Fields<CardDealBehaviour>& fields);

    void SetDealTarget(Vec3 position);

private:
    void OnFrame() override;

    float m_DealSpeed = 1;
    Vec3 m_Target{0};
    bool m_Moving = false;
};

/// Slides its object to a target, shows it there for a while, slides it back and destroys it.
class CardShowBehaviour final : public Component {
public:
    enum class CardState { None, MovingOut, ShowingDelay, MovingBack, Destroying };

    void SetShowTarget(Vec3 target, Vec3 returnTarget);

private:
    static constexpr float m_DealSpeed = 500;
    static constexpr float m_ShowTime = 2;
    static constexpr float m_DestroyShowTime = 0.1f;

    void OnFrame() override;
    void MoveTo(Vec3 target, CardState onArrival);

    Vec3 m_Target{0};
    Vec3 m_ReturnTarget{0};
    CardState m_CardState = CardState::None;
    float m_DelayTime = 0;
};

} // namespace KVB::Dravik
