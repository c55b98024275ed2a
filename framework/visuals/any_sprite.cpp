/*
 * Keeps a sprite's tint, transparency and shader properties and writes them to the renderer beside
 * it. A new transparency is multiplied by the parent's value, stored, passed down to the child
 * sprites and then drawn through a virtual hook. Shader properties sit in a few slots shared
 * between shader families: a setter stores a changed value, a refresh method copies the slot into
 * the property block, and SetBlock hands the block to the renderer. Many entry points call
 * LoadComponent first, because loading takes the shader family from the material and computes the
 * first transparency.
 */
#include "framework/visuals/any_sprite.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "framework/visuals/lod_sprite.h"
#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "host/data/application.h"
#include "host/render/material.h"
#include "host/render/renderer.h"
#include "host/render/sprite.h"
#include "host/render/sprite_programs.h"
#include "host/render/texture.h"

namespace Zelvo::Visuals {

namespace {

using Props = AnySprite::ShaderProps;
using Types = AnySprite::ShaderTypes;

// Indexed by the numeric value of ShaderProps, so the order here must follow the enum: ClipRect is
// 3 and finds the fourth name. A property added to the enum needs its name at the same position.
constexpr std::string_view kPropNames[] = {
    "MainTex",      "Color",        "ColorOverlay", "ClipRect",  "BlendTex",         "BlendAlpha",
    "MaskTex",      "MainClip",     "HorizontalSkew", "VerticalSkew", "RC",           "GC",
    "BC",           "SC",           "TintColor",    "BlurSpacing", "BlurVibrancy",   "GradentColor",
    "BlobLayer",    "BlobColorEffects", "BlobMoveEffects", "BlobLerpColor",
};

// Ends in an exception in all cases. The callers count on that: they use the slot pointer right
// after the check, and GetShaderTex has no return after its last Reject.
[[noreturn]] void Reject(const char* kind, Props prop) {
  throw std::invalid_argument(std::string("Invalid property type for ") + kind + ":" +
                              std::string(AnySprite::ToString(prop)));
}

// The family of each shader name, in the order the names are tried.
struct FamilyName {
  std::string_view name;
  Types type;
};
// Names are matched whole, and two of them lead to Mask. RegisterSpriteShaders walks the same
// table, so a row added here is both recognised and registered.
constexpr FamilyName kFamilyNames[] = {
    {"Zelvo/BasicSprite", Types::Basic},
    {"Zelvo/ColorDodgeSprite", Types::ColorDodge},
    {"Zelvo/ClipOverlaySprite", Types::ClipOverlay},
    {"Zelvo/HSBSprite", Types::HSB},
    {"Zelvo/HSBShadow", Types::HSBShadow},
    {"Zelvo/DesaturatorSprite", Types::Desaturator},
    {"Zelvo/Combine2Sprite", Types::Combine2},
    {"Zelvo/MaskSprite", Types::Mask},
    {"Zelvo/MaskColorStoreSprite", Types::Mask},
    {"Zelvo/SkewSprite", Types::Skew},
};

// Wraps a value to the shader's range of a signed offset and back.
float WrapToShader(float v) { return v >= 0.5f ? v - 0.5f : v + 0.5f; }
// Undoes WrapToShader: 0.75 goes out as 0.25 and comes back as 0.75. The two ends 0 and 1 both go
// out as 0.5, which comes back as 1.
float WrapFromShader(float v) { return v <= 0.5f ? v + 0.5f : v - 0.5f; }

// The vector slots start at plus or minus 10000, so a scale of that size means that nobody has set
// one yet.
bool Unset(float scale) { return std::abs(scale) >= 9999.0f; }

}  // namespace

std::string_view AnySprite::ToString(ShaderProps prop) {
  // A negative value turns into a huge index here, so it fails the range test below and gives "?"
  // as well.
  const auto i = static_cast<std::size_t>(prop);
  return i < std::size(kPropNames) ? kPropNames[i] : std::string_view("?");
}

// Nothing is drawn at this stage: the tint is taken over and the effective transparency is left
// uncomputed until loading or first use.
void AnySprite::OnComponentIsAwaking() {
  PureCameraComponent::OnComponentIsAwaking();
  AwakePainters();
  AwakeTransparency();
}

void AnySprite::OnComponentIsLoading() {
  // Calls LoadableComponent directly and not the immediate base class, so the camera hookup has to
  // be done here.
  LoadableComponent::OnComponentIsLoading();
  // A sprite also draws in a scene without a framework camera: only its
  // view services need one.
  if (!mMainCamera) {
    if (PureCamera* camera = FindMainPureCamera()) {
      mMainCamera = host::Ref<PureCamera>(camera);
      // The reference is stored before this call and before OnCameraIsLoaded, so both already find
      // mMainCamera set.
      camera->AddComponentToCameraLateUpdate(this);
      OnCameraIsLoaded();
    }
  }
  // Forced, so that the properties are written even if the shader is already the known one. The
  // calls made from here reach LoadComponent again, so loading relies on it not starting over
  // while it runs.
  CheckShaderUpdatingForNewMaterial(true);
  // Comes after the shader step, which copies the renderer's own colour into the tint slot; this
  // then puts mColor with its fading in place.
  RefreshTransparency();
  if (Visuals::LODSprite* lod = LODSprite.get()) lod->OnSourceSpriteIsLoaded(this);
}

void AnySprite::AwakePainters() {
  ReloadRenderers();
  // The tint starts from the Color property slot as it stands at awaking. From here on mColor
  // holds the unfaded tint, while the slot receives the faded one.
  mColor = shaderColor1;
}

void AnySprite::SetColor(const host::Color& color) {
  // Loading comes before the comparison because it may itself replace the tint, as StoreColor
  // allows.
  LoadComponent();
  if (color == mColor) return;
  mColor = color;
  // The tint's alpha is part of what the children inherit, so they are refreshed too. After a
  // change of red, green or blue alone each child finds its value unchanged and stops there.
  RefreshTransparencyOnChildren();
  OnAnySpriteIsChangedTransparency();
}

void AnySprite::SetLocalTransparency(float localTransparency) {
  // Clamped before the comparison, so setting 1.5 on a sprite that is already at 1 does nothing.
  const float t = std::clamp(localTransparency, 0.0f, 1.0f);
  if (t == mLocalTransparency) return;
  mLocalTransparency = t;
  RefreshTransparency();
}

float AnySprite::Transparency() {
  // Negative marks a value not computed yet. Working it out asks the parent, which may in turn
  // have to ask its own parent, up to the top of the chain.
  if (mTransparency < 0.0f) RefreshTransparency();
  return mTransparency;
}

void AnySprite::SetTransparency(float transparency) {
  const float parent = GetParentTransparency();
  // With a parent value of 0.5, asking for 0.25 stores 0.5 locally and gives 0.25. Asking for 0.8
  // would need 1.6, which is clamped to 1, so the sprite shows at 0.5: it cannot exceed its
  // parent. Under a parent at 0 the division is avoided and the wanted value is stored as the
  // local one.
  SetLocalTransparency(parent > 0.0f ? transparency / parent : transparency);
}

float AnySprite::GetParentTransparency() {
  AnySprite* parent = Parent();
  if (parent == nullptr) return 1.0f;
  // Must stay the same product that RefreshTransparencyOnChildren passes down, or a child would
  // get a different value when it asks than when it is told.
  return parent->Transparency() * parent->mColor.a;
}

void AnySprite::RefreshTransparency() { RefreshTransparency(GetParentTransparency()); }

void AnySprite::RefreshTransparency(float parentValue) {
  // For example, a local 0.5 under a parent value of 0.4 gives 0.2.
  const float t = std::clamp(mLocalTransparency * parentValue, 0.0f, 1.0f);
  // An unchanged value ends the walk here, so the subtree below is not visited. The value -1 never
  // equals a clamped result, so an uncomputed sprite always goes on.
  if (t == mTransparency) return;
  LoadComponent();
  // Stored before the children and the hook run, since both read it.
  mTransparency = t;
  if (IsActiveByTransparency) gameObject().SetActive(t > 0.0f);
  RefreshTransparencyOnChildren();
  OnAnySpriteIsChangedTransparency();
}

void AnySprite::RefreshTransparencyOnChildren() {
  if (mTransparency < 0.0f) return;  // the children compute theirs when asked
  // With an effective 0.5 and a tint alpha of 0.5 the children are given 0.25, which each
  // multiplies by its own local value.
  const float value = mTransparency * mColor.a;
  // A hook may change the tree: walk a copy.
  const std::vector<host::Ref<AnySprite>> children = Children();
  for (const host::Ref<AnySprite>& child : children)
    if (AnySprite* c = child.get()) c->RefreshTransparency(value);
}

void AnySprite::AwakeTransparency() {
  // Set to a value outside 0..1 so that the next refresh cannot take the result for unchanged.
  mTransparency = -1.0f;
  mLocalTransparency = std::clamp(TransparencyFirst, 0.0f, 1.0f);
}

void AnySprite::ResetTransparency() {
  // Forces a full pass: the children and the painters are refreshed even if the new result equals
  // the old one.
  mTransparency = -1.0f;
  RefreshTransparency();
}

void AnySprite::RefreshPainters() {
  // Draws again with the stored values, without recomputing the transparency or touching the
  // children.
  LoadComponent();
  OnAnySpriteIsChangedTransparency();
}

host::Renderer* AnySprite::Renderer() {
  // The flag, not the pointer, tells whether the lookup was made. An object without a renderer is
  // therefore searched once, and one added later is noticed after ReloadRenderers or SetRenderer.
  if (!areRenderersLoaded) ReloadRenderers();
  return mDefaultRenderer.get();
}

host::SpriteRenderer* AnySprite::SpriteRenderer() {
  if (!areRenderersLoaded) ReloadRenderers();
  return mSpriteRenderer.get();
}

void AnySprite::ReloadRenderers() {
  areRenderersLoaded = true;
  mDefaultRenderer = host::Ref<host::Renderer>(gameObject().GetComponent<host::Renderer>());
  mSpriteRenderer = host::Ref<host::SpriteRenderer>(gameObject().GetComponent<host::SpriteRenderer>());
}

std::shared_ptr<host::Sprite> AnySprite::Sprite() {
  host::SpriteRenderer* renderer = SpriteRenderer();
  return renderer != nullptr ? renderer->sprite() : nullptr;
}

void AnySprite::SetSprite(std::shared_ptr<host::Sprite> sprite) {
  if (host::SpriteRenderer* renderer = SpriteRenderer()) renderer->SetSprite(std::move(sprite));
}

AnySprite* AnySprite::Parent() {
  host::Transform* parentT = transform().parent();
  if (parentT == nullptr) {
    mParentT = {};
    mParent = {};
    return nullptr;
  }
  // The cached answer holds as long as the parent object is the same one, including the answer
  // that it carries no sprite.
  if (mParentT.get() == &parentT->gameObject()) return mParent.get();
  mParentT = host::Ref<host::GameObject>(&parentT->gameObject());
  mParent = host::Ref<AnySprite>(LoadComponent<AnySprite>(&parentT->gameObject()));
  return mParent.get();
}

// The cache is checked against the transform on each call, by count and then by object in order,
// so adding, removing or reordering children rebuilds it. The result refers to the cached list
// itself, which a later call may refill; copy it before running code that could change the tree.
const std::vector<host::Ref<AnySprite>>& AnySprite::Children() {
  const host::Transform& own = transform();
  const int count = own.childCount();
  bool same = static_cast<int>(mChildrenT.size()) == count;
  for (int i = 0; same && i < count; ++i)
    same = mChildrenT[static_cast<std::size_t>(i)].get() == &own.GetChild(i).gameObject();
  if (same) return mChildren;
  mChildrenT.clear();
  mChildren.clear();
  // The count is read anew on each turn, so a child that goes away while another loads cannot push
  // the index past the end.
  for (int i = 0; i < own.childCount(); ++i) {
    host::GameObject& child = own.GetChild(i).gameObject();
    mChildrenT.emplace_back(&child);
    // Pushed for a child without a sprite too, as an empty entry, to keep both lists at equal
    // length and matching positions.
    mChildren.emplace_back(LoadComponent<AnySprite>(&child));
  }
  return mChildren;
}

void AnySprite::OnAnySpriteIsChangedTransparency() { RefreshColorAndTransparencyOnPainters(); }

void AnySprite::RefreshColorAndTransparencyOnPainters() {
  LoadComponent();
  if (mTransparency < 0.0f) {
    RefreshTransparency();  // calls back here with the value computed
    return;
  }
  // Works on a copy so that mColor keeps its unfaded alpha; otherwise each refresh would fade the
  // sprite further.
  host::Color shown = mColor;
  // An alpha of 0.8 at transparency 0.5 shows as 0.4 while playing. Outside play mode the plain
  // tint is shown at 0.8.
  if (host::Application::IsPlaying()) shown.a *= mTransparency;
  SetShaderColor(ShaderProps::Color, shown);
}

std::shared_ptr<host::Texture2D> AnySprite::SpriteTexture() {
  std::shared_ptr<host::Sprite> sprite = Sprite();
  return sprite ? sprite->texture() : nullptr;
}

std::shared_ptr<host::Material> AnySprite::Material() {
  host::Renderer* renderer = Renderer();
  // DefaultMaterial is used just for an object without a renderer. A renderer that has no shared
  // material gives the host's default sprite material instead.
  if (renderer == nullptr) return DefaultMaterial;
  return renderer->sharedMaterial() ? renderer->sharedMaterial() : host::Material::DefaultSprite();
}

void AnySprite::SetMaterial(std::shared_ptr<host::Material> material) {
  host::Renderer* renderer = Renderer();
  if (renderer == nullptr) {
    DefaultMaterial = std::move(material);
    return;
  }
  if (material == renderer->sharedMaterial()) return;
  renderer->SetSharedMaterial(std::move(material));
  // Not forced: if the new material has the same shader, the family and the properties still hold
  // and nothing is rebuilt.
  CheckShaderUpdatingForNewMaterial(false);
}

// A null renderer is accepted and not looked up again; the sprite then works with DefaultMaterial.
void AnySprite::SetRenderer(host::Renderer* renderer) {
  // The given renderer is kept: the lookups count as made.
  areRenderersLoaded = true;
  mDefaultRenderer = host::Ref<host::Renderer>(renderer);
  if (auto* sprite = dynamic_cast<host::SpriteRenderer*>(renderer))
    mSpriteRenderer = host::Ref<host::SpriteRenderer>(sprite);
  LoadComponent();
  OnAnySpriteIsChangedTransparency();
}

// ---- shader family ----

AnySprite::ShaderTypes AnySprite::GetShaderTypeOfShader(const host::Shader* shader) {
  // No shader counts as Basic, and so does a name that matches none of the tests below.
  if (shader == nullptr) return Types::Basic;
  const std::string_view name = shader->name();
  for (const FamilyName& f : kFamilyNames)
    if (name == f.name) return f.type;
  // Rich text and blur are told by the start of the name, so they cover whole groups of shaders
  // and have no single path in ShaderPathOf.
  if (name.starts_with(kRichTextShaderPrefix)) return Types::RichText;
  if (name.starts_with("UI/Blur")) return Types::GaussianBlur;
  if (name == "Zelvo/TransparentUnlitMesh") return Types::TransparentUnlitMesh;
  if (name == "Zelvo/BlobMesh") return Types::BlobMesh;
  return Types::Basic;
}

namespace {

// The shader path of a family; empty for the families without one.
std::string_view ShaderPathOf(Types shaderType) {
  // A new family needs its case here, and also in the name tests, PixelProgramOf and
  // RefreshFamilyProperties.
  switch (shaderType) {
    case Types::Basic: return "Zelvo/BasicSprite";
    case Types::ColorDodge: return "Zelvo/ColorDodgeSprite";
    case Types::ClipOverlay: return "Zelvo/ClipOverlaySprite";
    case Types::Desaturator: return "Zelvo/DesaturatorSprite";
    case Types::Combine2: return "Zelvo/Combine2Sprite";
    case Types::Mask: return "Zelvo/MaskSprite";
    case Types::Skew: return "Zelvo/SkewSprite";
    case Types::HSB: return "Zelvo/HSBSprite";
    case Types::HSBShadow: return "Zelvo/HSBShadow";
    case Types::TransparentUnlitMesh: return "Zelvo/TransparentUnlitMesh";
    case Types::BlobMesh: return "Zelvo/BlobMesh";
    default: return {};
  }
}

// How the software renderer shades a family; empty: texture times colour.
host::PixelProgram PixelProgramOf(Types shaderType) {
  switch (shaderType) {
    case Types::ColorDodge: return host::SpritePrograms::Dodge();
    case Types::ClipOverlay: return host::SpritePrograms::ClipOverlay();
    case Types::Desaturator: return host::SpritePrograms::Desaturate();
    case Types::Combine2: return host::SpritePrograms::Blend();
    case Types::Mask: return host::SpritePrograms::Mask();
    case Types::Skew: return host::SpritePrograms::Skew();
    case Types::HSB:
    case Types::HSBShadow: return host::SpritePrograms::ColorMatrix();
    default: return {};
  }
}

}  // namespace

const host::Shader* AnySprite::GetShaderOfShaderType(ShaderTypes shaderType) {
  const std::string_view path = ShaderPathOf(shaderType);
  // Null for RichText and GaussianBlur, which have no path to look up.
  return path.empty() ? nullptr : host::Shader::Find(path);
}

void RegisterSpriteShaders() {
  // Goes by name and not by family, so both Mask names are registered, with the same program.
  for (const FamilyName& family : kFamilyNames)
    host::Shader::Register(std::string(family.name), host::BlendMode::Alpha, host::ShadeMode::MainTexture,
                           PixelProgramOf(family.type));
  // The mesh families are missing from the name table, so they are registered apart and without a
  // pixel program.
  for (Types mesh : {Types::TransparentUnlitMesh, Types::BlobMesh})
    host::Shader::Register(std::string(ShaderPathOf(mesh)), host::BlendMode::Alpha);
}

void AnySprite::SetShader(const host::Shader* shader) {
  if (shader == currentShader) return;
  currentShader = shader;
  currentShaderType = GetShaderTypeOfShader(shader);
  // Pushes the shader into the material, which is the renderer's shared one, so other sprites
  // using that material change with it. Without any material the rebuild clears the shader just
  // stored.
  RebuildShader(false);
}

AnySprite::ShaderTypes AnySprite::ShaderType() {
  LoadComponent();
  return currentShaderType;
}

void AnySprite::CheckShaderUpdatingForNewMaterial(bool isForcedRebuilding) {
  LoadComponent();
  if (std::shared_ptr<host::Material> material = Material()) {
    // Here the material decides and the sprite follows, the reverse of SetShader. Shaders are
    // compared by address.
    if (&material->shader() == currentShader && !isForcedRebuilding) return;
    currentShader = &material->shader();
    currentShaderType = GetShaderTypeOfShader(currentShader);
  }
  RebuildShader(false);
}

// Takes over the material's shader like CheckShaderUpdatingForNewMaterial, but neither writes to
// the material nor clears the state when there is none.
void AnySprite::xCheckShaderUpdatingForNewMaterial() {
  LoadComponent();
  if (std::shared_ptr<host::Material> material = Material()) {
    currentShader = &material->shader();
    currentShaderType = GetShaderTypeOfShader(currentShader);
  }
  if (host::SpriteRenderer* sprite = SpriteRenderer()) {
    // Emptying the slot makes RefreshShaderTex fall back on the sprite's own texture.
    SetShaderTex(ShaderProps::MainTex, nullptr);
    SetShaderColor(ShaderProps::Color, sprite->color());
  }
  RefreshShader();
}

void AnySprite::ClearShader() {
  currentShader = nullptr;
  currentShaderType = Types::Basic;
  shaderText1.reset();
  shaderText2.reset();
}

void AnySprite::RebuildShader(bool) {
  LoadComponent();
  std::shared_ptr<host::Material> material = Material();
  if (!material) {
    ClearShader();
    return;
  }
  // Does nothing after a take-over from the material, where both are already the same. With a null
  // shader the material keeps the one it has.
  if (currentShader != nullptr && &material->shader() != currentShader) material->SetShader(currentShader);
  host::SpriteRenderer* sprite = SpriteRenderer();
  if (host::Application::IsPlaying()) {
    if (sprite == nullptr) {
      RefreshShader();
      return;
    }
    if (sprite->sprite()) SetShaderTex(ShaderProps::MainTex, sprite->sprite()->texture());
  } else {
    if (sprite == nullptr) {
      RefreshShader();
      return;
    }
    // Outside play mode the slot stays empty and the texture is read from the sprite at each
    // refresh, so a sprite swapped in the editor is followed.
    SetShaderTex(ShaderProps::MainTex, nullptr);
  }
  // Takes the renderer's present colour into the slot first, because RefreshShader writes the slot
  // back to the renderer and would otherwise bring back an older colour.
  SetShaderColor(ShaderProps::Color, sprite->color());
  RefreshShader();
}

bool AnySprite::IsUsingPropertiesBlock() { return true; }

void AnySprite::SetBlock() {
  // Without a renderer the values simply stay in the block and go out with a later call.
  if (host::Renderer* renderer = Renderer()) renderer->SetPropertyBlock(properties);
}

void AnySprite::RefreshFamilyProperties() {
  // Passes false throughout so that RefreshShader can hand over the block once at the end.
  // Families share slots, so after a change of family a slot may still hold the value set for the
  // former one, and that value is what gets written.
  switch (currentShaderType) {
    case Types::ClipOverlay:
      RefreshShaderColor(Props::ColorOverlay, false);
      RefreshShaderVector4(Props::ClipRect, false);
      break;
    case Types::Desaturator: RefreshShaderColor(Props::ColorOverlay, false); break;
    case Types::Combine2:
      RefreshShaderTex(Props::BlendTex, false);
      RefreshShaderFloat(Props::BlendAlpha, false);
      break;
    case Types::Mask:
      RefreshShaderTexUV(Props::MainClip, false);
      RefreshShaderTex(Props::MaskTex, false);
      RefreshShaderTexUV(Props::MaskTex, false);
      break;
    case Types::Skew:
      RefreshShaderFloat(Props::HorizontalSkew, false);
      RefreshShaderFloat(Props::VerticalSkew, false);
      break;
    case Types::HSB:
    case Types::HSBShadow:
      RefreshShaderColor(Props::RC, false);
      RefreshShaderColor(Props::GC, false);
      RefreshShaderColor(Props::BC, false);
      RefreshShaderColor(Props::SC, false);
      break;
    case Types::GaussianBlur:
      RefreshShaderColor(Props::TintColor, false);
      RefreshShaderFloat(Props::BlurSpacing, false);
      RefreshShaderFloat(Props::BlurVibrancy, false);
      break;
    case Types::BlobMesh:
      RefreshShaderVector4(Props::BlobLayer, false);
      RefreshShaderVector4(Props::BlobColorEffects, false);
      RefreshShaderVector4(Props::BlobMoveEffects, false);
      RefreshShaderVector4(Props::BlobLerpColor, false);
      break;
    default: break;
  }
}

void AnySprite::RefreshShader() {
  // Rich text takes nothing from the property block; the single refresh methods stop for it as
  // well, after checking the property.
  if (currentShaderType == Types::RichText) return;
  RefreshShaderTex(Props::MainTex, false);
  RefreshShaderColor(Props::Color, false);
  RefreshFamilyProperties();
  SetBlock();
}

// ---- textures ----

void AnySprite::SetShaderTex(ShaderProps propType, std::shared_ptr<host::Texture2D> tex) {
  // BlendTex and MaskTex share one slot, as Combine2 and Mask are never active together. Setting
  // one replaces what the other reads.
  std::shared_ptr<host::Texture2D>* slot = nullptr;
  if (propType == Props::MainTex)
    slot = &shaderText1;
  else if (propType == Props::BlendTex || propType == Props::MaskTex)
    slot = &shaderText2;
  else
    Reject("texture", propType);
  if (*slot == tex) return;
  *slot = std::move(tex);
  RefreshShaderTex(propType, true);
}

void AnySprite::SetShaderTex(ShaderProps propType, std::shared_ptr<host::Texture2D> tex,
                             const host::Vector2& texUVOffset, const host::Vector2& texUVScale) {
  // The property must be accepted by both calls, which is true of MaskTex alone.
  SetShaderTex(propType, std::move(tex));
  SetShaderTexUV(propType, texUVOffset, texUVScale);
}

std::shared_ptr<host::Texture2D> AnySprite::GetShaderTex(ShaderProps propType) const {
  if (propType == Props::MainTex) return shaderText1;
  if (propType == Props::BlendTex || propType == Props::MaskTex) return shaderText2;
  Reject("texture", propType);
}

void AnySprite::RefreshShaderTex(ShaderProps propType, bool isUpdatingPropertiesBlock) {
  std::shared_ptr<host::Texture2D> tex;
  const char* name = nullptr;
  if (propType == Props::MainTex) {
    name = "_MainTex";
    tex = shaderText1;
    // An empty main slot means the sprite's own texture; a texture set by hand takes precedence
    // over it.
    if (!tex) {
      host::SpriteRenderer* sprite = SpriteRenderer();
      if (sprite != nullptr && sprite->sprite()) tex = sprite->sprite()->texture();
    }
  } else if (propType == Props::BlendTex) {
    name = "_BlendTex";
    tex = shaderText2;
  } else if (propType == Props::MaskTex) {
    name = "_MaskTex";
    tex = shaderText2;
  } else {
    Reject("texture", propType);
  }
  if (currentShaderType == Types::RichText) return;
  // A null texture writes nothing, so the block keeps whatever it had under that name.
  if (tex) properties.SetTexture(name, std::move(tex));
  if (isUpdatingPropertiesBlock) SetBlock();
}

// ---- colours ----

namespace {
// Color shares a slot with TintColor, and ColorOverlay with RC, since no family uses both of a
// pair. Null means that the property is not a colour, which the callers turn into an exception.
host::Color* ColorSlot(Props prop, host::Color& c1, host::Color& c2, host::Color& c3, host::Color& c4,
                       host::Color& c5) {
  switch (prop) {
    case Props::Color:
    case Props::TintColor: return &c1;
    case Props::ColorOverlay:
    case Props::RC: return &c2;
    case Props::GC: return &c3;
    case Props::BC: return &c4;
    case Props::SC: return &c5;
    default: return nullptr;
  }
}
}  // namespace

void AnySprite::SetShaderColor(ShaderProps propType, const host::Color& color) {
  host::Color* slot = ColorSlot(propType, shaderColor1, shaderColor2, shaderColor3, shaderColor4, shaderColor5);
  if (slot == nullptr) Reject("color", propType);
  // An equal colour skips the refresh, which spares handing over the block on repeated calls.
  if (slot->Equals(color)) return;
  *slot = color;
  RefreshShaderColor(propType, true);
}

host::Color AnySprite::GetShaderColor(ShaderProps propType) const {
  // The cast is there because ColorSlot takes changeable references; the slot is just read.
  auto* self = const_cast<AnySprite*>(this);
  const host::Color* slot = ColorSlot(propType, self->shaderColor1, self->shaderColor2, self->shaderColor3,
                                      self->shaderColor4, self->shaderColor5);
  if (slot == nullptr) Reject("color", propType);
  return *slot;
}

void AnySprite::RefreshShaderColor(ShaderProps propType, bool isUpdatingPropertiesBlock) {
  const host::Color* slot = ColorSlot(propType, shaderColor1, shaderColor2, shaderColor3, shaderColor4, shaderColor5);
  if (slot == nullptr) Reject("color", propType);
  if (currentShaderType == Types::RichText) return;
  switch (propType) {
    case Props::Color:
      // A sprite renderer carries the tint itself; the block stays without it.
      if (host::SpriteRenderer* sprite = SpriteRenderer()) {
        sprite->SetColor(*slot);
        // Leaves without SetBlock, as the block has not changed.
        return;
      }
      properties.SetColor("_Color", *slot);
      break;
    case Props::ColorOverlay: properties.SetColor("_ColorOverlay", *slot); break;
    case Props::TintColor: properties.SetColor("_TintColor", *slot); break;
    // The slot keeps the offset around 0.5 and the block gets it wrapped: an alpha of 0.75,
    // meaning +0.25, is sent as 0.25, and 0.25, meaning -0.25, as 0.75.
    case Props::RC: properties.SetColor("_RC", ConvertHSBSpriteColorToShader(*slot, propType)); break;
    case Props::GC: properties.SetColor("_GC", ConvertHSBSpriteColorToShader(*slot, propType)); break;
    case Props::BC: properties.SetColor("_BC", ConvertHSBSpriteColorToShader(*slot, propType)); break;
    case Props::SC: properties.SetColor("_SC", *slot); break;
    default: break;
  }
  if (isUpdatingPropertiesBlock) SetBlock();
}

// ---- vectors ----

namespace {
// Where a property is stored and the name it has in the shader. The two can differ in wording, as
// with BlobLayer and "_Layer". A null slot marks a property of another kind.
struct VectorSlot {
  host::Vector4* slot;
  const char* name;
};
// ClipRect and BlobLerpColor share the fourth vector, which also holds the mask's scale and offset
// from TexUVSlot.
VectorSlot Vector4Slot(Props prop, host::Vector4& v1, host::Vector4& v2, host::Vector4& v3, host::Vector4& v4) {
  switch (prop) {
    case Props::ClipRect: return {&v4, "_ClipRect"};
    case Props::BlobLayer: return {&v1, "_Layer"};
    case Props::BlobColorEffects: return {&v2, "_ColorEffects"};
    case Props::BlobMoveEffects: return {&v3, "_MoveEffects"};
    case Props::BlobLerpColor: return {&v4, "_LerpColor"};
    default: return {nullptr, nullptr};
  }
}
struct FloatSlot {
  float* slot;
  const char* name;
};
// Single numbers live in x and y of the second vector, so BlendAlpha, HorizontalSkew and
// BlurSpacing are one and the same number. MainClip and BlobColorEffects use that whole vector, so
// writing one of them overwrites these too.
FloatSlot FloatSlotOf(Props prop, host::Vector4& v2) {
  switch (prop) {
    case Props::BlendAlpha: return {&v2.x, "_BlendAlpha"};
    case Props::HorizontalSkew: return {&v2.x, "_HorizontalSkew"};
    case Props::VerticalSkew: return {&v2.y, "_VerticalSkew"};
    case Props::BlurSpacing: return {&v2.x, "_Size"};
    case Props::BlurVibrancy: return {&v2.y, "_Vibrancy"};
    default: return {nullptr, nullptr};
  }
}
VectorSlot TexUVSlot(Props prop, host::Vector4& v2, host::Vector4& v4) {
  if (prop == Props::MainClip) return {&v2, "_MainClip_ST"};
  if (prop == Props::MaskTex) return {&v4, "_MaskTex_ST"};
  return {nullptr, nullptr};
}
}  // namespace

void AnySprite::SetShaderVector4(ShaderProps propType, const host::Vector4& vector) {
  VectorSlot s = Vector4Slot(propType, shaderVector1, shaderVector2, shaderVector3, shaderVector4);
  if (s.slot == nullptr) Reject("vector4", propType);
  if (s.slot->Equals(vector)) return;
  *s.slot = vector;
  RefreshShaderVector4(propType, true);
}

void AnySprite::SetShaderVector4(ShaderProps propType, const host::Vector2& pos, const host::Vector2& size) {
  // Turns a corner and a size into two corners: position (1, 2) with size (3, 4) becomes (1, 2, 4,
  // 6).
  SetShaderVector4(propType, host::Vector4(pos.x, pos.y, pos.x + size.x, pos.y + size.y));
}

host::Vector4 AnySprite::GetShaderVector4(ShaderProps propType) const {
  auto* self = const_cast<AnySprite*>(this);
  VectorSlot s = Vector4Slot(propType, self->shaderVector1, self->shaderVector2, self->shaderVector3,
                             self->shaderVector4);
  if (s.slot == nullptr) Reject("rect", propType);
  return *s.slot;
}

void AnySprite::RefreshShaderVector4(ShaderProps propType, bool isUpdatingPropertiesBlock) {
  VectorSlot s = Vector4Slot(propType, shaderVector1, shaderVector2, shaderVector3, shaderVector4);
  if (s.slot == nullptr) Reject("vector4", propType);
  if (currentShaderType == Types::RichText) return;
  properties.SetVector(s.name, *s.slot);
  if (isUpdatingPropertiesBlock) SetBlock();
}

void AnySprite::SetShaderFloat(ShaderProps propType, float value) {
  FloatSlot s = FloatSlotOf(propType, shaderVector2);
  if (s.slot == nullptr) Reject("value", propType);
  // Compares and stores one component, so setting the horizontal skew leaves the vertical one as
  // it is.
  if (*s.slot == value) return;
  *s.slot = value;
  RefreshShaderFloat(propType, true);
}

float AnySprite::GetShaderFloat(ShaderProps propType) const {
  FloatSlot s = FloatSlotOf(propType, const_cast<AnySprite*>(this)->shaderVector2);
  if (s.slot == nullptr) Reject("value", propType);
  return *s.slot;
}

void AnySprite::RefreshShaderFloat(ShaderProps propType, bool isUpdatingPropertiesBlock) {
  FloatSlot s = FloatSlotOf(propType, shaderVector2);
  if (s.slot == nullptr) Reject("value", propType);
  if (currentShaderType == Types::RichText) return;
  properties.SetFloat(s.name, *s.slot);
  if (isUpdatingPropertiesBlock) SetBlock();
}

void AnySprite::SetShaderTexUV(ShaderProps propType, const host::Vector2& texUVOffset,
                               const host::Vector2& texUVScale) {
  VectorSlot s = TexUVSlot(propType, shaderVector2, shaderVector4);
  if (s.slot == nullptr) Reject("vector2", propType);
  // Scale goes first and offset second, although the parameters come the other way round. Offset
  // (0.25, 0) with scale (0.5, 1) is stored as (0.5, 1, 0.25, 0), and the two getters split it the
  // same way.
  const host::Vector4 value(texUVScale.x, texUVScale.y, texUVOffset.x, texUVOffset.y);
  if (s.slot->Equals(value)) return;
  *s.slot = value;
  RefreshShaderTexUV(propType, true);
}

host::Vector2 AnySprite::GetShaderTexUVOffset(ShaderProps propType) const {
  auto* self = const_cast<AnySprite*>(this);
  VectorSlot s = TexUVSlot(propType, self->shaderVector2, self->shaderVector4);
  if (s.slot == nullptr) Reject("rect", propType);
  return host::Vector2(s.slot->z, s.slot->w);
}

host::Vector2 AnySprite::GetShaderTexUVScale(ShaderProps propType) const {
  auto* self = const_cast<AnySprite*>(this);
  VectorSlot s = TexUVSlot(propType, self->shaderVector2, self->shaderVector4);
  if (s.slot == nullptr) Reject("rect", propType);
  return host::Vector2(s.slot->x, s.slot->y);
}

void AnySprite::RefreshShaderTexUV(ShaderProps propType, bool isUpdatingPropertiesBlock) {
  VectorSlot s = TexUVSlot(propType, shaderVector2, shaderVector4);
  if (s.slot == nullptr) Reject("vector2", propType);
  if (currentShaderType == Types::RichText) return;
  host::Vector4 st = *s.slot;
  // An unset scale is sent as scale 1 and offset 0, which shows the whole texture. The slot is not
  // changed, so the getters still return the large starting numbers until something is set.
  if (Unset(st.x) || Unset(st.y)) st = host::Vector4(1.0f, 1.0f, 0.0f, 0.0f);
  properties.SetVector(s.name, st);
  if (isUpdatingPropertiesBlock) SetBlock();
}

// ---- colour matrix ----

host::Color AnySprite::ConvertHSBSpriteColorToShader(const host::Color& color, ShaderProps propType) {
  // In a matrix row just the alpha is a signed offset, so the three weights pass unchanged; for SC
  // all four parts are wrapped.
  switch (propType) {
    case Props::RC:
    case Props::GC:
    case Props::BC: return host::Color(color.r, color.g, color.b, WrapToShader(color.a));
    case Props::SC:
      return host::Color(WrapToShader(color.r), WrapToShader(color.g), WrapToShader(color.b), WrapToShader(color.a));
    default: return color;
  }
}

host::Color AnySprite::ConvertShaderToHSBSpriteColor(const host::Color& color, ShaderProps propType) {
  // Must wrap the same parts as ConvertHSBSpriteColorToShader, so that a colour can go there and
  // back.
  switch (propType) {
    case Props::RC:
    case Props::GC:
    case Props::BC: return host::Color(color.r, color.g, color.b, WrapFromShader(color.a));
    case Props::SC:
      return host::Color(WrapFromShader(color.r), WrapFromShader(color.g), WrapFromShader(color.b),
                         WrapFromShader(color.a));
    default: return color;
  }
}

float AnySprite::ConvertSignedAlphaToShader(float a) { return WrapToShader(a); }
float AnySprite::ConvertShaderToSignedAlpha(float a) { return WrapFromShader(a); }

host::Color AnySprite::GetHSBSpritePixel(const host::Color& c) const {
  // Weighs the three channels and adds the row's alpha as an offset around 0.5. The row (1, 0, 0,
  // 0.5) returns the red unchanged: 0.8 + 0.5 - 0.5 = 0.8. It reads the slots as stored, not in
  // their wrapped form, and does not clamp the sum.
  auto row = [&c](const host::Color& m) { return m.r * c.r + m.g * c.g + m.b * c.b + m.a - 0.5f; };
  return host::Color(row(shaderColor2), row(shaderColor3), row(shaderColor4), 1.0f);
}

// ---- life cycle ----

void AnySprite::Flush() {
  LoadComponent();
  OnAnySpriteIsFlushing();
}

void AnySprite::OnAnySpriteIsFlushing() {
  // Drops the clip rectangle together with its fitting and alignment settings, so none of them
  // carries over into a later use.
  mClipOnViewRect = host::Rect();
  mIsClipFitting = mIsClipAligning = false;
  mClipAlignX = mClipAlignY = 0.0f;
}

void AnySprite::OnRecyclerIsReused() {
  // Comes first, so the steps below start from TransparencyFirst and an uncomputed value, not from
  // the fading of the previous use. The tint is not reset here.
  AwakeTransparency();
  ResetCamera();
  LoadComponent();
  OnAnySpriteIsChangedTransparency();
  // Usually finds the value already computed by the hook above and returns at once. It still
  // matters for a subclass whose hook does not compute it.
  RefreshTransparency();
}

}  // namespace Zelvo::Visuals
