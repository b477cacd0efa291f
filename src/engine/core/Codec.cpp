/*
 * Reads the basic field types from content nodes. The vector overloads share ReadVector, and the
 * templates for lists, optionals and records end in overloads such as these.
 */
#include "engine/core/Codec.h"

#include "engine/core/Palette.h"

namespace Engine {
namespace {

template <class Vector>
void ReadVector(Vector& value, const DataNode& node) {
    // A single 2 becomes (2, 2, 2) for a Vec3; otherwise the array must have exactly as many
    // numbers as the vector.
    if (node.IsNumber()) {
        value = Vector(node.AsFloat());
        return;
    }
    const auto numbers = ValueOf<std::array<float, Vector::length()>>(node);
    for (int i = 0; i < Vector::length(); ++i)
        value[i] = numbers[i];
}

} // namespace

void ReadValue(bool& value, const DataNode& node, const Scope&) {
    value = node.AsBool();
}

void ReadValue(int& value, const DataNode& node, const Scope&) {
    value = node.AsInt();
}

void ReadValue(float& value, const DataNode& node, const Scope&) {
    value = node.AsFloat();
}

void ReadValue(std::string& value, const DataNode& node, const Scope&) {
    value = node.AsString();
}

void ReadValue(Vec2& value, const DataNode& node, const Scope&) {
    ReadVector(value, node);
}

void ReadValue(Vec3& value, const DataNode& node, const Scope&) {
    ReadVector(value, node);
}

void ReadValue(Vec4& value, const DataNode& node, const Scope&) {
    ReadVector(value, node);
}

void ReadValue(Color& value, const DataNode& node, const Scope&) {
    // Three numbers get an alpha of 1; an array of any other size must have four. What is not an
    // array is read as a string, and one that ColorNamed does not know fails.
    if (node.IsArray())
        value = Color::FromVec4(node.Items().size() == 3 ? Vec4(ValueOf<Vec3>(node), 1) : ValueOf<Vec4>(node));
    else if (const std::optional<Color> colour = ColorNamed(node.AsString()))
        value = *colour;
    else
        node.Fail("not a colour");
}

void ReadValue(Rect& value, const DataNode& node, const Scope&) {
    // Goes through Vec4, so a single number fills all four here too.
    const Vec4 numbers = ValueOf<Vec4>(node);
    value = {numbers.x, numbers.y, numbers.z, numbers.w};
}

void ReadValue(DataNode& value, const DataNode& node, const Scope&) {
    value = node;
}

} // namespace Engine
