// The title scene's scatterer: in the running game it only measures its plane
// and registers its units, its first-frame run refused; in tool mode the
// scene scatters, without two copies overlapping and alike for one seed.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/grelm_app.h"
#include "framework/session/scatter/sc_map.h"
#include "framework/session/scatter/sc_unit.h"
#include "framework/session/session_scatter.h"
#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/core/log.h"
#include "host/core/transform.h"
#include "host/data/application.h"
#include "host/data/key_value_store.h"
#include "host/data/paths.h"
#include "host/data/scene_manager.h"
#include "host/render/renderer.h"
#include "host/render/sprite.h"
#include "host/render/texture.h"
#include "host/testing/log_capture.h"
#include "host/testing/temp_dir.h"

namespace {

using Zelvo::Scatter::ScUnit;
using Zelvo::Session::SessionScatter;

constexpr float kFrame = 1.0f / 60.0f;

// Leaves loading the scene to each test, because the playing flag has to be chosen before the
// load.
class TitleScatterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::Paths::SetContentDir(GRELM_SOURCE_DIR "/content");
    host::Paths::SetDataDir(data.Path());
    // The running-game test never sets the playing flag itself, so it depends on the state this
    // reset leaves behind.
    host::Application::ResetForTests();
    grelm::RegisterAllTypes(host::TypeRegistry::Main());
  }
  // Runs before the fixture's members are destroyed, so the prefs close while the temporary
  // directory object is still alive.
  void TearDown() override {
    host::Prefs::Close();
    host::Host::ResetForTests();
    host::Application::ResetForTests();
  }

  static host::GameObject* Root(const std::string& name) {
    for (host::GameObject* go : host::SceneManager::GetRootObjects()) {
      if (go->name() == name) return go;
    }
    return nullptr;
  }
  // Looks the object up afresh on each call, so the result belongs to the scene loaded now. It is
  // null when no root object has that name.
  static SessionScatter* Scatter() {
    host::GameObject* go = Root("TitleScatter");
    return go ? go->GetComponent<SessionScatter>() : nullptr;
  }
  // The copies are the direct children of this transform; ShapesOf and HashOfCopies walk the same
  // children.
  static host::Transform& Scattered(SessionScatter& scatter) { return scatter.TargetObject->transform(); }

  // Loads the title outside play and runs its scatterer with the seed.
  SessionScatter& ScatterInTool(int seed) {
    // Must come before the load: with the flag on, the first-frame run is refused and no copies
    // are made.
    host::Application::SetIsPlaying(false);
    EXPECT_TRUE(host::SceneManager::LoadScene("Title"));
    SessionScatter* scatter = Scatter();
    EXPECT_NE(scatter, nullptr);
    scatter->ScatteringSeed = seed;
    // The whole run finishes inside this call, so callers read the copies at once. Stepping a
    // frame before returning would take the ScUnit components off the copies, and ShapesOf would
    // then skip them.
    scatter->SetIsScatteringRunning(true);
    return *scatter;
  }

  host::testing::TempDir data;
};

TEST_F(TitleScatterTest, InTheRunningGameTheFirstFrameRunIsRefused) {
  // Opened before the load, so messages from loading are captured along with those of the frames.
  host::testing::LogCapture log;
  ASSERT_TRUE(host::SceneManager::LoadScene("Title"));
  for (int i = 0; i < 3; ++i) host::Host::Step(kFrame);
  SessionScatter* scatter = Scatter();
  ASSERT_NE(scatter, nullptr);
  // A cleared isFirst shows that the first frame was handled, and the flag below that a run was
  // wanted. Together they make the empty results that follow mean a refusal, not a run still to
  // come.
  EXPECT_FALSE(scatter->isFirst);
  EXPECT_TRUE(scatter->IsAutoScatteringAtStart);
  EXPECT_FALSE(scatter->IsScatteringRunning());
  EXPECT_EQ(Scattered(*scatter).childCount(), 0);
  EXPECT_TRUE(scatter->PlacedUnits().empty());
  EXPECT_FALSE(scatter->map->HasOdds());
  // The plane is measured and the four units registered.
  ASSERT_NE(scatter->map, nullptr);
  EXPECT_NEAR(scatter->sizeOnPlane.x, 5.4f, 1e-4f);
  EXPECT_EQ(scatter->SourceUnits().size(), 4u);
  // The refusal has to be silent: an entry of whatever type that mentions "Scatter" fails the
  // test, while other messages are let through.
  for (const host::LogEntry& e : log.Entries()) {
    EXPECT_EQ(e.text.find("Scatter"), std::string::npos) << e.text;
  }
}

TEST_F(TitleScatterTest, TheStarsAlphaMapIsTheSourceToolsOwn) {
  host::Application::SetIsPlaying(false);
  ASSERT_TRUE(host::SceneManager::LoadScene("Title"));
  SessionScatter* scatter = Scatter();
  ASSERT_NE(scatter, nullptr);
  host::GameObject* units = scatter->Units[0].get();
  ASSERT_NE(units, nullptr);
  int checked = 0;
  for (ScUnit* unit : units->GetComponentsInChildren<ScUnit>(true)) {
    if (unit->Form != ScUnit::Forms::Sprite) continue;
    ++checked;
    // Copied by value, because the refresh rewrites the unit's own map and a reference would
    // compare that map with itself.
    const std::vector<int> stored = unit->AlphaMap;
    const int w = unit->AlphaMapWidth;
    const int h = unit->AlphaMapHeight;
    unit->RefreshAlphaMapOnSource();
    EXPECT_EQ(unit->AlphaMap, stored) << unit->name();
    EXPECT_EQ(unit->AlphaMapWidth, w);
    EXPECT_EQ(unit->AlphaMapHeight, h);
  }
  // Keeps the loop from passing with nothing compared, and pins the number of sprite units to one.
  EXPECT_EQ(checked, 1);
}

// One copy's true shape, from its transform and picture alone.
struct Shape {
  ScUnit::Forms form = ScUnit::Forms::CubeOne;
  // Centre and half extents in world units, angle in radians. A SphereOne uses hx as its radius.
  float cx = 0, cy = 0, hx = 0, hy = 0, angle = 0;
  // Set only for sprites, as is the rect; Contains reads them for no other form. The pointer does
  // not own the texture.
  const host::Texture2D* texture = nullptr;
  host::Rect rect;

  bool IsOpaque(float lx, float ly) const {
    // Maps the local range -hx..hx to 0..1, then to a texel of the sprite's rect. With hx 1, lx
    // 0.5, rect.x 10 and width 8, u is 0.75 and tx is 16.
    const float u = (lx + hx) / (2.0f * hx);
    const float v = (ly + hy) / (2.0f * hy);
    const int tx = static_cast<int>(std::floor(rect.x + u * rect.width));
    const int ty = static_cast<int>(std::floor(rect.y + v * rect.height));
    // A point exactly on the far edge gives u = 1, one texel past the last, and counts as
    // transparent.
    if (tx < rect.x || ty < rect.y || tx >= rect.x + rect.width || ty >= rect.y + rect.height) return false;
    return texture->GetPixel(tx, ty).a >= 0.01f;
  }
  // Inside the shape shrunk by `shrink` on every side.
  bool Contains(float px, float py, float shrink) const {
    const float dx = px - cx;
    const float dy = py - cy;
    if (form == ScUnit::Forms::SphereOne) return std::sqrt(dx * dx + dy * dy) <= hx - shrink;
    // Turns the offset back by the shape's angle into its own axes. At 90 degrees, a point one
    // unit above the centre (dx 0, dy 1) becomes lx 1, ly 0.
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float lx = c * dx + s * dy;
    const float ly = c * dy - s * dx;
    if (std::fabs(lx) > hx - shrink || std::fabs(ly) > hy - shrink) return false;
    if (form != ScUnit::Forms::Sprite) return true;
    // A picture's outline can lie well inside its rectangle, so shrinking the rectangle is not
    // enough: the four points `shrink` away along the local axes must be opaque too.
    return IsOpaque(lx, ly) && IsOpaque(lx - shrink, ly) && IsOpaque(lx + shrink, ly) && IsOpaque(lx, ly - shrink) &&
           IsOpaque(lx, ly + shrink);
  }
};

std::vector<Shape> ShapesOf(SessionScatter& scatter) {
  std::vector<Shape> shapes;
  host::Transform& holder = scatter.TargetObject->transform();
  for (int i = 0; i < holder.childCount(); ++i) {
    host::GameObject& copy = holder.GetChild(i).gameObject();
    const ScUnit* unit = copy.GetComponent<ScUnit>();  // taken off at the end of the frame
    if (!unit) continue;
    Shape shape;
    shape.form = unit->Form;
    const host::Vector3 p = copy.transform().position();
    const host::Vector3 scale = copy.transform().lossyScale();
    shape.cx = p.x;
    shape.cy = p.y;
    shape.angle = copy.transform().localEulerAngles().z * 3.14159265f / 180.0f;
    if (shape.form == ScUnit::Forms::SphereOne) {
      shape.hx = shape.hy = std::max(scale.x, scale.y) / 2.0f;
    } else if (shape.form == ScUnit::Forms::Sprite) {
      const host::Sprite& sprite = *copy.GetComponent<host::SpriteRenderer>()->sprite();
      shape.texture = sprite.texture().get();
      shape.rect = sprite.rect();
      // Texels divided by pixels per unit give the unscaled world size. A width of 100 at 50
      // pixels per unit and scale 0.5 is 1 unit wide, so hx is 0.5.
      shape.hx = scale.x * sprite.rect().width / sprite.pixelsPerUnit() / 2.0f;
      shape.hy = scale.y * sprite.rect().height / sprite.pixelsPerUnit() / 2.0f;
    } else {
      shape.hx = scale.x / 2.0f;
      shape.hy = scale.y / 2.0f;
    }
    shapes.push_back(shape);
  }
  return shapes;
}

TEST_F(TitleScatterTest, NoPointOfThePlaneLiesInTwoCopies) {
  SessionScatter& scatter = ScatterInTool(11);
  EXPECT_FALSE(scatter.IsScatteringRunning());
  std::vector<Shape> shapes = ShapesOf(scatter);
  // Too few copies would let the overlap check pass without proving much.
  ASSERT_GT(shapes.size(), 20u);
  // The logo stands where it is, placed first: an obstacle to every copy.
  host::GameObject& units = *scatter.Units[0];
  ScUnit* logo = units.transform().GetChild(0).gameObject().GetComponent<ScUnit>();
  ASSERT_NE(logo, nullptr);
  EXPECT_TRUE(logo->mIsPlacedInScatter);
  EXPECT_TRUE(logo->gameObject().activeSelf());
  // Keeps the default form and angle, so the logo is tested as an unrotated box.
  Shape logoShape;
  logoShape.cx = logo->transform().position().x;
  logoShape.cy = logo->transform().position().y;
  logoShape.hx = logo->transform().lossyScale().x / 2.0f;
  logoShape.hy = logo->transform().lossyScale().y / 2.0f;
  shapes.push_back(logoShape);
  int forms[4] = {0, 0, 0, 0};
  for (const Shape& s : shapes) ++forms[static_cast<int>(s.form)];
  EXPECT_GT(forms[static_cast<int>(ScUnit::Forms::Sprite)], 0);
  EXPECT_GT(forms[static_cast<int>(ScUnit::Forms::SphereOne)], 0);
  EXPECT_GT(forms[static_cast<int>(ScUnit::Forms::CubeOne)], 0);

  const float fine = scatter.FineUnit();
  // Samples lie four to a fine unit, closer together than the margin by which the shapes are
  // shrunk.
  const float step = fine / 4.0f;
  const host::Vector2 origin = scatter.offsetOnPlane;
  const int nx = static_cast<int>(std::ceil(scatter.sizeOnPlane.x / step));
  const int ny = static_cast<int>(std::ceil(scatter.sizeOnPlane.y / step));
  std::vector<std::uint8_t> owners(static_cast<std::size_t>(nx) * ny, 0);
  int overlaps = 0;
  int inside = 0;
  for (const Shape& s : shapes) {
    // A rotated square's corner lies about 1.414 half sides from its centre, so a factor of 1.5
    // keeps the whole shape within the scanned cells.
    const float reach = std::max(s.hx, s.hy) * 1.5f;
    const int x0 = std::max(0, static_cast<int>((s.cx - reach - origin.x) / step));
    const int x1 = std::min(nx - 1, static_cast<int>((s.cx + reach - origin.x) / step));
    const int y0 = std::max(0, static_cast<int>((s.cy - reach - origin.y) / step));
    const int y1 = std::min(ny - 1, static_cast<int>((s.cy + reach - origin.y) / step));
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        // Tests the cell's centre against the shape shrunk by one fine unit, so copies that merely
        // touch or intrude slightly at their edges are not counted as overlapping.
        if (!s.Contains(origin.x + (x + 0.5f) * step, origin.y + (y + 0.5f) * step, fine)) continue;
        ++inside;
        // Comparing with exactly 2 counts a cell once, even when three or more shapes cover it.
        if (++owners[static_cast<std::size_t>(x + y * nx)] == 2) ++overlaps;
      }
    }
  }
  EXPECT_GT(inside, 1000);
  EXPECT_EQ(overlaps, 0);
}

std::uint64_t HashOfCopies(SessionScatter& scatter) {
  std::uint64_t hash = 1469598103934665603ull;
  auto mix = [&hash](const void* data, std::size_t n) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    // Each byte is mixed into the running value, so order matters: the same copies listed in
    // another order are expected to hash differently. Unsigned overflow simply wraps.
    for (std::size_t i = 0; i < n; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  };
  host::Transform& holder = scatter.TargetObject->transform();
  for (int i = 0; i < holder.childCount(); ++i) {
    host::Transform& t = holder.GetChild(i);
    mix(t.gameObject().name().data(), t.gameObject().name().size());
    // The raw float bytes are hashed, so the runs must agree bit for bit, with no tolerance.
    const float values[] = {t.position().x, t.position().y, t.localEulerAngles().z, t.localScale().x,
                            t.localScale().y};
    mix(values, sizeof values);
  }
  return hash;
}

TEST_F(TitleScatterTest, OneSeedOneResult) {
  const std::uint64_t first = HashOfCopies(ScatterInTool(11));
  // Each run starts from a reset host, with the types registered again before the next load. The
  // hash is already taken by then, so the old scatterer is not used after the reset.
  host::Host::ResetForTests();
  grelm::RegisterAllTypes(host::TypeRegistry::Main());
  const std::uint64_t again = HashOfCopies(ScatterInTool(11));
  host::Host::ResetForTests();
  grelm::RegisterAllTypes(host::TypeRegistry::Main());
  const std::uint64_t other = HashOfCopies(ScatterInTool(12));
  EXPECT_EQ(first, again);
  // Without this, a scatterer that ignored its seed would pass.
  EXPECT_NE(first, other);
}

}  // namespace
