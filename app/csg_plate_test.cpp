// The play screen shows the sample plate below the board: a box less a
// cylinder, seen along the hole, made by the CSG operator at start.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/grelm_app.h"
#include "host/core/host.h"
#include "host/data/key_value_store.h"
#include "host/data/paths.h"
#include "host/render/camera.h"
#include "host/render/texture.h"
#include "host/testing/temp_dir.h"

namespace {

class CsgPlateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::Paths::SetContentDir(GRELM_SOURCE_DIR "/content");
    host::Paths::SetDataDir(dir.Path());
  }
  void TearDown() override {
    host::Prefs::Close();
    host::Host::ResetForTests();
  }
  host::testing::TempDir dir;
};

// Where the plate stands in the play scene (PlateSolids in Game.scene.xml).
constexpr float kPlateX = 0.85f, kPlateY = -0.85f, kHalfWidth = 0.65f, kHalfHeight = 0.4f, kHoleRadius = 0.225f;

TEST_F(CsgPlateTest, ThePlayScreenShowsThePlateAndItsHole) {
  const std::filesystem::path png = dir.Path() / "play.png";
  host::Vector3 low, high, centre, solid;
  {
    grelm::PlayOptions options;
    options.level = 1;
    options.seed = 1;
    options.headless = true;
    grelm::GrelmApp app;
    ASSERT_TRUE(app.Start(options)) << app.failure();
    const grelm::PlayResult result = app.PlayOpening();
    for (const auto& entry : result.problems) ADD_FAILURE() << entry.text;
    host::Camera* camera = host::Camera::main();
    ASSERT_NE(camera, nullptr);
    // A margin of a tenth of a unit around the plate.
    low = camera->WorldToScreenPoint({kPlateX - kHalfWidth - 0.1f, kPlateY - kHalfHeight - 0.1f, 0.0f});
    high = camera->WorldToScreenPoint({kPlateX + kHalfWidth + 0.1f, kPlateY + kHalfHeight + 0.1f, 0.0f});
    centre = camera->WorldToScreenPoint({kPlateX, kPlateY, 0.0f});
    solid = camera->WorldToScreenPoint({kPlateX + (kHoleRadius + kHalfWidth) / 2, kPlateY, 0.0f});
    ASSERT_TRUE(app.Screenshot(png));
  }
  auto image = host::Texture2D::LoadFromFile(png);
  ASSERT_NE(image, nullptr);
  const host::Color32 background = image->GetPixel32(0, 0);
  const host::Color32 hole = image->GetPixel32(static_cast<int>(centre.x), static_cast<int>(centre.y));
  const host::Color32 plate = image->GetPixel32(static_cast<int>(solid.x), static_cast<int>(solid.y));
  // Through the hole the background shows; the plate is its box's gold.
  EXPECT_EQ(hole.r, background.r);
  EXPECT_EQ(hole.g, background.g);
  EXPECT_EQ(hole.b, background.b);
  EXPECT_EQ(plate.r, 219) << int(plate.r) << "," << int(plate.g) << "," << int(plate.b);
  EXPECT_EQ(plate.g, 173);
  EXPECT_EQ(plate.b, 82);

  // The plate's part of the screen against the golden picture.
  const int x0 = static_cast<int>(std::min(low.x, high.x)), y0 = static_cast<int>(std::min(low.y, high.y));
  const int w = static_cast<int>(std::abs(high.x - low.x)), h = static_cast<int>(std::abs(high.y - low.y));
  host::Texture2D crop(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) crop.SetPixel32(x, y, image->GetPixel32(x0 + x, y0 + y));
  const std::filesystem::path golden = GRELM_SOURCE_DIR "/app/testdata/plate_golden.png";
  if (std::getenv("GRELM_UPDATE_GOLDEN") != nullptr) {
    const std::vector<std::uint8_t> bytes = crop.EncodeToPNG();
    std::ofstream(golden, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                  static_cast<std::streamsize>(bytes.size()));
  }
  auto expected = host::Texture2D::LoadFromFile(golden);
  ASSERT_NE(expected, nullptr) << "no golden picture; GRELM_UPDATE_GOLDEN=1 writes it";
  ASSERT_EQ(expected->width(), w);
  ASSERT_EQ(expected->height(), h);
  // Within tolerance: at most one pixel in a hundred differs by more than
  // 16 in a channel (the hole's rim, should rounding move it by a pixel).
  int differing = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const host::Color32 a = crop.GetPixel32(x, y), b = expected->GetPixel32(x, y);
      if (std::abs(a.r - b.r) > 16 || std::abs(a.g - b.g) > 16 || std::abs(a.b - b.b) > 16) ++differing;
    }
  EXPECT_LE(differing, w * h / 100) << differing << " of " << w * h << " pixels differ";
}

}  // namespace
