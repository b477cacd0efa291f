#pragma once

#include "engine/scene/Object.h"

namespace Engine {

/// Turns the content of a scene or template into sleeping objects. First the whole tree is made, then the fields
/// are set, so that a reference may point anywhere in it.
class SceneBuilder {
public:
    /// These return a container with the objects in it.
    static std::unique_ptr<Object> BuildScene(std::string name, const DataNode& content);
    static std::unique_ptr<Object> BuildTemplate(const DataNode& content);

    /// The content of `content/templates/<path>.json`; none where there is no such file.
    static std::optional<DataNode> TemplateContent(std::string_view path);

private:
    /// The fields of one component, or the "set" of an instance, waiting for the tree to be complete.
    struct Assignment {
        Object& object;
        Object& top;
        Component* component;
        DataNode values;
    };

    void AddChildren(Object& parent, Object& top, const DataNode& list);
    void Shape(Object& object, Object& top, const DataNode& content);
    void ApplyTemplate(Object& object, const DataNode& path);
    void AddComponents(Object& object, Object& top, const DataNode& components);
    void AssignFields() const;

    std::vector<Assignment> m_Assignments;
    std::vector<std::string_view> m_OpenTemplates;
};

} // namespace Engine
