#pragma once

#include "engine/scene/Object.h"

namespace Engine {

/// What can tell a layout how large it would like to be. It calls `Object::NotifyShapeChanged` when that changes.
class IMeasurable {
public:
    virtual float PreferredWidth() const = 0;
    virtual float PreferredHeight(float width) const = 0;

protected:
    ~IMeasurable() = default;
};

class WidgetBatch;

/// The base of the widgets that draw in their object's rectangle.
class Graphic : public Component {
public:
    static void Describe(Fields<Graphic>& fields);

    /// Adds the widget's geometry, in its object's own space and multiplied by `colour`.
    virtual void Draw(WidgetBatch& batch, Color colour) const = 0;

    Color color = kWhite;
    /// A second factor on the colour, for buttons and other effects that must not lose the first.
    Color tint = kWhite;
    /// Whether the pointer stops at the rectangle, however transparent it is.
    bool hit = false;
};

} // namespace Engine
