#pragma once

#include <filesystem>
#include <string_view>

namespace Engine::Paths {

/// Scenes, templates, animators, assets, boards and texts; found from the program's own place.
const std::filesystem::path& Content();
/// The pictures and sounds that the build has baked.
const std::filesystem::path& Baked();
/// The folder in which those two are looked for from now on, for tests with content of their own. What was loaded
/// before stays loaded, so set it first.
void SetHome(const std::filesystem::path& folder);

/// Where the player's files live; `$XDG_DATA_HOME/dravik` unless another folder was set. It may not exist yet.
const std::filesystem::path& Data();
void SetData(std::filesystem::path folder);

/// Whether `relative`, appended to a folder, names something inside that folder.
bool StaysInside(std::string_view relative);

} // namespace Engine::Paths
