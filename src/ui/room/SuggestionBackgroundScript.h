#pragma once

#include "kit/Kit.h"

#include <map>

namespace Engine {
class Animator;
class Image;
class Sprite;
class Texture;
} // namespace Engine

namespace KVB::Dravik {

struct BasicTrans;
class DravikAccusationRoomMetaData;
class Property;
class RoomBackgroundDetail;

/// The painted room behind suggestions and accusations, with the suspect, the weapon and the body in it, or the
/// staircase with all the suspects. While active it shows whichever cards the three keys of the game data name.
/// Every id is a card id.
class SuggestionBackgroundScript final : public Component {
public:
    static constexpr const char* kSuspectKey = "SuggestionSuspect";
    static constexpr const char* kWeaponKey = "SuggestionWeapon";
    static constexpr const char* kRoomKey = "SuggestionRoom";

    static void Describe(Fields<SuggestionBackgroundScript>& fields);

    /// Plays the camera's moves, and nightfall.
    Animator& SceneAnimator() const;
    /// These give the animator the clips of a room or of the staircase. It keeps its states, but the scene starts
    /// afresh: active, by day, sharp and without a portrait.
    void LoadRoomClips(int roomId);
    void LoadStaircaseClip();
    /// Takes back the pan and the zoom of a suggestion.
    void RewindCamera() const;

    void SetCurrentRoom(int roomId);
    void SetRoomAsStairs();
    void SetBlurredBackground(bool isBlurred);

    void ShowStaircaseSuspects();
    void FadeOutStaircaseCharacter(int characterId);
    void FadeInStaircaseCharacter(int characterId);
    void HideStaircase() { m_Staircase->SetActive(false); }

    /// Either may be `kNoCard`. A weapon also brings the body, where that is allowed.
    void SetCurrentSuspectImage(int suspectId, int weaponId);
    void ShowGuilty(int suspectId);
    void HideSuspect();
    bool IsSuspectOnLeft() const { return m_Figure->LocalPosition().x < 0; }
    /// Hides the body for now in either case.
    void AllowDeadBody(bool bAllow);

    void EnableListeners();
    void DisableListeners();
    void Stop();
    void ResetWepChangeBool();

private:
    /// A local placement to return to.
    struct OriginalTrans {
        static OriginalTrans Of(const Object& object);
        /// Gives the object that placement instead, unless it is left open.
        void Apply(Object& object, const BasicTrans& instead) const;

        Vec3 Pos{0};
        Quat rot = kNoRotation;
        Vec3 scale{1};
    };

    void OnCreated() override;
    void OnEnabled() override;
    void OnFirstFrame() override { EnableListeners(); }
    void OnLateFrame() override;
    void OnDestroyed() override;

    void OnSuggestionSuspectSet(const Property& suspect);
    void OnSuggestionWeaponSet(const Property& weapon);
    void OnSuggestionRoomSet(const Property& room);

    void SwapClips(std::initializer_list<std::pair<const char*, std::string>> pathsBySlot);
    void SetupSpriteRenderers(std::shared_ptr<Sprite> picture, std::shared_ptr<Texture> overlay);
    void PrepareBlurredTwin();
    void ReleaseTextures();
    void ReplaceDetail(Ref<Object> original);
    void MoveSparkleToHand();

    Ref<Image> m_Background;
    Ref<Image> m_BlurredBackground;
    Ref<Object> m_BackgroundDetailLocator;
    Ref<Object> m_WepChangeSparkleGO;
    /// Carries the portrait and, behind its fingers, the weapon.
    Ref<Object> m_Figure;
    Ref<Object> m_Suspect;
    Ref<Object> m_Hand;
    Ref<Object> m_DeadBody;
    Ref<Object> m_Staircase;
    std::vector<Ref<Object>> m_suspect;
    Color m_nightColor = kWhite;
    /// The line-up sinks into this while one of them stands in front.
    Color m_LineUpShade = kWhite;
    float m_NightFader = 0;

    OriginalTrans m_Suspect_Original, m_Hand_Original, m_DeadBody_Original;
    int m_suspectId = -1;
    int m_weaponId = -1;
    int m_roomId = -1;
    bool m_bAllowDeadBody = true;
    bool m_ListenersSetup = false;
    std::map<int, std::size_t> m_cardIdByIndex;
    Ref<RoomBackgroundDetail> m_BackgroundDetail;
};

} // namespace KVB::Dravik
