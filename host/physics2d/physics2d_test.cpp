#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "host/core/game_object.h"
#include "host/core/object.h"
#include "host/data/type_registry.h"
#include "host/physics2d/collider2d.h"
#include "host/physics2d/physics2d_types.h"
#include "host/render/renderer.h"
#include "host/render/sprite.h"
#include "host/render/texture.h"
#include "host/testing/host_fixture.h"

namespace host {
namespace {

class Physics2DTest : public testing::HostFixture {
 protected:
  // A square of the given half side round the origin of a new object at
  // (x, y, z), on the layer.
  PolygonCollider2D& Square(const std::string& name, float x, float y, float z, float half = 1.0f, int layer = 0,
                            bool trigger = false) {
    GameObject& object = GameObject::Create(name);
    object.SetLayer(layer);
    object.transform().SetPosition(Vector3(x, y, z));
    auto& collider = object.AddComponent<PolygonCollider2D>();
    collider.SetPoints({{-half, -half}, {half, -half}, {half, half}, {-half, half}});
    collider.isTrigger = trigger;
    return collider;
  }
  static std::string NameOf(const Collider2D* c) { return c != nullptr ? c->gameObject().name() : "none"; }
  static std::vector<std::string> Overlaps(const Collider2D& c, const ContactFilter2D& filter, std::size_t capacity = 300) {
    std::vector<Collider2D*> buffer(capacity, nullptr);
    const int n = Physics2D::OverlapCollider(c, filter, buffer);
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i) names.push_back(NameOf(buffer[static_cast<std::size_t>(i)]));
    return names;
  }
};

// Three overlapping squares and one apart: the overlap query finds the two
// that meet the dragged one, triggers only when asked, at most what the
// buffer holds; the point query answers the nearest the camera, leaves out
// layer 2 and everything in front of the minimum depth.
TEST_F(Physics2DTest, OverlapAndPointQueriesOverOverlappingShapes) {
  PolygonCollider2D& dragged = Square("dragged", 0.0f, 0.0f, -0.03f);
  Square("behind", 1.5f, 0.0f, 0.0f);
  Square("trigger", 0.5f, 0.5f, -0.01f, 1.0f, 0, true);
  Square("ignored", -0.5f, 0.0f, -0.02f, 1.0f, Physics2D::kIgnoreRaycastLayer);
  Square("apart", 5.0f, 0.0f, 0.0f);

  EXPECT_EQ(Overlaps(dragged, ContactFilter2D{}), (std::vector<std::string>{"behind", "ignored"}));
  EXPECT_EQ(Overlaps(dragged, ContactFilter2D::NoFilter()), (std::vector<std::string>{"behind", "trigger", "ignored"}));
  EXPECT_EQ(Overlaps(dragged, ContactFilter2D::NoFilter(), 2), (std::vector<std::string>{"behind", "trigger"}));
  ContactFilter2D layers = ContactFilter2D::NoFilter();
  layers.useLayerMask = true;
  layers.layerMask = Physics2D::kDefaultRaycastLayers;
  EXPECT_EQ(Overlaps(dragged, layers), (std::vector<std::string>{"behind", "trigger"}));

  struct Case {
    Vector2 point;
    int mask;
    float minDepth;
    const char* expected;
  };
  const float all = -Mathf::Infinity;
  const Case cases[] = {
      {{0.2f, 0.2f}, Physics2D::kAllLayers, all, "dragged"},              // four shapes hold it: the nearest
      {{0.2f, 0.2f}, Physics2D::kDefaultRaycastLayers, all, "dragged"},
      {{0.2f, 0.2f}, Physics2D::kDefaultRaycastLayers, -0.025f, "trigger"},  // behind the dragged one
      {{0.2f, 0.2f}, Physics2D::kAllLayers, -0.025f, "ignored"},          // layer 2 only when asked for
      {{0.7f, -0.7f}, Physics2D::kDefaultRaycastLayers, -0.025f, "behind"},
      {{-1.2f, 0.0f}, Physics2D::kDefaultRaycastLayers, all, "none"},     // only the ignored square
      {{-1.2f, 0.0f}, Physics2D::kAllLayers, all, "ignored"},
      {{1.0f, 1.0f}, Physics2D::kDefaultRaycastLayers, all, "dragged"},   // a corner counts as inside
      {{3.0f, 3.0f}, Physics2D::kAllLayers, all, "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.point.x) + "," + std::to_string(c.point.y));
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint(c.point, c.mask, c.minDepth)), c.expected);
  }
  EXPECT_EQ(NameOf(Physics2D::OverlapPoint({0.7f, 0.2f}, Physics2D::kDefaultRaycastLayers, -0.025f)), "trigger");
  Physics2D::queriesHitTriggers = false;
  EXPECT_EQ(NameOf(Physics2D::OverlapPoint({0.7f, 0.2f}, Physics2D::kDefaultRaycastLayers, -0.025f)), "behind");
}

// Only enabled colliders of active objects take part; a destroyed one leaves.
TEST_F(Physics2DTest, DisabledInactiveAndDestroyedCollidersAreLeftOut) {
  PolygonCollider2D& a = Square("a", 0.0f, 0.0f, 0.0f);
  PolygonCollider2D& b = Square("b", 0.0f, 0.0f, -1.0f);
  EXPECT_EQ(NameOf(Physics2D::OverlapPoint({0.0f, 0.0f})), "b");
  b.SetEnabled(false);
  EXPECT_EQ(NameOf(Physics2D::OverlapPoint({0.0f, 0.0f})), "a");
  b.SetEnabled(true);
  b.gameObject().SetActive(false);
  EXPECT_EQ(NameOf(Physics2D::OverlapPoint({0.0f, 0.0f})), "a");
  b.gameObject().SetActive(true);
  Object::DestroyImmediate(b.gameObject());
  EXPECT_EQ(Collider2D::World().size(), 1u);
  EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.0f}), &a);
}

// The paths follow the object's transform; several paths fill by the
// even-odd rule, so an inner path is a hole.
TEST_F(Physics2DTest, WorldPointsFollowTheTransformAndInnerPathsAreHoles) {
  PolygonCollider2D& ring = Square("ring", 2.0f, 1.0f, 0.0f, 2.0f);
  ring.SetPath(1, {{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}});
  ring.transform().SetLocalEulerAngles(Vector3(0.0f, 0.0f, 90.0f));
  ring.transform().SetLocalScale(Vector3(0.5f, 0.5f, 1.0f));
  const std::vector<std::vector<Vector2>> world = ring.WorldPaths();
  ASSERT_EQ(world.size(), 2u);
  // (-2, -2) turned a quarter and halved: (1, -1) about (2, 1).
  EXPECT_NEAR(world[0][0].x, 3.0f, 1e-5f);
  EXPECT_NEAR(world[0][0].y, 0.0f, 1e-5f);
  EXPECT_TRUE(ring.OverlapPoint({2.8f, 1.0f}));
  EXPECT_FALSE(ring.OverlapPoint({2.0f, 1.2f}));  // in the hole
  EXPECT_FALSE(ring.OverlapPoint({3.2f, 1.0f}));
  EXPECT_NEAR(ring.Center().x, 2.0f, 1e-5f);
  EXPECT_NEAR(ring.Center().y, 1.0f, 1e-5f);

  // A small square inside the hole meets nothing; one across the ring does.
  PolygonCollider2D& inHole = Square("inHole", 2.0f, 1.0f, 0.0f, 0.1f);
  EXPECT_TRUE(Overlaps(inHole, ContactFilter2D{}).empty());
  PolygonCollider2D& inside = Square("inside", 2.8f, 1.0f, 0.0f, 0.05f);
  EXPECT_EQ(Overlaps(inside, ContactFilter2D{}), (std::vector<std::string>{"ring"}));
}

// Added beside a sprite the collider starts as the convex hull of the opaque
// pixels, in the sprite's units; a picture without opaque pixels gives none.
TEST_F(Physics2DTest, AColliderAddedBesideASpriteTakesItsOpaqueOutline) {
  auto texture = std::make_shared<Texture2D>(10, 10);
  // An L of opaque pixels: columns 2..3 of rows 2..7, and row 2 out to column 7.
  for (int y = 2; y <= 7; ++y)
    for (int x = 2; x <= 3; ++x) texture->SetPixel32(x, y, Color32(255, 0, 0, 255));
  for (int x = 4; x <= 7; ++x) texture->SetPixel32(x, 2, Color32(255, 0, 0, 255));
  texture->SetPixel32(9, 9, Color32(255, 0, 0, 100));  // below the alpha limit
  GameObject& object = GameObject::Create("chip");
  auto& renderer = object.AddComponent<SpriteRenderer>();
  renderer.SetSprite(Sprite::Create(texture, 10.0f));  // one unit wide, pivot at (5, 5)
  auto& collider = object.AddComponent<PolygonCollider2D>();
  ASSERT_EQ(collider.pathCount(), 1);
  const std::vector<Vector2> expected = {{-0.3f, -0.3f}, {0.3f, -0.3f}, {0.3f, -0.2f}, {-0.1f, 0.3f}, {-0.3f, 0.3f}};
  ASSERT_EQ(collider.points().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(collider.points()[i].x, expected[i].x, 1e-5f) << i;
    EXPECT_NEAR(collider.points()[i].y, expected[i].y, 1e-5f) << i;
  }

  auto clear = std::make_shared<Texture2D>(4, 4);
  EXPECT_TRUE(PolygonCollider2D::SpriteOutline(*Sprite::Create(clear)).empty());
  GameObject& bare = GameObject::Create("bare");
  EXPECT_EQ(bare.AddComponent<PolygonCollider2D>().pathCount(), 0);
}

// A template file gives the paths; the trigger flag and offset are read too.
TEST_F(Physics2DTest, ThePathsAreReflected) {
  TypeRegistry registry;
  RegisterPhysics2DTypes(registry);
  const TypeInfo* polygon = registry.Find("PolygonCollider2D");
  ASSERT_NE(polygon, nullptr);
  EXPECT_TRUE(registry.IsKindOf("PolygonCollider2D", "Collider2D"));
  EXPECT_NE(registry.FindField(*polygon, "paths").second, nullptr);
  EXPECT_NE(registry.FindField(*polygon, "isTrigger").second, nullptr);
  EXPECT_NE(registry.FindField(*polygon, "offset").second, nullptr);
}

// Circles and boxes answer point and circle queries; the circle query
// keeps to its layers.
TEST_F(Physics2DTest, CirclesBoxesAndTheCircleQuery) {
  GameObject& round = GameObject::Create("round");
  round.transform().SetPosition({2, 0, 0});
  round.transform().SetLocalScale({2, 1, 1});
  CircleCollider2D& circle = round.AddComponent<CircleCollider2D>();
  circle.radius = 0.5f;  // world radius 1
  GameObject& square = GameObject::Create("square");
  square.SetLayer(3);
  BoxCollider2D& box = square.AddComponent<BoxCollider2D>();
  box.size = {2, 2};
  struct Case {
    Vector2 point;
    bool inCircle, inBox;
  };
  const Case cases[] = {{{2.9f, 0}, true, false}, {{1, 0}, true, true}, {{0, 0.99f}, false, true}, {{3.1f, 0}, false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(circle.OverlapPoint(c.point), c.inCircle) << c.point.x;
    EXPECT_EQ(box.OverlapPoint(c.point), c.inBox) << c.point.x;
  }
  EXPECT_EQ(Physics2D::OverlapCircleAll({1.3f, 1.3f}, 0.6f).size(), 2u);
  EXPECT_EQ(Physics2D::OverlapCircleAll({1.3f, 1.3f}, 0.6f, 1 << 3), std::vector<Collider2D*>{&box});
  EXPECT_TRUE(Physics2D::OverlapCircleAll({5, 5}, 0.5f).empty());
}

}  // namespace
}  // namespace host
