#pragma once

#include "engine/widgets/Pointer.h"
#include "kit/Kit.h"

namespace KVB::Dravik {

class DiceReactionInterface {
public:
    virtual void PressDice() = 0;
    virtual void ReleaseDice() = 0;

protected:
    ~DiceReactionInterface() = default;
};

class IDiceFaceInterface {
public:
    virtual void SetDieFace(int value) = 0;

protected:
    ~IDiceFaceInterface() = default;
};

/// One die: presses go up to its listener and faces down to the model below it.
class Dice final : public Component, public IPressHandler {
public:
    static constexpr int kFaces = 6;

    void SetListener(Ref<DiceReactionInterface> listener) { m_Callbacks = listener; }
    void SetFace(int face);

private:
    void OnCreated() override;
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;

    Ref<DiceReactionInterface> m_Callbacks;
    Ref<IDiceFaceInterface> m_DiceFace;
};

/// Turns the model of a die so that a face is up, in one of two ways.
class DebugDiceFaceController final : public Component, public IDiceFaceInterface {
public:
    static void Describe(Fields<DebugDiceFaceController>& fields);

    void SetDieFace(int value) override;

private:
    void UpdateFace();

    /// Counts from 1.
    int m_DiceFace = 1;
    /// Euler angles for the faces 1 to 6, and then once more.
    std::vector<Vec3> m_FaceRotations;
};

/// Passes on the events of the rig's animation.
class DiceAnimationController final : public Component {
public:
    static void Describe(Fields<DiceAnimationController>& fields);

    void TriggerAnimationEventOnDiceRolledOnTheBoard() { OnDiceRolledOnTheBoard(); }
    void TriggerAnimationEventOnDiceChangeFacesToFinal() { OnDiceChangeFacesToFinal(); }
    void TriggerAnimationEventOnDiceResultShown() { OnDiceResultShown(); }

    Signal<> OnDiceRolledOnTheBoard;
    Signal<> OnDiceChangeFacesToFinal;
    Signal<> OnDiceResultShown;
};

} // namespace KVB::Dravik
