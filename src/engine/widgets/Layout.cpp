/*
 * Collects layouts whose input has changed and arranges them together when `Flush` runs. A layout
 * enters a shared queue through `Invalidate`, at most once at a time, and `Flush` empties that
 * queue in rounds so that one layout's result can feed another. Lists and grids compute an extent,
 * which serves both for aligning their children and as their preferred size; a size fitter turns
 * such a preference into its object's own size.
 */
#include "engine/widgets/Layout.h"

namespace Engine {
namespace {

/// Layouts that depend on each other settle in a few rounds; those that never do get on with it in the next frame.
constexpr int kMostRounds = 16;

// Entries may outlive their layouts, so `Flush` tests each reference before using it.
std::vector<Ref<Layout>>& Queue() {
    static std::vector<Ref<Layout>> queue;
    return queue;
}

} // namespace

REGISTER_TYPE(ListLayout);
REGISTER_TYPE(GridLayout);
REGISTER_TYPE(SizeFitter);
REGISTER_TYPE(IgnoreLayout);

void Layout::Flush() {
    for (int round = 0; round < kMostRounds && !Queue().empty(); ++round) {
        // Taking the whole queue lets `Arrange` add layouts without disturbing this loop; they
        // wait for the next round. What is left after the last round stays queued for the next
        // flush.
        for (const Ref<Layout>& layout : std::exchange(Queue(), {})) {
            if (!layout)
                continue;
            // Cleared before arranging, so that a change made meanwhile can queue the layout
            // again.
            layout->m_IsQueued = false;
            // A disabled layout is dropped here; enabling it queues it anew.
            if (layout->IsLive())
                layout->Arrange();
        }
    }
}

void Layout::Invalidate() {
    if (!std::exchange(m_IsQueued, true))
        Queue().emplace_back(this);
}

void GroupLayout::Describe(Fields<GroupLayout>& fields) {
    fields.Add("padding", &GroupLayout::padding).OnChange(&GroupLayout::Remeasure);
    fields.Add("align", &GroupLayout::align).OnChange(&GroupLayout::Remeasure);
}

std::vector<Object*> GroupLayout::Items() const {
    std::vector<Object*> items;
    // The child's own active flag is asked, not that of its parents. The children's order decides
    // their places.
    for (const std::unique_ptr<Object>& child : Self().ChildSpan())
        if (child->IsActiveSelf() && child->HasRect() && !child->Get<IgnoreLayout>())
            items.push_back(child.get());
    return items;
}

void GroupLayout::Place(Object& item, Vec2 corner, Vec2 size) const {
    const Vec2 upperLeft(0, 1);
    // The conversion keeps the first two components, the left and top padding.
    corner += Vec2(padding);
    if (item.AnchorMin() != upperLeft || item.AnchorMax() != upperLeft)
        item.SetAnchors(upperLeft, upperLeft);
    item.SetSize(size);
    // Corners count downwards but positions upwards, and a position refers to the pivot. Without
    // padding, corner (10, 20), size 100 by 40 and a central pivot give (10, -60) + (50, 20) =
    // (60, -40).
    item.SetAnchoredPosition(Vec2(corner.x, -corner.y - size.y) + item.Pivot() * size);
}

void ListLayout::Describe(Fields<ListLayout>& fields) {
    fields.Inherit<GroupLayout>();
    fields.Add("axis", &ListLayout::axis);
    fields.Add("spacing", &ListLayout::spacing).OnChange(&ListLayout::Remeasure);
    fields.Add("stretch", &ListLayout::stretch);
    fields.Add("share", &ListLayout::share);
}

Vec2 ListLayout::Extent() const {
    const int along = axis == Axis::Horizontal ? 0 : 1, across = 1 - along;
    Vec2 extent(0);
    float gap = 0;
    for (const Object* item : Items()) {
        // The gap is zero for the first item, so spacing falls only between items: three of 50
        // with spacing 10 take 50 + 60 + 60 = 170.
        extent[along] += std::exchange(gap, spacing) + item->Size()[along];
        extent[across] = std::max(extent[across], item->Size()[across]);
    }
    return extent;
}

void ListLayout::Arrange() {
    const int along = axis == Axis::Horizontal ? 0 : 1, across = 1 - along;
    const std::vector<Object*> items = Items();
    const Vec2 room = Self().Size() - PaddingSize();

    Vec2 corner(0);
    // Shared children use up the length, which leaves nothing to align. Otherwise an extent of 170
    // in a room of 270 starts at 50 when centred.
    corner[along] = share ? 0 : (room - Extent())[along] * align[along];
    for (Object* item : items) {
        Vec2 size = item->Size();
        if (stretch)
            size[across] = room[across];
        // One spacing is added because the last child has none after it: three children in 320
        // with spacing 10 get 330 / 3 - 10 = 100 each.
        if (share)
            size[along] = (room[along] + spacing) / static_cast<float>(items.size()) - spacing;
        corner[across] = (room - size)[across] * align[across];
        Place(*item, corner, size);
        corner[along] += size[along] + spacing;
    }
}

void GridLayout::Describe(Fields<GridLayout>& fields) {
    fields.Inherit<GroupLayout>();
    fields.Add("cellSize", &GridLayout::cellSize).OnChange(&GridLayout::Remeasure);
    fields.Add("spacing", &GridLayout::spacing).OnChange(&GridLayout::Remeasure);
    fields.Add("columns", &GridLayout::columns).OnChange(&GridLayout::Remeasure);
}

Vec2 GridLayout::Extent() const {
    const int count = static_cast<int>(Items().size()), perRow = std::max(columns, 1);
    // Rows are rounded up, so five items in two columns make three rows. A column count below one
    // is treated as one.
    const Vec2 cells(std::min(count, perRow), (count + perRow - 1) / perRow);
    // The spacing after the last cell is taken off again, which would make an empty grid negative
    // without its own case.
    return count == 0 ? Vec2(0) : cells * (cellSize + spacing) - spacing;
}

void GridLayout::Arrange() {
    const Vec2 origin = (Self().Size() - PaddingSize() - Extent()) * align;
    const int perRow = std::max(columns, 1);
    for (int index = 0; Object * item : Items()) {
        // The remainder gives the column and the quotient the row: with two columns, index 3 lands
        // in column 1, row 1. The item's own size is ignored.
        Place(*item, origin + Vec2(index % perRow, index / perRow) * (cellSize + spacing), cellSize);
        ++index;
    }
}

void SizeFitter::Describe(Fields<SizeFitter>& fields) {
    fields.Add("width", &SizeFitter::width);
    fields.Add("height", &SizeFitter::height);
}

void SizeFitter::Arrange() {
    // A layout counts before the picture that is drawn behind it.
    Ref<IMeasurable> content = Self().Get<GroupLayout>();
    if (!content)
        content = Self().Get<IMeasurable>();
    if (!content)
        return;
    // Width comes first because the preferred height may depend on it. A side that is not fitted
    // keeps its present size.
    const float fittedWidth = width ? content->PreferredWidth() : Self().Size().x;
    Self().SetSize({fittedWidth, height ? content->PreferredHeight(fittedWidth) : Self().Size().y});
}

} // namespace Engine
