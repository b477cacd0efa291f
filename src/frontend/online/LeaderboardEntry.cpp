/*
 * Draws one row of a leaderboard: rank, name, score, frame, background and, for a player with a
 * Facebook id, a picture. PopulateLeaderboardEntry sets everything else at once and requests the
 * picture, which ShowPicture puts in when it arrives. An empty name means a blank row, with its
 * texts cleared and its parts switched off. A small helper component tints a target when the
 * button on its own object is tapped.
 */
#include "frontend/online/LeaderboardEntry.h"

#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "kit/ui/MaterialEffects.h"
#include "online/social/FacebookController.h"

namespace KVB::Dravik {
namespace {

/// Tints something when the button on its object is tapped.
class LeaderboardButtonColour final : public Component {
public:
    static void Describe(Fields<LeaderboardButtonColour>& fields) {
        fields.Add("m_Target", &LeaderboardButtonColour::m_Target).Required();
        fields.Add("m_Color", &LeaderboardButtonColour::m_Color);
    }

private:
    void OnFirstFrame() override {
        // Target and colour are read at the tap, not when the listener is added.
        Self().Get<Button>()->onClick.Add({this, [this] { m_Target->SetColour(m_Color); }});
    }

    Ref<ColourReplaceScript> m_Target;
    Color m_Color;
};

REGISTER_TYPE(LeaderboardButtonColour);

} // namespace

REGISTER_TYPE(LeaderboardEntry);

void LeaderboardEntry::Describe(Fields<LeaderboardEntry>& fields) {
    fields.Add("m_PositionText", &LeaderboardEntry::m_PositionText).Required();
    fields.Add("m_PlayerNameText", &LeaderboardEntry::m_PlayerNameText).Required();
    fields.Add("m_PlayerScoreText", &LeaderboardEntry::m_PlayerScoreText).Required();
    fields.Add("m_PlayerPicture", &LeaderboardEntry::m_PlayerPicture).Required();
    fields.Add("m_Background_Dark", &LeaderboardEntry::m_Background_Dark).Required();
    fields.Add("m_Background_Light", &LeaderboardEntry::m_Background_Light).Required();
    fields.Add("m_Background_Highlighted", &LeaderboardEntry::m_Background_Highlighted).Required();
    fields.Add("m_PlayerFrame", &LeaderboardEntry::m_PlayerFrame).Required();
    fields.Add("m_PlayerFramePremium", &LeaderboardEntry::m_PlayerFramePremium).Required();
    fields.Add("m_PlayerFrameImage", &LeaderboardEntry::m_PlayerFrameImage).Required();
    fields.Add("m_Divider", &LeaderboardEntry::m_Divider).Required();
    fields.Add("m_TextColour_Normal", &LeaderboardEntry::m_TextColour_Normal);
    fields.Add("m_TextColour_Highlighted", &LeaderboardEntry::m_TextColour_Highlighted);
    fields.Add("m_NumberFontSize_Normal", &LeaderboardEntry::m_NumberFontSize_Normal);
    fields.Add("m_NumberFontSize_Highlighted", &LeaderboardEntry::m_NumberFontSize_Highlighted);
    fields.Add("m_TextFontSize_Normal", &LeaderboardEntry::m_TextFontSize_Normal);
    fields.Add("m_TextFontSize_Highlighted", &LeaderboardEntry::m_TextFontSize_Highlighted);
    fields.Add("m_FrameDimensionsNormal", &LeaderboardEntry::m_FrameDimensionsNormal);
    fields.Add("m_FrameDimensionsHighlight", &LeaderboardEntry::m_FrameDimensionsHighlight);
}

void LeaderboardEntry::PopulateLeaderboardEntry(std::string rank, std::string name, std::string score,
                                                bool isLocalPlayer, bool isOddRow, std::string_view facebookId) {
    // The name alone decides; a rank or score that comes without one is not shown.
    const bool isPlayer = !name.empty();
    // Takes out every dot, so "12." becomes "12" and "1.234" becomes "1234". It must happen before
    // the loop, whose pairs hold copies of the text.
    std::erase(rank, '.');
    // What other players wrote is never read as markup.
    for (const auto& [text, value] :
         {std::pair(m_PositionText, rank), {m_PlayerNameText, name}, {m_PlayerScoreText, score}}) {
        text->SetRichText(false);
        text->SetText(isPlayer ? value : "");
    }
    m_PlayerPicture->Self().SetActive(isPlayer);
    m_PlayerFrameImage->SetActive(isPlayer);
    m_Divider->SetActive(isPlayer);
    // A row with a player has exactly one of the two frames, the premium one for the local player.
    m_PlayerFrame->SetActive(isPlayer && !isLocalPlayer);
    m_PlayerFramePremium->SetActive(isPlayer && isLocalPlayer);
    // Light and dark alternate by row. The highlight is switched on in addition to them, so the
    // local player's row at an odd index has both Light and Highlighted active.
    m_Background_Light->SetActive(isPlayer && isOddRow);
    m_Background_Dark->SetActive(isPlayer && !isOddRow);
    m_Background_Highlighted->SetActive(isPlayer && isLocalPlayer);

    // Both cases are written out each time, so a row that is filled again keeps no colour or size
    // from its earlier player.
    m_PlayerScoreText->color = isLocalPlayer ? m_TextColour_Highlighted : m_TextColour_Normal;
    m_PlayerScoreText->SetFontSize(isLocalPlayer ? m_NumberFontSize_Highlighted : m_NumberFontSize_Normal);
    m_PlayerNameText->SetFontSize(isLocalPlayer ? m_TextFontSize_Highlighted : m_TextFontSize_Normal);
    for (const Ref<Object>& frame : {m_PlayerFrame, m_PlayerFrameImage})
        frame->SetSize(isLocalPlayer ? m_FrameDimensionsHighlight : m_FrameDimensionsNormal);

    // Without an id nothing is requested and the picture keeps the sprite it has.
    if (isPlayer && !facebookId.empty())
        FacebookController::LoadPicture(
            Services::SocialClient::PictureAddress(facebookId, kFacebookPictureWidth, kFacebookPictureHeight),
            {this, &LeaderboardEntry::ShowPicture});
}

void LeaderboardEntry::ShowPicture(std::shared_ptr<Texture> texture) {
    // Takes the smaller value for each side, and before the texture is moved away below. If the
    // limits were 100 by 100, a texture of 120 by 80 would give 100 by 80: cut on one side, not
    // scaled, and not enlarged on the other.
    const Vec2 size = glm::min(texture->Size(), Vec2(kFacebookPictureWidth, kFacebookPictureHeight));
    m_PlayerPicture->SetSprite(Sprite::Create(std::move(texture), Rect{0, 0, size.x, size.y}));
    // The object gets the size of the cut piece, so the picture is not stretched to fit.
    m_PlayerPicture->Self().SetSize(size);
}

} // namespace KVB::Dravik
