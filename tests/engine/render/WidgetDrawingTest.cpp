/*
 * Builds small scenes from JSON text, draws them and compares pixels with colours worked out by
 * hand. Most tests share one path: Load puts the widgets under a canvas, Look renders into
 * m_Picture, and At, Count and Looks read that picture, with At taking canvas units from the
 * middle. The picture is 270 by 480 pixels and four canvas units make one pixel, so a 400-unit
 * square covers 100 by 100 pixels. A test may change widgets between two calls of Look, and those
 * changes add up. The tests at the end make their own window or work on textures directly.
 */
#include "Picture.h"

#include "engine/core/Paths.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/gpu/GpuPicture.h"
#include "engine/render/passes/Renderer.h"
#include "engine/scene/Screen.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

namespace Engine {
namespace {

class WidgetDrawing : public PictureTest {
protected:
    // The text in others is pasted straight before the camera object, so unless it is empty it has
    // to end with a comma.
    static void Load(std::string_view widgets, std::string_view others = {}) {
        Stage::Load(fmt::format(R"({}{{"name": "Camera", "components": {{"Camera": {{"projection": "Canvas"}}}}}},
            {{"name": "Canvas", "components": {{"Canvas": {{"camera": "/Camera"}}}}, "children": [{}]}})",
                                others, widgets));
    }

    static Image& ImageOf(std::string_view name) { return *Stage::At(name).Get<Image>(); }
};

// Back spans x from -200 to 200 and Front from 0 to 400. At 100 the half-transparent blue lies
// over red and gives (128, 0, 128); at 300 it lies over black and gives (0, 0, 128). The black
// pixel at y 300 shows that the inactive object, which would fill the canvas, is not drawn.
TEST_F(WidgetDrawing, BlendsInHierarchyOrderWithGroupAlpha) {
    Load(R"({"name": "Back", "rect": {"size": 400}, "components": {"Image": {"color": "#FF0000"}}},
        {"name": "Group", "components": {"CanvasGroup": {"alpha": 0.5}}, "children": [
          {"name": "Front", "rect": {"x": 200, "size": 400}, "components": {"Image": {"color": "#0000FF"}}}]},
        {"name": "Off", "active": false, "rect": "fill", "components": {"Image": {}}})");
    Look();
    EXPECT_THAT(At(-100, 0), Looks(kRedPixel));
    EXPECT_THAT(At(100, 0), Looks({128, 0, 128, 255}));
    EXPECT_THAT(At(300, 0), Looks({0, 0, 128, 255}));
    EXPECT_THAT(At(0, 300), Looks(kBlackPixel));
}

TEST_F(WidgetDrawing, FitsSlicesAndFillsASprite) {
    Load(R"({"name": "Picture", "rect": {"size": [800, 400]}, "components": {"Image": {}}})");
    Image& image = ImageOf("Picture");
    // The quarters are red and green above, blue and white below, so a wrong flip, crop or stretch
    // shows up as a wrong colour.
    const auto texture = Texture::FromBitmap(Quarters(200, 200));
    image.SetSprite(Sprite::Create(texture));
    Look();
    EXPECT_THAT((std::array{At(-350, 150), At(350, 150), At(-350, -150)}),
                testing::ElementsAre(Looks(kRedPixel), Looks(kGreenPixel), Looks(kBluePixel)));

    // The square sprite shrinks to 400 by 400 inside the 800 by 400 rectangle, so x -350 lies
    // outside it and -150 inside.
    image.fit = Image::Fit::Contain;
    Look();
    EXPECT_THAT(At(-350, 150), Looks(kBlackPixel));
    EXPECT_THAT(At(-150, 150), Looks(kRedPixel));

    image.fit = Image::Fit::Cover;
    // Covering makes the sprite 800 by 800, twice the height of the rectangle. A focus of 1 in y
    // keeps its upper half, so even the lower left corner of the widget is red.
    image.focus = {0.5f, 1};
    Look();
    EXPECT_THAT(At(-350, -150), Looks(kRedPixel));

    image.fit = Image::Fit::Stretch;
    // The left and top borders of 120 texels reach past the colour change at texel 100 and keep
    // their size. A point 80 units in from the left and top is therefore still red, and one 120
    // units in is white; plain stretching would show red at both.
    image.SetSprite(Sprite::Create(texture, {}, {120, 120, 20, 20}));
    Look();
    EXPECT_THAT(At(-320, 120), Looks(kRedPixel));
    EXPECT_THAT(At(-280, 80), Looks(kWhitePixel));

    image.SetSprite(Sprite::Create(texture));
    // Three quarters of a clockwise turn cover the upper right, lower right and lower left, which
    // leaves the upper left empty.
    image.fill = Image::Fill::Clockwise;
    image.fillAmount = 0.75f;
    Look();
    EXPECT_THAT((std::array{At(100, 100), At(-100, -100), At(-100, 100)}),
                testing::ElementsAre(Looks(kGreenPixel), Looks(kBluePixel), Looks(kBlackPixel)));
}

// Draws the same mostly clear sprite first as it is and then with a material of the widget's own,
// and asks for the same picture both times. The two white spots are two texels wide, and at this
// size a texel covers two by two pixels, so losing even one row at an edge would be noticed.
TEST_F(WidgetDrawing, LeavesOutOnlyWhatIsClear) {
    Load(R"({"name": "Picture", "rect": {"size": 1024}, "components": {"Image": {}}})");
    Bitmap sparse(128, 128);
    sparse.At(15, 16) = sparse.At(16, 16) = sparse.At(15, 15) = sparse.At(16, 15) = kWhitePixel;
    sparse.At(95, 40) = sparse.At(94, 40) = sparse.At(95, 41) = sparse.At(94, 41) = kWhitePixel;
    ImageOf("Picture").SetSprite(Sprite::Create(Texture::FromBitmap(sparse)));
    Look();
    const Bitmap trimmed = m_Picture;
    ImageOf("Picture").OwnMaterial();
    Look();
    // Two blank pictures would also be equal, so some white has to be there before the comparison
    // means anything.
    EXPECT_GT(Count(Looks(kWhitePixel)), 0);
    EXPECT_TRUE(std::ranges::equal(trimmed.Pixels(), m_Picture.Pixels(),
                                   [](Pixel a, Pixel b) { return Difference(a, b) < 4; }));
}

// The turns of Outer and Inner cancel out except for a half turn about y, so Inner ends up upright
// but mirrored, 2000 by 400, while Outer is a diamond reaching about 424 units from the middle
// along each axis. A pixel of Sheet may show only where both overlap.
TEST_F(WidgetDrawing, ClipsToTurnedNestedAndShapedMasks) {
    Load(R"({"name": "Outer", "rotation": [0, 0, 45], "rect": {"size": 600}, "components": {"Mask": {}}, "children": [
          {"name": "Inner", "rotation": [0, 180, 45], "rect": {"size": [2000, 400]}, "components": {"SpriteMask": {}},
           "children": [{"name": "Sheet", "rect": {"size": 3000}, "components": {"Image": {}}}]}]},
        {"name": "After", "rect": {"y": 800, "size": 100}, "components": {"Image": {}}})");
    Look();
    // In the diamond |x| + |y| stays below 424: 380 + 0 is inside and 380 + 100 is not. The point
    // (0, 250) is inside the diamond but beyond Inner's half height of 200. The square at y 800 is
    // a sibling of Outer and must not be clipped at all.
    EXPECT_THAT(At(380, 0), Looks(kWhitePixel));
    EXPECT_THAT(At(380, 100), Looks(kBlackPixel));
    EXPECT_THAT(At(0, 250), Looks(kBlackPixel));
    EXPECT_THAT(At(0, 800), Looks(kWhitePixel));

    Bitmap lowerHalf(64, 64, kRedPixel);
    // Rows run from the top, so clearing the first 32 of 64 leaves ink in the lower half. The
    // sheet stays white there, not red, because the mask lends its shape and not its colour.
    std::ranges::fill(lowerHalf.Pixels().first(64 * 32), Pixel());
    Stage::At("Inner").Get<SpriteMask>()->sprite = Sprite::Create(Texture::FromBitmap(lowerHalf));
    Look();
    EXPECT_THAT(At(0, 100), Looks(kBlackPixel));
    EXPECT_THAT(At(0, -100), Looks(kWhitePixel));
}

TEST_F(WidgetDrawing, SmoothsTheEdgesOfATurnedRectangle) {
    Load(R"({"name": "Card", "rotation": [0, 0, 10], "rect": {"size": 400}, "components": {"Image": {}}})");
    Look();
    double area = 0;
    // Turning keeps the area, so the brightness of all pixels, each counted from 0 to 1, must
    // still add up to about 100 * 100. Edges that are too fat or too thin would shift the sum.
    for (const Pixel pixel : m_Picture.Pixels())
        area += pixel.r / 255.0;
    EXPECT_NEAR(area, 100 * 100, 20);
    // The outline is about 400 pixels long, and most of it must be blended rather than pure black
    // or white.
    EXPECT_GT(Count(testing::Not(testing::AnyOf(Looks(kWhitePixel), Looks(kBlackPixel)))), 300);
}

TEST_F(WidgetDrawing, BatchesAListWithoutChangingWhatLiesOnTop) {
    Load(R"({"name": "Row", "rect": {"size": [600, 80]}, "components": {"Image": {}}, "children": [
          {"name": "Label", "rect": "fill", "components": {"Text": {"text": "HHHH", "size": 70, "weight": "Bold"}}}]})");
    ImageOf("Row").SetSprite(Sprite::Create(Texture::FromBitmap(Bitmap(4, 4, kBluePixel))));
    // Rows are 80 high and stand 100 apart, so none overlaps another and the ten pictures and ten
    // labels can share two draw calls.
    for (int i = 1; i < 10; ++i)
        Stage::At("Row").Clone(&Stage::At("Canvas"))->SetAnchoredPosition({0, 100 * i});
    Look();
    EXPECT_EQ(m_Window.DrawCalls(), 2);
    const int ink = Count(Looks(kWhitePixel));
    EXPECT_GT(ink, 500);

    // The clone keeps the place of the first row and comes last in the hierarchy, so its picture
    // must hide that row's label. Nine of the ten labels remain, hence the factor 0.9; batching
    // that put all text on top would leave the ink unchanged.
    const Ref<Object> cover = Stage::At("Row").Clone(&Stage::At("Canvas"));
    cover->Find("Label")->SetActive(false);
    Look();
    EXPECT_NEAR(Count(Looks(kWhitePixel)), ink * 0.9, ink * 0.02);
}

TEST_F(WidgetDrawing, ColoursTaggedTextAndKeepsItSharpWhenEnlarged) {
    Load(R"({"name": "Label", "scale": 30, "rect": {"size": 100}, "components": {"Text":
          {"text": "I<color=#FF0000>I</color>", "font": "Title", "weight": "Bold", "size": 40}}})");
    Look();
    const int red = Count(Looks(kRedPixel)), white = Count(Looks(kWhitePixel));
    EXPECT_GT(red, 5000);
    EXPECT_NEAR(red, white, red * 0.05);
    // Pixels that are neither red, white nor black are blurred edges. They must stay below a tenth
    // of the ink although the label is enlarged thirty times.
    EXPECT_LT(270 * 480 - red - white - Count(Looks(kBlackPixel)), (red + white) / 10);
}

// First a full green picture hides the blurred camera below, and the draw call count shows what
// the pixels alone cannot: that hidden work was left out. Without the cover, Square ends at x 200,
// so light at 208 comes from the blur, while Sharp ends at 100 and must be black at 108 because
// its own camera has no blur.
TEST_F(WidgetDrawing, SkipsWhatAnOpaquePictureHidesAndBlursWhatLiesBelow) {
    Load(R"({"name": "Cover", "rect": "fill", "components": {"Image": {"color": "#00FF00"}}},
            {"name": "Sharp", "rect": {"y": 600, "size": 200}, "components": {"Image": {"color": "#00FF00"}}})",
         R"({"name": "Low", "components": {"Camera": {"projection": "Canvas", "depth": -1}, "BlurEffect": {}}},
            {"name": "Below", "components": {"Canvas": {"camera": "/Low"}}, "children": [
              {"name": "Square", "rect": {"size": 400}, "components": {"Image": {}}}]},)");
    Look();
    EXPECT_EQ(m_Window.DrawCalls(), 2);
    EXPECT_EQ(Count(Looks(kGreenPixel)), 270 * 480);

    Stage::At("Cover").SetActive(false);
    Look();
    EXPECT_THAT(At(0, 0), Looks(kWhitePixel));
    EXPECT_THAT(At(208, 0).r, testing::AllOf(testing::Gt(20), testing::Lt(128)));
    EXPECT_THAT(At(108, 600), Looks(kBlackPixel));
}

// Changes one thing at a time and checks that the frame made after a change matches the picture
// Look then gives. The changes build on each other, so their order matters: Card must show the
// render texture before something is copied into it, and Card and Die are hidden only after the
// steps that alter them.
TEST_F(WidgetDrawing, AFrameThatIsPatchedEqualsOneDrawnAfresh) {
    Load(R"({"name": "Shade", "rect": {"size": 900}, "components": {"Image": {"color": "#FF000080"}}},
            {"name": "Card", "rect": {"y": 400, "size": 200}, "components": {"Image": {}}},
            {"name": "Label", "rect": {"y": -700, "size": 300}, "components": {"Text": {"text": "10"}}})",
         R"({"name": "Low", "position": [0, 0, -10], "components": {"BlurEffect": {"enabled": false}, "Camera":
              {"depth": -1, "clear": "Colour", "background": "#0000FF", "layers": ["Board"]}}},
            {"name": "Die", "layer": "Board", "components": {"MeshRenderer": {}}},)");
    // With this the canvas camera leaves out the Board layer, so the die reaches the picture
    // through Low alone.
    Stage::At("Camera").Get<Camera>()->layers = LayerNamed("UI");
    Stage::At("Die").Get<MeshRenderer>()->mesh = Mesh::Create(Geometry::Box(Vec3(1)));
    const auto target = RenderTexture::Create(8, 8);
    const std::function<void()> changes[] = {
        [] { Stage::At("Card").SetLocalEuler(Vec3(0, 0, 30)); },
        [] { Stage::At("Card").SetSiblingIndex(0); },
        [] { Stage::At("Label").Get<Text>()->SetText("11"); },
        [&] { ImageOf("Card").SetSprite(Sprite::Create(target)); },
        [&] { target->Blit(*Texture::FromBitmap(Quarters(8, 8))); },
        [] { ImageOf("Card").OwnMaterial().SetColor("_Color", kBlack); },
        [] { Stage::At("Die").SetPosition(Vec3(1, 3, 0)); },
        [] { Stage::At("Low").Get<BlurEffect>()->SetEnabled(true); },
        [] { Stage::At("Card").SetActive(false); },
        [] { Stage::At("Die").SetActive(false); },
    };
    Look();
    for (const auto& change : changes) {
        SCOPED_TRACE(&change - changes);
        const Bitmap before = m_Picture;
        // Once nothing changes any more, a further draw must cost no draw calls.
        m_Window.Draw();
        m_Window.Draw();
        EXPECT_EQ(m_Window.DrawCalls(), 0);
        change();
        Runtime::Step(0, &m_Window);
        const Bitmap patched = Renderer::Current()->Frame().ReadPixels();
        Look();
        // Without this check a change that has no visible effect would pass the next comparison
        // for nothing.
        EXPECT_FALSE(std::ranges::equal(patched.Pixels(), before.Pixels()));
        EXPECT_TRUE(std::ranges::equal(patched.Pixels(), m_Picture.Pixels()));
    }
}

TEST_F(WidgetDrawing, FadesABackdropToItsNightPicture) {
    Load(R"({"name": "Room", "rect": "fill", "components": {"Image": {"material": {"shader": "Backdrop", "properties":
          {"_NonLightningHSBC": [1, 0.5, 0.5, 0.5], "_LightningHSBC": [1, 0.5, 0.5, 0.5]}}},
          "MaterialProperty": {"name": "_FadeAmount", "value": 0.25}}})");
    ImageOf("Room").SetSprite(Sprite::Create(Texture::FromBitmap(Bitmap(4, 4, kRedPixel))));
    ImageOf("Room").OwnMaterial().SetTexture("_SubtractiveOverlay", Texture::FromBitmap(Bitmap(4, 4, kBluePixel)));
    Look();
    // A fade of 0.25 mixes a quarter of the blue texture into the red sprite: 0.75 * 255 is about
    // 191 and 0.25 * 255 about 64.
    EXPECT_THAT(At(0, 0), Looks({191, 0, 64, 255}));
}

TEST_F(WidgetDrawing, BlitsAndReadsBackTheRightWayUp) {
    const auto blur = Material::Create("Blur");
    blur->SetVector("_Parameter", {2, -2, 0, 0});
    const auto small = RenderTexture::Create(32, 32), blurred = RenderTexture::Create(32, 32);
    small->Blit(*Texture::FromBitmap(Quarters(128, 128)), blur.get(), 0);
    blurred->Blit(*small, blur.get(), 2);
    const Bitmap result = blurred->ReadPixels();
    // The colour change between rows 15 and 16 stays sharp, so this pass blurs sideways only, and
    // red above blue proves that nothing was flipped. Column 14 lies on the red side of the middle
    // and has taken in some green from the right.
    EXPECT_THAT(result.At(1, 15), Looks(kRedPixel));
    EXPECT_THAT(result.At(1, 16), Looks(kBluePixel));
    EXPECT_THAT(result.At(14, 2).g, testing::AllOf(testing::Gt(30), testing::Lt(128)));
}

TEST_F(WidgetDrawing, SavesEnlargedScreenshotsAndReportsWhatFails) {
    Load(R"({"name": "Cover", "rect": "fill", "components": {"Image": {"color": "#00FF00"}}})");
    const std::filesystem::path file = Paths::Data() / "shots" / "one.png";
    ASSERT_TRUE(Graphics::SaveScreenshot(file, 2));
    const Bitmap saved = Bitmap::Read(file).value();
    // A scale of 2 doubles the 270 by 480 picture, so (539, 959) is its last pixel.
    EXPECT_EQ(saved.Width(), 540);
    EXPECT_EQ(saved.At(539, 959), kGreenPixel);
    // The parent of this path is a file, not a folder, so nothing can be written there.
    EXPECT_FALSE(Graphics::SaveScreenshot(file / "below a file.png"));

    // Cutting the file to 100 bytes leaves a picture that cannot be decoded fully. Prefetch and
    // Flat both meet the damage, yet it may be reported just once.
    std::filesystem::resize_file(file, 100);
    GpuPicture damaged(file, 540, 960);
    damaged.Prefetch();
    damaged.Flat(0.25f);
    EXPECT_THAT(std::exchange(m_Errors.lines, {}),
                testing::ElementsAre(testing::HasSubstr("No screenshot"), testing::HasSubstr("damaged")));
}

TEST(Window, KeepsToTheSupportedShapes) {
    Window wide({.width = 800, .height = 400, .visibility = Window::Visibility::Offscreen});
    wide.Draw();
    // The widest supported shape is 3 to 4, so a height of 400 allows a width of 300.
    EXPECT_EQ(wide.Capture().Width(), 300);
    // The screen size outlives the window, so it is set back for the tests that follow.
    Screen::FitWindow(540, 960);
}

TEST(Window, ShowsAPlainFrameAndAPictureTheRightWayUpBetweenBars) {
    Window wide({.width = 400, .height = 400, .visibility = Window::Visibility::Offscreen});
    const auto show = [&] {
        Stage::Step();
        wide.Draw();
        return wide.Shown();
    };
    Stage::Load(R"({"name": "Camera", "components": {"Camera": {"clear": "Colour", "background": "#0000FF"}}})");
    const Bitmap plain = show();
    EXPECT_THAT(plain.At(200, 200), Looks(kBluePixel));
    EXPECT_THAT(plain.At(10, 200), Looks(kBlackPixel)) << "a bar";

    Stage::Load(R"({"name": "Camera", "components": {"Camera": {"projection": "Canvas"}}},
        {"name": "Canvas", "components": {"Canvas": {"camera": "/Camera"}},
         "children": [{"name": "Cover", "rect": "fill", "components": {"Image": {}}}]})");
    Stage::At("Cover").Get<Image>()->SetSprite(Sprite::Create(Texture::FromBitmap(Quarters(4, 4))));
    const Bitmap picture = show();
    // In a window 400 wide the capture takes the middle 300, which leaves a bar of 50 on either
    // side. The checks look two pixels to each side of the left edge.
    const int left = (picture.Width() - wide.Capture().Width()) / 2;
    ASSERT_GT(left, 2);
    EXPECT_THAT(picture.At(left + 2, 2), Looks(kRedPixel));
    EXPECT_THAT(picture.At(picture.Width() - left - 3, picture.Height() - 3), Looks(kWhitePixel));
    EXPECT_THAT(picture.At(left - 2, 2), Looks(kBlackPixel));
    Screen::FitWindow(540, 960);
}

TEST(Texture, KnowsItsSizeWithoutAWindowAndRefusesWhatIsNoPicture) {
    const auto sprite = Resources::Load<Sprite>("UI/Panels/Dark");
    ASSERT_TRUE(sprite);
    EXPECT_GT(sprite->Size().x, 2 * sprite->Slice().x);
    EXPECT_GT(sprite->Slice().x, 0);
    // Nothing is compared here; the copy merely has to work with no window made by this test.
    RenderTexture::Create(8, 8)->Blit(*sprite->GetTexture());

    EXPECT_FALSE(Resources::Load<Sprite>("../art/UI/Panels/Dark"));
    EXPECT_FALSE(Texture::Decode("<html>"));
    // Starts like a PNG but has no content after that, so checking the first bytes alone would not
    // be enough to refuse it.
    EXPECT_FALSE(Texture::Decode("\x89PNG and no more"));
}

} // namespace
} // namespace Engine
