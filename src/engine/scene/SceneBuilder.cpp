/*
 * Content becomes objects in two passes. The first walks the data recursively: it makes objects
 * and components, expands templates in place and reads the objects' own fields at once, but only
 * queues the values of components and of "set" in m_Assignments. The second, AssignFields, runs
 * once the tree is complete and reads that queue from front to back, so where two entries set the
 * same field the later one wins. No hook runs here; the result sleeps until World attaches and
 * refreshes it.
 */
#include "engine/scene/SceneBuilder.h"

#include "engine/core/Paths.h"
#include "engine/scene/ObjectScope.h"
#include "engine/scene/World.h"

namespace Engine {

std::unique_ptr<Object> SceneBuilder::BuildScene(std::string name, const DataNode& content) {
    content.AllowOnly({"objects"});
    std::unique_ptr<Object> scene = World::MakeContainer(std::move(name));
    SceneBuilder builder;
    builder.AddChildren(*scene, *scene, content["objects"]);
    builder.AssignFields();
    return scene;
}

std::unique_ptr<Object> SceneBuilder::BuildTemplate(const DataNode& content) {
    std::unique_ptr<Object> container = World::MakeContainer("");
    Object& root = World::Attach(World::MakeObject(""), *container);
    SceneBuilder builder;
    builder.Shape(root, root, content);
    builder.AssignFields();
    return container;
}

// Returns a copy of the cached content, so a file is parsed once and later edits to it go
// unnoticed. A missing file is not remembered and is looked for again on the next call.
std::optional<DataNode> SceneBuilder::TemplateContent(std::string_view path) {
    static std::map<std::string, DataNode, std::less<>> contents;
    if (const auto known = contents.find(path); known != contents.end())
        return known->second;
    const std::filesystem::path file = Paths::Content() / "templates" / fmt::format("{}.json", path);
    std::error_code error;
    // The path is judged before the disk is asked. The error code keeps is_regular_file from
    // throwing.
    if (!Paths::StaysInside(path) || !std::filesystem::is_regular_file(file, error))
        return std::nullopt;
    return contents.emplace(path, DataNode::Load(file)).first->second;
}

void SceneBuilder::AddChildren(Object& parent, Object& top, const DataNode& list) {
    for (const DataNode& content : list.Items())
        Shape(World::Attach(World::MakeObject(""), parent), top, content);
}

void SceneBuilder::Shape(Object& object, Object& top, const DataNode& content) {
    content.AllowOnly({"name", "tag", "layer", "active", "position", "rotation", "scale", "rect", "components",
                       "children", "template", "set", "into"});
    // The template comes first so that the instance's own fields, read below, replace those of the
    // template, and so that its components and children exist when later steps look for them.
    if (const auto path = content.Find("template"))
        ApplyTemplate(object, *path);

    const ObjectScope scope(object, top);
    // Keys that are not fields of the object, such as "components", are passed over here and
    // handled below.
    for (const auto& [key, value] : content.Members())
        if (const FieldOf own = object.Type().FindField(&object, key))
            own.field->Read(own.instance, value, scope);

    if (const auto components = content.Find("components"))
        AddComponents(object, top, *components);
    if (const auto children = content.Find("children"))
        AddChildren(object, top, *children);
    // This follows "children", so a path may lead to an object of the template or to one that was
    // just added.
    if (const auto into = content.Find("into"))
        for (const auto& [path, list] : into->Members())
            AddChildren(scope.FindObject(path, list), top, list);
    // Queued after everything inside this object, the template's values included, so "set"
    // overrides them. The null component marks the keys as targets with a path rather than plain
    // field names.
    if (const auto set = content.Find("set"))
        m_Assignments.push_back({object, top, nullptr, *set});
}

void SceneBuilder::ApplyTemplate(Object& object, const DataNode& path) {
    const std::string_view name = path.AsString();
    const std::optional<DataNode> content = TemplateContent(name);
    if (!content)
        path.Fail("there is no such template");
    // The list holds the templates being expanded around this one. A within B within A fails at
    // the second A, while two copies of A side by side are fine, since the first is popped before
    // the second starts.
    if (std::ranges::count(m_OpenTemplates, name))
        path.Fail("the template contains itself");

    // "ui/Button" gives "Button". Without a slash rfind returns npos, and npos + 1 wraps to 0,
    // which keeps the whole name. A "name" in the template or the instance replaces this later.
    object.SetName(std::string(name.substr(name.rfind('/') + 1)));
    m_OpenTemplates.push_back(name);
    // The object is its own top here, so a path with a leading slash inside the template starts at
    // this instance and not at the scene.
    Shape(object, object, *content);
    m_OpenTemplates.pop_back();
}

void SceneBuilder::AddComponents(Object& object, Object& top, const DataNode& components) {
    for (const auto& [key, values] : components.Members()) {
        // A component that the template has already made is reused, and the new values are queued
        // behind the template's. Otherwise one is added, with a key such as "Type#2" cut to "Type"
        // to look up the type.
        Component* component = ObjectScope::FindComponent(object, key);
        try {
            if (!component)
                component = &World::AddSleeping(object, TypeInfo::Named(key.substr(0, key.find('#')), values));
        } catch (const std::logic_error& problem) {
            // Turns an unknown or unsuitable type into an error that names its place in the
            // content.
            values.Fail(problem.what());
        }
        m_Assignments.push_back({object, top, component, values});
    }
}

void SceneBuilder::AssignFields() const {
    for (const auto& [object, top, component, values] : m_Assignments) {
        const ObjectScope scope(object, top);
        for (const auto& [key, value] : values.Members()) {
            const FieldOf found =
                (component ? ObjectScope::FieldNamed(*component, key, value) : scope.FindField(key, value)).field;
            found.field->Read(found.instance, value, scope);
        }
    }
    // A separate round, because a "set" further back in the queue may still fill a field of an
    // earlier component.
    for (const auto& [object, top, component, values] : m_Assignments)
        if (component)
            component->Type().CheckRequired(InstanceOf(*component), values);
}

} // namespace Engine
