/*
 * Checks that a picture appears on start, for both targets, and that an empty list leaves the
 * shown one in place. Each object is set up first and then stepped once, since the draw happens in
 * Start.
 */
#include "match3/ui/set_random_sprite.h"

#include <memory>
#include <set>

#include "host/core/game_object.h"
#include "host/core/random.h"
#include "host/render/renderer.h"
#include "host/render/texture.h"
#include "host/ui/image.h"
#include "match3/ui/ui_test_fixture.h"

namespace {

class SetRandomSpriteTest : public UiFixture {};

TEST_F(SetRandomSpriteTest, StartShowsOneOfThePicturesAndAnEmptyListNothing) {
  std::vector<std::shared_ptr<host::Sprite>> pictures;
  // Three separate sprites, so that their addresses tell them apart in `seen`.
  for (int i = 0; i < 3; ++i) pictures.push_back(host::Sprite::Create(host::Texture2D::White()));
  std::set<host::Sprite*> seen;
  for (int i = 0; i < 60; ++i) {
    host::GameObject& object = host::GameObject::Create("Look");
    auto& renderer = object.AddComponent<host::SpriteRenderer>();
    object.AddComponent<SetRandomSprite>().sprites = pictures;
    Steps(1);
    ASSERT_NE(renderer.sprite(), nullptr);
    seen.insert(renderer.sprite().get());
  }
  // Every picture is drawn (60 draws of 3 miss one with odds below 1e-10).
  EXPECT_EQ(seen, (std::set<host::Sprite*>{pictures[0].get(), pictures[1].get(), pictures[2].get()}));

  host::GameObject& object = host::GameObject::Create("Plain");
  auto& renderer = object.AddComponent<host::SpriteRenderer>();
  const auto shown = host::Sprite::Create(host::Texture2D::White());
  renderer.SetSprite(shown);
  // The list stays empty, so Set returns before it looks for a renderer and the sprite set by hand
  // survives.
  object.AddComponent<SetRandomSprite>();
  Steps(1);
  EXPECT_EQ(renderer.sprite(), shown);

  // A canvas image draws one as well.
  host::GameObject& panel = host::GameObject::Create("Panel");
  auto& image = panel.AddComponent<host::ui::Image>();
  auto& random = panel.AddComponent<SetRandomSprite>();
  random.target = SetRandomSprite::Target::Image;
  // A list of one makes the result certain: the draw can only give pictures[1].
  random.sprites = {pictures[1]};
  Steps(1);
  EXPECT_EQ(image.sprite, pictures[1]);
}

}  // namespace
