/*
 * Clones one hidden model per weapon from scene templates, then moves these models between rooms
 * as suggestions name them. A card id leads to the weapon's data, the data's id to its model, and
 * a second map remembers which model stands in which room. Models are made on the first frame, and
 * a move before that throws because the model map is still empty.
 */
#include "game/WeaponController.h"

#include "board/BoardController.h"
#include "engine/render/Texture.h"
#include "kit/Exceptions.h"
#include "shell/MainController.h"

namespace KVB::Dravik {

REGISTER_TYPE(WeaponMetaData);
REGISTER_TYPE(WeaponController);

void WeaponMetaData::Describe(Fields<WeaponMetaData>& fields) {
    fields.Add("m_Id", &WeaponMetaData::m_Id);
    fields.Add("m_AssociatedCardId", &WeaponMetaData::m_AssociatedCardId);
    // InitialiseWeapons throws when this names no template.
    fields.Add("m_Model", &WeaponMetaData::m_Model).Required();
    fields.Add("m_WeaponSprite", &WeaponMetaData::m_WeaponSprite);
    fields.Add("m_WeaponAltSprite", &WeaponMetaData::m_WeaponAltSprite);
    fields.Add("m_LocTermWithTheWeapon", &WeaponMetaData::m_LocTermWithTheWeapon);
    fields.Add("m_AnalyticsId", &WeaponMetaData::m_AnalyticsId);
}

void WeaponController::Describe(Fields<WeaponController>& fields) {
    fields.Add("m_WeaponMetaData", &WeaponController::m_WeaponMetaData);
}

void WeaponController::InitialiseWeapons() {
    // The map is emptied before the rebuild, so a throw further down leaves no destroyed model in
    // it.
    for (const auto& [id, model] : std::exchange(m_WeaponModels, {}))
        model->Destroy();
    // These entries point to the models just destroyed.
    m_WeaponLocationsByRoom.clear();

    for (const auto& weapon : m_WeaponMetaData) {
        const Ref<Object> original = Scenes::Template(weapon->m_Model);
        if (!original)
            throw InvalidGameObjectException("[WeaponController] There is no template " + weapon->m_Model);
        const Ref<Object> model = original->Clone(&Self());
        model->SetLocalPosition(Vec3(1));
        model->SetActive(false);
        m_WeaponModels[weapon->m_Id] = model;
    }
}

void WeaponController::MoveWeaponToRoom(int weaponCardId, int roomId) {
    const std::shared_ptr<WeaponMetaData> weapon = GetWeaponFromCardId(weaponCardId);
    const Ref<Board::Room> room = MainController::InGameBoardController()->GetRoom(roomId);
    // Checked before anything changes, so a failed move leaves the board as it was.
    if (!weapon || !room)
        throw std::invalid_argument(
            fmt::format("[WeaponController] Cannot move weapon {} to room {}", weaponCardId, roomId));

    const Ref<Object> model = m_WeaponModels.at(weapon->m_Id);
    // The room that it leaves must forget it, or that room's next weapon would hide it here.
    std::erase_if(m_WeaponLocationsByRoom, [&](const auto& placed) { return placed.second == model; });
    // A room without a weapon yields an empty reference here. So does a move to the weapon's own
    // room, whose entry was just erased, and the model does not hide itself.
    if (const Ref<Object> previous = std::exchange(m_WeaponLocationsByRoom[roomId], model))
        previous->SetActive(false);

    model->SetParent(room->WeaponLocator(), Keep::LocalPose);
    // Replaces the local position of 1 given at creation, so that the model stands exactly on the
    // locator.
    model->SetLocalPosition(Vec3(0));
    model->SetActive(true);
}

std::shared_ptr<WeaponMetaData> WeaponController::GetWeaponFromCardId(int cardId) const {
    const auto found = std::ranges::find(m_WeaponMetaData, cardId, &WeaponMetaData::m_AssociatedCardId);
    return found == m_WeaponMetaData.end() ? nullptr : *found;
}

} // namespace KVB::Dravik
