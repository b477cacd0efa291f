#pragma once

#include "engine/scene/Object.h"

namespace Engine {

/// Resolves the paths of content as seen from one object.
class ObjectScope final : public Scope {
public:
    struct Member {
        Reflected& owner;
        FieldOf field;
    };

    /// `top` is where a path that begins with a slash starts.
    ObjectScope(Object& from, Object& top) : m_From(from), m_Top(top) {}

    Reflected& Find(const DataNode& path, Filter filter, const std::type_info& wanted) const override;
    Binding FindCall(const DataNode& call) const override;

    /// These fail at `place` where there is no such thing.
    Object& FindObject(std::string_view path, const DataNode& place) const;
    /// `target` is "path/Type.field".
    Member FindField(std::string_view target, const DataNode& place) const;
    static Member FieldNamed(Reflected& owner, std::string_view name, const DataNode& place);

    /// The component that "Type" or "Type#2" names on an object, or null. A base class's name will do.
    static Component* FindComponent(const Object& object, std::string_view key);

private:
    /// Splits "path/Type.member" into the object or component and the member's name.
    std::pair<Reflected&, std::string_view> Split(std::string_view target, const DataNode& place) const;

    Object& m_From;
    Object& m_Top;
};

} // namespace Engine
