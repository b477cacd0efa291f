/*
 * Draws the starting place at random on the first frame and then plays an animation that ends
 * there. After a second's wait the arrow spins, slows to a constant rate and halts on the chosen
 * seat. The result goes to the game controller once, and a second later the object hides itself.
 * The ring, the turn order and `m_SelectedPos` share one numbering.
 */
#include "frontend/spinners/SpinnerController.h"

#include "board/characters/CharacterController.h"
#include "board/characters/CharacterMetaData.h"
#include "engine/widgets/Image.h"
#include "game/GameController.h"
#include "game/GameSettings.h"
#include "shell/MainController.h"

namespace KVB::Dravik {

REGISTER_TYPE(SpinnerController);

void SpinnerController::Describe(Fields<SpinnerController>& fields) {
    fields.Add("m_Arrow", &SpinnerController::m_Arrow).Required();
    fields.Add("m_Speed", &SpinnerController::m_Speed);
    fields.Add("m_Decay", &SpinnerController::m_Decay);
    fields.Add("m_Dividers", &SpinnerController::m_Dividers);
}

void SpinnerController::OnFirstFrame() {
    StartRoutine(Timer(true));
    m_SelectedPos = Random().Range(0, MainController::GameSettings().GetNumberOfPlayers());
    BuildRing();
}

void SpinnerController::BuildRing() {
    const GameSettings& settings = MainController::GameSettings();
    // The first ring serves the smallest table: with a minimum of three, four players take entry
    // 1. `at` throws where there is no such ring.
    const Ref<Object> original = m_Dividers.at(settings.GetNumberOfPlayers() - settings.GetNumberOfMinimumPlayers());
    const Ref<Object> ring = original->Clone(Self().Child(0));
    ring->SetLocalPosition(Vec3(0));
    ring->SetAsFirstSibling();

    m_Players = ring->Find("DividerSegments")->Children();
    const std::vector<Ref<Object>> backgrounds = ring->Find("Backgrounds")->Children();
    for (std::size_t place = 0; const PlayerInfo& player : settings.GetPlayersInTurnOrder()) {
        const auto character = MainController::Characters()->GetCharacterInGameById(player.PawnId);
        m_Players.at(place)->Get<Image>()->SetSprite(character->m_SpinnerImage);
        backgrounds.at(place++)->Get<Image>()->color = character->m_SpinnerBackgroundColour;
    }
}

void SpinnerController::OnFrame() {
    if (state == STATE::Spin) {
        Spin();
    } else if (state == STATE::Stop && !std::exchange(m_HasDecided, true)) {
        MainController::GameController()->OnlineSpinnerDecider(m_SelectedPos);
        StartRoutine(Timer(false));
    }
}

void SpinnerController::Spin() {
    float step = m_Speed * Time::Delta();
    // From -900 the arrow slows by 300 a second, so it reaches -200 after about 2.3 seconds and
    // keeps that rate until the seat comes up.
    if (m_Speed < m_SpeedThreshold)
        m_Speed = std::min(m_Speed + m_Decay * Time::Delta(), m_SpeedThreshold);
    // However long the frame, the arrow never sweeps past its seat once it is slow enough to stop.
    if (const float rest = DegreesToChosenSeat(); m_Speed >= m_SpeedThreshold && rest <= std::abs(step)) {
        // At -200 a frame of 0.02 seconds makes a step of -4 degrees; with 3 left, the arrow turns
        // by -3 and stops on the seat.
        step = std::copysign(rest, step);
        state = STATE::Stop;
    }
    m_Arrow->SetLocalRotation(m_Arrow->LocalRotation() * AngleAxis(step, kForward));
}

/// From 0 to 360, the way that the arrow turns.
float SpinnerController::DegreesToChosenSeat() const {
    // In the arrow's own frame a seat straight to its right, at (1, 0), is 90 degrees away
    // clockwise and 270 the other way.
    const Vec3 seat = m_Arrow->ToLocal(m_Players.at(m_SelectedPos)->Position());
    const float clockwise = glm::degrees(std::atan2(seat.x, seat.y));
    return glm::mod(m_Speed < 0 ? clockwise : -clockwise, 360.0f);
}

Routine SpinnerController::Timer(bool start) {
    co_await Seconds(1);
    if (start)
        state = STATE::Spin;
    else
        Self().SetActive(false);
}

} // namespace KVB::Dravik
