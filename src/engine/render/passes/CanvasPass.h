#pragma once

namespace Engine {

class Camera;
class WidgetBatch;

/// Adds the widgets of every canvas that a camera sees, from back to front.
void GatherCanvases(const Camera& camera, WidgetBatch& batch);

} // namespace Engine
