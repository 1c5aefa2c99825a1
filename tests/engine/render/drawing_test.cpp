/*
 * Draws small scenes into an offscreen window of 64 by 64 pixels and compares single pixels with
 * colours worked out by hand. The fixture owns the error log, the window, the engine and one
 * camera; tests add quads and call PixelAt, which draws a frame and reads it back. Errors logged
 * on the way fail a test as well, because the destructor expects an empty log. Quads stay in the
 * scene, so later ones in a test have to be placed with the earlier ones in mind.
 */
#include <thread>

#include "engine/assets/resources.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/light.h"
#include "engine/render/lighting.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/texture.h"
#include "support/test_support.h"

namespace kv {
namespace {

constexpr int kSide = 64;
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

// Compares all four channels as one distance, alpha included. The tolerance of 0.05 is far above
// the rounding of an 8-bit channel, which is about 0.004.
MATCHER_P(LooksLike, wanted, "") {
  *result_listener << Data(arg).Dump();
  return glm::length(arg.ToVec4() - wanted.ToVec4()) < 0.05f;
}

/// A camera at the origin that looks along +z with a right angle of view.
class Drawing : public testing::Test {
 protected:
  Drawing() {
    engine_.Add<RenderSystem>();
    camera_ = Object::Create("Camera")->Add<Camera>();
    // With this angle and a square window the view is 2d wide at distance d. A quad of size d at
    // distance d thus fills the middle half of the picture, 32 pixels each way.
    camera_->fieldOfView = 90;
    camera_->nearClipPlane = 0.1f;
    camera_->farClipPlane = 15000;
  }
  ~Drawing() override { EXPECT_THAT(errors_.Lines(), testing::IsEmpty()); }

  static MeshRenderer* AddQuad(Vec3 position, float size, Color color, std::string_view shader = "Unlit") {
    auto* quad = Object::Create("Quad")->Add<MeshRenderer>();
    quad->Owner()->SetPosition(position);
    quad->Owner()->SetLocalScale(Vec3(size));
    quad->mesh = Resources::Load<Mesh>("builtin/quad");
    quad->material = Material::Create(shader);
    quad->material->SetColor("_Color", color);
    return quad;
  }
  /// From the top left.
  Color PixelAt(int x = kSide / 2, int y = kSide / 2) {
    // Each call draws anew, so a change made just before it is seen, and the statistics read
    // afterwards belong to this frame.
    engine_.Draw();
    return Graphics::ReadScreen().Get(x, y);
  }

  // Comes first, so that it already listens while the window and the engine are made. The window
  // in turn outlives the engine, as members go in reverse order.
  ErrorLog errors_;
  Window window_{{.width = kSide, .height = kSide, .offscreen = true}};
  Engine engine_{{.dataFolder = BakedData()}};
  Camera* camera_ = nullptr;
};

TEST_F(Drawing, EveryShaderCompilesPlainAndWithEveryAddition) {
  Build(R"({"children": [{"components": {"Light": {}}}, {"components": {"Light": {"type": "Point"}}}]})");
  const auto names = Resources::Store().List("shaders/");
  // An empty or shortened list would let the loop pass without testing anything.
  ASSERT_GT(names.size(), 20u);
  MeshRenderer* far = AddQuad({0, 500, 1000}, 1, kWhite);
  MeshRenderer* near = AddQuad({0, 0, 2}, 1, kWhite);
  near->castShadows = true;
  for (const std::string& name : names) {
    if (name.starts_with("shaders/include/")) continue;
    far->material = std::make_shared<Material>(Resources::Load<Shader>(name));
    // A copy, so that the keyword reaches only the near quad and the far one keeps the plain
    // variant.
    near->material = std::make_shared<Material>(*far->material);
    near->material->EnableKeyword("EMISSION");
    engine_.Draw();
  }
}

TEST_F(Drawing, DepthTellsApartSurfacesThatLieCloseTogetherAtAnyDistance) {
  // The distances must fall from one round to the next: earlier quads remain, and each new pair
  // has to stand in front of them.
  for (const auto& [distance, gap] : {std::pair(12000.0f, 2.0f), {3000.0f, 0.1f}, {38.7f, 0.1f}, {0.2f, 0.001f}}) {
    AddQuad({0, 0, distance}, distance, kGreen);
    // Drawn later, so only the depth test can keep it hidden.
    AddQuad({0, 0, distance + gap}, distance, kRed)->sortingOrder = 1;
    EXPECT_THAT(PixelAt(), LooksLike(kGreen)) << distance;
  }
}

TEST_F(Drawing, SeeThroughSurfacesBlendFromFarToNear) {
  AddQuad({0, 0, 1}, 1, kRed.WithAlpha(0.5f), "UnlitTransparent");
  AddQuad({0, 0, 9000}, 9000, kBlue);
  AddQuad({0, 0, 500}, 500, kGreen.WithAlpha(0.5f), "UnlitTransparent");
  AddQuad({0, 0, 9500}, 9500, kWhite, "UnlitTransparent");
  // From the back: the white at 9500 is hidden by the opaque blue at 9000. Half green over blue
  // gives (0, 0.5, 0.5), and half red over that gives (0.5, 0.25, 0.25). The quads are added in
  // another order, so the result depends on sorting by distance.
  EXPECT_THAT(PixelAt(), LooksLike(Color{0.5f, 0.25f, 0.25f}));
}

TEST_F(Drawing, BackFacesAreHiddenButMirroredFrontsAreNot) {
  Object* quad = AddQuad({0, 0, 2}, 2, kRed)->Owner();
  // A negative scale on one axis reverses the winding of the triangles. Culling has to take that
  // into account, or this front would vanish like a back.
  quad->SetLocalScale({-2, 2, 2});
  EXPECT_THAT(PixelAt(), LooksLike(kRed));
  quad->SetLocalAngles({0, 180, 0});
  EXPECT_THAT(PixelAt(), LooksLike(kBlack));
}

TEST_F(Drawing, LayersDistancesAndLevelsOfDetailChooseWhatIsDrawn) {
  Graphics::SetQualityLevel(0);
  Object* group = Build(R"({"layer": "KV_DETAIL", "scale": 1000, "components": {"LodGroup": {"levels": [
      {"distance": 100, "objects": ["Near"]}, {"distance": 900, "objects": ["Far"]}]}},
    "children": [{"name": "$name", "each": [{"name": "Near", "color": "#ff0000"}, {"name": "Far", "color": "#00ff00"}],
      "components": {"MeshRenderer": {"mesh": "builtin/quad", "material": {"shader": "Unlit", "_Color": "$color"}}}}]})");
  // At -50 the group is behind the camera, 50 is within the first level, 500 within the second and
  // 950 beyond both. A visible quad is 2 triangles, so the count shows that the other level is not
  // drawn unseen.
  for (const auto& [distance, color] : {std::pair(-50, kBlack), {50, kRed}, {950, kBlack}, {500, kGreen}}) {
    group->SetPosition({0, 0, distance});
    EXPECT_THAT(PixelAt(), LooksLike(color)) << distance;
    EXPECT_EQ(Graphics::Statistics().triangles, color == kBlack ? 0 : 2);
  }
  // The group still stands at 500, but at 5 degrees it looks as large as from 500 × tan(2.5°), or
  // about 22, at 90 degrees. That is under 100, so the near level is chosen.
  camera_->fieldOfView = 5;
  EXPECT_THAT(PixelAt(), LooksLike(kRed));
  // The group at 500 now lies beyond its layer's limit of 400. The limit is cleared again below,
  // so that the mask alone accounts for the last black picture.
  camera_->layerCullDistances[group->Layer()] = 400;
  EXPECT_THAT(PixelAt(), LooksLike(kBlack));
  camera_->layerCullDistances = {};
  camera_->cullingMask = LayerMask::Of({"Default"});
  EXPECT_THAT(PixelAt(), LooksLike(kBlack));
}

TEST_F(Drawing, ACasterOutOfSightShadesWhatLiesBehindItWithinTheShadowDistance) {
  Build(R"({"components": {"Light": {}}})");
  AddQuad({0, 0, 5}, 20, kWhite, "Plain");
  // Stands behind the camera and is never in the picture, so culling casters by the camera's view
  // would lose its shadow on the wall.
  AddQuad({0, 0, -5}, 2, kWhite)->castShadows = true;
  EXPECT_LT(PixelAt().r, PixelAt(5, 5).r - 0.2f);
  // The wall at 5 is now past the shadow distance, so its middle must be as bright as its corner.
  Graphics::SetShadowDistance(4);
  EXPECT_THAT(PixelAt(), LooksLike(PixelAt(5, 5)));
}

TEST_F(Drawing, FullFogHasTheColourOfTheHorizon) {
  Lighting& air = Lighting::Current();
  air.fogStart = 1000;
  air.fogEnd = 2000;
  // One colour in all three places makes the expected fog the same in every direction of view.
  air.horizon = air.below = air.sunward = {0.8f, 0.6f, 0.4f};
  // The quad spans heights from -600 to 0, so the pixel 4 rows below the middle meets it at both
  // distances. At 2100 it is past the end of the fog, at 800 it is before its start.
  MeshRenderer* quad = AddQuad({0, -300, 2100}, 600, kBlue);
  EXPECT_THAT(PixelAt(kSide / 2, kSide / 2 + 4), LooksLike(Color{0.8f, 0.6f, 0.4f}));
  quad->Owner()->SetPosition({0, -300, 800});
  EXPECT_THAT(PixelAt(kSide / 2, kSide / 2 + 4), LooksLike(kBlue));
}

TEST_F(Drawing, PicturesStayUprightThroughTexturesAndTheOverlay) {
  // Covers exactly the upper left quarter of the view, so a picture flipped either way puts the
  // red elsewhere.
  AddQuad({-1, 1, 2}, 2, kRed);
  camera_->backgroundColor = kTransparent;
  const ImageData image = Graphics::RenderToImage(*camera_, 16, 16);
  EXPECT_THAT(image.Get(3, 3), LooksLike(kRed));
  EXPECT_THAT(image.Get(3, 12), LooksLike(kTransparent));

  camera_->targetTexture = Texture::ForRendering(16, 16);
  const auto show = [&](const Texture& texture) {
    engine_.Draw();
    // Positions are pixels from the top left, while the second pair has its 1 at the top, so the
    // texture's upper edge meets the top of the screen.
    const DrawVertex corners[] = {
        {{0, 0, 0}, {0, 1}}, {{0, kSide, 0}, {0, 0}}, {{kSide, kSide, 0}, {1, 0}}, {{kSide, 0, 0}, {1, 1}}};
    const uint32_t indices[] = {0, 1, 2, 0, 2, 3};
    Overlay::Draw(corners, indices, &texture);
    return Graphics::ReadScreen();
  };
  EXPECT_THAT(show(*camera_->targetTexture).Get(10, 10), LooksLike(kRed));

  Texture texture(ImageData(16, 16, kBlue));
  // Drawn once before the update, so that the change has to reach a texture already in use.
  show(texture);
  // The green patch fills the right half of the top 8 rows. On screen each texel is 4 pixels, so
  // it covers x from 32 and y up to 32: (50, 10) lies inside, (50, 50) below.
  texture.Update(ImageData(8, 8, kGreen), 8, 0);
  EXPECT_THAT(show(texture).Get(50, 10), LooksLike(kGreen));
  EXPECT_THAT(show(texture).Get(50, 50), LooksLike(kBlue));
}

TEST_F(Drawing, AFarPictureShowsTheMeanOfItsFineDetail) {
  // Stripes a pixel wide, shrunk sixteen times: without every smaller level there is one stripe's colour, or black.
  ImageData stripes(64, 64, kRed);
  for (int y = 0; y < stripes.height; ++y) {
    for (int x = 1; x < stripes.width; x += 2) stripes.Set(x, y, kGreen);
  }
  // At distance 2 the view is 4 wide, so a quad of 0.25 gets 4 of the 64 pixels for 64 texels.
  AddQuad({0, 0, 2}, 0.25f, {1, 1, 1, 1})->material->SetTexture("_MainTex", std::make_shared<Texture>(stripes));
  const Color mean = PixelAt();
  EXPECT_NEAR(mean.r, 0.5f, 0.05f);
  EXPECT_NEAR(mean.g, 0.5f, 0.05f);
  EXPECT_NEAR(mean.b, 0, 0.05f);
}

TEST_F(Drawing, AMeshMayBeEditedAfterItIsDrawnAndReleasedOnAnyThread) {
  MeshRenderer* quad = AddQuad({0, 0, 1}, 1, kWhite);
  // A mesh of its own, since the edit below would otherwise change the loaded quad that other
  // renderers use.
  quad->mesh = std::make_shared<Mesh>(quad->mesh->Geometry());
  EXPECT_THAT(PixelAt(), LooksLike(kWhite));
  quad->mesh->Edit().colors.assign(4, kBlue.ToVec4());
  EXPECT_THAT(PixelAt(), LooksLike(kBlue));

  // The last reference goes on a thread without a GL context, where GL objects cannot be deleted.
  // The move also leaves the renderer without a mesh, which must draw nothing and log no error.
  std::thread([mesh = std::move(quad->mesh)]() mutable { mesh.reset(); }).join();
  EXPECT_THAT(PixelAt(), LooksLike(kBlack));
}

TEST_F(Drawing, AValueComesFromTheMaterialElseTheGlobalsElseTheShader) {
  MeshRenderer* quad = AddQuad({0, 0, 1}, 1, kWhite);
  const Asset<Material> shared = quad->material = Material::Create("Unlit");
  EXPECT_THAT(PixelAt(), LooksLike(kWhite));
  Shader::SetGlobalVector("_Color", kBlue.ToVec4());
  EXPECT_THAT(PixelAt(), LooksLike(kBlue));
  quad->OwnMaterial()->SetColor("_Color", kRed);
  EXPECT_THAT(PixelAt(), LooksLike(kRed));
  // Still white: neither the red of the renderer's own copy nor the global blue has been written
  // into the shared material.
  EXPECT_EQ(shared->GetColor("_Color"), kWhite);
}

TEST_F(Drawing, ScreenPointsAgreeWithThePictureAndNeedNoContext) {
  camera_->Owner()->SetPose({5, 1, -3}, Euler(10, 30, 20));
  camera_->orthographicSize = 4;
  // Chosen so that both projections agree. Perspective gives 2/4 and 1/4 of the half side of 32,
  // so 32 + 16 = 48 and 32 + 8 = 40; the orthographic half height of 4 gives the same fractions.
  const Vec3 point = camera_->Owner()->TransformPoint({2, 1, 4});
  for (const bool orthographic : {true, false}) {
    camera_->orthographic = orthographic;
    EXPECT_LT(Distance(camera_->WorldToScreenPoint(point), Vec3(48, 40, 4)), 1e-3f);
    const Ray ray = camera_->ScreenPointToRay({48, 40});
    // With a direction of length one, the cross product's length is the distance from the point to
    // the ray.
    EXPECT_LT(Length(Cross(ray.direction, point - ray.origin)), 1e-3f);
  }
  // The loop ended with the perspective view. Dividing by a depth of -4 mirrors the point about
  // the middle, to 32 - 16 and 32 - 8, and the negative depth tells that it is behind.
  EXPECT_LT(Distance(camera_->WorldToScreenPoint(camera_->Owner()->TransformPoint({2, 1, -4})), Vec3(16, 24, -4)),
            1e-3f);
  AddQuad(point, 1, kRed);
  engine_.Run(0.1);
  EXPECT_FALSE(window_.HasContext());
  // Screen points count from the bottom and PixelAt from the top, hence the subtraction.
  EXPECT_THAT(PixelAt(48, kSide - 40), LooksLike(kRed));
}

TEST_F(Drawing, FaultyMaterialsAndShadersSayWhatIsWrong) {
  for (const auto& [material, fault] : {std::pair(R"({"shader": "Nope"})", "Nope"),
                                        {R"({"shader": "Lit", "_Glos": 1})", "_Glos"},
                                        {R"({"shader": "Lit", "_Gloss": "high"})", "_Gloss"},
                                        {R"({"shader": "Lit", "_MainTex": "missing"})", "missing"}}) {
    const Template source(
        Data::Parse(std::string(R"({"components": {"MeshRenderer": {"material": )") + material + "}}}"));
    // Exactly one message per fault: the shader, a misspelt property, a value of the wrong type or
    // a missing texture must not set off further complaints.
    EXPECT_THAT(source.Validate(), testing::ElementsAre(testing::HasSubstr(fault)));
  }
  // Finds no file at all, which is what makes the #include case fail.
  const auto noIncludes = [](const std::string&) { return std::optional<std::string>(); };
  for (const char* text : {"#pragma blend Odd", "#pragma shiny On", "#include \"gone.glsl\"", "uniform float x = y;"}) {
    EXPECT_THROW(Shader("Faulty", text, noIncludes), ContentError) << text;
  }
}

}  // namespace
}  // namespace kv
