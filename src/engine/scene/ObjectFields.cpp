/*
 * Lists the fields and the operation through which content reads and sets an object. Most entries
 * bind a getter and a setter; "rect" instead reads a whole rectangle in one go, in which anchor,
 * pivot, size and position build on each other. Single axes go through AddAxis, which reads both,
 * changes one and writes both back.
 */
#include "engine/scene/Object.h"

namespace Engine {
namespace {

struct NamedAnchor {
    std::string_view name;
    Vec2 min, max;
};

const NamedAnchor kAnchors[] = {
    {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}}, {"top", {0.5f, 1}, {0.5f, 1}},
    {"bottom", {0.5f, 0}, {0.5f, 0}},       {"left", {0, 0.5f}, {0, 0.5f}},
    {"right", {1, 0.5f}, {1, 0.5f}},        {"top-left", {0, 1}, {0, 1}},
    {"top-right", {1, 1}, {1, 1}},          {"bottom-left", {0, 0}, {0, 0}},
    {"bottom-right", {1, 0}, {1, 0}},       {"fill", {0, 0}, {1, 1}},
    {"fill-top", {0, 1}, {1, 1}},           {"fill-bottom", {0, 0}, {1, 0}},
    {"fill-left", {0, 0}, {0, 1}},          {"fill-right", {1, 0}, {1, 1}},
    {"fill-width", {0, 0.5f}, {1, 0.5f}},   {"fill-height", {0.5f, 0}, {0.5f, 1}},
};

void ReadAnchor(Object& object, const DataNode& node) {
    const auto before = object.AnchorMax() - object.AnchorMin();
    if (node.IsArray()) {
        const Vec4 corners = ValueOf<Vec4>(node);
        object.SetAnchors({corners.x, corners.y}, {corners.z, corners.w});
    } else {
        const auto anchor = std::ranges::find(kAnchors, node.AsString(), &NamedAnchor::name);
        if (anchor == std::end(kAnchors))
            node.Fail("not an anchor");
        object.SetAnchors(anchor->min, anchor->max);
        // A named anchor also moves the pivot to its middle: "fill-top", from (0, 1) to (1, 1),
        // gives (0.5, 1). Four numbers leave the pivot alone.
        object.SetPivot((anchor->min + anchor->max) / 2.0f);
    }

    // The size that a template gave an axis is no excess over the parent once that axis is filled.
    Vec2 delta = object.SizeDelta();
    // Only an axis that was a point and is now stretched loses its size: "fill-width" on a 200 by
    // 50 point anchor leaves a delta of (0, 50).
    for (int axis = 0; axis < 2; ++axis)
        if (before[axis] == 0 && object.AnchorMin()[axis] != object.AnchorMax()[axis])
            delta[axis] = 0;
    object.SetSizeDelta(delta);
}

void ReadRect(Object& object, const DataNode& node) {
    if (!node.IsObject())
        return ReadAnchor(object, node);
    node.AllowOnly({"anchor", "pivot", "x", "y", "z", "width", "height", "size", "inset"});
    if (const auto anchor = node.Find("anchor"))
        ReadAnchor(object, *anchor);
    // Comes after the anchor, so that a pivot given here wins over the one a named anchor sets,
    // and before the inset, which needs the final pivot.
    object.SetPivot(ValueOr(node, "pivot", object.Pivot()));

    Vec2 position = object.AnchoredPosition(), size = ValueOr(node, "size", object.SizeDelta());
    if (const auto inset = node.Find("inset")) {
        // The margins come as left, top, right, bottom.
        const Vec4 margins = ValueOf<Vec4>(*inset);
        const Vec2 low(margins.x, margins.w), high(margins.z, margins.y);
        for (int axis = 0; axis < 2; ++axis) {
            if (object.AnchorMin()[axis] == object.AnchorMax()[axis])
                continue;
            // With left 10, right 30 and a pivot of 0.5, the size is -40 against the anchors and
            // the position is glm::mix(10, -30, 0.5) = -10.
            size[axis] = -low[axis] - high[axis];
            position[axis] = glm::mix(low[axis], -high[axis], object.Pivot()[axis]);
        }
    }
    // A width or height of its own overrides size and inset.
    object.SetSizeDelta({ValueOr(node, "width", size.x), ValueOr(node, "height", size.y)});
    // This zeroes x and y, so the anchored position was read earlier and is set last.
    if (const auto z = node.Find("z"))
        object.SetLocalPosition({0, 0, z->AsFloat()});
    object.SetAnchoredPosition({ValueOr(node, "x", position.x), ValueOr(node, "y", position.y)});
}

/// With a rectangle, content counts x and y from the anchors.
Vec3 ContentPosition(const Object& object) {
    return {object.AnchoredPosition(), object.LocalPosition().z};
}

void SetContentPosition(Object& object, Vec3 position) {
    // Settles z; with a rectangle, x and y are then set again as counted from the anchors.
    object.SetLocalPosition(position);
    if (object.HasRect())
        object.SetAnchoredPosition(position);
}

/// Within -180..180, so that a fade from the pose in the scene takes the short way round.
Vec3 SignedEuler(const Object& object) {
    // 270 becomes mod(450, 360) - 180 = -90, while 180 itself becomes -180.
    return glm::mod(object.LocalEuler() + 180.0f, 360.0f) - 180.0f;
}

template <int Axis, auto Get, auto Set>
void AddAxis(Fields<Object>& fields, std::string_view name) {
    fields.Add(
        name, [](const Object& object) { return (object.*Get)()[Axis]; },
        [](Object& object, float value) {
            Vec2 both = (object.*Get)();
            both[Axis] = value;
            (object.*Set)(both);
        });
}

} // namespace

void Object::Describe(Fields<Object>& fields) {
    fields.Add("name", &Object::Name, &Object::SetName);
    fields.Add("tag", &Object::Tag, &Object::SetTag);
    fields.Add(
        "layer", [](const Object&) { return std::string(); }, &Object::SetLayer);
    fields.Add("active", &Object::IsActiveSelf, &Object::SetActive);
    fields.Add("position", ContentPosition, SetContentPosition);
    fields.Add("rotation", SignedEuler, &Object::SetLocalEuler);
    fields.Add("scale", &Object::LocalScale, &Object::SetLocalScale);
    fields.Add(
        "rect", [](const Object&) { return DataNode(); }, ReadRect);

    // The prefix belongs to the name: ObjectScope::Split passes "Rect.x" on whole, with the object
    // as owner.
    fields.Add("Rect.position", &Object::AnchoredPosition, &Object::SetAnchoredPosition);
    fields.Add("Rect.size", &Object::SizeDelta, &Object::SetSizeDelta);
    fields.Add("Rect.pivot", &Object::Pivot, &Object::SetPivot);
    AddAxis<0, &Object::AnchoredPosition, &Object::SetAnchoredPosition>(fields, "Rect.x");
    AddAxis<1, &Object::AnchoredPosition, &Object::SetAnchoredPosition>(fields, "Rect.y");
    AddAxis<0, &Object::SizeDelta, &Object::SetSizeDelta>(fields, "Rect.width");
    AddAxis<1, &Object::SizeDelta, &Object::SetSizeDelta>(fields, "Rect.height");

    fields.Operation("SetActive", &Object::SetActive);
}

} // namespace Engine
