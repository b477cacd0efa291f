#pragma once

#include "engine/core/Math.h"

#include <array>

namespace Engine {

class Object;

/// The place of an `Object`: its pose and, on a canvas, its rectangle.
class Transform {
public:
    Vec3 LocalPosition() const;
    void SetLocalPosition(Vec3 position);
    const Quat& LocalRotation() const { return m_Rotation; }
    void SetLocalRotation(const Quat& rotation);
    Vec3 LocalEuler() const { return EulerAngles(m_Rotation); }
    void SetLocalEuler(Vec3 degrees) { SetLocalRotation(Euler(degrees)); }
    Vec3 LocalScale() const { return m_Scale; }
    void SetLocalScale(Vec3 scale);

    Vec3 Position() const { return Vec3(LocalToWorld()[3]); }
    void SetPosition(Vec3 position);
    Quat Rotation() const;
    void SetRotation(const Quat& rotation);
    /// The product of the scales from the root down.
    Vec3 WorldScale() const;
    Vec3 Right() const { return Rotation() * kRight; }
    Vec3 Up() const { return Rotation() * kUp; }
    Vec3 Forward() const { return Rotation() * kForward; }

    const Mat4& LocalToWorld() const;
    Vec3 ToWorld(Vec3 local) const { return Vec3(LocalToWorld() * Vec4(local, 1)); }
    Vec3 ToLocal(Vec3 world) const;

    /// An object has a rectangle from the moment that any of the values below is set. Anchors are fractions of the
    /// parent's rectangle and the pivot is a fraction of this one, from (0, 0) at the lower left; all start at the
    /// centre.
    bool HasRect() const { return m_HasRect; }
    Vec2 AnchorMin() const { return m_AnchorMin; }
    Vec2 AnchorMax() const { return m_AnchorMax; }
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 Pivot() const { return m_Pivot; }
    void SetPivot(Vec2 pivot);
    /// From the anchors to the pivot.
    Vec2 AnchoredPosition() const { return Vec2(m_Position); }
    void SetAnchoredPosition(Vec2 position);
    /// The size beyond the span of the anchors: the size itself where they coincide.
    Vec2 SizeDelta() const { return m_SizeDelta; }
    void SetSizeDelta(Vec2 delta);
    Vec2 Size() const { return m_Size; }
    void SetSize(Vec2 size);
    /// The rectangle in the object's own space, where the pivot is the origin.
    Rect LocalRect() const { return {-m_Pivot.x * m_Size.x, -m_Pivot.y * m_Size.y, m_Size.x, m_Size.y}; }
    /// Lower left, upper left, upper right, lower right.
    std::array<Vec3, 4> WorldCorners() const;
    /// Where a ray meets the plane of the rectangle, in the object's own space.
    std::optional<Vec2> Intersect(const Ray& ray) const;

private:
    friend class Object;
    friend class World;

    Transform() = default;
    Object& AsObject();
    Vec2 AnchorOffset() const;
    Vec2 AnchorSpan() const;
    void Moved();
    void Reshaped();

    Object* m_Parent = nullptr;
    /// With a rectangle, x and y count from the anchors.
    Vec3 m_Position{0};
    Quat m_Rotation = kNoRotation;
    Vec3 m_Scale{1};
    Vec2 m_AnchorMin{0.5f}, m_AnchorMax{0.5f}, m_Pivot{0.5f}, m_SizeDelta{0}, m_Size{0};
    bool m_HasRect = false;
    mutable bool m_IsMatrixStale = true;
    mutable Mat4 m_LocalToWorld{1};
};

} // namespace Engine
