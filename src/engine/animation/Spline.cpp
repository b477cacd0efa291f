/*
 * Finds world positions along a chain of Bezier curves at an even pace. Measure walks the chain in
 * small steps and stores the distance covered at each; PositionAt searches that table and turns a
 * share of the length back into a parameter for Evaluate. A cursor places its target this way when
 * its ratio is set.
 */
#include "engine/animation/Spline.h"

namespace Engine {
namespace {

// Measure and PositionAt must agree on this: entry n of the table stands for the parameter n / 32.
constexpr int kSamplesPerCurve = 32;

} // namespace

REGISTER_TYPE(Spline);
REGISTER_TYPE(SplineCursor);

void Spline::Point::Describe(Fields<Point>& fields) {
    fields.Add("anchor", &Point::anchor);
    fields.Add("position", &Point::position);
    fields.Add("in", &Point::in);
    fields.Add("out", &Point::out);
}

void Spline::Describe(Fields<Spline>& fields) {
    // Measured before the components that place things on it are created.
    fields.Turn(-1000);
    fields.Add("points", &Spline::m_Points);
}

void Spline::SetPoints(std::vector<Point> points) {
    m_Points = std::move(points);
    Measure();
}

// The table starts with 0 for the first point, so three points give 65 entries. With fewer than
// two points the loop does not run and the length is 0.
void Spline::Measure() {
    m_Distances.assign(1, 0);
    const int samples = (static_cast<int>(m_Points.size()) - 1) * kSamplesPerCurve;
    Vec3 previous = Evaluate(0);
    for (int sample = 1; sample <= samples; ++sample) {
        const Vec3 next = Evaluate(static_cast<float>(sample) / kSamplesPerCurve);
        m_Distances.push_back(m_Distances.back() + glm::distance(std::exchange(previous, next), next));
    }
}

Vec3 Spline::Evaluate(float parameter) const {
    const auto place = [this](const Point& point) {
        return (point.anchor ? *point.anchor : Self()).ToWorld(point.position);
    };
    if (m_Points.size() < 2)
        return m_Points.empty() ? Self().Position() : place(m_Points.front());

    // The whole part of the parameter picks the curve and the rest is the place on it: 1.25 is a
    // quarter along the second. The limit lets the very end, 2 for three points, be t = 1 on the
    // last curve.
    const std::size_t curve = std::min(static_cast<std::size_t>(parameter), m_Points.size() - 2);
    const float t = parameter - static_cast<float>(curve), u = 1 - t;
    const Point &from = m_Points[curve], &to = m_Points[curve + 1];
    const Vec3 start = place(from), end = place(to);
    return u * u * u * start + 3 * u * u * t * (start + from.out) + 3 * u * t * t * (end + to.in) + t * t * t * end;
}

Vec3 Spline::PositionAt(float ratio) const {
    if (m_Distances.size() < 2)
        return Evaluate(0);
    const float distance = Clamp01(ratio) * Length();
    // The bounds of the search keep both `after[-1]` and `*after` inside the table, even for the
    // ratios 0 and 1. For distances 0, 2, 6 and a wanted 3, `after` is the 6 and the sample is
    // 1.25.
    const auto after = std::lower_bound(m_Distances.begin() + 1, m_Distances.end() - 1, distance);
    const float sample = static_cast<float>(after - m_Distances.begin() - 1) + InverseLerp(after[-1], *after, distance);
    return Evaluate(sample / kSamplesPerCurve);
}

// PositionAt clamps the ratio, so at either end the difference is taken over one side alone.
Vec3 Spline::TangentAt(float ratio) const {
    constexpr float kNearby = 0.005f;
    return Normalised(PositionAt(ratio + kNearby) - PositionAt(ratio - kNearby));
}

void SplineCursor::Describe(Fields<SplineCursor>& fields) {
    fields.Add("spline", &SplineCursor::m_Spline).Required();
    fields.Add("target", &SplineCursor::m_Target);
    fields.Add("facesAlong", &SplineCursor::m_FacesAlong);
    fields.Add("ratio", &SplineCursor::DistanceRatio, &SplineCursor::SetDistanceRatio);
}

// The ratio is kept even when there is no spline or the object is inactive, but nothing is moved
// then.
void SplineCursor::SetDistanceRatio(float ratio) {
    m_Ratio = Clamp01(ratio);
    if (!m_Spline || !Self().IsActive())
        return;
    Object& target = m_Target ? *m_Target : Self();
    target.SetPosition(m_Spline->PositionAt(m_Ratio));
    if (m_FacesAlong)
        target.SetRotation(LookRotation(m_Spline->TangentAt(m_Ratio)));
}

} // namespace Engine
