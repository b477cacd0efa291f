/*
 * Gives a card anchor an optional curve to another anchor and reads positions along it.
 * CreateSplineToLocator builds the curve from two handles that GetTangent works out, and
 * GetWorldPositionAlongSpline samples it.
 */
#include "ui/cards/CardLocator.h"

#include "engine/animation/Spline.h"

namespace KVB::Dravik {

REGISTER_TYPE(CardLocator);

void CardLocator::SplineConnection::Describe(Fields<SplineConnection>& fields) {
    fields.Add("OutDirection", &SplineConnection::OutDirection);
    fields.Add("OutWeight", &SplineConnection::OutWeight);
    fields.Add("InDirection", &SplineConnection::InDirection);
    fields.Add("InWeight", &SplineConnection::InWeight);
    fields.Add("Target", &SplineConnection::Target);
}

// Turns a way from A to B into the way back: called with A, it swaps the two ends' settings and
// returns B.
Ref<CardLocator> CardLocator::SplineConnection::FlipConnection(Ref<CardLocator> target) {
    std::swap(OutDirection, InDirection);
    std::swap(OutWeight, InWeight);
    return std::exchange(Target, target);
}

void CardLocator::Describe(Fields<CardLocator>& fields) {
    fields.Add("m_ColorTint", &CardLocator::m_ColorTint);
    fields.Add("m_IsTintCard", &CardLocator::m_IsTintCard);
    fields.Add("m_ConnectedLocator", &CardLocator::m_ConnectedLocator);
}

Ref<CardLocator> CardLocator::Create(std::string name, Ref<Object> parent) {
    return Object::Create(std::move(name), parent)->Add<CardLocator>();
}

Vec3 CardLocator::GetTangent(SplineConnection::Direction direction, float weight, Vec3 start, Vec3 end) {
    using enum SplineConnection::Direction;
    if (direction == Auto) {
        const Vec3 way = end - start;
        // Depth is ignored and a tie counts as vertical. With weight 2, a way of (3, -1) gives a
        // handle 2 to the right, and (1, -3) gives `Up`, which is 2 downwards.
        if (std::abs(way.x) > std::abs(way.y))
            direction = way.x < 0 ? Left : Right;
        else
            direction = way.y < 0 ? Up : Down;
    }
    const Vec3 axis = direction == Left || direction == Right ? kRight : kUp;
    return axis * (direction == Left || direction == Up ? -weight : weight);
}

void CardLocator::CreateSplineToLocator(const SplineConnection& connection) {
    if (!connection.Target)
        throw std::invalid_argument("Invalid target CardLocator in argument.");
    // The spline is added once; later calls replace its points.
    if (!m_CurveMath)
        m_CurveMath = Self().Add<Spline>();

    Object& target = connection.Target->Self();
    const Vec3 here = Self().Position();
    const Vec3 there = target.Position();
    // The second handle is measured from the target back to here, so with `Auto` and positive
    // weights the two handles point towards each other.
    m_CurveMath->SetPoints({
        {.anchor = &Self(), .out = GetTangent(connection.OutDirection, connection.OutWeight, here, there)},
        {.anchor = &target, .in = GetTangent(connection.InDirection, connection.InWeight, there, here)},
    });
}

Vec3 CardLocator::GetWorldPositionAlongSpline(float ratio) const {
    // Before a curve has been made, every ratio gives this locator's own position.
    return m_CurveMath ? m_CurveMath->PositionAt(ratio) : Self().Position();
}

} // namespace KVB::Dravik
