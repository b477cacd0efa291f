/*
 * Dresses the painted room or the staircase and puts portrait, weapon and body into it. A changed
 * key of the game data reaches one of the OnSuggestion handlers, which stores the new card and
 * swaps the pictures, while OnLateFrame tints them according to m_NightFader. Clips have to be
 * loaded before the room and the cards are set, because SwapClips switches the object off and on
 * again and OnEnabled then clears both. The old room's pictures are unloaded when another picture
 * takes their place.
 */
#include "ui/room/SuggestionBackgroundScript.h"

#include "board/characters/CharacterController.h"
#include "board/themes/RoomController.h"
#include "board/visuals/RoomBackground.h"
#include "board/visuals/RoomImagesController.h"
#include "engine/animation/Animator.h"
#include "engine/widgets/Image.h"
#include "game/GameController.h"
#include "game/GameSettings.h"
#include "game/WeaponController.h"
#include "kit/CustomTools.h"
#include "kit/ui/FaderScript.h"
#include "shell/MainController.h"
#include "shell/audio/RoomAudioController.h"
#include "ui/Backstage.h"
#include "ui/room/RoomStaging.h"

namespace KVB::Dravik {
namespace {

using namespace Backstage;

constexpr int kStaircaseId = DravikRoomMetaData::kStaircaseId;
// Compared with a weapon's m_Id, not with its card id.
constexpr int kCordWeaponId = 4;
constexpr const char* kNightPicture = "_SubtractiveOverlay";

RoomImagesController& RoomImages() {
    return *TheMatch().RoomImagesController();
}

/// A room of the board as a `T`; one with nothing set where the board has no such room.
template <class T>
const T& RoomOf(int roomId) {
    // Static, because a reference to it is returned; each T has one such object, shared by all
    // failed lookups.
    static const T unstaged;
    const auto room = TheMatch().RoomController()->GetRoomFromCardId(roomId);
    // A missing room and a room of another kind both give null here, so either ends in `unstaged`.
    const T* staged = dynamic_cast<const T*>(room.get());
    return staged ? *staged : unstaged;
}

const CharacterInGameMetaData& PicturesOfSuspect(int cardId) {
    // The pictures are filed by character id, while suspects are named here by card id.
    return PicturesOf(MainController::Characters()->GetCharacterIdByCardId(cardId));
}

void Place(Object& object, const BasicTrans& placement) {
    object.SetLocalPosition(placement.pos);
    object.SetLocalEuler(placement.rot);
    object.SetLocalScale(placement.scale);
}

void FadeIn(Object& object) {
    object.SetActive(true);
    object.Get<FaderScript>()->FadeIn();
}

void FadeIn(Object& object, std::shared_ptr<Sprite> picture) {
    // The sprite is set before the object is switched on, so that the previous picture does not
    // flash up.
    object.Get<Image>()->SetSprite(std::move(picture));
    FadeIn(object);
}

} // namespace

REGISTER_TYPE(SuggestionBackgroundScript);

void SuggestionBackgroundScript::Describe(Fields<SuggestionBackgroundScript>& fields) {
    using Script = SuggestionBackgroundScript;
    fields.Add("m_Background", &Script::m_Background).Required();
    fields.Add("m_BlurredBackground", &Script::m_BlurredBackground).Required();
    fields.Add("m_BackgroundDetailLocator", &Script::m_BackgroundDetailLocator).Required();
    fields.Add("m_WepChangeSparkleGO", &Script::m_WepChangeSparkleGO).Required();
    fields.Add("m_Figure", &Script::m_Figure).Required();
    fields.Add("m_Suspect", &Script::m_Suspect).Required();
    fields.Add("m_Hand", &Script::m_Hand).Required();
    fields.Add("m_DeadBody", &Script::m_DeadBody).Required();
    fields.Add("m_Staircase", &Script::m_Staircase).Required();
    fields.Add("m_suspect", &Script::m_suspect);
    fields.Add("m_nightColor", &Script::m_nightColor);
    fields.Add("m_LineUpShade", &Script::m_LineUpShade);
    fields.Add("m_NightFader", &Script::m_NightFader);
    fields.Operation("ResetWepChangeBool", &Script::ResetWepChangeBool);
}

auto SuggestionBackgroundScript::OriginalTrans::Of(const Object& object) -> OriginalTrans {
    return {object.LocalPosition(), object.LocalRotation(), object.LocalScale()};
}

void SuggestionBackgroundScript::OriginalTrans::Apply(Object& object, const BasicTrans& instead) const {
    // A scale of zero marks the placement as left open, and its position and rotation are then
    // ignored too. Either way all three values are written, so nothing of the previous room's
    // placement lingers.
    if (instead.scale != Vec3(0))
        return Place(object, instead);
    object.SetLocalPosition(Pos);
    object.SetLocalRotation(rot);
    object.SetLocalScale(scale);
}

void SuggestionBackgroundScript::OnCreated() {
    // These have to be read before a room moves the figures, or Apply would later return them to
    // that room's placement.
    m_Suspect_Original = OriginalTrans::Of(*m_Figure);
    m_Hand_Original = OriginalTrans::Of(*m_Hand);
    m_DeadBody_Original = OriginalTrans::Of(*m_DeadBody);
    // Does nothing if there is no game controller yet; OnFirstFrame then tries again.
    EnableListeners();
}

// Runs at each switching on, including the one in SwapClips. It neither subscribes nor reads the
// keys, so after Stop a call of EnableListeners is still needed.
void SuggestionBackgroundScript::OnEnabled() {
    // Its ambience stopped when the scene was hidden, so even the same room has to be entered again.
    m_roomId = kNoCard;
    m_NightFader = 0;
    m_DeadBody->SetActive(false);
    SetCurrentSuspectImage(kNoCard, kNoCard);
    SetBlurredBackground(false);
    // Cuts short the fade-out that the line above starts when the twin was still active.
    m_BlurredBackground->Self().SetActive(false);
}

void SuggestionBackgroundScript::OnLateFrame() {
    for (const Ref<Image>& picture : {m_Background, m_BlurredBackground})
        picture->Self().Get<BackgroundImageMaterialController>()->SetNightness(m_NightFader);
    if (m_BackgroundDetail)
        m_BackgroundDetail->SetNightness(m_NightFader);

    // At 0 the figures keep their painted colours, at 1 they take m_nightColor in full.
    const Color light = Lerp(kWhite, m_nightColor, m_NightFader);
    for (const Ref<Object>& figure : {m_Suspect, m_Hand, m_DeadBody}) {
        Color& colour = figure->Get<Image>()->color;
        // The alpha is carried over, so that the tint does not disturb how transparent the figure
        // is at the moment.
        colour = {light.r, light.g, light.b, colour.a};
    }

    constexpr float kShadingRate = 6;
    const Color shade = m_Suspect->IsActiveSelf() ? m_LineUpShade : kWhite;
    for (const Ref<Object>& slot : m_suspect) {
        Color& tint = slot->Get<Image>()->tint;
        // Covers a share of the remaining way. A frame of 0.02 s gives 6 × 0.02 = 0.12, so a
        // channel at 1.0 bound for 0.5 becomes 0.94. The clamp lets a frame longer than a sixth of
        // a second land on the target instead of passing it.
        tint = Lerp(tint, shade, Clamp01(kShadingRate * Time::Delta()));
    }
}

void SuggestionBackgroundScript::OnDestroyed() {
    // ReleaseTextures dereferences both images, and either may be gone by the time the scene is
    // torn down.
    if (m_Background && m_BlurredBackground)
        ReleaseTextures();
}

void SuggestionBackgroundScript::EnableListeners() {
    // The order of the tests matters. Without a game controller the exchange is not reached, so
    // the flag stays false and a later call can still subscribe. Once it is true, further calls
    // return here, which keeps OnCreated and OnFirstFrame from subscribing twice.
    if (!MainController::GameController() || std::exchange(m_ListenersSetup, true))
        return;
    GameData().Get(kSuspectKey).OnValueChanged().Add({this, &SuggestionBackgroundScript::OnSuggestionSuspectSet});
    GameData().Get(kWeaponKey).OnValueChanged().Add({this, &SuggestionBackgroundScript::OnSuggestionWeaponSet});
    GameData().Get(kRoomKey).OnValueChanged().Add({this, &SuggestionBackgroundScript::OnSuggestionRoomSet});
}

void SuggestionBackgroundScript::DisableListeners() {
    // The flag is cleared only when there is a match to unsubscribe from.
    if (!MainController::GameController() || !std::exchange(m_ListenersSetup, false))
        return;
    for (const char* key : {kSuspectKey, kWeaponKey, kRoomKey})
        GameData().Get(key).OnValueChanged().RemoveAll(this);
}

// Forgets the cards but leaves their pictures and the room as they stand.
void SuggestionBackgroundScript::Stop() {
    DisableListeners();
    m_suspectId = m_weaponId = kNoCard;
}

void SuggestionBackgroundScript::OnSuggestionSuspectSet(const Property& suspect) {
    // A change that arrives while the scene is hidden is dropped, not kept for later, so the keys
    // have to be set once the scene is active. The same holds for the other two handlers.
    if (!Self().IsActive())
        return;
    SetCurrentSuspectImage(suspect.AsInt(), m_weaponId);
    // m_suspectId already holds the new card, so clearing the suspect triggers no entrance.
    if (m_suspectId != kNoCard)
        SceneAnimator().SetTrigger("SuspectEnter");
}

void SuggestionBackgroundScript::OnSuggestionWeaponSet(const Property& weapon) {
    if (!Self().IsActive())
        return;
    // Stores the new weapon and tests the old one in one step: from kNoCard to a card gives true,
    // from one weapon to another false.
    const bool wasUnarmed = std::exchange(m_weaponId, weapon.AsInt()) == kNoCard;
    // Reads the members when it runs, not when it is made, so a card that changes during the
    // fade-out is drawn as it then stands.
    const auto redraw = [this] { SetCurrentSuspectImage(m_suspectId, m_weaponId); };
    if (m_suspectId == kNoCard || m_weaponId == kNoCard)
        return redraw();

    // Taking up a weapon is another pose, so the first one has to go before it.
    if (wasUnarmed)
        m_Suspect->Get<FaderScript>()->FadeOut({this, redraw});
    else
        redraw();
    // After a first weapon the hand is not placed until the fade-out ends; SetCurrentSuspectImage
    // then moves the sparkle once more.
    MoveSparkleToHand();
    SceneAnimator().SetBool("WeaponChangeSparkle", true);
}

void SuggestionBackgroundScript::OnSuggestionRoomSet(const Property& room) {
    if (!Self().IsActive())
        return;
    // Returns to daylight even if the room is the same and SetCurrentRoom has nothing to do.
    m_NightFader = 0;
    SetCurrentRoom(room.AsInt());
}

void SuggestionBackgroundScript::SetCurrentSuspectImage(int suspectId, int weaponId) {
    // Both ids are stored before the early return, so a weapon named without a suspect is
    // remembered and drawn when the suspect arrives.
    m_suspectId = suspectId;
    m_weaponId = weaponId;
    if (suspectId == kNoCard)
        return HideSuspect();

    const CharacterInGameMetaData& suspect = PicturesOfSuspect(suspectId);
    const auto weapon = MainController::Weapons()->GetWeaponFromCardId(weaponId);
    FadeIn(*m_Suspect, weapon ? suspect.m_SuggestionWithWeaponImage : suspect.m_SuggestionImage);
    if (!weapon)
        return m_Hand->SetActive(false);

    // Takes both a suspect who asks for the other rope and the cord itself; otherwise the weapon's
    // usual sprite is used.
    const bool isCoiled = suspect.m_AlternateRope && weapon->m_Id == kCordWeaponId;
    FadeIn(*m_Hand, isCoiled ? weapon->m_WeaponAltSprite : weapon->m_WeaponSprite);
    // How the weapon is held depends on the suspect, so it is set anew with each portrait. It has
    // to precede MoveSparkleToHand, which reads the resulting position.
    m_Hand_Original.Apply(*m_Hand, suspect.m_WepTrans);
    MoveSparkleToHand();
    // A body that is already there is left alone, so that changing the weapon does not start its
    // fade again.
    if (m_bAllowDeadBody && !m_DeadBody->IsActiveSelf())
        FadeIn(*m_DeadBody);
}

// Leaves m_suspectId and m_weaponId alone, so a later redraw from them brings back the
// suggestion's pose.
void SuggestionBackgroundScript::ShowGuilty(int suspectId) {
    m_Hand->SetActive(false);
    FadeIn(*m_Suspect, PicturesOfSuspect(suspectId).m_AccusationGuilty);
    SceneAnimator().SetTrigger("SuspectEnter");
}

// Hides the pictures only. The body stays, and so do the stored ids when this is called from
// outside.
void SuggestionBackgroundScript::HideSuspect() {
    m_Suspect->SetActive(false);
    m_Hand->SetActive(false);
}

void SuggestionBackgroundScript::AllowDeadBody(bool bAllow) {
    // Even when allowed, the body returns only with the next SetCurrentSuspectImage that has both
    // a suspect and a weapon.
    m_DeadBody->SetActive(false);
    m_bAllowDeadBody = bAllow;
}

void SuggestionBackgroundScript::MoveSparkleToHand() {
    // The hand's first child marks the spot. World positions are used, so the two need not share a
    // parent.
    m_WepChangeSparkleGO->SetPosition(m_Hand->Child(0)->Position());
}

void SuggestionBackgroundScript::ResetWepChangeBool() {
    // Nothing else here clears the flag that OnSuggestionWeaponSet sets.
    SceneAnimator().SetBool("WeaponChangeSparkle", false);
}

void SuggestionBackgroundScript::SetCurrentRoom(int roomId) {
    // Compares with the old id while storing the new one, so entering the same room twice neither
    // reloads its pictures nor restarts its sound.
    if (roomId == std::exchange(m_roomId, roomId))
        return;
    const auto& room = RoomOf<DravikSuggestionRoomMetaData>(roomId);
    const bool isStaged = room.m_SuspectTrans.scale != Vec3(0);
    m_Suspect_Original.Apply(*m_Figure, room.m_SuspectTrans);
    // An unstaged room passes an empty placement, whatever its m_FennickTrans says, so that the
    // body goes back along with the figure.
    m_DeadBody_Original.Apply(*m_DeadBody, isStaged ? room.m_FennickTrans : BasicTrans());
    if (!isStaged)
        m_Hand_Original.Apply(*m_Hand, {});

    SetupSpriteRenderers(RoomImages().LoadRoomBackground(roomId), RoomImages().LoadRoomMidnightOverlay(roomId));
    m_Background->Self().Get<RoomAudioController>()->PlayRoomAudio(roomId);
    ReplaceDetail(RoomImages().LoadRoomBackgroundDetail(roomId));
}

void SuggestionBackgroundScript::SetRoomAsStairs() {
    Bus().SendEvent("ShowAccusationRoom");
    // Written directly, so that a suggestion room set afterwards counts as a change and is built.
    m_roomId = kStaircaseId;
    const auto& stairs = RoomOf<DravikAccusationRoomMetaData>(kStaircaseId);
    SetupSpriteRenderers(RoomImages().LoadStairsBackground(stairs.m_roomImageName), nullptr);
    ReplaceDetail(RoomImages().LoadRoomBackgroundDetail(kStaircaseId));

    Object& flight = *m_Staircase->Find("StaircaseBackground");
    flight.Get<Image>()->SetSprite(CustomTools::LoadAsset<Sprite>(stairs.m_StairsImagePath));
    Place(flight, stairs.m_StairsPosition);
    m_Suspect_Original.Apply(*m_Figure, stairs.m_MainSuspectPosition);
    // Runs to the shorter list: with six slots and four placements, four figures move and two stay
    // where they were.
    for (std::size_t slot = 0; slot < std::min(m_suspect.size(), stairs.m_CharacterPositions.size()); ++slot)
        Place(*m_suspect[slot], stairs.m_CharacterPositions[slot]);
}

void SuggestionBackgroundScript::ShowStaircaseSuspects() {
    m_Staircase->SetActive(true);
    const std::vector<int>& characters = MainController::GameSettings().GetCharacterCardList();
    for (std::size_t slot = 0; slot < std::min(m_suspect.size(), characters.size()); ++slot) {
        // The list holds character ids, but the fades below are asked for by card id. Despite its
        // name the map leads from card id to slot.
        m_cardIdByIndex[MainController::Characters()->GetCharacterById(characters[slot])->m_CardId] = slot;
        FadeIn(*m_suspect[slot], PicturesOf(characters[slot]).m_SuggestionSmallImage);
    }
}

void SuggestionBackgroundScript::FadeOutStaircaseCharacter(int characterId) {
    // The argument is a card id. One without a slot is ignored, as is any id before
    // ShowStaircaseSuspects has filled the map.
    if (const auto slot = m_cardIdByIndex.find(characterId); slot != m_cardIdByIndex.end())
        m_suspect[slot->second]->Get<FaderScript>()->FadeOut();
}

void SuggestionBackgroundScript::FadeInStaircaseCharacter(int characterId) {
    if (const auto slot = m_cardIdByIndex.find(characterId); slot != m_cardIdByIndex.end())
        FadeIn(*m_suspect[slot->second]);
}

// The blur is a second image that fades in over the sharp one, which stays in place beneath it.
void SuggestionBackgroundScript::SetBlurredBackground(bool isBlurred) {
    Object& twin = m_BlurredBackground->Self();
    if (isBlurred) {
        PrepareBlurredTwin();
        FadeIn(twin);
    } else if (twin.IsActiveSelf()) {
        twin.Get<FaderScript>()->FadeOut();
    }
    if (m_BackgroundDetail)
        m_BackgroundDetail->SetIsBlurred(isBlurred);
}

/// Not before it is needed, since the frame in which a room appears has enough to do.
void SuggestionBackgroundScript::PrepareBlurredTwin() {
    // Keeps a twin that is already made, so each picture is blurred once however often the blur
    // comes and goes.
    if (m_BlurredBackground->GetSprite() || !m_Background->GetSprite())
        return;
    m_BlurredBackground->SetSprite(RoomImages().CreateBlurredSprite(*m_Background->GetSprite()));
    if (const auto overlay = m_Background->OwnMaterial().GetTexture(kNightPicture))
        m_BlurredBackground->OwnMaterial().SetTexture(kNightPicture, RoomImages().CreateBlurredTexture(*overlay));
}

void SuggestionBackgroundScript::SetupSpriteRenderers(std::shared_ptr<Sprite> picture,
                                                      std::shared_ptr<Texture> overlay) {
    // Has to precede ReleaseTextures, which would otherwise unload the very picture that is about
    // to be shown. The overlay passed along is then ignored too.
    if (picture == m_Background->GetSprite())
        return;
    ReleaseTextures();
    if (overlay)
        overlay->Prefetch();
    // The twin still belongs to the old room; SetBlurredBackground makes a new one when asked.
    m_BlurredBackground->Self().SetActive(false);
    m_Background->SetSprite(std::move(picture));
    m_Background->OwnMaterial().SetTexture(kNightPicture, std::move(overlay));
}

void SuggestionBackgroundScript::ReleaseTextures() {
    if (const auto& picture = m_Background->GetSprite()) {
        // The texture is reached through the sprite, so it goes first.
        CustomTools::UnloadAsset(*picture->GetTexture());
        CustomTools::UnloadAsset(*picture);
    }
    if (const auto overlay = m_Background->OwnMaterial().GetTexture(kNightPicture))
        CustomTools::UnloadAsset(*overlay);
    for (const Ref<Image>& image : {m_Background, m_BlurredBackground}) {
        // An empty sprite is also what tells PrepareBlurredTwin to make a new twin.
        image->SetSprite(nullptr);
        image->OwnMaterial().SetTexture(kNightPicture, nullptr);
    }
}

void SuggestionBackgroundScript::ReplaceDetail(Ref<Object> original) {
    for (const Ref<Object>& detail : m_BackgroundDetailLocator->Children())
        detail->Destroy();
    m_BackgroundDetail = nullptr;
    if (!original)
        return;
    // The scene works on a copy, so destroying the locator's children at the next room leaves the
    // original alone.
    const Ref<Object> detail = original->Clone(m_BackgroundDetailLocator);
    Place(*detail, {.scale = Vec3(1)});
    detail->SetActive(true);
    m_BackgroundDetail = detail->Get<RoomBackgroundDetail>();
}

Animator& SuggestionBackgroundScript::SceneAnimator() const {
    // Looked up at each call and dereferenced, so the scene has to have an Animator above it.
    return *Self().FindInParents<Animator>();
}

void SuggestionBackgroundScript::LoadRoomClips(int roomId) {
    const auto& room = RoomOf<DravikSuggestionRoomMetaData>(roomId);
    SwapClips({{"SuggestionBackgroundIntroHold", room.m_PrePan},
               {"SuggestionBackgroundIntro", room.m_Pan},
               {"SuggestionReset", room.m_PostPan},
               {"SuggestionWeaponZoomIn", room.m_Suggest},
               {"AccusationLightning", room.m_Accuse}});
}

void SuggestionBackgroundScript::LoadStaircaseClip() {
    // LoadRoomClips fills this slot too, so the later call decides what plays in it. The other
    // four slots keep the clips of the last room.
    SwapClips({{"SuggestionReset", RoomOf<DravikAccusationRoomMetaData>(kStaircaseId).m_AccusationIdleAnim}});
}

void SuggestionBackgroundScript::RewindCamera() const {
    for (const char* flag : {"SuggestionIntroHold", "SuggestionIntro", "SuggestionWeaponZoomIn"})
        SceneAnimator().SetBool(flag, false);
}

void SuggestionBackgroundScript::SwapClips(std::initializer_list<std::pair<const char*, std::string>> pathsBySlot) {
    Animator& animator = SceneAnimator();
    std::vector<AnimatorState> states;
    // Noted before the clips change, so that each layer can resume where it was: a state at 0.4 of
    // its length goes on at 0.4 of the new clip.
    for (int layer = 0; layer < animator.LayerCount(); ++layer)
        states.push_back(animator.CurrentState(layer));

    // Switching off here and on at the end is what runs OnEnabled and so clears room, cards and
    // blur.
    Self().SetActive(false);
    for (const auto& [slot, path] : pathsBySlot)
        animator.OverrideClip(slot, path.empty() ? nullptr : CustomTools::LoadAsset<AnimationClip>(path));
    for (int layer = 0; layer < animator.LayerCount(); ++layer)
        animator.Play(states[layer].name, layer, states[layer].normalisedTime);
    Self().SetActive(true);
}

} // namespace KVB::Dravik
