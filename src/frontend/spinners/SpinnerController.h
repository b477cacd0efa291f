#pragma once

#include "kit/Kit.h"

namespace KVB::Dravik {

/// Draws lots for the first turn: an arrow spins over a ring of the players, the local one at the top, and stops on the
/// one who begins. The ring goes under the first child of this object.
class SpinnerController final : public Component {
public:
    enum class STATE { Start, Spin, Stop };

    static void Describe(Fields<SpinnerController>& fields);

    STATE State() const { return state; }
    /// The place in the ring, and in the order of play, of the one who begins.
    int SelectedPosition() const { return m_SelectedPos; }

private:
    static constexpr float m_SpeedThreshold = -200;

    void OnFirstFrame() override;
    void OnFrame() override;
    void BuildRing();
    void Spin();
    float DegreesToChosenSeat() const;
    Routine Timer(bool start);

    Ref<Object> m_Arrow;
    /// Degrees a second, negative for clockwise.
    float m_Speed = -900;
    float m_Decay = 300;
    /// The rings for three to six players.
    std::vector<Ref<Object>> m_Dividers;

    std::vector<Ref<Object>> m_Players;
    int m_SelectedPos = 0;
    STATE state = STATE::Start;
    bool m_HasDecided = false;
};

} // namespace KVB::Dravik
