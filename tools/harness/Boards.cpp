/*
 * Builds the list of boards from the JSON content on first use and answers lookups from that one
 * shared list. Each theme under GameBoards leads to a scene, and the scene supplies the plan and
 * the furnishing, so one board draws on two files. References handed out point into the static
 * list. An exception while it is being built leaves it unbuilt, so the next call starts over.
 */
#include "harness/Boards.h"

#include "board/plan/SourceText.h"
#include "engine/core/Resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace KVB::Dravik::Harness {
namespace {

using Json = nlohmann::json;

Json ReadJson(const std::string& path) {
    // Parsing without exceptions yields a discarded value on bad input, which lets the error below
    // name the file.
    Json json = Json::parse(Board::ReadContentFile(path), nullptr, false);
    if (json.is_discarded())
        throw Engine::ContentError(fmt::format("{} is no JSON", path));
    return json;
}

/// The first value set for that field anywhere in the scene.
const Json* Find(const Json& json, const std::string& field) {
    // The search goes depth first, and an object's own key wins over nested ones. A dotted field
    // is one literal key, not a path. The result points into `json`, which must outlive it.
    if (json.is_object() && json.contains(field))
        return &json.at(field);
    if (json.is_structured())
        for (const Json& child : json)
            if (const Json* found = Find(child, field))
                return found;
    return nullptr;
}

/// The theme names the scene of the house, and that scene the plan and the furnishing that it builds.
ContentBoard Describe(const std::string& themePath) {
    const Json theme = ReadJson(fmt::format("assets/{}.json", themePath));
    const std::string scenePath =
        fmt::format("scenes/{}.json", theme.at("m_AddAllCoreScenes").at(0).get<std::string>());
    const Json scene = ReadJson(scenePath);
    const Json* plan = Find(scene, "BoardBuilder.m_Plan");
    const Json* style = Find(scene, "BoardBuilder.m_Style");
    if (!plan || !style)
        throw Engine::ContentError(fmt::format("{} sets no floor plan and furnishing for its board", scenePath));
    return {theme.at("m_BoardId").get<int>(), plan->get<std::string>(), style->get<std::string>()};
}

} // namespace

const std::vector<ContentBoard>& ContentBoards() {
    static const std::vector<ContentBoard> boards = [] {
        std::vector<ContentBoard> found;
        for (const std::string& path : Engine::Resources::List("assets", "GameBoards"))
            found.push_back(Describe(path));
        // Sorted here so that the order does not hang on how the resources are listed.
        std::ranges::sort(found, {}, &ContentBoard::id);
        return found;
    }();
    return boards;
}

std::vector<std::string> ContentBoardNames() {
    std::vector<std::string> names;
    std::ranges::transform(ContentBoards(), std::back_inserter(names), &ContentBoard::name);
    return names;
}

const ContentBoard& BoardNamed(std::string_view name) {
    const auto board = std::ranges::find(ContentBoards(), name, &ContentBoard::name);
    if (board == ContentBoards().end())
        throw std::invalid_argument(fmt::format("There is no board \"{}\".", name));
    return *board;
}

} // namespace KVB::Dravik::Harness
