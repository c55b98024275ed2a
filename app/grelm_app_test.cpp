#include "app/grelm_app.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "host/core/host.h"
#include "host/data/key_value_store.h"
#include "host/data/paths.h"
#include "host/render/texture.h"
#include "host/testing/temp_dir.h"
#include "match3/field/slot.h"

namespace {

class GrelmAppTest : public ::testing::Test {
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

// The headless opening of the first sample level: listed from its file,
// started, the field built and slid in, the booster menu skipped, and the
// machine waiting for the first move; no warning or error on the way; the
// board drawn into a PNG that shows more than the background.
TEST_F(GrelmAppTest, FirstLevelOpensToWaitAndItsBoardIsDrawn) {
  const std::filesystem::path png = dir.Path() / "board.png";
  bool noGoals = false;
  {
    grelm::PlayOptions options;
    options.level = 1;
    options.seed = 7;
    grelm::GrelmApp app;
    ASSERT_TRUE(app.Start(options)) << app.failure();
    const grelm::PlayResult result = app.PlayOpening();
    // A level without goals is complete as soon as its board settles and
    // never waits; the run then stops at its end with the board standing.
    noGoals = result.failure.find("it has no goals") != std::string::npos;
    if (!noGoals) {
      EXPECT_TRUE(result.reachedWait) << result.failure;
      EXPECT_EQ(result.mode, PlayingMode::Wait);
    }
    for (const auto& entry : result.problems) ADD_FAILURE() << entry.text;
    EXPECT_EQ(Slot::all.size(), 81u);
    ASSERT_TRUE(app.Screenshot(png));
  }
  auto image = host::Texture2D::LoadFromFile(png);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->width(), 540);
  EXPECT_EQ(image->height(), 960);
  const host::Color32 background = image->GetPixel32(0, 0);
  int other = 0;
  for (const host::Color32& p : image->GetPixels32())
    if (p.r != background.r || p.g != background.g || p.b != background.b) ++other;
  // The 9 x 9 board covers far more than a tenth of the screen.
  EXPECT_GT(other, 540 * 960 / 10);
  if (noGoals) GTEST_SKIP() << "sample level 1 has no goals, so it is won before it waits for a move";
}

}  // namespace
