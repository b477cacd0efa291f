#pragma once

#include "kit/Kit.h"

namespace KVB::Dravik::Board {
class Pawn;
}

namespace KVB::Dravik {

/// A place for the camera, which looks straight down from an unturned one. Used as an offset from a pawn, its local
/// position is the offset.
class CameraLocator final : public Component {
public:
    enum class Type { Static, Spline };

    static void Describe(Fields<CameraLocator>& fields);

    /// How a camera is turned against its locator.
    static Quat Downwards() { return Euler({90, 0, 0}); }

    const std::string& LocatorId() const { return m_LocatorId; }
    Type LocatorType() const { return m_Type; }
    bool IsOverwriteFOV() const { return m_OverwriteFOV; }
    /// 0 leaves the camera's field of view as it is.
    float FOV() const { return m_FOV; }

    /// Swings the offset around the pawn by how far across the board the pawn stands.
    void UpdateLocatorByPawn(const Board::Pawn& pawn);

private:
    void OnCreated() override;

    std::string m_LocatorId;
    Type m_Type = Type::Static;
    bool m_UsingBoardPawnLocation = false;
    float m_CentralDistance = 4;
    float m_LeftHandAngle = 40;
    float m_RightHandAngle = -40;
    float m_BoundingDistance = 10;
    bool m_OverwriteFOV = false;
    float m_FOV = 0;
};

} // namespace KVB::Dravik
