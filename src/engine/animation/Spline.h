#pragma once

#include "engine/scene/Object.h"

namespace Engine {

/// A chain of cubic Bezier curves that is sampled by arc length.
class Spline final : public Component {
public:
    struct Point {
        static void Describe(Fields<Point>& fields);

        /// The point is `position` in the space of this object, or else of the spline's own.
        Ref<Object> anchor;
        Vec3 position{0};
        /// The handles, from the point and along the world's axes.
        Vec3 in{0};
        Vec3 out{0};
    };

    static void Describe(Fields<Spline>& fields);

    /// Replaces the points and measures the curve. It follows anchors that move, but keeps this measure.
    void SetPoints(std::vector<Point> points);
    float Length() const { return m_Distances.empty() ? 0 : m_Distances.back(); }
    /// In world space; `ratio` is the share of the length from the first point on.
    Vec3 PositionAt(float ratio) const;
    Vec3 TangentAt(float ratio) const;

private:
    void OnCreated() override { Measure(); }
    void Measure();
    Vec3 Evaluate(float parameter) const;

    std::vector<Point> m_Points;
    std::vector<float> m_Distances;
};

/// Carries an object along a spline.
class SplineCursor final : public Component {
public:
    static void Describe(Fields<SplineCursor>& fields);

    float DistanceRatio() const { return m_Ratio; }
    void SetDistanceRatio(float ratio);

private:
    Ref<Spline> m_Spline;
    /// What is carried; by default the cursor's own object.
    Ref<Object> m_Target;
    bool m_FacesAlong = false;
    float m_Ratio = 0;
};

} // namespace Engine
