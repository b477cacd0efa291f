/*
 * Loads, unloads and searches the scenes that hang below the world's root. A load builds the whole
 * scene asleep, then clears the old ones if asked, attaches the new one and refreshes it, which is
 * when its hooks run. The asynchronous forms post the same work to the main thread. Template
 * originals are kept apart from the world, in a table of their own.
 */
#include "engine/scene/Scenes.h"

#include "engine/core/MainThread.h"
#include "engine/core/Paths.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/World.h"

namespace Engine::Scenes {
namespace {

DataNode ContentOf(const std::string& name) {
    if (!Paths::StaysInside(name))
        throw ContentError(fmt::format("\"{}\" is not the name of a scene", name));
    return DataNode::Load(Paths::Content() / "scenes" / (name + ".json"));
}

// Nothing stops a scene from being loaded twice under one name; the first in the list is then the
// one found.
Object* Loaded(std::string_view name) {
    for (const std::unique_ptr<Object>& scene : World::Get().LoadedScenes())
        if (scene->Name() == name)
            return scene.get();
    return nullptr;
}

AsyncOperation InNextFrame(std::function<void()> work) {
    const AsyncOperation operation;
    MainThread::Post([operation, work = std::move(work)] {
        // Finishing comes before the work, so an exception from the work cannot leave the
        // operation unfinished.
        operation.Finish();
        work();
    });
    return operation;
}

} // namespace

AsyncOperation LoadAsync(std::string name, Mode mode) {
    // The file is read only when the posted work runs, so bad content does not throw at the
    // caller.
    return InNextFrame([name = std::move(name), mode] { Load(name, mode); });
}

std::optional<AsyncOperation> UnloadAsync(std::string_view name) {
    const Ref<Object> scene = Loaded(name);
    if (!scene || World::Get().LoadedScenes().size() == 1)
        return std::nullopt;
    return InNextFrame([scene] {
        // Asked again because things may have changed since the request. With two scenes loaded
        // and both unloaded in one frame, both requests pass the first test; the first work leaves
        // one scene, and the second then does nothing.
        if (scene && World::Get().LoadedScenes().size() > 1)
            World::Get().DestroyNow(*scene);
    });
}

void Load(const std::string& name, Mode mode) {
    Load(name, ContentOf(name), mode);
}

void Load(const std::string& name, const DataNode& content, Mode mode) {
    World& world = World::Get();
    // Built before anything is removed, so content that throws leaves the loaded scenes as they
    // were.
    std::unique_ptr<Object> scene = SceneBuilder::BuildScene(name, content);
    // The list is read afresh each round, since the hooks that DestroyNow runs may change it.
    while (mode == Mode::Single && !world.LoadedScenes().empty())
        world.DestroyNow(*world.LoadedScenes().back());
    // Attach must come first: Refresh takes an object without a parent for inactive and would wake
    // nothing.
    world.Refresh(World::Attach(std::move(scene), world.Root()));
}

std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const std::unique_ptr<Object>& scene : World::Get().LoadedScenes())
        names.push_back(scene->Name());
    return names;
}

bool IsLoaded(std::string_view name) {
    return Loaded(name) != nullptr;
}

const Object& Root() {
    return World::Get().Root();
}

Ref<Object> Find(std::string_view nameOrPath, Search search) {
    const std::string_view name = nameOrPath.substr(0, nameOrPath.find('/'));
    // "Panel/Label/Icon" splits into "Panel" and "Label/Icon". For plain "Panel" the minimum of 6
    // and 5 gives an empty rest, where substr(6) would throw.
    const std::string_view rest = nameOrPath.substr(std::min(name.size() + 1, nameOrPath.size()));
    const auto leadsThere = [&](Object& object) {
        const Ref<Object> end = object.Name() == name ? object.Find(rest) : nullptr;
        // The end is tested by itself, because an active start may lead to an inactive object.
        return end && (search == Search::All || end->IsActive());
    };
    const Ref<Object> start = Root().FindIf(leadsThere, search);
    return start ? start->Find(rest) : nullptr;
}

Ref<Object> FindByTag(std::string_view tag, Search search) {
    return Root().FindIf([&](Object& object) { return object.Tag() == tag; }, search);
}

std::vector<Ref<Object>> FindAllByTag(std::string_view tag, Search search) {
    std::vector<Ref<Object>> found;
    const auto collect = [&](Object& object) {
        if (object.Tag() == tag)
            found.emplace_back(&object);
        // Never accepting an object keeps the walk going to the end; the result of FindIf is of no
        // use here.
        return false;
    };
    Root().FindIf(collect, search);
    return found;
}

Ref<Object> Template(std::string_view path) {
    // Never freed: clones may point at an original for as long as the program runs.
    static auto& originals = *new std::map<std::string, std::unique_ptr<Object>, std::less<>>;
    // A null entry marks an original that is still being built. A template that leads back to
    // itself while its fields are read arrives here and throws instead of recursing without end.
    if (const auto known = originals.find(path); known != originals.end()) {
        if (!known->second)
            throw ContentError(fmt::format("templates/{}.json: the template refers to itself", path));
        return known->second->Child(0);
    }

    const std::optional<DataNode> content = SceneBuilder::TemplateContent(path);
    if (!content)
        return {};
    const auto entry = originals.emplace(path, nullptr).first;
    try {
        entry->second = SceneBuilder::BuildTemplate(*content);
    } catch (...) {
        // Without this the null marker would stay, and the next request would wrongly report a
        // template that refers to itself.
        originals.erase(entry);
        throw;
    }
    // The table owns the container; its only child from BuildTemplate is the template's root.
    return entry->second->Child(0);
}

void Check(const std::string& name, const std::function<void(const Object&)>& inspect) {
    // The scene is never attached, so no hooks run. It dies at the end of this statement, so
    // `inspect` must not keep references into it.
    inspect(*SceneBuilder::BuildScene(name, ContentOf(name)));
}

} // namespace Engine::Scenes
