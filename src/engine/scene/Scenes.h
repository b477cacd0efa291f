#pragma once

#include "engine/scene/Object.h"

/// The loaded scenes, which are the files `content/scenes/<name>.json`.
namespace Engine::Scenes {

enum class Mode { Single, Additive };

/// Loads a scene at the start of the next frame; `Single` first removes all others. A scene that cannot be loaded
/// is logged as an exception and changes nothing.
AsyncOperation LoadAsync(std::string name, Mode mode = Mode::Single);
/// None where the scene is not loaded or is the last one.
std::optional<AsyncOperation> UnloadAsync(std::string_view name);

/// Loads between frames, for start-up and tests. Bad content throws a `ContentError`.
void Load(const std::string& name, Mode mode = Mode::Single);
void Load(const std::string& name, const DataNode& content, Mode mode = Mode::Single);

/// In the order of loading.
std::vector<std::string> Names();
bool IsLoaded(std::string_view name);

/// The ancestor of everything that is loaded, for searches and walks. The objects kept across scenes come first.
const Object& Root();

/// The first object of a name; a path such as "Panel/Label" goes on from the first "Panel" that has a "Label".
Ref<Object> Find(std::string_view nameOrPath, Search search = Search::Active);
Ref<Object> FindByTag(std::string_view tag, Search search = Search::Active);
std::vector<Ref<Object>> FindAllByTag(std::string_view tag, Search search = Search::Active);

template <class T>
Ref<T> FindFirst(Search search = Search::Active) {
    return Root().FindInChildren<T>(search);
}

template <class T>
std::vector<Ref<T>> FindAll(Search search = Search::Active) {
    return Root().FindAllInChildren<T>(search);
}

/// The dormant original of `content/templates/<path>.json`, to be cloned; none where there is no such file.
Ref<Object> Template(std::string_view path);

/// Builds the dormant objects of a scene and drops them again. Bad content throws a `ContentError`.
void Check(const std::string& name, const std::function<void(const Object&)>& inspect);

} // namespace Engine::Scenes
