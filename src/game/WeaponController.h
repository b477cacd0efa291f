#pragma once

#include "kit/Kit.h"

#include <map>

namespace Engine {
class Sprite;
}

namespace KVB::Dravik {

class WeaponMetaData final : public Asset {
public:
    static void Describe(Fields<WeaponMetaData>& fields);

    int m_Id = 0;
    int m_AssociatedCardId = 0;
    /// The template of the model that stands on the board.
    std::string m_Model;
    std::shared_ptr<Sprite> m_WeaponSprite;
    std::shared_ptr<Sprite> m_WeaponAltSprite;
    /// The term of "with the ...".
    std::string m_LocTermWithTheWeapon;
    std::string m_AnalyticsId;
};

/// Keeps a model of each weapon, hidden until a suggestion puts it in a room.
class WeaponController final : public Component {
public:
    static void Describe(Fields<WeaponController>& fields);

    void InitialiseWeapons();
    /// The weapon that lay in that room is hidden.
    void MoveWeaponToRoom(int weaponCardId, int roomId);
    /// None for a card that is no weapon.
    std::shared_ptr<WeaponMetaData> GetWeaponFromCardId(int cardId) const;

private:
    void OnFirstFrame() override { InitialiseWeapons(); }

    std::vector<std::shared_ptr<WeaponMetaData>> m_WeaponMetaData;
    /// By weapon id.
    std::map<int, Ref<Object>> m_WeaponModels;
    std::map<int, Ref<Object>> m_WeaponLocationsByRoom;
};

} // namespace KVB::Dravik
