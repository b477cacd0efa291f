#pragma once

#include "engine/widgets/Graphic.h"

namespace Engine {

/// The base of the components that size or place rectangles. They work only after a change, late in the frame.
class Layout : public Component {
public:
    /// Brings every layout up to date now. The runtime calls this before drawing.
    static void Flush();

protected:
    void OnEnabled() override { Invalidate(); }
    void OnShapeChanged() override { Invalidate(); }
    void Invalidate();
    virtual void Arrange() = 0;

private:
    bool m_IsQueued = false;
};

/// A layout of the active children that have a rectangle. It anchors them to its upper left corner.
class GroupLayout : public Layout, public IMeasurable {
public:
    static void Describe(Fields<GroupLayout>& fields);

    /// Left, top, right, bottom.
    Vec4 padding{0};
    /// Where the children lie in spare room: (0, 0) is the upper left, (1, 1) the lower right.
    Vec2 align{0.5f, 0};

protected:
    void Remeasure() { Self().NotifyShapeChanged(); }
    std::vector<Object*> Items() const;
    Vec2 PaddingSize() const { return {padding.x + padding.z, padding.y + padding.w}; }
    /// `corner` is the item's upper left corner, counted rightwards and downwards from inside the padding.
    void Place(Object& item, Vec2 corner, Vec2 size) const;
};

/// A row or a column of children, each at its own size.
class ListLayout final : public GroupLayout {
public:
    enum class Axis { Horizontal, Vertical };

    static void Describe(Fields<ListLayout>& fields);
    float PreferredWidth() const override { return Extent().x + PaddingSize().x; }
    float PreferredHeight(float) const override { return Extent().y + PaddingSize().y; }

    Axis axis = Axis::Vertical;
    float spacing = 0;
    /// Gives the children the whole breadth across the axis.
    bool stretch = false;
    /// Shares the whole length along the axis equally among the children.
    bool share = false;

private:
    void Arrange() override;
    Vec2 Extent() const;
};

/// Equal cells, row by row.
class GridLayout final : public GroupLayout {
public:
    static void Describe(Fields<GridLayout>& fields);
    float PreferredWidth() const override { return Extent().x + PaddingSize().x; }
    float PreferredHeight(float) const override { return Extent().y + PaddingSize().y; }

    Vec2 cellSize{100};
    Vec2 spacing{0};
    int columns = 2;

private:
    void Arrange() override;
    Vec2 Extent() const;
};

/// Sizes its object to what the layout or text beside it prefers.
class SizeFitter final : public Layout {
public:
    static void Describe(Fields<SizeFitter>& fields);

    bool width = false;
    bool height = true;

private:
    void Arrange() override;
};

/// Keeps its object, such as a backdrop, out of the parent's layout.
class IgnoreLayout final : public Component {};

} // namespace Engine
