#include "app/grelm_app.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/hook_bindings.h"
#include "app/session_label.h"
#include "app/slider_value_label.h"
#include "core/content.h"
#include "core/live_content.h"
#include "framework/common/persistence_globals.h"
#include "framework/common/review_manager_service.h"
#include "framework/menu/advertiser.h"
#include "framework/menu/debug_input_activator.h"
#include "framework/menu/debug_input_field.h"
#include "framework/menu/fb_manager.h"
#include "framework/menu/highscore_manager.h"
#include "host/testing/process_state.h"
#include "host/ui/controls.h"
#include "host/ui/text.h"
#include "title/qv_globals.h"
#include "framework/common/scene.h"
#include "framework/menu/game_menu.h"
#include "framework/menu/menu_control_scene.h"
#include "framework/visuals/rich_text_sprite.h"
#include "host/render/rich_text_mesh.h"
#include "framework/geometry/bezier_mesh_sprite.h"
#include "framework/geometry/mesh_sprite.h"
#include "framework/geometry/procedural_mesh.h"
#include "framework/menu/movers.h"
#include "framework/menu/sound_mixer.h"
#include "framework/menu/wind.h"
#include "host/audio/audio.h"
#include "host/text/number_format.h"
#include "core/utils.h"
#include "match3/session/level_rule.h"
#include "host/core/routine.h"
#include "host/core/object.h"
#include "host/testing/log_capture.h"
#include "host/data/application.h"
#include "host/core/host.h"
#include "host/data/key_value_store.h"
#include "host/data/paths.h"
#include "host/render/texture.h"
#include "host/testing/temp_dir.h"
#include "host/input/input.h"
#include "host/render/camera.h"
#include "host/render/display.h"
#include "host/render/renderer.h"
#include "match3/field/field_assistant.h"
#include "match3/field/slot.h"
#include "match3/field/i_slot_content.h"
#include "match3/content/obstacle_chips.h"
#include "match3/content/pearl.h"
#include "match3/meta/current_user.h"
#include "match3/meta/item_id.h"
#include "match3/meta/profile_page.h"
#include "match3/meta/user_utils.h"
#include "match3/meta/leaderboard.h"
#include "match3/meta/online.h"
#include "match3/session/score_bar.h"
#include "match3/session/level_assistant.h"
#include "match3/meta/level_button.h"
#include "match3/meta/horizontal_level_map.h"
#include "match3/rules/evolve_chip.h"
#include "match3/rules/evolve_companions.h"
#include "match3/rules/match_pair_evolve_rule.h"
#include "match3/rules/match_three_swap_rule.h"
#include "match3/session/project.h"
#include "match3/session/session_assistant.h"
#include "match3/session/session_info.h"
#include "match3/story/dialogue.h"
#include "match3/ui/ui_assistant.h"
#include "match3/story/map_dialogue.h"
#include "title/grelm_level_map.h"
#include "match3/story/dialogue_helper.h"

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
  // The headless opening of level 1 with that seed: no problem logged,
  // `look` run while it stands, the screen written to `png`.
  static void OpenLevelOne(int seed, const std::filesystem::path& png, const std::function<void()>& look = {}) {
    OpenLevel(1, seed, png, look);
  }
  // The same for any level; `after` runs once the screen is written, the level still open.
  static void OpenLevel(int level, int seed, const std::filesystem::path& png, const std::function<void()>& look,
                        const std::function<void()>& after = {}) {
    grelm::PlayOptions options;
    options.level = level;
    options.seed = seed;
    options.headless = true;
    grelm::GrelmApp app;
    ASSERT_TRUE(app.Start(options)) << app.failure();
    const grelm::PlayResult result = app.PlayOpening();
    for (const auto& entry : result.problems) ADD_FAILURE() << entry.text;
    if (look) look();
    ASSERT_TRUE(app.Screenshot(png));
    if (after) after();
  }
  // Drags the mouse from one cell to another, as a player would, and gives
  // the moves the level used for it within two seconds.
  static int MovesOfADrag(SessionInfo& session, const Kestav::GameCore::int2& from, const Kestav::GameCore::int2& to) {
    host::Camera* camera = host::Camera::main();
    if (camera == nullptr) return 0;
    auto screenOf = [camera](const Kestav::GameCore::int2& cell) {
      const host::Vector3 p = camera->WorldToScreenPoint(Slot::HasSlot(cell)->transform().position());
      return host::Vector2(p.x, p.y);
    };
    const int movesBefore = session.GetMovesCount();
    host::InputFeed::MouseMove(screenOf(from));
    host::InputFeed::MouseDown(0);
    grelm::GrelmApp::Step(1.0f / 60.0f);
    host::InputFeed::MouseMove(screenOf(to));
    grelm::GrelmApp::Step(1.0f / 60.0f);
    host::InputFeed::MouseUp(0);
    for (int frame = 0; frame < 120 && session.GetMovesCount() == movesBefore; ++frame)
      grelm::GrelmApp::Step(1.0f / 60.0f);
    return movesBefore - session.GetMovesCount();
  }
  // The options of a run that picks its levels on the map, with seed 3.
  static grelm::PlayOptions OnTheMap(bool autoplay) {
    grelm::PlayOptions options;
    options.autoplay = autoplay;
    options.map = true;
    options.seed = 3;
    return options;
  }
  // Two seconds of the map after the start: the level list, the map and the
  // generated friends are loaded.
  static void LetTheMapLoad() {
    for (int frame = 0; frame < 120; ++frame) grelm::GrelmApp::Step(1.0f / 60.0f);
  }
  host::testing::TempDir dir;
};

// The headless opening of the first sample level: listed from its file,
// started, the field built and slid in, the boosters menu left without a
// booster, and the machine waiting for the first move; no warning or error on the way; the
// board drawn into a PNG that shows more than the background.
TEST_F(GrelmAppTest, FirstLevelOpensToWaitAndItsBoardIsDrawn) {
  const std::filesystem::path png = dir.Path() / "board.png";
  bool noGoals = false;
  // Screen points of the cell art, one pair per cell without a block: near
  // the cell's lower left and upper left corners, beside the chip, where the
  // cell picture's ground runs from darker at the bottom to lighter at the top.
  std::vector<std::pair<host::Vector3, host::Vector3>> cellPoints;
  host::Vector3 frameGold;  // in the frame's bright rim, left of the board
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
    EXPECT_TRUE(SessionInfo::current()->boosterSelected);
    // The rule's template names the board's background mesh.
    ASSERT_NE(SessionInfo::current()->rule.get(), nullptr);
    EXPECT_TRUE(SessionInfo::current()->rule->slotRenderer);
    // Every chip shows the picture of its colour.
    for (const auto& [position, slot] : Slot::all) {
      IChip* chip = slot->chip();
      if (chip == nullptr) continue;
      for (host::SpriteRenderer* r : chip->gameObject().GetComponentsInChildren<host::SpriteRenderer>(true))
        EXPECT_NE(r->sprite(), nullptr) << position.ToString();
    }
    host::Camera* camera = host::Camera::main();
    ASSERT_NE(camera, nullptr);
    const float s = Project::SlotOffset();
    for (const auto& [position, ref] : Slot::all) {
      const Slot* slot = ref.get();
      if (slot == nullptr || slot->block() != nullptr) continue;
      const float x = (static_cast<float>(position.x) + 0.1f) * s;
      const float y = static_cast<float>(position.y) * s;
      cellPoints.emplace_back(camera->WorldToScreenPoint(host::Vector3(x, y + 0.1f * s, 0.0f)),
                              camera->WorldToScreenPoint(host::Vector3(x, y + 0.9f * s, 0.0f)));
    }
    // The frame is a quarter cell thick; its rim lies at 70..86 % of that.
    frameGold = camera->WorldToScreenPoint(host::Vector3(-0.78f * 0.25f * s, 4.5f * s, 0.0f));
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
  auto at = [&image](const host::Vector3& p) {
    return image->GetPixel32(static_cast<int>(p.x), static_cast<int>(p.y));
  };
  // The cell picture repeats over the board: every cell shows its own
  // gradient (a picture stretched past its first cell would show one flat
  // edge colour there).
  EXPECT_EQ(cellPoints.size(), 76u);
  for (const auto& [low, high] : cellPoints) {
    const host::Color32 bottom = at(low), top = at(high);
    EXPECT_GT(top.b, bottom.b + 10) << "cell at screen " << low.x << ", " << low.y;
  }
  // The frame is drawn: its rim is a warm gold, not the dark background.
  const host::Color32 gold = at(frameGold);
  EXPECT_GT(gold.r, 150) << int(gold.r) << "," << int(gold.g) << "," << int(gold.b);
  EXPECT_GT(gold.r, gold.b + 60);
  if (noGoals) GTEST_SKIP() << "sample level 1 has no goals, so it is won before it waits for a move";
}

// The play screen shows the backing plate behind the board (a rounded box
// with a recess, made by a chain of procedural meshes at start), the ribbon
// along its top and the ring below the moves counter.
TEST_F(GrelmAppTest, ThePlayScreenShowsTheBackingPlateRibbonAndRing) {
  const std::filesystem::path png = dir.Path() / "play.png";
  host::Vector3 plate, beyond, ring, ringHole, ribbon;
  OpenLevelOne(1, png, [&] {
    host::Camera* camera = host::Camera::main();
    ASSERT_NE(camera, nullptr);
    host::GameObject* plateObject = nullptr;
    for (auto* p : host::Object::FindObjectsOfType<Zelvo::Visuals::ProceduralMesh>())
      if (p->gameObject().name() == "BoardPlate") plateObject = &p->gameObject();
    const auto rings = host::Object::FindObjectsOfType<Zelvo::Visuals::MeshSprite>();
    host::GameObject* ringObject = rings.size() == 1 ? &rings.front()->gameObject() : nullptr;
    ASSERT_NE(plateObject, nullptr);
    ASSERT_NE(ringObject, nullptr);
    // The plate is 7.4 high: its top rim shows above the board, the backdrop above that.
    const host::Vector3 centre = plateObject->transform().position();
    plate = camera->WorldToScreenPoint(centre + host::Vector3(0, 3.6f, 0));
    beyond = camera->WorldToScreenPoint(centre + host::Vector3(0, 3.9f, 0));
    // The band runs from 0.175 to 0.25 of the ring's units round its centre.
    const host::Vector3 middle = ringObject->transform().position();
    ring = camera->WorldToScreenPoint(middle + host::Vector3(0.21f * ringObject->transform().lossyScale().x, 0, 0));
    ringHole = camera->WorldToScreenPoint(middle);
    const auto ribbons = host::Object::FindObjectsOfType<Zelvo::Visuals::BezierMeshSprite>();
    ASSERT_EQ(ribbons.size(), 1u);
    // Near the right end of the ribbon, clear of the booster buttons.
    ribbon = camera->WorldToScreenPoint(ribbons.front()->GetWorldPointAt(0.97f));
  });
  auto image = host::Texture2D::LoadFromFile(png);
  ASSERT_NE(image, nullptr);
  auto at = [&image](const host::Vector3& p) {
    return image->GetPixel32(static_cast<int>(p.x), static_cast<int>(p.y));
  };
  const host::Color32 rim = at(plate), backdrop = at(beyond), band = at(ring), hole = at(ringHole);
  EXPECT_GT(std::abs(rim.r - backdrop.r) + std::abs(rim.g - backdrop.g) + std::abs(rim.b - backdrop.b), 40)
      << int(rim.r) << "," << int(rim.g) << "," << int(rim.b);
  EXPECT_GT(band.r, 200) << int(band.r) << "," << int(band.g) << "," << int(band.b);
  EXPECT_GT(band.r, band.b + 100);
  EXPECT_LT(hole.r, 150) << "the ring's hole shows what lies behind it";
  const host::Color32 red = at(ribbon);
  EXPECT_GT(red.r, red.g + 80) << int(red.r) << "," << int(red.g) << "," << int(red.b);
}

// The headless opening of level 1 against its recorded picture: moving the
// board onto another camera or sprite kind must not change what is drawn
// (within 2 of 255 in every channel). GRELM_UPDATE_GOLDEN=1 records it.
TEST_F(GrelmAppTest, TheFirstBoardLooksAsRecorded) {
  const std::filesystem::path png = dir.Path() / "board.png";
  // The picture is the release build's: a debug build adds the debug panel's button.
  host::Application::SetIsDebugBuildForTests(false);
  OpenLevelOne(7, png);
  auto image = host::Texture2D::LoadFromFile(png);
  ASSERT_NE(image, nullptr);
  const std::filesystem::path golden = GRELM_SOURCE_DIR "/app/testdata/board_level1_golden.png";
  if (std::getenv("GRELM_UPDATE_GOLDEN") != nullptr) std::filesystem::copy_file(png, golden, std::filesystem::copy_options::overwrite_existing);
  auto expected = host::Texture2D::LoadFromFile(golden);
  ASSERT_NE(expected, nullptr) << "no golden picture; GRELM_UPDATE_GOLDEN=1 writes it";
  ASSERT_EQ(expected->width(), image->width());
  ASSERT_EQ(expected->height(), image->height());
  int differing = 0;
  for (int y = 0; y < image->height(); ++y)
    for (int x = 0; x < image->width(); ++x) {
      const host::Color32 a = image->GetPixel32(x, y), b = expected->GetPixel32(x, y);
      if (std::abs(a.r - b.r) > 2 || std::abs(a.g - b.g) > 2 || std::abs(a.b - b.b) > 2 || std::abs(a.a - b.a) > 2)
        ++differing;
    }
  EXPECT_EQ(differing, 0) << differing << " pixels differ";
}

// The written picture is the frame on the screen, whatever lies over the
// board: the debug panel's button of a debug build, a tutorial's dialogue.
TEST_F(GrelmAppTest, TheScreenshotIsTheFrameShown) {
  host::Application::SetIsDebugBuildForTests(true);
  for (int level : {1, 11}) {
    SCOPED_TRACE(level);
    const std::filesystem::path png = dir.Path() / ("level" + std::to_string(level) + ".png");
    OpenLevel(level, 3, png, {}, [&png] {
      auto image = host::Texture2D::LoadFromFile(png);
      ASSERT_NE(image, nullptr);
      const host::Texture2D& frame = host::Display::frame();
      ASSERT_EQ(image->width(), 540);
      ASSERT_EQ(image->height(), 960);
      ASSERT_EQ(frame.width(), 540);
      ASSERT_EQ(frame.height(), 960);
      int differing = 0;
      for (int y = 0; y < 960; ++y)
        for (int x = 0; x < 540; ++x) {
          const host::Color32 a = image->GetPixel32(x, y), b = frame.GetPixel32(x, y);
          if (a.r != b.r || a.g != b.g || a.b != b.b) ++differing;
        }
      EXPECT_EQ(differing, 0) << differing << " pixels differ";
    });
  }
}

// The window's player: a drag with the mouse from one chip to its neighbour,
// as the window feeds it, makes the move the board offers there.
TEST_F(GrelmAppTest, AMouseDragOnTheBoardMakesAMove) {
  grelm::PlayOptions options;
  options.seed = 3;
  grelm::GrelmApp app;
  ASSERT_TRUE(app.Start(options)) << app.failure();
  const grelm::PlayResult opening = app.PlayOpening();
  ASSERT_TRUE(opening.reachedWait) << opening.failure;
  SessionInfo* session = SessionInfo::current();
  auto* rule = dynamic_cast<MatchThreeSwapRule*>(session->rule.get());
  ASSERT_NE(rule, nullptr);
  std::vector<Move> moves = rule->FindMoves(false);
  ASSERT_FALSE(moves.empty());
  const Move& move = moves.front();
  EXPECT_EQ(MovesOfADrag(*session, move.from, move.to), 1);
  for (const auto& entry : app.problems()) ADD_FAILURE() << entry.text;
}

// On the lava level a bomb swapped with a lava chip sets off the lava's own
// mix, as the rule's mix table says: its strikes turn at least three chips
// into lava, far more than the one a move may spread.
TEST_F(GrelmAppTest, ALavaChipSwappedWithABombSendsItsStrikes) {
  grelm::PlayOptions options;
  options.level = 32;
  options.seed = 3;
  grelm::GrelmApp app;
  ASSERT_TRUE(app.Start(options)) << app.failure();
  const grelm::PlayResult opening = app.PlayOpening();
  ASSERT_TRUE(opening.reachedWait) << opening.failure;
  SessionInfo* session = SessionInfo::current();
  const Kestav::GameCore::int2 lavaCell(3, 1);
  const Kestav::GameCore::int2 bombCell(3, 2);
  ASSERT_NE(dynamic_cast<LavaChip*>(Slot::HasSlot(lavaCell)->chip()), nullptr);
  auto* bomb = Kestav::GameCore::Content::GetTemplate<IChip>("SimpleBomb");
  ASSERT_NE(bomb, nullptr);
  ASSERT_NE(FieldAssistant::Add(bomb, bombCell, ItemColor::Unknown), nullptr);
  ASSERT_EQ(Slot::HasSlot(bombCell)->chip()->gameObject().name(), "SimpleBomb");
  std::vector<const LavaChip*> seen;
  for (const LavaChip* lava : Kestav::GameCore::ILiveContent::GetAll<LavaChip>()) seen.push_back(lava);
  const size_t before = seen.size();

  EXPECT_EQ(MovesOfADrag(*session, lavaCell, bombCell), 1);
  for (int frame = 0; frame < 240; ++frame) {
    grelm::GrelmApp::Step(1.0f / 60.0f);
    for (const LavaChip* lava : Kestav::GameCore::ILiveContent::GetAll<LavaChip>())
      if (std::find(seen.begin(), seen.end(), lava) == seen.end()) seen.push_back(lava);
  }
  const size_t made = seen.size() - before;
  EXPECT_GE(made, 3u);
  EXPECT_LE(made, 9u);  // eight strikes at most, and one spread
  for (const auto& entry : app.problems()) ADD_FAILURE() << entry.text;
}

// Sample level 11's tutorial lets only the swap its hand shows be played, and
// a player's own drag makes it: the wait for the move must not hold the
// dialogue's full-screen blocker over the board.
TEST_F(GrelmAppTest, TheSwapTutorialTakesThePlayersDragOnTheSlotsItShows) {
  grelm::PlayOptions options;
  options.level = 11;
  options.seed = 3;
  options.headless = true;
  grelm::GrelmApp app;
  ASSERT_TRUE(app.Start(options)) << app.failure();
  const grelm::PlayResult opening = app.PlayOpening();
  ASSERT_TRUE(opening.reachedWait) << opening.failure;
  SessionInfo* session = SessionInfo::current();
  // The first line goes by itself; then the script waits for the move.
  auto waiting = [] { return Slot::interactive.has_value() && !Dialogue::IsShowing(); };
  for (int frame = 0; frame < 3600 && !waiting(); ++frame) grelm::GrelmApp::Step(1.0f / 60.0f);
  ASSERT_TRUE(waiting()) << "the tutorial does not wait for the move within a minute";
  // The swap tutorial's outline lies over exactly the cells it lets through.
  SlotHighlight* outline = ActionHighlightSlots::highlight.get();
  ASSERT_NE(outline, nullptr);
  EXPECT_EQ(dynamic_cast<EvolveSlotHighlight*>(outline), nullptr);
  for (int frame = 0; frame < 60 && !outline->IsShown(); ++frame) grelm::GrelmApp::Step(1.0f / 60.0f);
  EXPECT_TRUE(outline->IsShown());
  ASSERT_NE(outline->renderer.get(), nullptr);
  EXPECT_EQ(*outline->renderer->slots, *Slot::interactive);
  EXPECT_EQ(MovesOfADrag(*session, Kestav::GameCore::int2(5, 1), Kestav::GameCore::int2(5, 0)), 1);
  for (const auto& entry : app.problems()) ADD_FAILURE() << entry.text;
}

// Sample level 4 opens with a tutorial: once its first line has gone, the
// chips of one pair wiggle (the board's picture changes where they lie) and
// only their slots take input; tapping the two joins them, and the
// highlight goes.
TEST_F(GrelmAppTest, TheFirstPairLevelPointsAtOnePairUntilItIsJoined) {
  grelm::PlayOptions options;
  options.level = 4;
  options.seed = 3;
  options.headless = true;
  grelm::GrelmApp app;
  ASSERT_TRUE(app.Start(options)) << app.failure();
  const grelm::PlayResult opening = app.PlayOpening();
  ASSERT_TRUE(opening.reachedWait) << opening.failure;
  auto* rule = dynamic_cast<MatchPairEvolveRule*>(SessionInfo::current()->rule.get());
  ASSERT_NE(rule, nullptr);
  auto shown = [] {
    SlotHighlight* h = ActionHighlightSlots::highlight.get();
    return h != nullptr && h->IsShown();
  };
  const std::filesystem::path still = dir.Path() / "still.png", wiggle = dir.Path() / "wiggle.png";
  for (int frame = 0; frame < 3600 && !shown(); ++frame) grelm::GrelmApp::Step(1.0f / 60.0f);
  ASSERT_TRUE(shown()) << "no highlight within a minute";
  EXPECT_NE(dynamic_cast<EvolveSlotHighlight*>(ActionHighlightSlots::highlight.get()), nullptr);
  ASSERT_TRUE(rule->isHighlighting);
  std::vector<EvolveChip*> pair;
  for (const host::Ref<EvolveChipPlace>& p : rule->highlightingChipPlaces)
    if (p && p->Chip) pair.push_back(p->Chip.get());
  ASSERT_EQ(pair.size(), 2u);
  EXPECT_EQ(pair[0]->color(), pair[1]->color());
  ASSERT_TRUE(Slot::interactive.has_value());
  const std::vector<Kestav::GameCore::int2>& allowed = *Slot::interactive;
  ASSERT_EQ(allowed.size(), 2u);
  for (EvolveChip* chip : pair)
    EXPECT_NE(std::find(allowed.begin(), allowed.end(), chip->slot()->position), allowed.end());

  // The screen at rest and at the height of the swell, half a period on.
  ASSERT_TRUE(app.Screenshot(still));
  for (int frame = 0; frame < 27; ++frame) grelm::GrelmApp::Step(1.0f / 60.0f);
  ASSERT_TRUE(app.Screenshot(wiggle));
  auto a = host::Texture2D::LoadFromFile(still), b = host::Texture2D::LoadFromFile(wiggle);
  ASSERT_TRUE(a && b);
  host::Camera* camera = host::Camera::main();
  ASSERT_NE(camera, nullptr);
  int changedNearPair = 0;
  const std::vector<host::Color32> pa = a->GetPixels32(), pb = b->GetPixels32();
  for (EvolveChip* chip : pair) {
    const host::Vector3 c = camera->WorldToScreenPoint(chip->Place()->Pos);
    for (int dy = -30; dy <= 30; ++dy)
      for (int dx = -30; dx <= 30; ++dx) {
        const int x = static_cast<int>(c.x) + dx, y = static_cast<int>(c.y) + dy;
        if (x < 0 || y < 0 || x >= a->width() || y >= a->height()) continue;
        const auto i = static_cast<std::size_t>(y * a->width() + x);
        changedNearPair += pa[i].r != pb[i].r || pa[i].g != pb[i].g || pa[i].b != pb[i].b;
      }
  }
  EXPECT_GT(changedNearPair, 100) << "the highlighted chips do not move on screen";

  auto tap = [camera](EvolveChip* chip) {
    const host::Vector3 p = camera->WorldToScreenPoint(chip->Place()->Pos);
    host::InputFeed::MouseMove(host::Vector2(p.x, p.y));
    host::InputFeed::MouseDown(0);
    grelm::GrelmApp::Step(1.0f / 60.0f);
    host::InputFeed::MouseUp(0);
    grelm::GrelmApp::Step(1.0f / 60.0f);
  };
  // A chip the tutorial does not point at (the one farthest from the pair,
  // so no pair chip lies over it) takes no tap.
  EvolveChip* other = nullptr;
  float farthest = 0.0f;
  for (EvolveChipPlace* place : rule->GetPlaces(static_cast<int>(MatchPairEvolveRule::GetPlacesFilters::Chip))) {
    if (place->Chip.get() == pair[0] || place->Chip.get() == pair[1]) continue;
    const float d = std::min((place->Pos - pair[0]->Place()->Pos).Magnitude(), (place->Pos - pair[1]->Place()->Pos).Magnitude());
    if (other == nullptr || d > farthest) {
      other = place->Chip.get();
      farthest = d;
    }
  }
  ASSERT_NE(other, nullptr);
  tap(other);
  EXPECT_FALSE(rule->IsSelected());
  const int pairsBefore = rule->GetTargetCounter();
  tap(pair[0]);
  tap(pair[1]);
  for (int frame = 0; frame < 180 && (shown() || rule->isHighlighting); ++frame)
    grelm::GrelmApp::Step(1.0f / 60.0f);
  EXPECT_EQ(rule->GetTargetCounter(), pairsBefore - 1);
  EXPECT_FALSE(shown());
  EXPECT_FALSE(rule->isHighlighting);
  for (const auto& entry : app.problems()) ADD_FAILURE() << entry.text;
}

// What a run of every sample level says, for comparing runs.
struct RunSummary {
  std::vector<std::string> lines;
  bool operator==(const RunSummary&) const = default;
};

// Plays every sample level in one app, as `grelm play --all --autoplay
// --headless` does, and checks what must hold of each level.
RunSummary PlayAll(std::uint32_t seed, grelm::AutoplayPolicy policy = {}) {
  grelm::PlayOptions options;
  options.autoplay = true;
  options.seed = seed;
  options.policy = policy;
  grelm::GrelmApp app;
  RunSummary summary;
  if (!app.Start(options)) {
    ADD_FAILURE() << app.failure();
    return summary;
  }
  const int count = app.LevelCount();
  EXPECT_GE(count, 3);
  for (int level = 1; level <= count; ++level) {
    // Random moves lose more levels than a player has lives, and lives come
    // back only on the wall clock: this player waits for one. The best moves
    // must get through every level on the lives they start with.
    if (policy.moves == grelm::AutoplayPolicy::Moves::Random && !CurrentUser::HasLifeOfMain())
      (*CurrentUser::main())[ItemID::life] = 1;
    const grelm::LevelReport r = app.PlayLevel(level);
    SCOPED_TRACE("seed " + std::to_string(seed) + ", level " + std::to_string(level));
    EXPECT_TRUE(r.completed()) << grelm::OutcomeName(r.outcome) << ": " << r.failure;
    for (const auto& entry : r.problems) ADD_FAILURE() << "log: " << entry.text;
    for (const auto& v : r.violations) ADD_FAILURE() << v;
    if (r.rule == "PairRule" || r.rule == "EvolveRule" || r.rule == "HalvesRule") {
      // The pair-evolve levels deal as many groups as they have moves, and
      // joins burn none: their player always completes every target. Its
      // joins are the moves the level used.
      EXPECT_EQ(r.outcome, grelm::LevelReport::Outcome::Won) << grelm::OutcomeName(r.outcome);
      EXPECT_GT(r.movesUsed, 0);
    } else if (r.rule == "StoryRule") {
      // Nobody plays on a story level: its dialogue shows and it ends.
      EXPECT_EQ(r.outcome, grelm::LevelReport::Outcome::Won) << grelm::OutcomeName(r.outcome);
      EXPECT_EQ(r.movesUsed, 0);
    } else {
      const bool tapOrChain = r.rule == "TapRule" || r.rule == "ExtendedTapRule" || r.rule == "ChainRule";
      EXPECT_TRUE(r.rule == "SwapRule" || tapOrChain) << r.rule;
      EXPECT_GT(r.movesUsed, 0);
    }
    EXPECT_LE(r.movesUsed, r.movesLimit);
    EXPECT_FALSE(r.transcript.empty());
    if (!r.transcript.empty()) {
      EXPECT_EQ(r.transcript.back().rfind(grelm::OutcomeName(r.outcome), 0), 0u) << r.transcript.back();
    }
    EXPECT_GE(r.stars, 0);
    EXPECT_LE(r.stars, 3);
    // A level's first star lies within what its goals alone score, so a win shows one.
    if (r.outcome == grelm::LevelReport::Outcome::Won && r.rule != "StoryRule") {
      EXPECT_GE(r.stars, 1) << "won with " << r.score;
    }
    summary.lines.push_back(std::string(grelm::OutcomeName(r.outcome)) + " " + std::to_string(r.score) + " " +
                            std::to_string(r.frames));
    summary.lines.insert(summary.lines.end(), r.transcript.begin(), r.transcript.end());
  }
  return summary;
}

class AutoplayTest : public GrelmAppTest, public ::testing::WithParamInterface<std::uint32_t> {};

// Each sample level ends, won or lost, with nothing in the log and the rules
// of play kept: coins gained equal the score, moves never below zero, no
// gravity locker left behind; a won level shows at least one star.
TEST_P(AutoplayTest, EverySampleLevelEnds) { PlayAll(GetParam()); }

INSTANTIATE_TEST_SUITE_P(TenSeeds, AutoplayTest, ::testing::Range<std::uint32_t>(1, 11));

// The fresh data directory of each run keeps the saved profile (which
// changes a level's moves) out of the comparison.
RunSummary PlayAllInFreshData(std::uint32_t seed, grelm::AutoplayPolicy policy = {}) {
  host::testing::TempDir data;
  host::Paths::SetDataDir(data.Path());
  RunSummary summary = PlayAll(seed, policy);
  host::Prefs::Close();
  host::Host::ResetForTests();
  return summary;
}

TEST_F(GrelmAppTest, OneSeedGivesOneTranscriptAndAnotherSeedAnother) {
  const RunSummary first = PlayAllInFreshData(5);
  const RunSummary again = PlayAllInFreshData(5);
  const RunSummary other = PlayAllInFreshData(6);
  ASSERT_FALSE(first.lines.empty());
  EXPECT_EQ(first.lines, again.lines);
  EXPECT_NE(first.lines, other.lines);
  // The answer to the player's question reaches the player: random moves
  // play another game than the best ones.
  grelm::AutoplayPolicy random;
  random.moves = grelm::AutoplayPolicy::Moves::Random;
  EXPECT_NE(first.lines, PlayAllInFreshData(5, random).lines);
}

// The answer "Randomly" reaches the swap and tap players (the autoplayer
// waits for their question before it plays): over ten seeds, random moves
// play most swap levels otherwise than the best ones. The chain player has
// no random choice: its level plays as with the best moves, and the run
// says why.
TEST_F(GrelmAppTest, RandomMovesPlaySwapLevelsOtherwiseAndChainLevelsSayTheyCannot) {
  auto transcript = [](int level, std::uint32_t seed, grelm::AutoplayPolicy::Moves moves) {
    host::testing::TempDir data;
    host::Paths::SetDataDir(data.Path());
    std::vector<std::string> lines;
    {
      grelm::PlayOptions options;
      options.autoplay = true;
      options.seed = seed;
      options.policy.moves = moves;
      grelm::GrelmApp app;
      if (!app.Start(options)) return lines;
      const grelm::LevelReport r = app.PlayLevel(level);
      EXPECT_TRUE(r.completed()) << r.failure;
      for (const auto& entry : r.problems) ADD_FAILURE() << "log: " << entry.text;
      lines = r.transcript;
    }
    host::Prefs::Close();
    host::Host::ResetForTests();
    return lines;
  };
  using Moves = grelm::AutoplayPolicy::Moves;
  int differing = 0;
  for (std::uint32_t seed = 1; seed <= 10; ++seed)
    differing += transcript(1, seed, Moves::Best) != transcript(1, seed, Moves::Random);
  EXPECT_GE(differing, 8);
  EXPECT_EQ(transcript(29, 2, Moves::Best), transcript(29, 2, Moves::Random));
  grelm::AutoplayPolicy random;
  random.moves = Moves::Random;
  EXPECT_NE(grelm::PolicyNote("ChainRule", random).find("does not apply to the chain rule"), std::string::npos);
  EXPECT_NE(grelm::PolicyNote("PairRule", random).find("does not apply to the pair-evolve rule"), std::string::npos);
  EXPECT_EQ(grelm::PolicyNote("SwapRule", random), "");
  EXPECT_EQ(grelm::PolicyNote("ChainRule", {}), "");
}

// A run plays by its seed alone, whatever the process ran before: a level
// left while matched chips are still being destroyed (their destruction
// holds the board's gravity) changes nothing of the next run.
TEST_F(GrelmAppTest, ARunLeftWhileChipsAreDestroyedLeavesTheNextRunAsItWas) {
  auto levelOne = [] {
    host::testing::TempDir data;
    host::Paths::SetDataDir(data.Path());
    std::vector<std::string> lines;
    {
      grelm::PlayOptions options;
      options.autoplay = true;
      options.seed = 5;
      grelm::GrelmApp app;
      EXPECT_TRUE(app.Start(options)) << app.failure();
      const grelm::LevelReport r = app.PlayLevel(1);
      lines = r.transcript;
      lines.push_back(std::to_string(r.score) + " in " + std::to_string(r.frames) + " frames");
    }
    host::Prefs::Close();
    host::Host::ResetForTests();
    return lines;
  };
  const std::vector<std::string> before = levelOne();
  {
    grelm::PlayOptions options;
    options.seed = 3;
    grelm::GrelmApp app;
    ASSERT_TRUE(app.Start(options)) << app.failure();
    ASSERT_TRUE(app.PlayOpening().reachedWait);
    SessionInfo* session = SessionInfo::current();
    auto* rule = dynamic_cast<MatchThreeSwapRule*>(session->rule.get());
    ASSERT_NE(rule, nullptr);
    const std::vector<Move> moves = rule->FindMoves(false);
    ASSERT_FALSE(moves.empty());
    ASSERT_EQ(MovesOfADrag(*session, moves.front().from, moves.front().to), 1);
    auto locked = [] {
      return std::any_of(ISlotContent::gravityLockers.begin(), ISlotContent::gravityLockers.end(),
                         [](const auto& locker) { return locker.get() != nullptr; });
    };
    for (int frame = 0; frame < 120 && !locked(); ++frame) grelm::GrelmApp::Step(1.0f / 60.0f);
    ASSERT_TRUE(locked()) << "no destruction under way after the move";
  }
  host::Prefs::Close();
  host::Host::ResetForTests();
  EXPECT_EQ(levelOne(), before);
}

// A board booster asked for on the command line is used on the tap and
// chain levels too, where the automatic player moves in the very frame the
// board settles: the item granted is spent, and the pearl booster's pearls
// stand on the board.
TEST_F(GrelmAppTest, ABoardBoosterIsUsedOnTapAndChainLevels) {
  struct Case {
    int level;
    const char* booster;
    ItemID item;
  };
  const Case cases[] = {{27, "glove", ItemID::glove}, {27, "pearl", ItemID::pearl}, {28, "tornado", ItemID::tornado},
                        {29, "pearl", ItemID::pearl},  {30, "firework", ItemID::firework}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.booster) + " on level " + std::to_string(c.level));
    host::testing::TempDir data;
    host::Paths::SetDataDir(data.Path());
    {
      grelm::PlayOptions options;
      options.autoplay = true;
      options.seed = 4;
      options.booster = c.booster;
      grelm::GrelmApp app;
      ASSERT_TRUE(app.Start(options)) << app.failure();
      std::size_t pearls = 0;
      host::ScopedConnection settled = Project::onStartWaitingNextMove.Add([&pearls] {
        pearls = std::max(pearls, Kestav::GameCore::ILiveContent::GetAll<Pearl>().size());
      });
      const grelm::LevelReport r = app.PlayLevel(c.level);
      EXPECT_TRUE(r.completed()) << r.failure;
      for (const auto& entry : r.problems) ADD_FAILURE() << "log: " << entry.text;
      EXPECT_EQ(CurrentUser::main()->GetItemCount(c.item), 0);
      if (c.item == ItemID::pearl) {
        EXPECT_GE(pearls, 8u);
      }
    }
    host::Prefs::Close();
    host::Host::ResetForTests();
  }
}

// The sample content is heard: an autoplayed level starts the music loop on
// the music source and plays the swap, the pop of matched chips and the
// result through the effect source.
TEST_F(GrelmAppTest, AnAutoplayedLevelPlaysItsMusicAndEffects) {
  host::Audio::ResetForTests();
  grelm::PlayOptions options;
  options.autoplay = true;
  options.seed = 3;
  grelm::GrelmApp app;
  ASSERT_TRUE(app.Start(options)) << app.failure();
  const grelm::LevelReport r = app.PlayLevel(1);
  ASSERT_TRUE(r.completed()) << r.failure;
  for (const auto& entry : r.problems) ADD_FAILURE() << "log: " << entry.text;
  host::NullAudioBackend* audio = host::Audio::Null();
  ASSERT_NE(audio, nullptr);
  auto played = [audio](const std::string& clip, bool oneShot) {
    for (const auto& p : audio->Plays())
      if (p.clip == clip && p.oneShot == oneShot) return true;
    return false;
  };
  EXPECT_TRUE(played("CalmLoop", false));
  EXPECT_TRUE(played("Swap", true));
  EXPECT_TRUE(played("Pop", true));
  EXPECT_TRUE(played("Win", true) || played("Lose", true));
}

// Level files as a player's copy of the game may have them: one repeats a
// slot record, one is cut short after its opening tag. The list leaves out
// the broken one with a log line naming it; the other plays to its end, its
// repeated cell built once from the first record, with one log line.
TEST_F(GrelmAppTest, ARepeatedSlotRecordPlaysAndABrokenFileIsNotListed) {
  host::testing::TempDir content;
  std::filesystem::copy(GRELM_SOURCE_DIR "/content", content.Path(), std::filesystem::copy_options::recursive);
  const std::filesystem::path levels = content.Path() / "Resources" / "Levels";
  auto read = [](const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  auto write = [](const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
  };
  // The two files come after the sample levels, whatever their numbers
  // (the samples' numbers may leave gaps).
  int samples = 0;
  int highest = 0;
  for (const auto& entry : std::filesystem::directory_iterator(levels)) {
    if (entry.path().extension() != ".xml") continue;
    ++samples;
    highest = std::max(highest, std::atoi(entry.path().stem().string().c_str()));
  }
  const std::string repeatedNumber = std::to_string(highest + 1);
  const std::string brokenNumber = std::to_string(highest + 2);
  std::string repeated = read(levels / "3.xml");
  const std::string first = "<slot position=\"(1, 0)\">";
  const std::size_t at = repeated.find(first);
  ASSERT_NE(at, std::string::npos);
  // A second record of (1, 0), holding a crate, right after the first.
  const std::size_t end = repeated.find("</slot>", at) + 7;
  repeated.insert(end, "<slot position=\"(1, 0)\"><c name=\"SimpleBlock\" type=\"1\" /></slot>");
  const std::size_t number = repeated.find("number=\"3\"");
  ASSERT_NE(number, std::string::npos);
  repeated.replace(number, 10, "number=\"" + repeatedNumber + "\"");
  write(levels / (repeatedNumber + ".xml"), repeated);
  const std::string whole = read(levels / "1.xml");
  write(levels / (brokenNumber + ".xml"), whole.substr(0, whole.find("<slots>") + 7));
  host::Paths::SetContentDir(content.Path());

  grelm::PlayOptions options;
  options.autoplay = true;
  options.seed = 2;
  grelm::GrelmApp app;
  ASSERT_TRUE(app.Start(options)) << app.failure();
  EXPECT_EQ(app.LevelCount(), samples + 2);  // the broken file keeps its place
  int broken = 0;
  for (const auto& entry : app.problems())
    broken += entry.text.find("LevelAssistant: LoadLevels: Levels/" + brokenNumber + " cannot be played: ") !=
              std::string::npos;
  EXPECT_EQ(broken, 1);
  const std::size_t before = app.problems().size();

  const grelm::LevelReport r = app.PlayLevel(samples + 1);
  EXPECT_TRUE(r.completed()) << grelm::OutcomeName(r.outcome) << ": " << r.failure;
  ASSERT_EQ(r.problems.size(), 1u) << r.problems.front().text;
  EXPECT_EQ(r.problems[0].text, "Already contained:(1, 0)");
  EXPECT_EQ(app.problems().size(), before + 1);
  for (const auto& v : r.violations) ADD_FAILURE() << v;
}

// A chip template damaged in each way a copy of the game may have it: the
// template loader names the file, and the level fails as it starts, saying
// which piece cannot be made, instead of opening on an empty board that
// never fills and hanging until the frame limit.
TEST_F(GrelmAppTest, ADamagedChipTemplateFailsTheLevelAtOnceWithItsReason) {
  const std::string whole = [] {
    std::ifstream in(GRELM_SOURCE_DIR "/content/Templates/SimpleChip.template.xml", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }();
  auto replaced = [&whole](const std::string& from, const std::string& to) {
    std::string text = whole;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
    return text;
  };
  struct Case {
    const char* name;
    std::string text;
    const char* loaderSays;
  };
  const Case cases[] = {
      {"cut short", whole.substr(0, whole.size() / 3), "SimpleChip.template.xml:"},
      {"wrong root", replaced("template>", "templet>"), "the root element is <templet>"},
      {"empty", "", "No document element found"},
      {"unknown component", replaced("type=\"SimpleChip\"", "type=\"SimpleChipX\""),
       "unknown component type 'SimpleChipX'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host::testing::TempDir content;
    std::filesystem::copy(GRELM_SOURCE_DIR "/content", content.Path(), std::filesystem::copy_options::recursive);
    std::ofstream(content.Path() / "Templates" / "SimpleChip.template.xml", std::ios::binary | std::ios::trunc)
        << c.text;
    host::Paths::SetContentDir(content.Path());
    {
      grelm::PlayOptions options;
      options.autoplay = true;
      options.seed = 4;
      grelm::GrelmApp app;
      ASSERT_TRUE(app.Start(options)) << app.failure();
      bool named = false;
      for (const auto& entry : app.problems()) named |= entry.text.find(c.loaderSays) != std::string::npos;
      EXPECT_TRUE(named);
      const grelm::LevelReport r = app.PlayLevel(1);
      EXPECT_EQ(r.outcome, grelm::LevelReport::Outcome::Failed) << grelm::OutcomeName(r.outcome);
      EXPECT_NE(r.failure.find("the level's pieces cannot be made: no template makes \"SimpleChip\""),
                std::string::npos)
          << r.failure;
      EXPECT_LT(r.frames, 60);  // the frames of listing the levels, none of play
    }
    TearDown();
  }
}

// A level file emptied, and one replaced by a link to nothing: the list
// names each once, and each keeps its number as a level that cannot start.
TEST_F(GrelmAppTest, AnEmptyAndAMissingLevelFileAreNamedWhenTheListIsBuilt) {
  host::testing::TempDir content;
  std::filesystem::copy(GRELM_SOURCE_DIR "/content", content.Path(), std::filesystem::copy_options::recursive);
  const std::filesystem::path levels = content.Path() / "Resources" / "Levels";
  // The n sample levels; the two files after the last are damaged.
  int n = 0, last = 0;
  for (const auto& file : std::filesystem::directory_iterator(levels)) {
    ++n;
    last = std::max(last, std::stoi(file.path().stem().string()));
  }
  const std::string empty = std::to_string(last + 1), missing = std::to_string(last + 2);
  std::ofstream(levels / (empty + ".xml"), std::ios::binary);
  std::filesystem::create_symlink(content.Path() / "gone.xml", levels / (missing + ".xml"));
  host::Paths::SetContentDir(content.Path());

  grelm::GrelmApp app;
  grelm::PlayOptions options;
  options.autoplay = true;
  ASSERT_TRUE(app.Start(options)) << app.failure();
  EXPECT_EQ(app.LevelCount(), n + 2);
  std::vector<std::string> lines;
  for (const auto& entry : app.problems()) lines.push_back(entry.text);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "Resources: LoadAllText: resource is not a file: \"Levels/" + missing + "\"",
                       "LevelAssistant: LoadLevels: Levels/" + empty + " cannot be played: the file is empty",
                       "LevelAssistant: LoadLevels: Levels/" + missing + " cannot be played: it is not a file"}));
}

// A damaged first level file keeps its number: `play 1` refuses it with the
// file's name and the reason, before any frame of play, and never plays the
// next file (and saves its result) as level 1.
TEST_F(GrelmAppTest, ADamagedLevelFileKeepsItsNumberAndIsRefusedByName) {
  const std::string whole = [] {
    std::ifstream in(GRELM_SOURCE_DIR "/content/Resources/Levels/1.xml", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }();
  struct Case {
    const char* name;
    std::string text;  // none: a folder in the file's place
    const char* reason;
  };
  const Case cases[] = {
      {"empty", "", "the file is empty"},
      {"cut in half", whole.substr(0, whole.size() / 2), "the level text is not XML"},
      {"random bytes", std::string("\x9c\x11\xfe<\x02q\xe7\x80", 8), "the level text is not XML"},
      {"NUL bytes", std::string(64, '\0'), "the level text holds a NUL byte at offset 0"},
      {"a folder", {}, "it is not a file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host::testing::TempDir content;
    std::filesystem::copy(GRELM_SOURCE_DIR "/content", content.Path(), std::filesystem::copy_options::recursive);
    const std::filesystem::path file = content.Path() / "Resources" / "Levels" / "1.xml";
    const int samples = static_cast<int>(std::distance(std::filesystem::directory_iterator(file.parent_path()),
                                                       std::filesystem::directory_iterator()));
    std::filesystem::remove(file);
    if (std::string(c.name) == "a folder")
      std::filesystem::create_directory(file);
    else
      std::ofstream(file, std::ios::binary) << c.text;
    host::Paths::SetContentDir(content.Path());
    {
      grelm::PlayOptions options;
      options.autoplay = true;
      options.seed = 1;
      grelm::GrelmApp app;
      ASSERT_TRUE(app.Start(options)) << app.failure();
      EXPECT_EQ(app.LevelCount(), samples);
      const grelm::LevelReport r = app.PlayLevel(1);
      EXPECT_EQ(r.outcome, grelm::LevelReport::Outcome::Failed) << grelm::OutcomeName(r.outcome);
      EXPECT_EQ(r.failure.rfind("level 1 (Levels/1) cannot be played: ", 0), 0u) << r.failure;
      EXPECT_NE(r.failure.find(c.reason), std::string::npos) << r.failure;
      EXPECT_EQ(r.score, 0);
      EXPECT_FALSE(host::Prefs::HasKey(SessionInfo::sessionSaveKey()));
      // The next file is still level 2.
      ASSERT_NE(LevelAssistant::main()->GetDesign(2), nullptr);
      EXPECT_EQ(LevelAssistant::main()->GetDesign(2)->path, "Levels/2");
    }
    TearDown();
  }
}

// A level that does not end within the bound is reported as hung, with the
// mode it hung in, not as won or lost.
TEST_F(GrelmAppTest, ALevelThatDoesNotEndInTimeIsReportedAsHung) {
  grelm::PlayOptions options;
  options.autoplay = true;
  options.seed = 1;
  options.frameLimit = 900;
  grelm::GrelmApp app;
  ASSERT_TRUE(app.Start(options)) << app.failure();
  const grelm::LevelReport r = app.PlayLevel(1);
  EXPECT_EQ(r.outcome, grelm::LevelReport::Outcome::Hung);
  EXPECT_NE(r.failure.find("did not end within 900 frames (mode "), std::string::npos) << r.failure;
  EXPECT_EQ(r.frames, 900);

  const grelm::LevelReport missing = app.PlayLevel(99);
  EXPECT_EQ(missing.outcome, grelm::LevelReport::Outcome::Failed);
  EXPECT_NE(missing.failure.find("there is no level 99"), std::string::npos) << missing.failure;
}

// The play scene's world label shows the running level's moves and score
// through its rich-text sprite; a language reload writes every rich text
// again, the label's too while its object is switched off.
TEST_F(GrelmAppTest, ThePlaySceneLabelShowsMovesAndScoreAndFollowsALanguageReload) {
  const std::filesystem::path png = dir.Path() / "label.png";
  OpenLevelOne(5, png, [&] {
    SessionLabel* label = host::Object::FindObjectOfType<SessionLabel>();
    ASSERT_NE(label, nullptr);
    Zelvo::Visuals::RichTextSprite* sprite = label->label.get();
    ASSERT_NE(sprite, nullptr);
    const SessionInfo* session = SessionInfo::current();
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(sprite->UnformatedText(), SessionLabel::TextFor(session->GetMovesCount(), session->GetScore()));
    host::RichTextMesh* mesh = sprite->gameObject().GetComponent<host::RichTextMesh>();
    ASSERT_NE(mesh, nullptr);
    const std::string shown = mesh->text;
    EXPECT_NE(shown.find("Moves</color> 25"), std::string::npos) << shown;

    mesh->text = "stale";
    sprite->gameObject().SetActive(false);
    Zelvo::Common::PersistenceGlobals* globals = Zelvo::Common::PersistenceGlobals::Instance();
    ASSERT_NE(globals, nullptr);
    globals->ReloadLanguageSettings();
    EXPECT_EQ(mesh->text, shown);
    EXPECT_FALSE(sprite->gameObject().activeSelf());
    sprite->gameObject().SetActive(true);
  });
}

// A slider's label shows where the slider stands in its range, in whole
// percent, and follows it.
TEST(SliderValueLabelTest, ShowsTheSlidersPlaceInItsRangeAsAPercentage) {
  host::testing::ResetProcessState();
  host::GameObject& object = host::GameObject::Create("Slider");
  auto& slider = object.AddComponent<host::ui::Slider>();
  slider.minValue = 1.0f;
  slider.maxValue = 3.0f;
  auto& text = host::GameObject::Create("Value").AddComponent<host::ui::Text>();
  auto& label = object.AddComponent<SliderValueLabel>();
  label.slider = host::Ref<host::ui::Slider>(&slider);
  label.label = host::Ref<host::ui::Text>(&text);
  for (const auto& [value, shown] : std::vector<std::pair<float, std::string>>{
           {1.0f, "0 %"}, {2.5f, "75 %"}, {3.0f, "100 %"}, {2.0049f, "50 %"}, {9.0f, "100 %"}}) {
    slider.SetValue(value);
    label.Update();
    EXPECT_EQ(text.text, shown) << value;
  }
  host::testing::ResetProcessState();
}

// The label asks its font about each ASCII character once; a change of font
// asks afresh, since another font may lack what this one has.
TEST(FontCharMemoTest, AsksEachAsciiCharacterOncePerFont) {
  FontCharMemo memo;
  std::vector<char32_t> asked;
  const auto lacksX = [&](char32_t c) {
    asked.push_back(c);
    return c != U'x';
  };
  memo.UseFont("");  // the default font is a font like any other
  EXPECT_TRUE(memo.Valid(U'a', lacksX));
  EXPECT_FALSE(memo.Valid(U'x', lacksX));
  EXPECT_FALSE(memo.Valid(U'x', lacksX));
  memo.UseFont("");
  EXPECT_TRUE(memo.Valid(U'a', lacksX));
  EXPECT_EQ(asked, (std::vector<char32_t>{U'a', U'x'}));
  // Outside ASCII nothing is kept.
  EXPECT_TRUE(memo.Valid(U'\u00E9', lacksX));
  EXPECT_TRUE(memo.Valid(U'\u00E9', lacksX));
  EXPECT_EQ(asked.size(), 4u);

  asked.clear();
  memo.UseFont("DejaVuSansMono");
  EXPECT_TRUE(memo.Valid(U'x', [&](char32_t c) {
    asked.push_back(c);
    return true;
  }));
  EXPECT_EQ(asked, (std::vector<char32_t>{U'x'}));
}

// The one object of that kind, active or not.
template <class T>
T* OnlyOne() {
  const std::vector<T*> found = host::Object::FindObjectsOfTypeAll<T>();
  EXPECT_EQ(found.size(), 1u);
  return found.empty() ? nullptr : found.front();
}

// The sample game scene's service managers and debug input, as the real
// program starts them on the first level: every manager in its place and
// answering without a back-end, the run not a debug one, the debug input
// hidden; in debug mode a tester's entry reaches the globals' handler.
TEST_F(GrelmAppTest, TheServiceManagersAnswerAndTheDebugInputStaysHiddenUnlessInDebugMode) {
  OpenLevelOne(1, dir.Path() / "opening.png", [] {
    Qv::QvGlobals* globals = Qv::QvGlobals::Current();
    ASSERT_NE(globals, nullptr);
    ASSERT_NE(globals->Advertiser.get(), nullptr);
    ASSERT_NE(globals->FBManager.get(), nullptr);
    EXPECT_EQ(Zelvo::Services::FBManager::SupportedOfGlobals(), globals->FBManager.get());
    EXPECT_FALSE(globals->Advertiser->IsEnabled());
    Zelvo::Common::PersistenceGlobals* services = Zelvo::Common::PersistenceGlobals::Instance();
    ASSERT_NE(services, nullptr);
    auto* review = dynamic_cast<Zelvo::Services::ReviewManager*>(services->ReviewManager.get());
    ASSERT_NE(review, nullptr);
    EXPECT_EQ(review->Listener, services);
    EXPECT_TRUE(review->isLoaded);
    EXPECT_NE(services->HighscoreManager.get(), nullptr);
    // The social manager logs by default; a shipped run is still no debug one.
    EXPECT_TRUE(globals->FBManager->xLogging);
    EXPECT_FALSE(globals->IsDebug());

    Zelvo::Menu::DebugInputActivator* activator = OnlyOne<Zelvo::Menu::DebugInputActivator>();
    Zelvo::Menu::DebugInputField* field = OnlyOne<Zelvo::Menu::DebugInputField>();
    ASSERT_NE(activator, nullptr);
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(activator->gameObject().activeSelf());
    EXPECT_FALSE(field->gameObject().activeSelf());
    ASSERT_NE(field->HelpObject.get(), nullptr);
    EXPECT_FALSE(field->HelpObject->activeSelf());
    for (int click = 0; click < 5; ++click) activator->Click();
    EXPECT_FALSE(field->gameObject().activeSelf());

    // A tester's build: the corner's clicks open the field, the entry ends
    // with Return and the globals take it.
    globals->IsBeta = true;
    globals->CheckDebug();
    host::testing::LogCapture log;
    for (int click = 0; click < 5; ++click) {
      activator->Click();
      grelm::GrelmApp::Step(0.1f);
    }
    ASSERT_TRUE(field->gameObject().activeSelf());
    EXPECT_TRUE(field->HelpObject->activeSelf());
    auto* input = field->GetComponent<host::ui::InputField>();
    ASSERT_NE(input, nullptr);
    EXPECT_TRUE(input->isFocused());
    host::InputFeed::Text("Lives 5");
    grelm::GrelmApp::Step(0.1f);
    EXPECT_EQ(input->textComponent->text, "*******");
    host::InputFeed::KeyDown(host::KeyCode::Return);
    grelm::GrelmApp::Step(0.1f);
    host::InputFeed::KeyUp(host::KeyCode::Return);
    EXPECT_FALSE(field->gameObject().activeSelf());
    EXPECT_EQ(Zelvo::Menu::DebugInputField::LastText, "Lives 5");
    EXPECT_TRUE(log.Contains("CHEAT: Entered:Lives 5"));
    grelm::GrelmApp::Step(0.1f);  // the globals take it and give no reply
    EXPECT_FALSE(Zelvo::Menu::DebugInputField::LastText.has_value());
  });
}

// The play runs under the framework menus: the game menu is the active menu
// and keeps the play's framework scene switched on while the level waits.
TEST_F(GrelmAppTest, TheLevelRunsUnderTheGameMenuWithItsSceneSwitchedOn) {
  const std::filesystem::path png = dir.Path() / "menu.png";
  OpenLevelOne(6, png, [&] {
    auto* menus = host::Object::FindObjectOfType<Zelvo::Menu::MenuControlScene>();
    ASSERT_NE(menus, nullptr);
    auto* menu = dynamic_cast<Zelvo::Menu::Proto::GameMenu*>(menus->ActiveMenu());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->CurrentControlStatus(), Zelvo::Menu::Menu::ControlStatus::Active);
    EXPECT_TRUE(menu->IsEnabled);
    Zelvo::Common::Scene* play = menu->GameScene.get();
    ASSERT_NE(play, nullptr);
    EXPECT_TRUE(play->gameObject().activeSelf());
    EXPECT_FALSE(play->IsPaused());
  });
}

}  // namespace

// The first sample level with seven colours instead of four, under the
// realistic chip physics: no move is left more often, the board is shuffled,
// and chips glide across it at full speed. For these seeds a chip used to
// swing about its slot centre for ever and the level hung in Wait; now each
// run ends, with nothing in the log.
TEST_F(GrelmAppTest, SevenColoursUnderTheRealisticPhysicsEveryRunEnds) {
  host::testing::TempDir content;
  std::filesystem::copy(GRELM_SOURCE_DIR "/content", content.Path(), std::filesystem::copy_options::recursive);
  const std::filesystem::path file = content.Path() / "Resources" / "Levels" / "1.xml";
  std::string text;
  {
    std::ifstream in(file, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  ASSERT_NE(text.find("physic=\"Realistic\""), std::string::npos);
  const std::size_t colours = text.find(" color=\"4\"");
  ASSERT_NE(colours, std::string::npos);
  text.replace(colours, 10, " color=\"7\"");
  std::ofstream(file, std::ios::binary) << text;
  host::Paths::SetContentDir(content.Path());

  for (std::uint32_t seed : {7u, 14u, 20u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    // Each run from a new player's profile, as `grelm play` with a fresh data directory.
    const std::filesystem::path data = dir.Path() / ("seed" + std::to_string(seed));
    std::filesystem::create_directories(data);
    host::Paths::SetDataDir(data);
    grelm::PlayOptions options;
    options.autoplay = true;
    options.seed = seed;
    // A level ends in about 2,500 frames; a hang shows well before the usual bound.
    options.frameLimit = 9000;
    grelm::GrelmApp app;
    ASSERT_TRUE(app.Start(options)) << app.failure();
    const grelm::LevelReport r = app.PlayLevel(1);
    EXPECT_TRUE(r.completed()) << grelm::OutcomeName(r.outcome) << ": " << r.failure;
    for (const auto& entry : r.problems) ADD_FAILURE() << "log: " << entry.text;
    for (const auto& v : r.violations) ADD_FAILURE() << v;
    host::Prefs::Close();
    host::Host::ResetForTests();
  }
}

// The level map picks the levels: each level played is the player's current
// one, and a win moves the map on to the next.
TEST_F(GrelmAppTest, TheMapPicksTheCurrentLevelAndMovesOnAfterAWin) {
  grelm::GrelmApp app;
  ASSERT_TRUE(app.Start(OnTheMap(true))) << app.failure();
  for (int i = 0; i < 3; ++i) {
    const int current = grelm::GrelmApp::CurrentLevel();
    const grelm::LevelReport r = app.PlayLevel(0);
    ASSERT_TRUE(r.completed()) << r.failure;
    for (const auto& entry : r.problems) ADD_FAILURE() << "log: " << entry.text;
    EXPECT_EQ(r.level, current);
    EXPECT_EQ(grelm::GrelmApp::CurrentLevel(), r.outcome == grelm::LevelReport::Outcome::Won ? current + 1 : current);
  }
}

// On the map, after level 4 is won, level 5's map dialogue scrolls the map
// to it and starts the level itself behind its fader; the driver presses
// nothing meanwhile. The dialogue plays once: the run goes on to level 6.
TEST_F(GrelmAppTest, TheMapDialogueAtLevelFiveStartsItsLevelBehindTheFaderOnce) {
  grelm::GrelmApp app;
  ASSERT_TRUE(app.Start(OnTheMap(true))) << app.failure();
  // Notes, frame by frame, the levels selected while a fader darkens the screen.
  struct FaderWatch : host::Component {
    std::vector<int> levels;
    void Update() override {
      for (const StoryFader* fader : host::Object::FindObjectsOfType<StoryFader>())
        if (fader->IsFaderOn && LevelDesign::selected != nullptr &&
            (levels.empty() || levels.back() != LevelDesign::selected->number))
          levels.push_back(LevelDesign::selected->number);
    }
  };
  host::GameObject& watcher = host::GameObject::Create("FaderWatch");
  host::Object::DontDestroyOnLoad(watcher);
  const FaderWatch& watch = watcher.AddComponent<FaderWatch>();
  std::vector<int> played;
  for (int i = 0; i < 6; ++i) {
    const grelm::LevelReport r = app.PlayLevel(0);
    ASSERT_TRUE(r.completed()) << r.failure;
    ASSERT_EQ(r.outcome, grelm::LevelReport::Outcome::Won) << "seed 3 wins the first six levels";
    for (const auto& entry : r.problems) ADD_FAILURE() << "log: " << entry.text;
    played.push_back(r.level);
  }
  EXPECT_EQ(played, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(watch.levels, (std::vector<int>{5}));
  const User::LevelStatistic* statistic = CurrentUser::main()->GetLevelStatistic(5);
  ASSERT_NE(statistic, nullptr);
  EXPECT_TRUE(statistic->mapDialogIsPlayed);
}

// The map's buttons show their level numbers, and the played ones the stars
// their best scores earned, drawn by the map's own camera; the map is lit,
// and the generated friends stand on it.
TEST_F(GrelmAppTest, TheLitMapShowsNumbersStarsAndFriendsOnItsButtons) {
  grelm::GrelmApp app;
  ASSERT_TRUE(app.Start(OnTheMap(false))) << app.failure();
  LetTheMapLoad();
  // Level 1 just above its third star's score, level 2 just above its first
  // star's (a best score equal to a star's score does not earn it on the map).
  LevelAssistant& levels = *LevelAssistant::main();
  const struct {
    int level;
    int score;
  } scores[] = {{1, levels.GetLoadedDesign(1)->thirdStarScore + 1}, {2, levels.GetLoadedDesign(2)->firstStarScore + 1}};
  for (const auto& s : scores)
    CurrentUser::main()->UpdateLevelStatistic(s.level, [&s](User::LevelStatistic& st) { st.bestScore = s.score; });
  LevelMapDisplayer::RefreshAll();
  for (int frame = 0; frame < 60; ++frame) grelm::GrelmApp::Step(1.0f / 60.0f);
  auto* map = host::Object::FindObjectOfType<HorizontalLevelMapDisplayer>();
  ASSERT_NE(map, nullptr);
  const struct {
    int level;
    const char* button;
    int stars;  // -1: no star display
  } cases[] = {{1, "LevelButton", 3}, {2, "LevelButton", 1}, {3, "LevelButtonCurrent", -1}, {4, "LevelButtonLocked", -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    HorizontalLevelButton* button = map->GetLevelButton(c.level);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->gameObject().name().starts_with(c.button)) << button->gameObject().name();
    if (std::string(c.button) != "LevelButtonLocked") {
      ASSERT_TRUE(button->levelNumber);
      EXPECT_EQ(button->levelNumber->GetText(), std::to_string(c.level));
    }
    if (c.stars < 0) {
      EXPECT_FALSE(button->stars);
      continue;
    }
    ASSERT_TRUE(button->stars);
    EXPECT_TRUE(button->stars->gameObject().activeSelf());
    EXPECT_EQ(button->stars->HowManyStars(), c.stars);
    ASSERT_TRUE(button->stars->srenderer);
    EXPECT_EQ(button->stars->srenderer->sprite(), c.stars == 3 ? button->stars->threeStar : button->stars->oneStar);
  }
  // The map is lit: each bush along the road has its lighting layer in the
  // light's colour, stronger or weaker by its distance from the light.
  auto* lit = dynamic_cast<Qv::GrelmLevelMapDisplayer*>(map);
  ASSERT_NE(lit, nullptr);
  EXPECT_NE(lit->GetModel("Default"), nullptr);
  EXPECT_NE(lit->GetModel("LevelButton"), nullptr);
  std::vector<std::pair<float, float>> bushes;  // distance ratio, layer transparency
  for (Qv::GrelmLevelElement* element : host::Object::FindObjectsOfType<Qv::GrelmLevelElement>()) {
    ASSERT_TRUE(element->lightingLayer) << element->gameObject().name();
    EXPECT_EQ(element->lightingLayer->Color(), lit->LightingColor);
    bushes.emplace_back(lit->GetLightingDistanceRatio(element), element->lightingLayer->Transparency());
  }
  ASSERT_GE(bushes.size(), 3u);
  std::sort(bushes.begin(), bushes.end());
  EXPECT_LT(bushes.front().first, bushes.back().first);
  EXPECT_NE(bushes.front().second, bushes.back().second);
  // The generated friends stand on the map, each on the button of its level.
  const Online* online = Online::main();
  ASSERT_NE(online, nullptr);
  EXPECT_EQ(online->mode, FacebookMode::Offline);
  int standing = 0;
  for (const User* player : online->players) {
    if (player == nullptr || player == CurrentUser::main()) continue;
    const HorizontalLevelButton* button = map->GetLevelButton(player->level());
    if (button == nullptr) continue;  // on a part of the map not built now
    const LevelMapAvatars* avatars = button->GetComponentInChildren<LevelMapAvatars>();
    ASSERT_NE(avatars, nullptr) << "level " << player->level();
    ++standing;
  }
  EXPECT_GE(standing, 1);
  EXPECT_TRUE(app.Screenshot(dir.Path() / "map.png"));
  for (const auto& entry : app.problems()) ADD_FAILURE() << entry.text;
}

// The level's popup shows its leaderboard: the invite button, then a row
// per player with a score on the level, best first, the first three crowned.
TEST_F(GrelmAppTest, TheLevelPopupShowsTheLevelsLeaderboard) {
  grelm::GrelmApp app;
  ASSERT_TRUE(app.Start(OnTheMap(false))) << app.failure();
  LetTheMapLoad();
  CurrentUser::main()->UpdateLevelStatistic(1, [](User::LevelStatistic& s) { s.bestScore = 1; });
  const Online* online = Online::main();
  ASSERT_NE(online, nullptr);
  const std::vector<const User*> ranked = Leaderboard::Ranked(online->players, 1);
  ASSERT_GE(ranked.size(), 4u);  // the three friends and the player
  EXPECT_EQ(ranked.back(), CurrentUser::main());
  LevelAssistant::SelectDesign(1);
  for (int frame = 0; frame < 90; ++frame) grelm::GrelmApp::Step(1.0f / 60.0f);
  ASSERT_NE(UIAssistant::main(), nullptr);
  ASSERT_NE(UIAssistant::main()->GetCurrentPage(), nullptr);
  ASSERT_EQ(UIAssistant::main()->GetCurrentPage()->name, LevelAssistant::kLevelSelectedPopup);
  auto* board = host::Object::FindObjectOfType<Leaderboard>();
  ASSERT_NE(board, nullptr);
  std::vector<const LeaderboardItem*> rows;
  host::Transform& list = board->transform();
  ASSERT_GE(list.childCount(), 1);
  EXPECT_NE(list.GetChild(0).gameObject().GetComponent<LeaderboardInvite>(), nullptr);
  for (int i = 1; i < list.childCount(); ++i)
    if (const auto* row = list.GetChild(i).gameObject().GetComponent<LeaderboardItem>()) rows.push_back(row);
  ASSERT_EQ(rows.size(), ranked.size());
  for (size_t place = 0; place < rows.size(); ++place) {
    SCOPED_TRACE(place);
    ASSERT_TRUE(rows[place]->nameLabel);
    // The player's row carries the name of the player's profile slot, the
    // default one for a profile never named.
    const bool me = ranked[place] == CurrentUser::main();
    EXPECT_EQ(rows[place]->nameLabel->text, me ? std::string("Player") : ranked[place]->name);
    EXPECT_EQ(rows[place]->scoreLabel->text, std::to_string(ranked[place]->GetScore(1)));
    if (place >= 3) {
      ASSERT_TRUE(rows[place]->placeLabel);
      EXPECT_EQ(rows[place]->placeLabel->text, std::to_string(place + 1));
    }
  }
  EXPECT_TRUE(app.Screenshot(dir.Path() / "popup.png"));
  const int slot = UserUtils::GetUserIndex();
  for (const auto& [stored, shown] : {std::pair{"Zoe", "Zoe"}, {"$default$", "Player"}}) {
    UserUtils::SetUserName(slot, stored);
    EXPECT_EQ(ProfilePage::CurrentPlayerName(), shown) << stored;
  }
  for (const auto& entry : app.problems()) ADD_FAILURE() << entry.text;
}

// The deep flood level left at its first move, with bombs, glass, a
// sandwich, a dynamite, a teleport and a wall written into its saved text,
// then resumed and left again as the game does it: the level saves the same
// text (slots and contents, colours, mask, moves, score, goals, providers,
// deep window), and resuming that text gives it back unchanged.
TEST_F(GrelmAppTest, ASavedDeepFloodLevelHoldingEveryKindRestoresAsSaved) {
  // Plays level 25 (a fresh one, or the saved one resumed) to its first
  // wait for a move, leaves it there saved, and gives the saved text.
  auto leaveAtFirstMove = [](bool resume) -> std::string {
    std::string text;
    {
      grelm::PlayOptions options;
      options.level = 25;
      options.seed = 3;
      options.quitAfter = 0;
      options.resume = resume;
      grelm::GrelmApp app;
      if (!app.Start(options)) return "not started: " + app.failure();
      const grelm::LevelReport report = app.PlayLevel(25);
      for (const auto& entry : report.problems) ADD_FAILURE() << "log: " << entry.text;
      if (report.transcript.empty() || report.transcript.back().rfind("quit", 0) != 0)
        return "not left at the first move: " + report.failure;
      text = host::Prefs::GetString(SessionInfo::sessionSaveKey());
    }
    host::Prefs::Close();
    host::Host::ResetForTests();
    return text;
  };
  std::string saved = leaveAtFirstMove(false);
  ASSERT_NE(saved.find("deepIndex="), std::string::npos) << saved;

  auto put = [&saved](const std::string& cell, const std::string& contents) {
    const std::string open = "<slot position=\"" + cell + "\">";
    const std::size_t at = saved.find(open);
    ASSERT_NE(at, std::string::npos) << cell;
    const std::size_t end = saved.find("</slot>", at);
    saved.replace(at + open.size(), end - at - open.size(), contents);
  };
  put("(0, 2)", "<RowBomb color=\"1\"/>");
  put("(1, 2)", "<ColumnBomb color=\"2\"/>");
  put("(2, 2)", "<SimpleChip color=\"3\"/><Glass layer=\"2\"/>");
  put("(3, 2)", "<Sandwich layer=\"2\"/>");
  put("(4, 2)", "<Dynamite color=\"1\" layer=\"3\"/>");
  put("(5, 2)", "<SimpleChip color=\"2\"/><Teleport target=\"(5, 4)\"/>");
  const std::size_t extensions = saved.find("<extensions/>");
  ASSERT_NE(extensions, std::string::npos);
  saved.replace(extensions, std::string("<extensions/>").size(),
                "<extensions><Wall><info><slot coord=\"(1, 3)\"><param name=\"h\" value=\"1\" color=\"100\"/></slot>"
                "</info></Wall></extensions>");
  host::Prefs::SetString(SessionInfo::sessionSaveKey(), saved);
  host::Prefs::SetString(SessionInfo::sessionCheckSumKey(), host::text::ToString(Kestav::GameCore::Utils::CheckSum(saved)));
  host::Prefs::Save();
  host::Prefs::Close();

  const std::string once = leaveAtFirstMove(true);
  EXPECT_EQ(once, saved);
  host::Prefs::SetString(SessionInfo::sessionSaveKey(), once);
  host::Prefs::SetString(SessionInfo::sessionCheckSumKey(), host::text::ToString(Kestav::GameCore::Utils::CheckSum(once)));
  host::Prefs::Save();
  host::Prefs::Close();
  EXPECT_EQ(leaveAtFirstMove(true), once);
}

// Coins and score are one account across a save and a resume: level 1 left
// after some moves and played on to its win leaves the first-start coins
// plus the final score, and the resumed run finds nothing to report.
TEST_F(GrelmAppTest, AResumedWinPaysEachPointOnceInCoins) {
  struct Case {
    std::uint32_t seed;
    int quitAfter;
  };
  for (const Case c : {Case{1, 3}, Case{2, 1}, Case{4, 5}}) {
    SCOPED_TRACE("seed " + std::to_string(c.seed) + ", left after " + std::to_string(c.quitAfter));
    host::Prefs::Store().DeleteAll();
    host::Prefs::Save();
    int startCoins = 0;
    auto play = [&c, &startCoins](bool resume) {
      grelm::PlayOptions options;
      options.level = 1;
      options.seed = c.seed;
      options.headless = true;
      options.autoplay = true;
      options.resume = resume;
      if (!resume) options.quitAfter = c.quitAfter;
      grelm::LevelReport report;
      {
        grelm::GrelmApp app;
        EXPECT_TRUE(app.Start(options)) << app.failure();
        if (!resume && CurrentUser::main() != nullptr) startCoins = CurrentUser::main()->GetItemCount(ItemID::coin);
        report = app.PlayLevel(1);
      }
      for (const auto& v : report.violations) ADD_FAILURE() << v;
      host::Prefs::Close();
      host::Host::ResetForTests();
      return report;
    };
    const grelm::LevelReport left = play(false);
    ASSERT_EQ(left.outcome, grelm::LevelReport::Outcome::Quit) << left.failure;
    ASSERT_GT(left.score, 0);
    const grelm::LevelReport won = play(true);
    ASSERT_EQ(won.outcome, grelm::LevelReport::Outcome::Won) << won.failure;
    const std::unique_ptr<CurrentUser> stored = UserUtils::ReadProfileFromDevice();
    EXPECT_EQ(stored->GetItemCount(ItemID::coin), startCoins + won.score);
  }
}

// The play screen's decoration runs while a level stands: the lamp sways in
// the wind, its candle flickers, the shape drifts and the ambient mixer
// plays its breeze, with nothing in the log (OpenLevel fails on a problem).
TEST_F(GrelmAppTest, ThePlayScreensLampShapeAndAmbienceMove) {
  OpenLevel(1, 5, dir.Path() / "decoration.png", {}, [] {
    using namespace Zelvo::Effects;
    const auto hooks = host::Object::FindObjectsOfType<Movers::WindRotator>();
    const auto lanterns = host::Object::FindObjectsOfType<Movers::JointRotator>();
    const auto candles = host::Object::FindObjectsOfType<Movers::WindCandleLight>();
    const auto drifts = host::Object::FindObjectsOfType<Movers::ZigZagMover>();
    const auto mixers = host::Object::FindObjectsOfType<SoundMixer>();
    ASSERT_EQ(hooks.size(), 1u);
    ASSERT_EQ(lanterns.size(), 2u);  // the hook is a joint rotator too
    ASSERT_EQ(candles.size(), 1u);
    ASSERT_EQ(drifts.size(), 1u);
    ASSERT_EQ(mixers.size(), 1u);
    Movers::JointRotator* lantern = lanterns[0] == hooks[0] ? lanterns[1] : lanterns[0];
    EXPECT_EQ(lantern->Parent(), hooks[0]);
    ASSERT_NE(hooks[0]->Wind(), nullptr);
    ASSERT_NE(candles[0]->Wind(), nullptr);
    const host::Vector3 start = drifts[0]->transform().position();
    float lean = 0.0f, swing = 0.0f, lowest = 1.0f, highest = 0.0f;
    bool breeze = false;
    for (int frame = 0; frame < 1800; ++frame) {  // 30 s
      host::Host::Step(1.0f / 60.0f);
      lean = std::max(lean, std::abs(hooks[0]->JointAngle()));
      swing = std::max(swing, std::abs(lantern->mCurrentAngle));
      lowest = std::min(lowest, candles[0]->currentTransparency);
      highest = std::max(highest, candles[0]->currentTransparency);
      breeze = breeze || mixers[0]->Channels[0].Debug.rfind("AmbientBreeze loop", 0) == 0;
    }
    EXPECT_GT(lean, 2.0f);
    EXPECT_GT(swing, 0.5f);
    EXPECT_GT(highest - lowest, 0.05f);
    EXPECT_GT(host::Vector3::Distance(start, drifts[0]->transform().position()), 0.05f);
    EXPECT_TRUE(breeze) << mixers[0]->Channels[0].Debug;
  });
}
