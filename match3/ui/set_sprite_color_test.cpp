/*
 * Checks the tint on all six targets, the reads and writes of a missing target, the picture table
 * and the painting of a whole subtree. The tests call the setters directly and step no frames,
 * since SetSpriteColor finds its component on demand and has no Start. A setter's `target` is set
 * before its first read or paint, because the component found then is kept.
 */
#include "match3/ui/set_sprite_color.h"

#include <memory>

#include "host/core/game_object.h"
#include "host/render/particles.h"
#include "host/render/renderer.h"
#include "host/render/texture.h"
#include "host/ui/widgets.h"
#include "match3/ui/ui_test_fixture.h"

namespace {

using Target = SetSpriteColor::Target;

class SetSpriteColorTest : public UiFixture {
 protected:
  // Each call makes a new sprite, so that the tests can tell pictures apart by pointer although
  // they are all made from the white texture.
  static std::shared_ptr<host::Sprite> Picture() { return host::Sprite::Create(host::Texture2D::White()); }
};

// Every target takes the colour's display colour; the half transparency of
// its current colour stays unless the alpha is asked to change too.
TEST_F(SetSpriteColorTest, ChangeColorTintsEachTargetKeepingItsTransparency) {
  const host::Color halfWhite{1.0f, 1.0f, 1.0f, 0.5f};
  // The colour channels come from the item colour and the alpha of 0.5 from halfWhite, as SetColor
  // without changeAlpha leaves it.
  host::Color expectKept = RealColors::Get(ItemColor::Blue);
  expectKept.a = 0.5f;
  // One row per target: `add` puts the component on with a start colour, and `read` fetches the
  // colour straight from the component, so the check does not rest on SetSpriteColor's own reader.
  // Lambdas without captures convert to these plain function pointers.
  struct Case {
    Target target;
    void (*add)(host::GameObject&, const host::Color&);
    host::Color (*read)(host::GameObject&);
  };
  const Case cases[] = {
      {Target::Sprite, [](host::GameObject& o, const host::Color& c) { o.AddComponent<host::SpriteRenderer>().SetColor(c); },
       [](host::GameObject& o) { return o.GetComponent<host::SpriteRenderer>()->color(); }},
      {Target::Image, [](host::GameObject& o, const host::Color& c) { o.AddComponent<host::ui::Image>().color = c; },
       [](host::GameObject& o) { return o.GetComponent<host::ui::Image>()->color; }},
      {Target::Text, [](host::GameObject& o, const host::Color& c) { o.AddComponent<host::ui::Text>().color = c; },
       [](host::GameObject& o) { return o.GetComponent<host::ui::Text>()->color; }},
      {Target::TextRichText,
       [](host::GameObject& o, const host::Color& c) { o.AddComponent<host::ui::Text>().color = c; },
       [](host::GameObject& o) { return o.GetComponent<host::ui::Text>()->color; }},
      {Target::ParticleSystem,
       [](host::GameObject& o, const host::Color& c) { o.AddComponent<host::ParticleSystem>().startColor = c; },
       [](host::GameObject& o) { return o.GetComponent<host::ParticleSystem>()->startColor; }},
      {Target::TrailRenderer,
       [](host::GameObject& o, const host::Color& c) {
         auto& trail = o.AddComponent<host::TrailRenderer>();
         // This row reads the end colour back while setter.color() reads the start, so together
         // they cover both ends.
         trail.startColor = trail.endColor = c;
       },
       [](host::GameObject& o) { return o.GetComponent<host::TrailRenderer>()->endColor; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.target));
    host::GameObject& object = host::GameObject::Create("Look");
    c.add(object, halfWhite);
    auto& setter = object.AddComponent<SetSpriteColor>();
    setter.target = c.target;
    // This first call also finds the component and keeps it for the writes below.
    EXPECT_EQ(setter.color(), halfWhite);
    setter.SetColor(ItemColor::Blue);
    EXPECT_EQ(c.read(object), expectKept);
    EXPECT_EQ(setter.color(), expectKept);
    // With changeAlpha the old 0.5 gives way to the display colour's own alpha, so the whole
    // colour must match RealColors.
    setter.SetColor(ItemColor::Red, true);
    EXPECT_EQ(c.read(object), RealColors::Get(ItemColor::Red));
  }
}

TEST_F(SetSpriteColorTest, ATargetThatIsMissingReadsWhiteAndTakesNothing) {
  host::GameObject& object = host::GameObject::Create("Look");
  auto& renderer = object.AddComponent<host::SpriteRenderer>();
  auto& setter = object.AddComponent<SetSpriteColor>();
  // The object has a sprite renderer but no canvas image, so the search finds nothing and must not
  // fall back on the renderer.
  setter.target = Target::Image;
  // Black differs from the white expected below, so a colour read from the renderer by mistake
  // would show.
  renderer.SetColor(host::Color{0.0f, 0.0f, 0.0f, 1.0f});
  EXPECT_EQ(setter.color(), host::Color::White());
  setter.SetColor(ItemColor::Green);
  EXPECT_EQ(renderer.color(), (host::Color{0.0f, 0.0f, 0.0f, 1.0f}));
  EXPECT_EQ(setter.sprite(), nullptr);
}

// The first picture of a colour counts; a colour without one, or with an
// empty one, leaves the picture shown.
TEST_F(SetSpriteColorTest, ChangeSpriteShowsTheFirstPictureOfTheColour) {
  host::GameObject& object = host::GameObject::Create("Look");
  auto& renderer = object.AddComponent<host::SpriteRenderer>();
  auto& setter = object.AddComponent<SetSpriteColor>();
  const auto red = Picture(), red2 = Picture(), blue = Picture(), shown = Picture();
  EXPECT_EQ(setter.GetSprite(ItemColor::Red), nullptr);  // ChangeColor has no pictures
  setter.action = SetSpriteColor::Action::ChangeSprite;
  // Red comes twice to check the order, Green has an entry with an empty pointer, and Yellow has
  // no entry at all.
  setter.sprites = {{ItemColor::Red, red}, {ItemColor::Blue, blue}, {ItemColor::Red, red2}, {ItemColor::Green, nullptr}};
  renderer.SetSprite(shown);
  const host::Color before = renderer.color();

  setter.SetColor(ItemColor::Yellow);
  EXPECT_EQ(renderer.sprite(), shown);
  setter.SetColor(ItemColor::Green);
  EXPECT_EQ(renderer.sprite(), shown);
  setter.SetColor(ItemColor::Red);
  EXPECT_EQ(renderer.sprite(), red);
  EXPECT_EQ(setter.sprite(), red);
  EXPECT_EQ(renderer.color(), before);  // a picture, not a tint
  EXPECT_EQ(setter.GetSprite(ItemColor::Blue), blue);
  EXPECT_EQ(setter.GetSprite(ItemColor::Yellow), nullptr);

  // A canvas image takes the picture too; a text has none to take.
  host::GameObject& panel = host::GameObject::Create("Panel");
  auto& image = panel.AddComponent<host::ui::Image>();
  auto& onImage = panel.AddComponent<SetSpriteColor>();
  onImage.target = Target::Image;
  onImage.action = SetSpriteColor::Action::ChangeSprite;
  onImage.sprites = setter.sprites;
  onImage.SetColor(ItemColor::Blue);
  EXPECT_EQ(image.sprite, blue);
  EXPECT_EQ(onImage.sprite(), blue);
  host::GameObject& label = host::GameObject::Create("Label");
  label.AddComponent<host::ui::Text>();
  auto& onText = label.AddComponent<SetSpriteColor>();
  onText.target = Target::Text;
  onText.action = SetSpriteColor::Action::ChangeSprite;
  onText.sprites = setter.sprites;
  // GetSprite does find the blue picture here, but SetSprite has no branch for a text, so the
  // picture is dropped.
  onText.SetColor(ItemColor::Blue);
  EXPECT_EQ(onText.sprite(), nullptr);
}

TEST_F(SetSpriteColorTest, SetColorBelowPaintsEverySetterUnderTheObjectInactiveOnesToo) {
  host::GameObject& root = host::GameObject::Create("Piece");
  host::GameObject& child = host::GameObject::Create("Sprite");
  child.transform().SetParent(&root.transform(), false);
  // Switched off before the painting, so the child's setter is reached only because the search
  // includes inactive objects.
  child.SetActive(false);
  auto& own = root.AddComponent<host::SpriteRenderer>();
  // Both setters keep the defaults, Sprite and ChangeColor, which fit the sprite renderers added
  // beside them.
  root.AddComponent<SetSpriteColor>();
  auto& below = child.AddComponent<host::SpriteRenderer>();
  child.AddComponent<SetSpriteColor>();
  SetSpriteColor::SetColorBelow(root, ItemColor::Orange);
  EXPECT_EQ(own.color(), RealColors::Get(ItemColor::Orange));
  EXPECT_EQ(below.color(), RealColors::Get(ItemColor::Orange));
}

}  // namespace
