#pragma once

namespace KVB::Dravik::Board {

/// How a tile or a room looks: lit when it can be reached, selected when chosen, triggered when just tapped.
class IBoardHighlight {
public:
    virtual void Initialise(int id) = 0;
    virtual bool IsHighlighted() const = 0;
    virtual bool IsSelected() const = 0;
    /// `single` says that nothing else is lit.
    virtual void Highlight(bool active, bool single) = 0;
    virtual void Select(bool selected) = 0;
    virtual void Trigger() = 0;

protected:
    ~IBoardHighlight() = default;
};

} // namespace KVB::Dravik::Board
