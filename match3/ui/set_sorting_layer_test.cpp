#include "match3/ui/set_sorting_layer.h"

#include "host/core/game_object.h"
#include "host/render/particles.h"
#include "host/render/renderer.h"
#include "host/render/sorting_layer.h"
#include "match3/ui/ui_test_fixture.h"

namespace {

using Type = SetSortingLayer::SortingLayerType;

class SetSortingLayerTest : public UiFixture {};

// Only the renderer of the configured kind moves, when the object starts
// and again on Refresh.
TEST_F(SetSortingLayerTest, StartPutsTheRendererOfItsKindOnTheLayer) {
  host::GameObject& object = host::GameObject::Create("Rocket");
  auto& sprite = object.AddComponent<host::SpriteRenderer>();
  auto& trail = object.AddComponent<host::TrailRenderer>();
  auto& setter = object.AddComponent<SetSortingLayer>();
  setter.type = Type::Trail;
  setter.sorting = {host::SortingLayer::NameToID("Effects"), 7};
  Steps(1);
  EXPECT_EQ(trail.sortingLayerID(), host::SortingLayer::NameToID("Effects"));
  EXPECT_EQ(trail.sortingOrder(), 7);
  EXPECT_EQ(sprite.sortingLayerID(), 0);
  EXPECT_EQ(sprite.sortingOrder(), 0);

  setter.sorting.order = 2;
  setter.Refresh();
  EXPECT_EQ(trail.sortingOrder(), 2);
  // A kind the object has no renderer of changes nothing.
  setter.type = Type::Mesh;
  setter.sorting.order = 9;
  setter.Refresh();
  EXPECT_EQ(trail.sortingOrder(), 2);
  EXPECT_EQ(sprite.sortingOrder(), 0);
}

}  // namespace
