#pragma once

#include "kit/Kit.h"

namespace Engine {
class Image;
class Text;
class Texture;
} // namespace Engine

namespace KVB::Dravik {

/// One row of a leaderboard.
class LeaderboardEntry final : public Component {
public:
    static void Describe(Fields<LeaderboardEntry>& fields);

    /// Without a name the row is the gap between the top of the board and the player's neighbours.
    void PopulateLeaderboardEntry(std::string rank, std::string name, std::string score, bool isLocalPlayer,
                                  bool isOddRow, std::string_view facebookId);

private:
    static constexpr int kFacebookPictureWidth = 100;
    static constexpr int kFacebookPictureHeight = 100;

    void ShowPicture(std::shared_ptr<Texture> texture);

    Ref<Text> m_PositionText, m_PlayerNameText, m_PlayerScoreText;
    Ref<Image> m_PlayerPicture;
    Ref<Object> m_Background_Dark, m_Background_Light, m_Background_Highlighted;
    Ref<Object> m_PlayerFrame, m_PlayerFramePremium, m_PlayerFrameImage, m_Divider;
    Color m_TextColour_Normal, m_TextColour_Highlighted;
    int m_NumberFontSize_Normal = 0, m_NumberFontSize_Highlighted = 0;
    int m_TextFontSize_Normal = 0, m_TextFontSize_Highlighted = 0;
    Vec2 m_FrameDimensionsNormal{0}, m_FrameDimensionsHighlight{0};
};

} // namespace KVB::Dravik
