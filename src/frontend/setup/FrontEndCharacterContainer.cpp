/*
 * Builds the catalogue once, on creation: it joins the game data of each character with its
 * pictures and texts, sorts the result by id, loads the silhouettes and groups copies of the
 * characters by category. Sorting must come before grouping, since the groups and their contents
 * take their order from the sorted list. The first frame then announces the catalogue to the
 * pages, whose lookups go through Require and throw when nothing matches.
 */
#include "frontend/setup/FrontEndCharacterContainer.h"

#include "board/characters/CharacterController.h"
#include "board/characters/CharacterMetaData.h"
#include "engine/render/Texture.h"
#include "kit/CustomTools.h"
#include "shell/MainController.h"

namespace KVB::Dravik {
namespace {

using CharacterCategoryData = FrontEndCharacterContainer::CharacterCategoryData;

constexpr std::string_view kSilhouetteFolder = "Characters/Character Silhouettes";
// Each name is joined to the folder as it stands, for example "Characters/Character
// Silhouettes/OkrinSilhouettes", so it has to match its asset to the letter. The order is free, as
// SilhouetteOf searches by m_Category.
constexpr std::string_view silhouetteNames[]{
    "ThaldorSilhouettes", "KestrinSilhouette",  "HestleSilhouettes",   "UmbrickSilhouettes",
    "OkrinSilhouettes",   "YsmereSilhouettes",  "SorvaneSilhouettes",  "DelloweSilhouettes",
    "TovikSilhouettes",   "CorvaleSilhouettes", "VantrellSilhouettes", "QuarrinSilhouettes",
};

// Designated initialisers must follow the order of the struct's members, so a member moved there
// has to move here too.
CharacterCategoryData NewCharCatData(const CharacterMetaData& character, const CharacterFrontEndMetaData& pictures) {
    return {.id = character.m_Id,
            .spr_Silhouette = CustomTools::LoadAsset<Sprite>(pictures.m_AISelectionImagePath),
            .spr_Card = CustomTools::LoadAsset<Sprite>(pictures.m_CharacterSelectionImagePath),
            .localisedName = character.m_ShortName,
            .biography = pictures.m_BioText,
            .category = character.m_CharacterCategory,
            .color = character.m_LabelColour,
            .charPack = character.m_CharacterPack};
}

// Returns a reference to the first match inside the list, which holds as long as the list is not
// changed. The key is given as a member pointer, which for the silhouettes also reaches through
// the shared_ptr.
const auto& Require(const auto& list, const auto& key, auto keyOf) {
    const auto found = std::ranges::find(list, key, keyOf);
    if (found == list.end())
        throw std::out_of_range(fmt::format("[FrontEndCharacterContainer] Nothing is known of {}", key));
    return *found;
}

} // namespace

REGISTER_TYPE(CharacterCategorySilhouetteMetaData);
REGISTER_TYPE(FrontEndCharacterContainer);

void CharacterCategorySilhouetteMetaData::Describe(Fields<CharacterCategorySilhouetteMetaData>& fields) {
    fields.Add("m_Category", &CharacterCategorySilhouetteMetaData::m_Category);
    fields.Add("m_CharSelectSilhouette", &CharacterCategorySilhouetteMetaData::m_CharSelectSilhouette);
    fields.Add("m_AISelectSilhouette", &CharacterCategorySilhouetteMetaData::m_AISelectSilhouette);
}

void FrontEndCharacterContainer::Describe(Fields<FrontEndCharacterContainer>& fields) {
    // After the opponents' page has made its seats.
    fields.Turn(10);
}

void FrontEndCharacterContainer::OnCreated() {
    LoadAllCharacters();
    LoadAllCharacterSilhouettes();
    SortByCategory();
}

void FrontEndCharacterContainer::OnFirstFrame() {
    Bus().SendEvent("InitialiseCharacters");
}

void FrontEndCharacterContainer::LoadAllCharacters() {
    const Ref<CharacterController> registry = MainController::Characters();
    // One index has to give the data and the pictures of the same character, as nothing here
    // compares the two.
    for (int index = 0; index < registry->NumCharacters(); ++index)
        m_CharacterCatData.push_back(
            NewCharCatData(*registry->GetCharacterByIndex(index), *registry->GetCharacterFrontEndByIndex(index)));
    std::ranges::sort(m_CharacterCatData, [](const CharacterCategoryData& a, const CharacterCategoryData& b) {
        return std::tie(a.id, b.category, a.charPack) < std::tie(b.id, a.category, b.charPack);
    });
}

void FrontEndCharacterContainer::LoadAllCharacterSilhouettes() {
    for (const std::string_view name : silhouetteNames) {
        const std::string path = fmt::format("{}/{}", kSilhouetteFolder, name);
        // emplace_back returns the pointer just stored, so a missing asset stops the loading here
        // and not later in SilhouetteOf, which dereferences it.
        if (!m_CharSilhouettes.emplace_back(CustomTools::LoadAsset<CharacterCategorySilhouetteMetaData>(path)))
            throw ContentError(fmt::format("[FrontEndCharacterContainer] There is no silhouette \"{}\"", path));
    }
}

void FrontEndCharacterContainer::SortByCategory() {
    // If characters 1 and 3 share a category and 2 has another, the groups are {1, 3} and {2}, and
    // the largest size is 2.
    for (const CharacterCategoryData& character : m_CharacterCatData) {
        auto category = std::ranges::find(m_SortedChars, character.category, &Category::name);
        // Inserting may move the vector's elements, so the iterator has to be replaced by the one
        // that insert returns.
        if (category == m_SortedChars.end())
            category = m_SortedChars.insert(category, {character.category, {}});
        category->characters.push_back(character);
        m_MaxSingleCatCount = std::max(m_MaxSingleCatCount, static_cast<int>(category->characters.size()));
    }
}

const CharacterCategoryData& FrontEndCharacterContainer::CharacterById(int id) const {
    return Require(m_CharacterCatData, id, &CharacterCategoryData::id);
}

const std::vector<CharacterCategoryData>& FrontEndCharacterContainer::CharactersOf(std::string_view category) const {
    return Require(m_SortedChars, category, &Category::name).characters;
}

const CharacterCategorySilhouetteMetaData& FrontEndCharacterContainer::SilhouetteOf(std::string_view category) const {
    return *Require(m_CharSilhouettes, category, &CharacterCategorySilhouetteMetaData::m_Category);
}

} // namespace KVB::Dravik
