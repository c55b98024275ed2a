/*
 * Exercises the framework sprite on real host objects: how transparency and colour reach its
 * renderer, how shader names and property slots resolve, and how the tools' settings travel
 * through a template file. Tests that need a sprite build it with the fixture's Make, change it
 * through its public setters, then read back both the sprite's own value and what its renderer
 * holds. Tests that look up types or shaders by name register them first, because a lookup before
 * registration finds nothing.
 */
#include "framework/visuals/any_sprite.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>

#include "framework/common/common_types.h"
#include "framework/visuals/any_sprite_tools.h"
#include "framework/visuals/visuals_types.h"
#include "host/data/clone.h"
#include "host/testing/object_file_reader.h"
#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "host/data/host_types.h"
#include "host/data/type_registry.h"
#include "host/render/material.h"
#include "host/render/renderer.h"
#include "host/render/sprite.h"
#include "host/render/texture.h"
#include "host/testing/host_fixture.h"

namespace Zelvo::Visuals {
namespace {

class AnySpriteTest : public host::testing::HostFixture {
 protected:
  // The parent link and the renderer are in place before PureSprite is added, so the sprite joins
  // an object that is already set up. Passing false for withRenderer gives a sprite with nothing
  // to paint on; ShownAlpha dereferences the renderer and is only for sprites that have one.
  AnySprite& Make(const char* name, host::GameObject* parent = nullptr, bool withRenderer = true) {
    host::GameObject& object = host::GameObject::Create(name);
    if (parent != nullptr) object.transform().SetParent(&parent->transform());
    if (withRenderer) object.AddComponent<host::SpriteRenderer>();
    return object.AddComponent<PureSprite>();
  }
  // A sprite renderer carries the tint itself.
  static float ShownAlpha(AnySprite& sprite) { return sprite.SpriteRenderer()->color().a; }
};

// The effective transparency multiplies down the tree by each parent's own
// value and its colour alpha; the local value is clamped to 0..1.
TEST_F(AnySpriteTest, TransparencyCombinesWithTheParentsAndIsClamped) {
  AnySprite& root = Make("root");
  AnySprite& child = Make("child", &root.gameObject());
  // The first three values are inputs; the last two are what the child must store and what it must
  // show.
  struct Case {
    float rootLocal, rootAlpha, childLocal;
    float childLocalStored, childEffective;
  };
  // Effective value = root local x root alpha x stored child local, so the third row gives 0.5 x
  // 0.5 x 0.8 = 0.2. That row differs from the second only in the root's colour alpha, so the
  // child's drop from 0.4 to 0.2 comes from the parent alone. 1.5 is stored as 1 and -2 as 0,
  // before any multiplying.
  const Case cases[] = {
      {1.0f, 1.0f, 1.0f, 1.0f, 1.0f},   {0.5f, 1.0f, 0.8f, 0.8f, 0.4f}, {0.5f, 0.5f, 0.8f, 0.8f, 0.2f},
      {1.0f, 1.0f, 1.5f, 1.0f, 1.0f},   {1.0f, 1.0f, -2.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 1.0f, 1.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rootLocal << " " << c.rootAlpha << " " << c.childLocal);
    root.SetLocalTransparency(c.rootLocal);
    root.SetColor(host::Color(1.0f, 1.0f, 1.0f, c.rootAlpha));
    child.SetLocalTransparency(c.childLocal);
    EXPECT_FLOAT_EQ(child.LocalTransparency(), c.childLocalStored);
    EXPECT_FLOAT_EQ(child.Transparency(), c.childEffective);
    // The renderer shows the tint's alpha times the effective value.
    EXPECT_FLOAT_EQ(ShownAlpha(child), c.childEffective);
  }
  // Setting the effective value works back through the parent's.
  root.SetColor(host::Color::White());
  // The last row left the root at 0, where no child value could produce 0.25. With the root at 0.5
  // the child has to store 0.25 / 0.5 = 0.5.
  root.SetLocalTransparency(0.5f);
  child.SetTransparency(0.25f);
  EXPECT_FLOAT_EQ(child.LocalTransparency(), 0.5f);
  EXPECT_FLOAT_EQ(child.Transparency(), 0.25f);
}

// Only the direct parent counts: an object without a sprite breaks the chain.
TEST_F(AnySpriteTest, AnObjectWithoutASpriteBreaksTheChain) {
  AnySprite& root = Make("root");
  host::GameObject& plain = host::GameObject::Create("plain");
  plain.transform().SetParent(&root.transform());
  AnySprite& below = Make("below", &plain);
  // The root's 0.1 would show up in the lower sprite if the search for a parent skipped over the
  // plain object; 1.0 proves that it stops there.
  root.SetLocalTransparency(0.1f);
  EXPECT_EQ(below.Parent(), nullptr);
  EXPECT_FLOAT_EQ(below.Transparency(), 1.0f);
  // The plain object still takes up an entry in Children, but an empty one, so code that walks the
  // list has to test each entry before using it. The size is asserted first because the next line
  // indexes the list.
  ASSERT_EQ(root.Children().size(), 1u);
  EXPECT_FALSE(root.Children()[0]);
}

// The object goes off at 0 and back on above it when asked to.
TEST_F(AnySpriteTest, ActiveByTransparency) {
  AnySprite& sprite = Make("fading");
  sprite.IsActiveByTransparency = true;
  sprite.SetLocalTransparency(0.0f);
  EXPECT_FALSE(sprite.gameObject().activeSelf());
  // This call reaches a sprite whose own object is switched off, so waking up has to happen inside
  // the setter and can't wait for a per-frame update.
  sprite.SetLocalTransparency(0.3f);
  EXPECT_TRUE(sprite.gameObject().activeSelf());
}

// The sprite goes to the sprite renderer; without one nothing happens.
TEST_F(AnySpriteTest, SpriteIsTheSpriteRenderersSprite) {
  AnySprite& drawn = Make("drawn");
  auto picture = host::Sprite::Create(std::make_shared<host::Texture2D>(4, 4));
  drawn.SetSprite(picture);
  // Shared pointers compare by address: the renderer must hold this very sprite object, not an
  // equal copy.
  EXPECT_EQ(drawn.Sprite(), picture);
  EXPECT_EQ(drawn.gameObject().GetComponent<host::SpriteRenderer>()->sprite(), picture);

  AnySprite& bare = Make("bare", nullptr, false);
  // The picture is dropped rather than remembered, so Sprite() stays null. Transparency is
  // different: it is kept by the sprite itself and reads back as 0.5 with no renderer at all.
  bare.SetSprite(picture);
  EXPECT_EQ(bare.Sprite(), nullptr);
  EXPECT_EQ(bare.Renderer(), nullptr);
  bare.SetLocalTransparency(0.5f);  // nothing to paint: no crash
  EXPECT_FLOAT_EQ(bare.Transparency(), 0.5f);
}

TEST_F(AnySpriteTest, SettingsAreReflected) {
  // A local registry keeps this test independent of what other tests put into the shared one.
  host::TypeRegistry registry;
  host::RegisterHostTypes(registry);
  Zelvo::Common::RegisterCommonTypes(registry);
  RegisterVisualsTypes(registry);
  const host::TypeInfo* type = registry.Find("PureSprite");
  ASSERT_NE(type, nullptr);
  EXPECT_TRUE(registry.IsKindOf("PureSprite", "AnySprite"));
  // FindField returns a pair; a null second half means that the name is not registered.
  EXPECT_NE(registry.FindField(*type, "TransparencyFirst").second, nullptr);
  EXPECT_NE(registry.FindField(*type, "IsActiveByTransparency").second, nullptr);
}

// The offline texture resizing's names live on the sprite: its file-name
// parts and its kinds, which the tools' setting takes.
TEST_F(AnySpriteTest, TextureResizingNamesBelongToTheSprite) {
  const std::pair<std::string_view, std::string_view> parts[] = {
      {AnySprite::_textureResizingOriginalImageSuffix, ".xfull"},
      {AnySprite::_textureResizingMetaExt, ".meta"},
      {AnySprite::_textureResizingJPGExt, ".jpg"},
      {AnySprite::_textureResizingPNGExt, ".png"},
      {AnySprite::_textureResizingLODImageSuffix, ".xlod"},
  };
  // Both sides are string views, so the characters are compared and not the addresses.
  for (const auto& [part, expected] : parts) EXPECT_EQ(part, expected);
  host::TypeRegistry registry;
  host::RegisterHostTypes(registry);
  Zelvo::Common::RegisterCommonTypes(registry);
  RegisterVisualsTypes(registry);
  // The enum is looked up by its C++ type, but its registered name joins class and enum with a
  // dot.
  const host::EnumInfo* kinds = registry.FindEnum(typeid(AnySprite::_TextureResizingType));
  ASSERT_NE(kinds, nullptr);
  EXPECT_EQ(kinds->name, "AnySprite._TextureResizingType");
  ASSERT_EQ(kinds->members.size(), 5u);
  // The fifth member must carry the value 4, so inserting or reordering members before it fails
  // here. The name matters as well: template files store this setting as the text LODSpriteForced.
  EXPECT_EQ(kinds->members[4], (std::pair<std::string, std::int64_t>{"LODSpriteForced", 4}));
  static_assert(std::is_same_v<AnySpriteTools::_TextureResizingType, AnySprite::_TextureResizingType>);
}

// The sprite tools' settings ride on a template: read from its file with
// the defaults for what it leaves out, and kept by a copy.
TEST_F(AnySpriteTest, ToolSettingsRoundTripThroughATemplateFile) {
  // The reader is handed no registry, so the types go into the shared one before it runs.
  host::RegisterHostTypes(host::TypeRegistry::Main());
  Zelvo::Common::RegisterCommonTypes(host::TypeRegistry::Main());
  RegisterVisualsTypes(host::TypeRegistry::Main());
  host::testing::ObjectFileReader reader;
  // Each value written here differs from the default in the class, for example a divider of 4
  // against 2, so an element that was ignored would be noticed.
  auto roots = reader.Read(R"(<?xml version="1.0"?>
<template>
  <object name="Chip">
    <component type="AnySpriteTools">
      <fitStepsIsOn>true</fitStepsIsOn>
      <fitStepsOnColor3>4</fitStepsOnColor3>
      <fitStepsOnZ>0.25</fitStepsOnZ>
      <textureDivider>4</textureDivider>
      <textureIsSkippingDropShadowSprites>false</textureIsSkippingDropShadowSprites>
      <textureResizingType>LODSpriteForced</textureResizingType>
    </component>
  </object>
</template>)");
  ASSERT_EQ(roots.size(), 1u);
  host::GameObject& copy = host::Instantiate(*roots[0]);
  // The same checks run on the template and on its copy: a failure on both points to reading, a
  // failure on the copy alone to cloning. The template stays owned by roots throughout.
  for (host::GameObject* object : {roots[0].get(), &copy}) {
    const AnySpriteTools* tools = object->GetComponent<AnySpriteTools>();
    ASSERT_NE(tools, nullptr);
    EXPECT_TRUE(tools->fitStepsIsOn);
    EXPECT_EQ(tools->fitStepsOnColor3, 4);
    EXPECT_FLOAT_EQ(tools->fitStepsOnZ, 0.25f);
    EXPECT_EQ(tools->textureDivider, 4);
    EXPECT_FALSE(tools->textureIsSkippingDropShadowSprites);
    EXPECT_EQ(tools->textureResizingType, AnySprite::_TextureResizingType::LODSpriteForced);
    EXPECT_FLOAT_EQ(tools->fitStepsZOffsetByStep, 0.001f);  // the defaults stay
    EXPECT_EQ(tools->fitStepsOnColor1, 0);
    EXPECT_FALSE(tools->textureToColor);
  }
}

TEST_F(AnySpriteTest, ShaderFamiliesByName) {
  struct Case {
    const char* name;
    AnySprite::ShaderTypes type;
  };
  using T = AnySprite::ShaderTypes;
  // Two names may share a family, as both mask shaders do, and a name that matches no family falls
  // back to Basic.
  const Case cases[] = {
      {"Zelvo/BasicSprite", T::Basic},        {"Zelvo/ColorDodgeSprite", T::ColorDodge},
      {"Zelvo/ClipOverlaySprite", T::ClipOverlay}, {"Zelvo/HSBSprite", T::HSB},
      {"Zelvo/HSBShadow", T::HSBShadow},      {"Zelvo/DesaturatorSprite", T::Desaturator},
      {"Zelvo/Combine2Sprite", T::Combine2},  {"Zelvo/MaskSprite", T::Mask},
      {"Zelvo/MaskColorStoreSprite", T::Mask}, {"Zelvo/SkewSprite", T::Skew},
      {"RichText/Distance", T::RichText},     {"UI/BlurFast", T::GaussianBlur},
      {"Zelvo/TransparentUnlitMesh", T::TransparentUnlitMesh}, {"Zelvo/BlobMesh", T::BlobMesh},
      {"Host/Sprite", T::Basic},              {"Something/Else", T::Basic},
  };
  // The family names are known once registered; the others are added here.
  RegisterSpriteShaders();
  for (const Case& c : cases) {
    const host::Shader* known = host::Shader::Find(c.name);
    // Find must succeed exactly for the two prefixes. The other names give null here and are
    // registered two lines below, so that a shader object exists to classify.
    EXPECT_EQ(known != nullptr, std::string_view(c.name).starts_with("Zelvo/") ||
                                    std::string_view(c.name).starts_with("Host/")) << c.name;
    const host::Shader& shader = known ? *known : host::Shader::Register(c.name, host::BlendMode::Alpha);
    EXPECT_EQ(AnySprite::GetShaderTypeOfShader(&shader), c.type) << c.name;
  }
  // The way back is not a full inverse: Mask yields one of its two shaders, and RichText yields
  // null even though a shader of that family was registered in the loop above.
  EXPECT_EQ(AnySprite::GetShaderOfShaderType(T::Mask)->name(), "Zelvo/MaskSprite");
  EXPECT_EQ(AnySprite::GetShaderOfShaderType(T::RichText), nullptr);
}

TEST_F(AnySpriteTest, PropertySlotsAndTheirErrors) {
  AnySprite& sprite = Make("s");
  using P = AnySprite::ShaderProps;
  // BlendAlpha and HorizontalSkew share storage, so writing one overwrites the other.
  sprite.SetShaderFloat(P::BlendAlpha, 0.3f);
  EXPECT_FLOAT_EQ(sprite.GetShaderFloat(P::HorizontalSkew), 0.3f);  // one slot
  struct Case {
    std::function<void()> call;
    const char* message;
  };
  // Each call asks for a slot through an accessor of the wrong kind. The text names the kind and
  // then the enumerator as it is spelled in code; the Vector4 getter says rect where the setter
  // says vector4.
  const Case cases[] = {
      {[&] { sprite.GetShaderColor(P::MainTex); }, "Invalid property type for color:MainTex"},
      {[&] { sprite.SetShaderTex(P::Color, nullptr); }, "Invalid property type for texture:Color"},
      {[&] { sprite.SetShaderVector4(P::BlendAlpha, host::Vector4()); }, "Invalid property type for vector4:BlendAlpha"},
      {[&] { sprite.GetShaderVector4(P::RC); }, "Invalid property type for rect:RC"},
      {[&] { sprite.GetShaderTexUVScale(P::ClipRect); }, "Invalid property type for rect:ClipRect"},
      {[&] { sprite.SetShaderFloat(P::GradentColor, 1.0f); }, "Invalid property type for value:GradentColor"},
      {[&] { sprite.SetShaderTexUV(P::MainTex, {}, {}); }, "Invalid property type for vector2:MainTex"},
  };
  for (const Case& c : cases) {
    try {
      c.call();
      // Reached only when the call did not throw.
      ADD_FAILURE() << c.message;
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

// A mask sprite with untouched offset-and-scale slots writes the identity
// for both; the colour of a sprite renderer stays out of the block.
TEST_F(AnySpriteTest, TheMaskFamilyWritesItsDefaults) {
  AnySprite& sprite = Make("masked");
  // The comma operator runs the registration before Find, whose result is dereferenced by
  // Material.
  auto material = std::make_shared<host::Material>((RegisterSpriteShaders(), host::Shader::Find("Zelvo/MaskSprite")));
  // The material is set before LoadComponent, so the family is already there to be read when the
  // sprite loads.
  sprite.Renderer()->SetSharedMaterial(material);
  sprite.LoadComponent();
  EXPECT_EQ(sprite.ShaderType(), AnySprite::ShaderTypes::Mask);
  host::MaterialPropertyBlock block;
  sprite.Renderer()->GetPropertyBlock(block);
  EXPECT_TRUE(block.GetVector("_MainClip_ST").Equals(host::Vector4(1, 1, 0, 0)));
  EXPECT_TRUE(block.GetVector("_MaskTex_ST").Equals(host::Vector4(1, 1, 0, 0)));
  sprite.SetColor(host::Color(1, 0, 0, 1));
  // The block is a snapshot, so it is fetched again after the colour change; the old contents
  // would say nothing about _Color.
  sprite.Renderer()->GetPropertyBlock(block);
  EXPECT_FALSE(block.HasProperty("_Color"));
  EXPECT_EQ(sprite.SpriteRenderer()->color(), host::Color(1, 0, 0, 1));
}

TEST_F(AnySpriteTest, ColourMatrixHelpers) {
  using P = AnySprite::ShaderProps;
  const host::Color c(0.2f, 0.4f, 0.6f, 0.5f);
  EXPECT_EQ(AnySprite::ConvertHSBSpriteColorToShader(c, P::RC), host::Color(0.2f, 0.4f, 0.6f, 0.0f));
  // For SC each colour channel moves up by 0.5 and wraps past 1: 0.2 becomes 0.7, while 0.6
  // becomes 1.1 and so 0.1. The alpha of 0.5 turns into 0 for both RC and SC, and Color passes
  // through unchanged.
  EXPECT_EQ(AnySprite::ConvertHSBSpriteColorToShader(c, P::SC), host::Color(0.7f, 0.9f, 0.1f, 0.0f));
  EXPECT_EQ(AnySprite::ConvertHSBSpriteColorToShader(c, P::Color), c);
  for (float a : {0.3f, 0.5f, 0.8f})
    EXPECT_NEAR(AnySprite::ConvertShaderToSignedAlpha(AnySprite::ConvertSignedAlphaToShader(a)), a, 1e-6f) << a;
  // An identity matrix with no offsets keeps the colour, alpha 1.
  AnySprite& sprite = Make("hsb");
  // An alpha of 0.5 means no offset for the row, matching the conversion above where 0.5 became 0.
  sprite.SetShaderColor(P::RC, host::Color(1, 0, 0, 0.5f));
  sprite.SetShaderColor(P::GC, host::Color(0, 1, 0, 0.5f));
  sprite.SetShaderColor(P::BC, host::Color(0, 0, 1, 0.5f));
  EXPECT_EQ(sprite.GetHSBSpritePixel(host::Color(0.1f, 0.2f, 0.3f, 0.0f)), host::Color(0.1f, 0.2f, 0.3f, 1.0f));
}

}  // namespace
}  // namespace Zelvo::Visuals
