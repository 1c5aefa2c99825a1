/*
 * Checks that a daylight rig placed in a running flight captures the sky in all directions. The
 * captured texture is drawn on a quad high above the world, rendered to a small image, and sampled
 * for blue overhead and paler haze towards the sides.
 */
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/template.h"
#include "kvtool/harness/harness.h"
#include "support/test_support.h"
#include "world/weather/sky_utilities.h"

namespace kv {
namespace {

TEST(DaylightRig, CapturesTheFlightsSkyAllAround) {
  tool::Harness game;
  game.StartFlight();
  game.Shot();
  const auto* daylight = Instantiate("developer/DaylightRig")->GetInChildren<ChangeEnviroment>();
  game.Frame();
  ASSERT_EQ(daylight->cubemap->Width(), 6 * daylight->cubemap->Height());

  // A texture's pixels are read by drawing it.
  Object* stand = Build(R"({"position": [0, 5000, 0],
      "components": {"Camera": {"enabled": false, "fieldOfView": 90, "cullingMask": ["MENU_GLOBE"]}},
      "children": [{"position": [0, 0, 1], "scale": [12, 2, 1], "layer": "MENU_GLOBE",
                    "components": {"MeshRenderer": {"mesh": "builtin/quad", "material": {"shader": "Unlit"}}}}]})");
  stand->GetInChildren<MeshRenderer>()->material->SetTexture("_MainTex", daylight->cubemap);
  // At distance 1 a view of 90 degrees is 2 units high, and at 384 by 64 it is 12 wide, which is
  // just the size of the quad. Each of the six faces therefore fills 64 by 64 pixels.
  const ImageData faces = Graphics::RenderToImage(*stand->Get<Camera>(), 384, 64);
  // Face 2 looks up; its centre lies at x = 2 * 64 + 32 = 160.
  const Color zenith = faces.Get(2 * 64 + 32, 32);
  EXPECT_GT(zenith.b, zenith.r + 0.15f);
  for (const int side : {0, 1, 4, 5}) EXPECT_GT(faces.Get(side * 64 + 32, 30).r, zenith.r + 0.1f) << "haze " << side;
  EXPECT_EQ(game.Errors(), 0);
}

}  // namespace
}  // namespace kv
