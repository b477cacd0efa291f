/*
 * Colour parsing, blending, tolerant comparison and rotation helpers on top of glm. Degenerate
 * input, such as equal bounds or a vector without length, mostly gets a fixed answer instead of a
 * division by zero.
 */
#include "engine/core/Math.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Engine {

std::optional<Color> Color::Parse(std::string_view text) {
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9))
        return std::nullopt;
    std::uint32_t bits = 0;
    const char* end = text.data() + text.size();
    // Stopping before the end means a character that is not a hex digit.
    if (std::from_chars(text.data() + 1, end, bits, 16).ptr != end)
        return std::nullopt;
    // Six digits get an opaque alpha: "#FF8000" becomes FF8000FF, so red is 1, green about 0.5 and
    // blue 0.
    if (text.size() == 7)
        bits = bits << 8 | 0xFF;
    const auto channel = [bits](int shift) { return static_cast<float>(bits >> shift & 0xFF) / 255; };
    return Color{channel(24), channel(16), channel(8), channel(0)};
}

Color Lerp(const Color& a, const Color& b, float t) {
    return Color::FromVec4(Lerp(a.ToVec4(), b.ToVec4(), t));
}

Quat Slerp(const Quat& a, const Quat& b, float t) {
    return a == b ? a : glm::normalize(glm::slerp(a, b, Clamp01(t)));
}

float InverseLerp(float a, float b, float value) {
    // Also works downwards: from 10 to 0, the value 4 gives 0.6.
    return a == b ? 0 : Clamp01((value - a) / (b - a));
}

bool Approximately(float a, float b) {
    // The tolerance grows with the larger operand; the tiny floor serves values near zero.
    return std::abs(b - a) <= std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::min());
}

float MoveTowards(float from, float to, float maxStep) {
    // Lands exactly on the target instead of overshooting: 5 towards 2 by 1 gives 4, by 3 or more
    // gives 2.
    return std::abs(to - from) <= maxStep ? to : from + std::copysign(maxStep, to - from);
}

Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
    return glm::distance(from, to) <= maxStep ? to : from + Normalised(to - from) * maxStep;
}

Vec3 Normalised(Vec3 v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : Vec3(0);
}

float SquaredLength(Vec3 v) {
    return glm::dot(v, v);
}

Quat Euler(Vec3 degrees) {
    // The rightmost factor acts first, and EulerAngles relies on this order.
    return AngleAxis(degrees.y, kUp) * AngleAxis(degrees.x, kRight) * AngleAxis(degrees.z, kForward);
}

Vec3 EulerAngles(const Quat& rotation) {
    const glm::mat3 m = glm::mat3_cast(rotation);
    // The horizontal length of the turned forward axis; near zero, heading and roll can't be told
    // apart.
    const float level = std::hypot(m[2].x, m[2].z);
    Vec3 radians(std::atan2(-m[2].y, level), std::atan2(m[2].x, m[2].z), std::atan2(m[0].y, m[1].y));
    // Looking straight up or down, heading and roll are one and the same turn.
    if (level < 1e-4f)
        radians = {radians.x, std::atan2(-m[0].z, m[0].x), 0};
    Vec3 degrees = glm::degrees(radians);
    // Negative angles wrap, so -30 becomes 330, but rounding noise such as -0.0005 becomes 0
    // rather than nearly 360.
    for (int axis = 0; axis < 3; ++axis)
        degrees[axis] = degrees[axis] < -1e-3f ? degrees[axis] + 360 : std::max(degrees[axis], 0.0f);
    return degrees;
}

Quat AngleAxis(float degrees, Vec3 axis) {
    return glm::angleAxis(glm::radians(degrees), Normalised(axis));
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    forward = Normalised(forward);
    if (forward == Vec3(0))
        return kNoRotation;
    // Zero when `up` is parallel to `forward`, so another right axis is chosen below.
    Vec3 right = Normalised(glm::cross(up, forward));
    if (right == Vec3(0))
        right = std::abs(forward.x) < 0.9f ? Normalised(kRight - forward * forward.x) : kForward;
    return glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward));
}

float AngleBetween(const Quat& a, const Quat& b) {
    // A quaternion and its negation are the same rotation, hence the absolute value. The cap keeps
    // rounding from pushing acos out of its domain.
    return glm::degrees(2 * std::acos(std::min(std::abs(glm::dot(a, b)), 1.0f)));
}

} // namespace Engine
