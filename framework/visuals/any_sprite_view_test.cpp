#include <gtest/gtest.h>

#include <memory>

#include "framework/common/item.h"
#include "framework/visuals/any_sprite.h"
#include "framework/visuals/ortho_camera.h"
#include "framework/visuals/visuals_fixture.h"
#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/core/transform.h"
#include "host/render/renderer.h"
#include "host/render/sprite.h"
#include "host/render/texture.h"

namespace Zelvo::Visuals {
namespace {

class AnySpriteViewTest : public testing::VisualsFixture {
 protected:
  // A 200 x 100 picture at 100 pixels a unit at the view's centre.
  AnySprite& MakePicture(host::Vector2 size = {200, 100}) {
    MakeCamera<OrthoCamera>(1000, 1000).transform().SetPosition({0, 0, -10});
    host::Host::Step(0.01f);
    host::GameObject& object = host::GameObject::Create("Picture");
    auto texture = std::make_shared<host::Texture2D>(static_cast<int>(size.x), static_cast<int>(size.y));
    object.AddComponent<host::SpriteRenderer>().SetSprite(host::Sprite::Create(texture, 100.0f));
    return object.AddComponent<PureSprite>();
  }
  static host::Rect Region(AnySprite& sprite) {
    const std::shared_ptr<host::Sprite> shown = sprite.Sprite();
    return shown ? shown->rect() : host::Rect(-1, -1, -1, -1);
  }
};

TEST_F(AnySpriteViewTest, ClipOnView) {
  AnySprite& sprite = MakePicture();
  sprite.SetClipOnViewRect(host::Rect(-0.5f, -1, 1, 2), false, false, 0, 0);
  EXPECT_EQ(Region(sprite), host::Rect(50, 0, 100, 100));
  EXPECT_EQ(sprite.Sprite()->pivot(), host::Vector2(50, 50));  // (0.5, 0.5) of the region
  // Aligned against either edge of the picture.
  struct Case {
    float alignX;
    float x;
  };
  for (const Case& c : {Case{1, 0}, Case{-1, 100}}) {
    sprite.SetClipOnViewRect(host::Rect(-0.5f, -1, 1, 2), false, true, c.alignX, 0);
    EXPECT_FLOAT_EQ(Region(sprite).x, c.x) << c.alignX;
  }
  // Fitting grows the sprite just enough to cover the rectangle.
  AnySprite& fitted = MakePicture();
  fitted.SetClipOnViewRect(host::Rect(-3, -1, 6, 2), true, false, 0, 0);
  EXPECT_EQ(fitted.transform().localScale(), host::Vector3(3, 3, 1));
}

// Nothing to show gives no sprite rather than a region of negative or
// undefined size.
TEST_F(AnySpriteViewTest, AClipMissingThePictureShowsNothing) {
  AnySprite& sprite = MakePicture();
  sprite.SetClipOnViewRect(host::Rect(5, 5, 1, 1), false, false, 0, 0);
  EXPECT_EQ(sprite.Sprite(), nullptr);
  AnySprite& empty = MakePicture({0, 0});
  empty.SetClipOnViewRect(host::Rect(-1, -1, 2, 2), false, false, 0, 0);
  EXPECT_EQ(empty.Sprite(), nullptr);
  // A flush forgets the clip; refreshing then changes nothing.
  AnySprite& kept = MakePicture();
  kept.SetClipOnViewRect(host::Rect(-0.5f, -1, 1, 2), false, false, 0, 0);
  const std::shared_ptr<host::Sprite> shown = kept.Sprite();
  kept.Flush();
  kept.RefreshClipOnView();
  EXPECT_EQ(kept.Sprite(), shown);
}

TEST_F(AnySpriteViewTest, BlurringNeedsAFocusBlurCamera) {
  AnySprite& sprite = MakePicture();
  sprite.SetBluring(true);
  EXPECT_FALSE(sprite.IsBluring);
}

// The scene item flushes every sprite below it, inactive ones too.
TEST_F(AnySpriteViewTest, AnItemFlushesItsSprites) {
  AnySprite& sprite = MakePicture();
  host::GameObject& holder = host::GameObject::Create("Item");
  Zelvo::Common::Item& item = holder.AddComponent<Zelvo::Common::Item>();
  sprite.transform().SetParent(&holder.transform());
  sprite.gameObject().SetActive(false);
  sprite.SetClipOnViewRect(host::Rect(-0.5f, -1, 1, 2), false, false, 0, 0);
  item.FlushAllSprites();
  EXPECT_EQ(sprite.ClipOnViewRect(), host::Rect());
}

}  // namespace
}  // namespace Zelvo::Visuals
