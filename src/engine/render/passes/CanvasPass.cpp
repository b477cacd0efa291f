/*
 * Turns the canvases that a camera sees into calls on a WidgetBatch, by way of one list of steps.
 * CanvasWalk::Add goes down the objects depth first, leaves out what cannot be seen, starts the
 * decoding of image textures and records the steps; Draw then replays them in order. The steps
 * hold plain pointers into the scene, so nothing may be removed from it between the two.
 */
#include "engine/render/passes/CanvasPass.h"

#include "engine/render/passes/WidgetBatch.h"
#include "engine/scene/Camera.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"

namespace Engine {
namespace {

// Half a step of an 8-bit channel, about 0.002: a lower alpha rounds to 0.
constexpr float kInvisible = 0.5f / 255;

template <class T>
const T* LiveOn(const Object& object) {
    const T* component = object.Get<T>().Get();
    return component && component->IsLive() ? component : nullptr;
}

float GroupAlpha(const Object& object) {
    const CanvasGroup* group = LiveOn<CanvasGroup>(object);
    return group ? Clamp01(group->alpha) : 1;
}

/// Lists what a canvas shows, so that all its new pictures can be decoding before the first one is needed.
class CanvasWalk {
public:
    explicit CanvasWalk(const Mat4& viewProjection) : m_ViewProjection(viewProjection) {}

    void Add(const Canvas& canvas) {
        // Starts at the parent, as Visit multiplies in the canvas's own group. Visit stops at
        // nested canvases, so the groups above have to be gathered here: 0.5 above and 0.5 on the
        // canvas make 0.25.
        float alpha = 1;
        for (Ref<Object> above = canvas.Self().Parent(); above; above = above->Parent())
            alpha *= GroupAlpha(*above);
        Visit(canvas.Self(), alpha, {-1, -1, 2, 2});
    }

    void Draw(WidgetBatch& batch) const {
        for (const Step& step : m_Steps) {
            if (!step.object) {
                batch.PopClip();
                continue;
            }
            batch.Place(m_ViewProjection * step.object->LocalToWorld(), step.object->LocalRect());
            if (step.graphic)
                step.graphic->Draw(batch, step.colour);
            else
                batch.PushClip(step.object->LocalRect(), step.shape);
        }
    }

private:
    /// A graphic to draw; without one, the start of a mask; without an object, its end.
    struct Step {
        const Object* object = nullptr;
        const Graphic* graphic = nullptr;
        Color colour;
        const Sprite* shape = nullptr;
    };

    /// The part of `view`, in clip space, in which the object's rectangle lies; without size if there is none.
    Rect Within(const Object& object, const Rect& view) const {
        // Starts inside out, so that a rectangle beside the view ends without size: in a view from
        // -1 to 1, corners from 2 to 3 leave 1 to 1, and corners from 0.5 to 3 leave 0.5 to 1.
        Vec2 min = view.Max(), max = view.Min();
        for (const Vec3& corner : object.WorldCorners()) {
            const Vec4 clip = m_ViewProjection * Vec4(corner, 1);
            // Dividing would mirror a corner behind the camera, so the whole view is assumed.
            if (clip.w <= 0)
                return view;
            min = glm::min(min, Vec2(clip) / clip.w);
            max = glm::max(max, Vec2(clip) / clip.w);
        }
        min = glm::max(min, view.Min());
        max = glm::min(max, view.Max());
        return max.x > min.x && max.y > min.y ? Rect{min.x, min.y, max.x - min.x, max.y - min.y} : Rect{};
    }

    void AddGraphic(const Object& object, const Graphic& graphic, float alpha, const Rect& view) {
        const Color colour = graphic.color * graphic.tint * kWhite.WithAlpha(alpha);
        if (colour.a < kInvisible)
            return;
        // Only an image is sure to stay inside its rectangle.
        if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
            if (Within(object, view).width == 0)
                return;
            if (image->GetSprite())
                image->GetSprite()->GetTexture()->Prefetch();
        }
        m_Steps.push_back({&object, &graphic, colour});
    }

    void Visit(const Object& object, float alpha, Rect view) {
        alpha *= GroupAlpha(object);
        // A group's alpha is at most 1, so nothing further down can be more visible.
        if (alpha < kInvisible)
            return;
        if (const Graphic* graphic = LiveOn<Graphic>(object))
            AddGraphic(object, *graphic, alpha, view);
        if (object.ChildCount() == 0)
            return;

        const SpriteMask* shape = LiveOn<SpriteMask>(object);
        const bool masks = shape || LiveOn<Mask>(object);
        // The object's own graphic is already listed, so its mask clips only the children. The
        // early returns come before the push, so that every start of a mask gets its end.
        if (masks) {
            view = Within(object, view);
            if (view.width == 0)
                return;
            m_Steps.push_back({.object = &object, .shape = shape ? shape->sprite.get() : nullptr});
        }
        for (const auto& child : object.ChildSpan()) {
            if (child->IsActive() && !child->Get<Canvas>())
                Visit(*child, alpha, view);
        }
        if (masks)
            m_Steps.emplace_back();
    }

    Mat4 m_ViewProjection;
    std::vector<Step> m_Steps;
};

} // namespace

void GatherCanvases(const Camera& camera, WidgetBatch& batch) {
    CanvasWalk walk(camera.ProjectionMatrix() * camera.ViewMatrix());
    for (const Ref<Canvas>& canvas : Canvas::All()) {
        // A canvas with a camera of its own shows in that one only; the others go by layer.
        const Ref<Camera> own = canvas->ViewCamera();
        if (own ? own.Get() == &camera : (canvas->Self().Layer() & camera.layers) != 0)
            walk.Add(*canvas);
    }
    walk.Draw(batch);
}

} // namespace Engine
