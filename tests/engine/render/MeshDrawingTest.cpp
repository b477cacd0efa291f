/*
 * Draws a small scene offscreen and compares single pixels with colours worked out by hand. Each
 * test changes the scene loaded by SetUp, calls Look to step and capture, and reads points in
 * canvas units from the centre. The camera looks straight down, so a world position (x, z) appears
 * at (100x, 100z). The last test needs no picture: it checks generated shapes by their triangles.
 */
#include "Picture.h"

#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/passes/Renderer.h"
#include "engine/scene/Camera.h"

namespace Engine {
namespace {

/// A white floor seen from above, at a hundred canvas units to a world unit, with a red pawn in its middle.
class MeshDrawing : public PictureTest {
protected:
    void SetUp() override {
        // The quality is static and some tests lower it, so each starts by setting it again.
        Graphics::SetQualityIndex(2);
        Stage::Load(R"({"name": "Camera", "position": [0, 10, 0], "rotation": [90, 0, 0], "components": {"Camera":
                {"projection": "Orthographic", "orthographicSize": 9.6, "clear": "Colour", "background": "#0000FF"}}},
            {"name": "Sun", "rotation": [45, 90, 0], "components": {"Light":
                {"intensity": 0.7071, "sky": "#404040", "ground": "#404040"}}},
            {"name": "Pawn", "position": [0, 1, 0], "components": {"MeshRenderer": {"color": "#FF0000"}}},
            {"name": "Floor", "components": {"MeshRenderer": {}}})");
        MeshOf("Floor").mesh = Mesh::Create(Geometry::Plane({10, 10}));
        MeshOf("Pawn").mesh = Mesh::Create(Geometry::Box(Vec3(2)));
    }

    static MeshRenderer& MeshOf(std::string_view name) { return *Stage::At(name).Get<MeshRenderer>(); }

    // The sun meets the floor at 45 degrees: 0.7071 * 0.7071 = 0.5 of 255, about 128, plus 64 from
    // the sky light gives 192. In shadow the 64 remain.
    static constexpr Pixel kLitFloor{192, 192, 192, 255};
    static constexpr Pixel kLitPawn{192, 0, 0, 255};
};

TEST_F(MeshDrawing, LightsAndShadowsByQuality) {
    Stage::At("Sun").Get<Light>()->shadows = true;
    Look();
    EXPECT_THAT(At(0, 0), Looks(kLitPawn));
    EXPECT_THAT(At(-200, 0), Looks(kLitFloor));
    // The pawn is 2 high and ends at x = 1, so at 45 degrees its shadow reaches from 100 to 300.
    EXPECT_THAT(At(200, 0), Looks({64, 64, 64, 255}));
    // The floor ends at 500, and beyond it the background shows.
    EXPECT_THAT(At(0, 800), Looks(kBluePixel));

    Stage::At("Pawn").SetLocalPosition({0, 1, 3});
    Look();
    EXPECT_THAT(At(200, 0), Looks(kLitFloor));
    EXPECT_THAT(At(200, 300), Looks({64, 64, 64, 255}));

    Graphics::SetQualityIndex(0);
    Look();
    EXPECT_THAT(At(200, 300), Looks(kLitFloor));
}

TEST_F(MeshDrawing, LampsReachOnlyTheirRange) {
    Look();
    const Ref<Object> lamp = Object::Create("Lamp");
    lamp->SetPosition({-3, 1, -3});
    const Ref<Light> light = lamp->Add<Light>();
    light->kind = Light::Kind::Lamp;
    light->color = {0, 1, 0};
    light->range = 2;
    Look();
    EXPECT_GT(At(-300, -300).g, 240);
    // The lamp is 3 units away along z, beyond its range of 2.
    EXPECT_THAT(At(-300, 0), Looks(kLitFloor));
}

TEST_F(MeshDrawing, OutlinesEvenlyWithoutCoveringTheMesh) {
    MeshOf("Pawn").mesh = Mesh::Create(Geometry::Cylinder(1, 2, 32));
    MeshOf("Pawn").OwnMaterial().SetColor("_OutlineColor", {0, 1, 0, 0.5f});
    MeshOf("Pawn").OwnMaterial().SetFloat("_OutlineWidth", 40);
    Look();
    EXPECT_THAT(At(80, 0), Looks(kLitPawn));
    // Points about 120 from the centre, between the mesh's edge at 100 and the outline's at 140.
    // Half of green over the floor gives (192 + 255) / 2, about 224, and 192 / 2 = 96.
    EXPECT_THAT((std::array{At(120, 0), At(0, -120), At(-85, 85)}), testing::Each(Looks({96, 224, 96, 255})));
    EXPECT_THAT(At(160, 0), Looks(kLitFloor));
}

TEST_F(MeshDrawing, AHigherCameraDrawsItsLayersOverTheLowerInItsViewport) {
    Stage::At("Pawn").SetLayer("Dice");
    // Puts the pawn below the floor, so the lower camera cannot see it.
    Stage::At("Pawn").SetPosition({0, -5, 0});
    // Mirroring turns the triangles' winding around, and the pawn must still show its outer faces.
    Stage::At("Pawn").SetLocalScale({-1, 1, 1});
    const Ref<Camera> upper = Stage::At("Camera").Clone()->Get<Camera>();
    upper->depth = 1;
    upper->layers = LayerNamed("Dice");
    // Keeps the colours that the lower camera drew, so the floor remains visible around the pawn.
    upper->clear = Camera::Clear::Depth;
    upper->viewport = {0, 0.5f, 1, 0.5f};
    Look();
    EXPECT_THAT(At(0, 0), Looks(kLitFloor));
    // The middle of the upper half, where the second camera's viewport is centred.
    EXPECT_THAT(At(0, 480), Looks(kLitPawn));
    EXPECT_THAT(At(200, 450), Looks(kLitFloor));
}

TEST_F(MeshDrawing, APictureThatIsPatchedEqualsOneDrawnAfresh) {
    MeshRenderer& pawn = MeshOf("Pawn");
    // The changes add up, so their order counts: disabling the pawn comes last, as later changes
    // to it would not be visible.
    const std::function<void()> changes[] = {
        [&] {
            pawn.Self().SetLocalEuler({0, 30, 0});
        },
        [&] {
            pawn.Self().SetPosition({3, 1, -4});
        },
        [&] { pawn.OwnMaterial().SetColor("_OutlineColor", kBlack); },
        [&] { pawn.OwnMaterial().SetMainTexture(Texture::FromBitmap(Quarters(8, 8))); },
        [&] { pawn.mesh->SetGeometry(Geometry::Sphere(0.5f)); },
        [&] { pawn.color = kWhite; },
        [&] { pawn.SetEnabled(false); },
    };
    Look();
    for (const auto& change : changes) {
        const Bitmap before = m_Picture;
        change();
        Look();
        const Bitmap patched = m_Picture;
        // Comes between the two looks so that the second is drawn afresh instead of patched from
        // the first.
        m_Window.Capture(2);
        Look();
        // Without a visible difference the comparison below would prove nothing.
        EXPECT_FALSE(std::ranges::equal(patched.Pixels(), before.Pixels()));
        EXPECT_TRUE(std::ranges::equal(patched.Pixels(), m_Picture.Pixels()));
    }
    Look();
    // Nothing changed since the last look, so the picture is kept without a single draw call.
    EXPECT_EQ(m_Window.DrawCalls(), 0);
}

TEST_F(MeshDrawing, SmoothsEdgesAtRestAndInMotion) {
    Stage::At("Pawn").SetLocalEuler({0, 20, 0});
    MeshOf("Floor").SetEnabled(false);
    // With the floor off there are just two plain colours, so whatever matches neither is a
    // blended edge.
    const auto between = testing::Not(testing::AnyOf(Looks(kLitPawn), Looks(kBluePixel)));
    Look();
    EXPECT_GT(Count(between), 100);

    Stage::At("Camera").SetPosition({1, 10, 0});
    m_Window.Draw();
    // Reads the very frame in which the camera moved, without the step that Look would add. The
    // pawn now lies around -100, and -150 would still be background in the old picture.
    m_Picture = Renderer::Current()->Frame().ReadPixels();
    EXPECT_THAT(At(-150, 0), Looks(kLitPawn));
    EXPECT_GT(Count(between), 100);

    Graphics::SetQualityIndex(0);
    Look();
    EXPECT_EQ(Count(between), 0);
}

TEST(Geometry, ShapesAreClosedAndFaceOutwards) {
    // An L of area 3, giving 6 at depth 2. It has an inward corner and a needless point on a
    // straight edge, and the reversed list must give the same solid.
    const std::vector<Vec2> ell{{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}, {1, 0}};
    const std::vector<Vec2> llE(ell.rbegin(), ell.rend());
    const std::pair<Geometry, float> shapes[] = {
        {Geometry::Box({1, 2, 3}), 6},
        {Geometry::Box(Vec3(2), 0.01f), 8},
        {Geometry::Cylinder(1, 2, 64), 2 * kPi},
        {Geometry::Cylinder(1, 1, 4), 2},
        {Geometry::Sphere(1, 64), 4 * kPi / 3},
        {Geometry::Extrusion(ell, 2), 6},
        {Geometry::Extrusion(llE, 2), 6},
        {Geometry::Tube({{{0, 0, 0}, {0, 1, 0}, {0, 3, 0}}}, 1, 64), 3 * kPi},
        {Geometry().Append(Geometry::Box(Vec3(1)), {5, 0, 0}, {10, 20, 30}, {-1, 2, 3}), 6},
    };
    for (const auto& [shape, expectedVolume] : shapes) {
        SCOPED_TRACE(expectedVolume);
        float volume = 0;
        for (size_t i = 0; i < shape.indices.size(); i += 3) {
            const auto corner = [&](size_t n) { return shape.vertices[shape.indices[i + n]]; };
            const Vec3 face =
                glm::cross(corner(1).position - corner(0).position, corner(2).position - corner(0).position);
            // Adds the signed volume of the tetrahedron between the face and one fixed point. The
            // total is independent of that point only for a closed surface, so the odd offset
            // exposes holes, and faces turned inwards count as negative.
            volume += glm::dot(corner(0).position + Vec3(3, 5, 7), face) / 6;
            // Also fails for a triangle without area, whose normalized face is not a number.
            ASSERT_GT(glm::dot(glm::normalize(face), corner(0).normal), 0.9f);
        }
        EXPECT_NEAR(volume, expectedVolume, expectedVolume / 100);
    }
    EXPECT_THROW(Geometry::Lathe({{{1, 1}, {1, 1}}}), std::invalid_argument);
    // There is one vertex, so index 1 is out of range.
    EXPECT_THROW(Mesh::Create({{Vertex()}, {0, 0, 1}}), std::invalid_argument);
}

} // namespace
} // namespace Engine
