/*
 * Setters store local values and mark what depends on them; world values are worked out on demand.
 * Moved spreads staleness down the tree, and LocalToWorld later rebuilds a stale matrix from the
 * parent's. Sizes are different: Reshaped computes them at once and passes a change on to the
 * children, whose anchors depend on it.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/Object.h"

#include <glm/gtc/matrix_inverse.hpp>

namespace Engine {

Object& Transform::AsObject() {
    return static_cast<Object&>(*this);
}

// The point between the anchors at the pivot's fraction, counted from the parent's pivot. In a
// centred parent of 200 by 100, anchors at (1, 1) give (0.5 * 200, 0.5 * 100) = (100, 50).
Vec2 Transform::AnchorOffset() const {
    if (!m_HasRect || !m_Parent)
        return Vec2(0);
    return (glm::mix(m_AnchorMin, m_AnchorMax, m_Pivot) - m_Parent->m_Pivot) * m_Parent->m_Size;
}

Vec2 Transform::AnchorSpan() const {
    return m_Parent ? (m_AnchorMax - m_AnchorMin) * m_Parent->m_Size : Vec2(0);
}

void Transform::Moved() {
    // Below a stale matrix all are stale already.
    if (std::exchange(m_IsMatrixStale, true))
        return;
    for (const std::unique_ptr<Object>& child : AsObject().m_Children)
        child->Moved();
}

void Transform::Reshaped() {
    // Needed even if the size stays the same, because new anchors or a new parent shift the
    // offset.
    Moved();
    const Vec2 size = AnchorSpan() + m_SizeDelta;
    // Children depend on this size alone, so the walk stops where it has not changed.
    if (size == std::exchange(m_Size, size))
        return;
    for (const std::unique_ptr<Object>& child : AsObject().m_Children)
        child->Reshaped();
    AsObject().NotifyShapeChanged();
}

Vec3 Transform::LocalPosition() const {
    return m_Position + Vec3(AnchorOffset(), 0);
}

void Transform::SetLocalPosition(Vec3 position) {
    // Undoes what LocalPosition adds, since m_Position counts from the anchors.
    position -= Vec3(AnchorOffset(), 0);
    if (position != std::exchange(m_Position, position))
        Moved();
}

void Transform::SetLocalRotation(const Quat& rotation) {
    if (rotation != std::exchange(m_Rotation, rotation))
        Moved();
}

void Transform::SetLocalScale(Vec3 scale) {
    if (scale != std::exchange(m_Scale, scale))
        Moved();
}

void Transform::SetPosition(Vec3 position) {
    SetLocalPosition(m_Parent ? m_Parent->ToLocal(position) : position);
}

Quat Transform::Rotation() const {
    // Multiplied from the quaternions, as the axes of the matrix also carry scale.
    Quat rotation = m_Rotation;
    for (const Transform* above = m_Parent; above; above = above->m_Parent)
        if (above->m_Rotation != kNoRotation)
            rotation = above->m_Rotation * rotation;
    return rotation;
}

void Transform::SetRotation(const Quat& rotation) {
    // The conjugate of a unit quaternion is its inverse. Normalizing keeps rounding errors from
    // building up over repeated calls.
    SetLocalRotation(m_Parent ? glm::normalize(glm::conjugate(m_Parent->Rotation()) * rotation) : rotation);
}

Vec3 Transform::WorldScale() const {
    return m_Parent ? m_Parent->WorldScale() * m_Scale : m_Scale;
}

const Mat4& Transform::LocalToWorld() const {
    if (std::exchange(m_IsMatrixStale, false)) {
        Mat4 local = glm::mat4_cast(m_Rotation);
        for (int axis = 0; axis < 3; ++axis)
            local[axis] *= m_Scale[axis];
        local[3] = Vec4(LocalPosition(), 1);
        // This also freshens every stale ancestor, which upholds the rule that Moved relies on:
        // nothing below a stale matrix is fresh.
        m_LocalToWorld = m_Parent ? m_Parent->LocalToWorld() * local : local;
    }
    return m_LocalToWorld;
}

Vec3 Transform::ToLocal(Vec3 world) const {
    const glm::mat3 axes(LocalToWorld());
    // A space that is scaled to nothing has only its origin.
    return std::abs(glm::determinant(axes)) < 1e-20f ? Vec3(0) : glm::inverse(axes) * (world - Position());
}

void Transform::SetAnchors(Vec2 min, Vec2 max) {
    m_HasRect = true;
    m_AnchorMin = min;
    m_AnchorMax = max;
    Reshaped();
}

void Transform::SetPivot(Vec2 pivot) {
    m_HasRect = true;
    m_Pivot = pivot;
    // The size does not depend on the pivot, so Reshaped is not needed. The children's offsets do
    // count from it, and Moved makes their matrices stale too.
    Moved();
}

void Transform::SetAnchoredPosition(Vec2 position) {
    // Without the first test, setting (0, 0) on a new object would return early and never give it
    // a rectangle.
    if (m_HasRect && position == AnchoredPosition())
        return;
    m_HasRect = true;
    m_Position = Vec3(position, m_Position.z);
    Moved();
}

void Transform::SetSizeDelta(Vec2 delta) {
    if (m_HasRect && delta == m_SizeDelta)
        return;
    m_HasRect = true;
    m_SizeDelta = delta;
    Reshaped();
}

void Transform::SetSize(Vec2 size) {
    if (!m_HasRect || size != m_Size)
        SetSizeDelta(size - AnchorSpan());
}

std::array<Vec3, 4> Transform::WorldCorners() const {
    const Vec2 min = LocalRect().Min(), max = LocalRect().Max();
    return {ToWorld({min, 0}), ToWorld({min.x, max.y, 0}), ToWorld({max, 0}), ToWorld({max.x, min.y, 0})};
}

// Solves origin + t * direction = position + x * right + y * up for x, y and t, with the matrix's
// scaled axes. The result may lie outside the rectangle, so callers must test its bounds
// themselves.
std::optional<Vec2> Transform::Intersect(const Ray& ray) const {
    const Mat4& matrix = LocalToWorld();
    const glm::mat3 axes{Vec3(matrix[0]), Vec3(matrix[1]), -ray.direction};
    // The ray runs along the plane, or the rectangle is scaled to nothing.
    if (std::abs(glm::determinant(axes)) < 1e-12f)
        return std::nullopt;
    const Vec3 solution = glm::inverse(axes) * (ray.origin - Position());
    // z holds t, and a negative one means that the plane lies behind the ray.
    return solution.z >= 0 ? std::optional<Vec2>(Vec2(solution)) : std::nullopt;
}

} // namespace Engine
