/*
 * Exercises the text sprite over a real world-space rich text, and the image sprite over a canvas
 * image. The fixture switches the application to playing and builds loaded sprites; the tests then
 * change the sprite and read the result from the component underneath. They cover formatting,
 * loading, refreshing, measuring, tinting and the errors for a missing component.
 */
#include "framework/visuals/rich_text_sprite.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/toolkit/toolkit_tags.h"
#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "host/data/application.h"
#include "host/render/rich_text_mesh.h"
#include "host/render/sprite.h"
#include "host/testing/host_fixture.h"
#include "host/text/utf.h"
#include "host/ui/image.h"

namespace Zelvo::Visuals {
namespace {

class RichTextSpriteTest : public host::testing::HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    // Components awake while playing; the test of missing components switches this off again to
    // get past that.
    host::Application::SetIsPlaying(true);
  }
  RichTextSprite& Make(const char* name, const std::string& text = "", host::GameObject* parent = nullptr) {
    host::GameObject& object = host::GameObject::Create(name);
    if (parent != nullptr) object.transform().SetParent(&parent->transform());
    // The mesh has to be there before the sprite is added, because the sprite looks for it on
    // awaking and throws without one. Its text is set before loading, which records it.
    host::RichTextMesh& mesh = object.AddComponent<host::RichTextMesh>();
    mesh.text = text;
    mesh.size = host::Vector2(6.0f, 1.0f);
    RichTextSprite& sprite = object.AddComponent<RichTextSprite>();
    sprite.LoadComponent();
    return sprite;
  }
  // Gives the component under the sprite, so a test can check what arrived there and not just what
  // the sprite reports.
  static host::RichTextMesh& Mesh(RichTextSprite& sprite) {
    return *sprite.gameObject().GetComponent<host::RichTextMesh>();
  }
};

TEST_F(RichTextSpriteTest, TextsGoThroughTheTagPrefixAndTheRawTextIsKept) {
  RichTextSprite& sprite = Make("Label");
  // The prefix cuts the four spaces to one and raises the first letter, while the raw string keeps
  // both as given.
  sprite.SetText("hello    world");
  EXPECT_EQ(sprite.Text(), Common::Toolkit::FormatWithTags("[cap][1space]hello    world"));
  EXPECT_EQ(sprite.Text(), "Hello world");
  EXPECT_EQ(sprite.UnformatedText(), "hello    world");

  // With no prefix a plain string passes unchanged, double spaces included, but a value with tags
  // of its own is still formatted.
  sprite.TextFormattingTags.clear();
  sprite.SetText("as  it  is");
  EXPECT_EQ(sprite.Text(), "as  it  is");
  sprite.SetText("[cap]tagged");
  EXPECT_EQ(sprite.Text(), "Tagged");
}

TEST_F(RichTextSpriteTest, TheComponentsTextIsKeptAtLoadUnlessADefaultIsGiven) {
  // The default prefix is in place here, yet the double spaces survive: loading without a default
  // records the text and does not format it.
  RichTextSprite& kept = Make("Kept", "as   typed");
  EXPECT_EQ(kept.UnformatedText(), "as   typed");
  EXPECT_EQ(kept.Text(), "as   typed");

  // Built by hand because Make loads the sprite at once, and TextDefault and the mesh's colour
  // have to be set before loading.
  host::GameObject& object = host::GameObject::Create("Default");
  host::RichTextMesh& mesh = object.AddComponent<host::RichTextMesh>();
  mesh.color = host::Color(0.2f, 0.4f, 0.6f, 1.0f);
  RichTextSprite& given = object.AddComponent<RichTextSprite>();
  given.TextDefault = "given  text";
  given.LoadComponent();
  EXPECT_EQ(given.Text(), "Given text");
  // The template's text colour is the sprite's tint.
  EXPECT_EQ(given.Color(), host::Color(0.2f, 0.4f, 0.6f, 1.0f));
}

TEST_F(RichTextSpriteTest, RefreshFormatsAgainAndLeavesAnInactiveObjectInactive) {
  RichTextSprite& sprite = Make("Label");
  sprite.SetText("moves left");
  sprite.gameObject().SetActive(false);
  // Changing the prefix alone leaves the shown text as it was; the refresh applies it to the kept
  // "moves left". The old result, "Moves left", must be gone afterwards.
  sprite.TextFormattingTags = "[caps]";
  sprite.RefreshText();
  EXPECT_EQ(sprite.Text(), Common::Toolkit::FormatWithTags("[caps]moves left"));
  EXPECT_NE(sprite.Text(), "Moves left");
  EXPECT_FALSE(sprite.gameObject().activeSelf());
  // "moves left" has 5 + 1 + 4 = 10 characters. The count is right although the object is inactive
  // and no frame has been stepped.
  EXPECT_EQ(Mesh(sprite).textInfo().characterCount(), 10);  // rebuilt at once

  RichTextSprite& fresh = Make("Fresh", "own text");
  fresh.TextFormattingTags = "[caps]";
  host::GameObject& other = host::GameObject::Create("Untouched");
  other.AddComponent<host::RichTextMesh>().text = "x";
  RichTextSprite& nothing = other.AddComponent<RichTextSprite>();
  (void)nothing;
  // Label, Fresh and Untouched: the inactive one counts, and so does the one this test never loads
  // itself.
  EXPECT_EQ(RichTextSprite::RefreshAllTexts(), 3);
  EXPECT_EQ(fresh.Text(), Common::Toolkit::FormatWithTags("[caps]own text"));
}

TEST_F(RichTextSpriteTest, ValidCharactersAreThoseTheFontCanShow) {
  // Tab and line feed pass and 127 fails before the font is asked; the other three cases depend on
  // its glyphs.
  RichTextSprite& sprite = Make("Label");
  const struct {
    char32_t c;
    bool valid;
  } cases[] = {{U'\t', true}, {U'\n', true}, {127, false}, {U'A', true}, {U'\u00E9', true}, {U'\U0010FFFD', false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.c));
    EXPECT_EQ(sprite.IsValidChar(c.c), c.valid);
  }
}

TEST_F(RichTextSpriteTest, TheTextRectCoversTheLaidOutLines) {
  RichTextSprite& sprite = Make("Label");
  sprite.TextFormattingTags.clear();
  sprite.SetText("");
  // Rebuilds the layout before measuring, as GetTextRect reads the line and character tables of
  // the mesh.
  Mesh(sprite).ForceMeshUpdate();
  EXPECT_EQ(sprite.GetTextRect(), host::Rect(0, 0, 0, 0));

  sprite.SetText("Score\nMoves left");
  Mesh(sprite).ForceMeshUpdate();
  const host::Rect r = sprite.GetTextRect();
  const host::Bounds b = Mesh(sprite).textBounds();
  // Extents are half sizes, so twice the extent is the full width of the wider line.
  EXPECT_FLOAT_EQ(r.width, b.extents.x * 2.0f);
  // A lower bound of 0.36 rather than an exact height, enough to show that more than a sliver was
  // measured.
  EXPECT_GT(r.height, 0.5f * static_cast<float>(2 * 36) / 100.0f);
  EXPECT_EQ(sprite.TextSize(), host::Vector2(r.width, r.height));
  EXPECT_EQ(sprite.TextPosition(), b.center);
  // The layout rect follows the size given in Make, 6 by 1 around the centre, and not the text.
  EXPECT_EQ(sprite.LayoutRect(), host::Rect(-3.0f, -0.5f, 6.0f, 1.0f));
}

TEST_F(RichTextSpriteTest, AParentAtHalfHalvesTheTextsAlpha) {
  host::GameObject& parentObject = host::GameObject::Create("Parent");
  parentObject.AddComponent<host::SpriteRenderer>();
  AnySprite& parent = parentObject.AddComponent<PureSprite>();
  RichTextSprite& sprite = Make("Label", "x", &parentObject);
  sprite.SetColor(host::Color(1.0f, 0.5f, 0.0f, 0.8f));
  // The change is made on the parent and has to reach the child: 0.8 * 0.5 = 0.4 for alpha, with
  // green left at 0.5.
  parent.SetLocalTransparency(0.5f);
  EXPECT_FLOAT_EQ(Mesh(sprite).color.a, 0.4f);
  EXPECT_FLOAT_EQ(Mesh(sprite).color.g, 0.5f);
}

TEST_F(RichTextSpriteTest, SettingsAreForwardedToTheText) {
  RichTextSprite& sprite = Make("Label");
  sprite.SetFontSize(24.0f);
  sprite.SetFontSizeMin(10.0f);
  sprite.SetFontSizeMax(60.0f);
  sprite.SetOutlineWidth(2.0f);
  sprite.SetOutlineColor(host::Color(1.0f, 0.0f, 0.0f, 1.0f));
  const host::RichTextMesh& mesh = Mesh(sprite);
  EXPECT_EQ(mesh.fontSize, 24.0f);
  EXPECT_EQ(mesh.fontSizeMin, 10.0f);
  EXPECT_EQ(mesh.fontSizeMax, 60.0f);
  // Setting a minimum and a maximum size does not switch automatic sizing on.
  EXPECT_FALSE(sprite.IsAutoFontSizing());
  EXPECT_EQ(sprite.Font(), "DejaVuSans");
  EXPECT_EQ(sprite.OutlineWidth(), 2.0f);
  EXPECT_EQ(sprite.FontMaterial()->GetFloat("_OutlineWidth"), 2.0f);
  // Through eight bits a channel.
  sprite.SetOutlineColor(host::Color(0.5f, 0.0f, 0.0f, 1.0f));
  // 0.5 * 255 = 127.5 is stored as 128, so the colour reads back as about 0.502 and is compared in
  // that form.
  EXPECT_EQ(sprite.OutlineColor(), host::Color(host::Color32(128, 0, 0, 255)));
}

TEST_F(RichTextSpriteTest, MissingComponentsAreRefusedWithTheirErrors) {
  host::Application::SetIsPlaying(false);  // no awake: the first use finds out
  host::GameObject& object = host::GameObject::Create("Bare");
  RichTextSprite& text = object.AddComponent<RichTextSprite>();
  try {
    text.SetText("x");
    // Reached only if nothing was thrown; without it a missing error would pass unnoticed.
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "There is no rich text (normal or GUI) attached!");
  }
  UImageSprite& image = object.AddComponent<UImageSprite>();
  try {
    image.AwakeText();
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "There is no UI image attached!");
  }
}

TEST_F(RichTextSpriteTest, AnImageSpriteTintsItsImage) {
  host::GameObject& parentObject = host::GameObject::Create("Parent");
  parentObject.AddComponent<host::SpriteRenderer>();
  AnySprite& parent = parentObject.AddComponent<PureSprite>();
  host::GameObject& object = host::GameObject::Create("Image");
  object.transform().SetParent(&parentObject.transform());
  host::ui::Image& picture = object.AddComponent<host::ui::Image>();
  picture.color = host::Color(0.0f, 1.0f, 0.0f, 1.0f);
  UImageSprite& sprite = object.AddComponent<UImageSprite>();
  sprite.LoadComponent();
  // Loading took the picture's green as the tint; the parent's 0.25 then scales the alpha alone.
  EXPECT_EQ(sprite.Color(), host::Color(0.0f, 1.0f, 0.0f, 1.0f));
  parent.SetLocalTransparency(0.25f);
  EXPECT_EQ(picture.color, host::Color(0.0f, 1.0f, 0.0f, 0.25f));
}

}  // namespace
}  // namespace Zelvo::Visuals
