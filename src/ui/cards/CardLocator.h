#pragma once

#include "kit/Kit.h"

namespace Engine {
class Spline;
}

namespace KVB::Dravik {

/// An invisible anchor for a card, which takes on its position, rotation, scale and perhaps its tint.
class CardLocator final : public Component {
public:
    /// How a curve leaves one locator and arrives at the next.
    struct SplineConnection {
        /// Vertical directions name the side from which the curve is pushed, so `Up` bends it downwards.
        enum class Direction { Auto, Left, Up, Right, Down };

        static void Describe(Fields<SplineConnection>& fields);

        /// Turns the connection round to lead to `target`, and returns where it led before.
        Ref<CardLocator> FlipConnection(Ref<CardLocator> target);

        Direction OutDirection = Direction::Auto;
        float OutWeight = 0;
        Direction InDirection = Direction::Auto;
        float InWeight = 0;
        Ref<CardLocator> Target = {};
    };

    static inline const Vec3 kCardGizmoSize{1, 1.5f, 0.1f};

    static void Describe(Fields<CardLocator>& fields);

    /// A locator on a new object.
    static Ref<CardLocator> Create(std::string name, Ref<Object> parent);

    /// The handle of a curve's end at `start`. `Auto` points along the longer axis towards `end`.
    static Vec3 GetTangent(SplineConnection::Direction direction, float weight, Vec3 start, Vec3 end);

    /// Replaces this locator's curve. Throws `std::invalid_argument` for a connection without a target.
    void CreateSplineToLocator(const SplineConnection& connection);
    /// By arc length, from 0 here to 1 at the curve's target.
    Vec3 GetWorldPositionAlongSpline(float ratio) const;

    Color TintColor() const { return m_ColorTint; }
    void SetTintColor(Color colour) { m_ColorTint = colour; }
    bool IsTintColor() const { return m_IsTintCard; }
    void SetIsTintColor(bool isTinting) { m_IsTintCard = isTinting; }

private:
    Color m_ColorTint = kWhite;
    bool m_IsTintCard = false;
    SplineConnection m_ConnectedLocator;
    Ref<Spline> m_CurveMath;
};

} // namespace KVB::Dravik
