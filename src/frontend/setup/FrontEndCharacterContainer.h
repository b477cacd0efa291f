#pragma once

#include "kit/Kit.h"

namespace Engine {
class Sprite;
}

namespace KVB::Dravik {

/// How a suspect looks on the two set-up pages until one of its characters is chosen.
class CharacterCategorySilhouetteMetaData final : public Asset {
public:
    static void Describe(Fields<CharacterCategorySilhouetteMetaData>& fields);

    std::string m_Category;
    std::shared_ptr<Sprite> m_CharSelectSilhouette;
    std::shared_ptr<Sprite> m_AISelectSilhouette;
};

/// The catalogue of both set-up pages: every character, under the suspect (the category) of whom it is an edition.
/// It sends "InitialiseCharacters" once all of the scene is ready for it.
class FrontEndCharacterContainer final : public Component {
public:
    struct CharacterCategoryData {
        int id = 0;
        std::shared_ptr<Sprite> spr_Silhouette;
        std::shared_ptr<Sprite> spr_Card;
        /// Terms.
        std::string localisedName, biography;
        std::string category;
        Color color = kWhite;
        std::string charPack;
    };
    struct Category {
        std::string name;
        std::vector<CharacterCategoryData> characters;
    };
    using Silhouette = std::shared_ptr<CharacterCategorySilhouetteMetaData>;

    static void Describe(Fields<FrontEndCharacterContainer>& fields);

    /// By id.
    const std::vector<CharacterCategoryData>& m_CharacterCategoryData() const { return m_CharacterCatData; }
    /// In the order of their first characters.
    const std::vector<Category>& m_CharactersSortedByCategoryData() const { return m_SortedChars; }
    const std::vector<Silhouette>& CharacterSilhouettes() const { return m_CharSilhouettes; }
    int MaxSingleCategoryCount() const { return m_MaxSingleCatCount; }

    /// These throw `std::out_of_range` for what is not in the catalogue.
    const CharacterCategoryData& CharacterById(int id) const;
    const std::vector<CharacterCategoryData>& CharactersOf(std::string_view category) const;
    const CharacterCategorySilhouetteMetaData& SilhouetteOf(std::string_view category) const;

private:
    void OnCreated() override;
    void OnFirstFrame() override;
    void LoadAllCharacters();
    void LoadAllCharacterSilhouettes();
    void SortByCategory();

    std::vector<Silhouette> m_CharSilhouettes;
    std::vector<CharacterCategoryData> m_CharacterCatData;
    std::vector<Category> m_SortedChars;
    int m_MaxSingleCatCount = 0;
};

} // namespace KVB::Dravik
