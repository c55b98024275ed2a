/*
 * Loads sprite pictures from a colour JPG plus an optional alpha asset and shares finished
 * textures among sprites of the same texture name. A sprite's LoadTexture asks the manager, which
 * calls back into CreateManagedTexture when its entry for that name holds no texture yet; the
 * sprite then cuts its host sprite out of the result. Flushing detaches a sprite, while the
 * manager keeps the texture for the next user until everything is flushed. Pictures with alpha are
 * decoded in scratch buffers that the sprites share through the manager, so one must be finished
 * before the next begins.
 */
#include "framework/visuals/alpha_jpg_manager.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "framework/common/globals.h"
#include "framework/common/persistence_globals.h"
#include "framework/toolkit/toolkit_objects.h"
#include "framework/visuals/any_sprite.h"
#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/data/application.h"
#include "host/render/renderer.h"
#include "host/render/sprite.h"
#include "host/text/number_format.h"

namespace Zelvo::Visuals {

using host::Color32;

namespace {

// Hands out a shared buffer of at least count elements. Old contents remain and the vector may be
// longer than asked for, so callers must keep their own width and height: after a request for 100,
// one for 64 returns the same 100 elements. A larger request puts a new vector in place instead of
// resizing, so holders of the former one keep valid memory.
template <class V>
std::shared_ptr<std::vector<V>> Grown(std::shared_ptr<std::vector<V>>& buffer, long long count) {
  count = std::max(0LL, count);
  if (!buffer || static_cast<long long>(buffer->size()) < count)
    buffer = std::make_shared<std::vector<V>>(static_cast<std::size_t>(count), V());
  return buffer;
}

// Widened before multiplying: 65536 x 65536 would not fit a 32-bit int.
long long Area(int width, int height) { return static_cast<long long>(width) * static_cast<long long>(height); }

std::string BufferLength(const PixelArray& buffer) { return std::to_string(buffer ? buffer->size() : 0); }

}  // namespace

// ---- the manager --------------------------------------------------------------------

AlphaJPGManager* AlphaJPGManager::SeekManager() {
  host::GameObject* object = host::GameObject::FindWithTag(Tag);
  return object ? object->GetComponent<AlphaJPGManager>() : nullptr;
}

AlphaJPGManager* AlphaJPGManager::Current() {
  // The kept reference spares the search by tag. An object is created only when no tagged one
  // exists; a tagged object lacking the component throws, since a second object under the tag
  // would make later searches ambiguous.
  if (AlphaJPGManager* kept = mManager.get()) return kept;
  host::GameObject* object = host::GameObject::FindWithTag(Tag);
  AlphaJPGManager* manager = nullptr;
  if (!object) {
    host::GameObject& created = host::GameObject::Create(Tag);
    created.SetTag(Tag);
    manager = &created.AddComponent<AlphaJPGManager>();
  } else {
    manager = object->GetComponent<AlphaJPGManager>();
    if (!manager) throw std::logic_error("There is no AlphaJPGManager component in its object:" + object->ToString());
  }
  mManager = host::Ref<AlphaJPGManager>(manager);
  return manager;
}

int AlphaJPGManager::TextureQualityDivider() {
  AlphaJPGManager* manager = Current();
  const int divider = Zelvo::Common::Globals::Current() ? Zelvo::Common::Globals::PlatformQualityTextureDivider() : 1;
  // Upscaler and limit count as at least 1, which keeps the division defined. A divider of 8 with
  // upscaler 2 gives 4, and a limit of 2 makes it 2; a divider of 2 with upscaler 4 gives 0, which
  // becomes 1.
  int quotient = divider / std::max(1, manager->TextureQualityDividerUpscaler);
  if (quotient < 2) quotient = 1;
  return std::min(quotient, std::max(1, manager->TextureQualityDividerLimit));
}

void AlphaJPGManager::Start() {
  LoadPixels();
  RefreshAllSprites();
}

void AlphaJPGManager::LoadPixels() {
  Grown(creatingManagedTextureLoadingPixels, DefinedLoadingPixels);
  Grown(creatingManagedTextureLoadingAlphaPixels, DefinedLoadingAlphaPixels);
  Grown(creatingManagedTextureScaledPixels, DefinedScaledPixels);
  Grown(creatingManagedTexturePotPixels, DefinedPotPixels);
  Grown(creatingManagedTextureBlockPixels32, DefinedBlockPixels32);
  Grown(creatingManagedTextureBlockPixels, DefinedBlockPixels);
}

PixelArray AlphaJPGManager::GetLoadingPixels(int w, int h) { return Grown(creatingManagedTextureLoadingPixels, Area(w, h)); }
PixelArray AlphaJPGManager::GetLoadingAlphaPixels(int w, int h) {
  return Grown(creatingManagedTextureLoadingAlphaPixels, Area(w, h));
}
PixelArray AlphaJPGManager::GetScaledPixels(int w, int h) { return Grown(creatingManagedTextureScaledPixels, Area(w, h)); }
PixelArray AlphaJPGManager::GetPotPixels(int w, int h) { return Grown(creatingManagedTexturePotPixels, Area(w, h)); }
PixelArray AlphaJPGManager::GetBlockPixels32(int w, int h) {
  return Grown(creatingManagedTextureBlockPixels32, Area(w, h));
}
std::shared_ptr<std::vector<host::Color>> AlphaJPGManager::GetBlockPixels(int w, int h) {
  return Grown(creatingManagedTextureBlockPixels, Area(w, h));
}

std::string AlphaJPGManager::xGetManagedTexturePixelsReport() const {
  return "loading:" + BufferLength(creatingManagedTextureLoadingPixels) +
         ", alpha:" + BufferLength(creatingManagedTextureLoadingAlphaPixels) +
         ", scaled:" + BufferLength(creatingManagedTextureScaledPixels) +
         ", pot:" + BufferLength(creatingManagedTexturePotPixels) +
         ", block32:" + BufferLength(creatingManagedTextureBlockPixels32) + ", block:" +
         std::to_string(creatingManagedTextureBlockPixels ? creatingManagedTextureBlockPixels->size() : 0);
}

void AlphaJPGManager::RefreshManagedTextures() {
  // Equal sizes are taken to mean that the map still matches the list, so code that changes the
  // list has to change its length or clear the map.
  if (managedTexturesByName.size() == ManagedTextures.size()) return;
  managedTexturesByName.clear();
  for (std::size_t i = 0; i < ManagedTextures.size(); ++i) {
    if (!ManagedTextures[i]) continue;
    ManagedTextures[i]->Index = static_cast<int>(i);
    managedTexturesByName[ManagedTextures[i]->Name] = ManagedTextures[i];
  }
}

bool AlphaJPGManager::LoadTextureInSprite(AlphaJPGSprite* sprite) {
  if (!sprite) return false;
  if (sprite->Texture) return true;
  const std::string name = sprite->GetTextureName().value_or(std::string());
  RefreshManagedTextures();
  auto found = managedTexturesByName.find(name);
  std::shared_ptr<AlphaJPGManagerTexture> entry;
  if (found == managedTexturesByName.end()) {
    entry = std::make_shared<AlphaJPGManagerTexture>();
    entry->Name = name;
    // The map's size is the next position: with two entries the new one gets Index 2. The list is
    // then sized to 3 and filled from the map, each entry going to its own Index.
    entry->Index = static_cast<int>(managedTexturesByName.size());
    managedTexturesByName[name] = entry;
    ManagedTextures.assign(static_cast<std::size_t>(entry->Index) + 1, nullptr);
    for (const auto& [key, value] : managedTexturesByName)
      if (value->Index >= 0 && static_cast<std::size_t>(value->Index) < ManagedTextures.size())
        ManagedTextures[static_cast<std::size_t>(value->Index)] = value;
  } else {
    entry = found->second;
  }
  // A failed load leaves the entry in place without a texture, so the next request for this name
  // tries again. The loaded size is stored in the entry because later sprites take texture and
  // size from here without decoding.
  if (!entry->Texture) {
    entry->Texture = sprite->CreateManagedTexture(entry->LoadedWidth, entry->LoadedHeight, false);
    if (!entry->Texture) return false;
  }
  ++entry->SpriteCounter;
  ++TexturesUseCounter;
  sprite->OnManagedTextureIsLoaded(entry->Texture, entry->LoadedWidth, entry->LoadedHeight);
  return true;
}

bool AlphaJPGManager::FlushTextureFromSprite(AlphaJPGSprite* sprite) {
  if (!sprite) return false;
  if (!sprite->Texture) return true;
  RefreshManagedTextures();
  // The name has to be read while the sprite still holds its texture, before
  // OnManagedTextureIsFlushed clears it. The entry keeps its texture even when its counter falls
  // to 0, so the next sprite of that name needs no decoding.
  auto found = managedTexturesByName.find(sprite->GetTextureName().value_or(std::string()));
  if (found != managedTexturesByName.end()) {
    --found->second->SpriteCounter;
    --TexturesUseCounter;
  }
  sprite->OnManagedTextureIsFlushed(sprite->Texture);
  return true;
}

void AlphaJPGManager::RefreshAllSprites() {
  const std::vector<AlphaJPGSprite*> sprites = host::Object::FindObjectsOfType<AlphaJPGSprite>();
  std::map<std::string, AlphaJPGSprite*> byPath;
  std::map<std::string, AlphaJPGSprite*> withAssets;
  for (AlphaJPGSprite* s : sprites) {
    if (!s->Source.IsDefined || s->Source.TexturePath.empty()) continue;
    byPath.emplace(s->Source.TexturePath, s);
    if (s->TextureRGBAsset) withAssets.emplace(s->Source.TexturePath, s);
  }
  for (const auto& [path, s] : byPath)
    if (!withAssets.contains(path) && s->RefreshAssets(false, true)) withAssets.emplace(path, s);
  for (AlphaJPGSprite* s : sprites) {
    if (!s->Source.IsDefined || s->Source.TexturePath.empty() || s->Texture) continue;
    auto owner = withAssets.find(s->Source.TexturePath);
    if (owner == withAssets.end()) continue;
    s->TextureRGBAsset = owner->second->TextureRGBAsset;
    s->TextureAlphaAsset = owner->second->TextureAlphaAsset;
    s->LoadTexture(false, true);
  }
}

void AlphaJPGManager::FlushTexturesFromAllSprites() {
  // The sprites with a defined Source let go first and show a white placeholder; after that the
  // entries' textures can be dropped without these sprites still holding them.
  for (AlphaJPGSprite* s : host::Object::FindObjectsOfTypeAll<AlphaJPGSprite>())
    if (s->Source.IsDefined) s->FlushTexture();
  TexturesUseCounter = 0;
  // Dropping the last holder destroys a texture; the static ones stay held
  // by their ids.
  for (auto& entry : ManagedTextures)
    if (entry && !IsStaticTexture(entry->Texture)) entry->Texture.reset();
  ManagedTextures.clear();
  // If the map still has entries, the sizes now differ and this call clears it too; otherwise it
  // would keep the entries alive.
  RefreshManagedTextures();
}

void AlphaJPGManager::RestoreTexturesFromAllSprites() {
  // Textures come back by loading again.
}

bool AlphaJPGManager::IsStaticTexture(const TexturePtr& texture) const {
  if (!texture) return false;
  if (texture->name().starts_with(creatingManagedStaticTextureNamePrefix)) return true;
  for (const auto& [id, t] : creatingManagedStaticTexturesByStaticId)
    if (t == texture) return true;
  return false;
}

TexturePtr AlphaJPGManager::GetStaticTexture(const std::string& staticId, int width, int height, bool hasAlpha,
                                             bool isMipMap, bool isLinearColorSpace) {
  if (staticId.empty()) return nullptr;
  // A known id returns its texture as it is, whatever size or flags are asked for now, so the
  // caller has to compare sizes. The number limit applies to new ids.
  if (auto found = creatingManagedStaticTexturesByStaticId.find(staticId);
      found != creatingManagedStaticTexturesByStaticId.end())
    return found->second;
  if (static_cast<int>(creatingManagedStaticTexturesByStaticId.size()) >= StaticTexturesNumberLimit) {
    host::Log::Warning(
        "AlphaJPGManager:GetStaticTexture(): Cant get this static texture and cant be created more! id:" + staticId);
    return nullptr;
  }
  TexturePtr texture = TextureX::CreateTexture2D(width, height, hasAlpha, isMipMap, isLinearColorSpace);
  texture->SetName(creatingManagedStaticTextureNamePrefix + staticId);
  creatingManagedStaticTexturesByStaticId[staticId] = texture;
  return texture;
}

// ---- the sprite ------------------------------------------------------------------------

namespace {

std::shared_ptr<const host::TextAsset> LoadAsset(const std::string& path) {
  if (path.empty()) return nullptr;
  std::optional<host::TextAsset> asset = host::Resources::LoadText(path);
  return asset ? std::make_shared<const host::TextAsset>(std::move(*asset)) : nullptr;
}

}  // namespace

void AlphaJPGSprite::Awake() {
  if (!TextureRGBAsset) TextureRGBAsset = LoadAsset(TextureRGBAssetPath);
  if (!TextureAlphaAsset) TextureAlphaAsset = LoadAsset(TextureAlphaAssetPath);
}

void AlphaJPGSprite::Start() {
  if (IsTextureAtStart) LoadTexture(false, false);
}

void AlphaJPGSprite::OnDestroy() { FlushTextureOnDestroying(); }

// The key under which the manager finds the sprite's entry. Before loading it is built from the
// colour asset, "hero" giving "hero (loaded)"; afterwards it is the texture's name.
// CreateManagedTexture names a texture of the sprite's own with that same string, so loading and
// flushing reach one entry.
std::optional<std::string> AlphaJPGSprite::GetTextureName() const {
  if (Texture) return Texture->name();
  if (Source.IsDefined && TextureRGBAsset) return TextureRGBAsset->name + " (loaded)";
  return std::nullopt;
}

bool AlphaJPGSprite::ErrorOnReloadSprite(bool isExitedWithLog, const std::string& message) {
  if (isExitedWithLog) host::Log::Error("ALPHA JPG:" + (message.empty() ? std::string("Error happened!") : message));
  return false;
}

bool AlphaJPGSprite::RefreshIt(bool isLoadingTexture, bool, bool, bool) {
  return isLoadingTexture ? LoadTexture(true, true) : true;
}

bool AlphaJPGSprite::RefreshAssets(bool isCreatingForced, bool) {
  return Source.IsDefined && TextureRGBAsset && TextureRGBAsset->name.empty() && !isCreatingForced;
}

bool AlphaJPGSprite::ClearAssets() {
  TextureRGBAsset = nullptr;
  TextureAlphaAsset = nullptr;
  return false;
}

void AlphaJPGSprite::OnManagedTextureIsLoaded(const TexturePtr& texture, int loadedWidth, int loadedHeight) {
  Texture = texture;
  LoadedWidth = loadedWidth;
  LoadedHeight = loadedHeight;
}

void AlphaJPGSprite::OnManagedTextureIsFlushed(const TexturePtr& texture) {
  // A notice about another texture is ignored; otherwise the sprite would lose the one it shows
  // now. A size of -1 means nothing is loaded.
  if (texture != Texture) return;
  Texture = nullptr;
  LoadedWidth = -1;
  LoadedHeight = -1;
}

bool AlphaJPGSprite::LoadTexture(bool isReloadingForced, bool isExitedWithLog) {
  if (!Source.IsDefined || !TextureRGBAsset) {
    FlushTexture();
    return false;
  }
  // The sprite gives up its texture and asks the manager again, which may answer with the one its
  // entry kept. The host sprite is rebuilt in either case.
  if (isReloadingForced) FlushTexture();
  if (!Texture && !Manager()->LoadTextureInSprite(this))
    return ErrorOnReloadSprite(isExitedWithLog, "Can't load texture in manager for this sprite:" + ToString());
  host::SpriteRenderer* renderer = Zelvo::Common::Toolkit::AddOneComponent<host::SpriteRenderer>(this);
  const float lw = static_cast<float>(LoadedWidth), lh = static_cast<float>(LoadedHeight);
  // SpriteRect holds fractions of the loaded picture, which can be smaller than the texture: x 0.5
  // and width 0.25 of 200 loaded pixels give 100 and 50. The pivot is rescaled to the texture, so
  // 0.5 of 200 pixels in a texture 256 wide becomes 100 / 256, about 0.39.
  const host::Rect rect(Source.SpriteRect.x * lw, Source.SpriteRect.y * lh, Source.SpriteRect.width * lw,
                        Source.SpriteRect.height * lh);
  const host::Vector2 pivot(Source.Pivot.x * lw / static_cast<float>(std::max(1, Texture->width())),
                            Source.Pivot.y * lh / static_cast<float>(std::max(1, Texture->height())));
  std::shared_ptr<host::Sprite> sprite = host::Sprite::Create(Texture, rect, pivot, Source.PixelsPerUnit);
  if (sprite) {
    sprite->SetBorder(Source.Border);
    sprite->SetName(Texture->name() + " (" + std::to_string(static_cast<int>(rect.x)) + "x" +
                    std::to_string(static_cast<int>(rect.y)) + "-" + std::to_string(static_cast<int>(rect.width)) +
                    "x" + host::text::ToString(rect.height) + ")");
  }
  if (renderer) renderer->SetSprite(sprite);
  if (AnySprite* any = gameObject().GetComponent<AnySprite>()) {
    any->RefreshClipOnView();
    any->ReloadRenderers();
  }
  return true;
}

bool AlphaJPGSprite::FlushTexture() {
  if (!Texture) return true;
  if (!Source.IsDefined) return false;
  // The renderer gets a white sprite before the texture is released, so it does not go on showing
  // a texture that the manager may drop.
  if (auto* renderer = gameObject().GetComponent<host::SpriteRenderer>())
    renderer->SetSprite(host::Sprite::Create(host::Texture2D::White(), host::Rect(0, 0, 1, 1), {0.5f, 0.5f}));
  return Manager()->FlushTextureFromSprite(this);
}

void AlphaJPGSprite::FlushTextureOnDestroying() {
  if (!Texture || !Source.IsDefined) return;
  // No manager is made while a scene is torn down.
  if (AlphaJPGManager* manager = AlphaJPGManager::SeekManager()) manager->FlushTextureFromSprite(this);
}

void AlphaJPGSprite::FlushTextureAndDeleteSource() {
  // The order matters: FlushTexture gives up on an undefined Source, so clearing the flag first
  // would leave the texture attached and counted.
  FlushTexture();
  Source.IsDefined = false;
}

// Unpacks run-length coded alpha values into the bitmap. A byte of 0 or 255 is followed by the
// number of further pixels with that value, while other bytes stand for one pixel: 255, 3, 128, 0,
// 1 gives four pixels of 255, one of 128 and two of 0. Runs are cut at the last pixel, and a pack
// that ends early leaves the remaining alpha as it was.
void AlphaJPGSprite::ApplyAlphaPack(TextureXBitmap& bitmap, std::span<const std::uint8_t> pack) {
  if (!bitmap.HasPixels()) return;
  std::vector<Color32>& pixels = *bitmap.Pixels;
  const std::size_t count = bitmap.Count();
  std::size_t pixel = 0, at = 0;
  while (pixel < count && at < pack.size()) {
    const std::uint8_t v = pack[at++];
    pixels[pixel++].a = v;
    if (v != 0 && v != 255) continue;
    if (at >= pack.size()) break;
    const std::size_t run = pack[at++];
    for (std::size_t i = 0; i < run && pixel < count; ++i) pixels[pixel++].a = v;
  }
}

// Without an alpha asset the JPG is decoded straight into a texture; with one, the colour goes
// through a scratch bitmap where alpha is merged in before the rows are copied. Both sizes start
// at -1, so a failing exit reports nothing loaded along with null.
TexturePtr AlphaJPGSprite::CreateManagedTexture(int& loadedWidth, int& loadedHeight, bool) {
  loadedWidth = -1;
  loadedHeight = -1;
  if (!Source.IsDefined || !TextureRGBAsset) return nullptr;
  const auto started = std::chrono::steady_clock::now();
  const std::string name = GetTextureName().value_or(std::string());
  auto logLoaded = [&](const TexturePtr& texture, const char* ending) {
    const Zelvo::Common::PersistenceGlobals* services = Zelvo::Common::PersistenceGlobals::Instance();
    if (!host::Application::IsPlaying() || !services || !services->xIsConsole) return;
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    host::Log::Info("AlphaJPGSprite:TEXTURE loaded in " + std::to_string(ms.count()) + "ms:" + texture->name() +
                    ", texture size:" + std::to_string(texture->width()) + "x" + std::to_string(texture->height()) +
                    ", loaded:" + std::to_string(loadedWidth) + "x" + std::to_string(loadedHeight) + ending);
  };
  // A picture that does not decode would show as a 2 x 2 placeholder: the
  // load fails instead, naming the asset.
  auto undecodable = [&]() -> TexturePtr {
    host::Log::Error("AlphaJPGSprite: CreateManagedTexture: cannot decode the colour asset \"" +
                     TextureRGBAsset->path + "\"");
    loadedWidth = -1;
    loadedHeight = -1;
    return nullptr;
  };
  const std::vector<std::uint8_t>& rgb = TextureRGBAsset->bytes;

  if (!TextureAlphaAsset) {
    bool decoded = false;
    TexturePtr texture = TextureX::DecodeJPG(rgb, Source.IsMipMap, false, Source.IsLinearColorSpace, &decoded);
    if (!decoded) return undecodable();
    texture->SetName(name);
    const int tw = texture->width(), th = texture->height();
    int potW = 0, potH = 0, sw = 0, sh = 0, spw = 0, sph = 0;
    const bool enlarged = TextureX::GetSizeOfEnlargedToPOT(potW, potH, Source.TextureWidth, Source.TextureHeight);
    const bool scaled = TextureX::GetSizeOfScaleDownToPOT(sw, sh, Source.TextureWidth, Source.TextureHeight) &&
                        TextureX::GetSizeOfEnlargedToPOT(spw, sph, sw, sh);
    // Works out how much of the texture is picture, since LoadTexture scales SpriteRect by this
    // size. A stated original size wins, then an exact match, then the enlarged forms: for a
    // Source of 200 x 100 whose potW x potH is 256 x 128, a decoded 256 x 128 reports 200 x 100.
    if (TextureOriginalWidth >= 1 && TextureOriginalHeight >= 1) {
      loadedWidth = TextureOriginalWidth;
      loadedHeight = TextureOriginalHeight;
    } else if (tw == Source.TextureWidth && th == Source.TextureHeight) {
      loadedWidth = tw;
      loadedHeight = th;
    } else if (enlarged && tw == potW && th == potH) {
      loadedWidth = Source.TextureWidth;
      loadedHeight = Source.TextureHeight;
    } else if (scaled && tw == spw && th == sph) {
      loadedWidth = sw;
      loadedHeight = sh;
    } else {
      loadedWidth = Source.TextureWidth;
      loadedHeight = Source.TextureHeight;
    }
    StaticTextureID.clear();
    logLoaded(texture, ", loaded through texture.");
    texture->SetWrapMode(host::TextureWrapMode::Clamp);
    return texture;
  }

  AlphaJPGManager* manager = Manager();
  const bool useDecoder =
      (Zelvo::Common::Globals::Current() && Zelvo::Common::Globals::PlatformQuality().IsLow) || !StaticTextureID.empty();
  bool decoded = false;
  // The pixels land in the manager's buffer, which a later picture overwrites, so they must reach
  // the texture before this method returns. From here on colour.Width and colour.Height count, not
  // the Source sizes.
  TextureXBitmap colour = TextureX::DecodeJPG(
      TextureXBitmap(manager->GetLoadingPixels(Source.TextureWidth, Source.TextureHeight), Source.TextureWidth,
                     Source.TextureHeight, true),
      rgb, useDecoder, &decoded);
  if (!decoded || !colour.HasPixels()) return undecodable();
  colour.HasAlpha = true;

  const std::string& alphaName = TextureAlphaAsset->name;
  if (alphaName.find(AlphaJPGManager::TexturePNGExt) != std::string::npos) {
    bool alphaDecoded = false;
    // A second buffer is needed because the colour pixels are still in the first one. An alpha
    // picture that fails to decode is only logged, whereas a failed colour picture ends the load.
    TextureXBitmap alpha = TextureX::DecodeJPG(
        TextureXBitmap(manager->GetLoadingAlphaPixels(Source.TextureWidth, Source.TextureHeight), Source.TextureWidth,
                       Source.TextureHeight, false),
        TextureAlphaAsset->bytes, useDecoder, &alphaDecoded);
    if (!alphaDecoded) {
      host::Log::Warning("AlphaJPGSprite: CreateManagedTexture: cannot decode the alpha asset \"" +
                         TextureAlphaAsset->path + "\"; the picture stays opaque");
    } else {
      // Pictures of different size are merged over their common part from (0, 0): a 64 x 64 colour
      // with a 32 x 32 alpha has 32 x 32 pixels examined. The red channel serves as alpha, and 255
      // leaves the pixel as decoded.
      const int w = std::min(colour.Width, alpha.Width), h = std::min(colour.Height, alpha.Height);
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          const std::uint8_t r = alpha.At(x, y).r;
          if (r != 255) colour.At(x, y).a = r;
        }
      }
    }
  } else if (alphaName.find(AlphaJPGManager::TextureAlphaPackExt) != std::string::npos) {
    ApplyAlphaPack(colour, TextureAlphaAsset->bytes);
  }

  loadedWidth = colour.Width;
  loadedHeight = colour.Height;
  TexturePtr texture;
  if (!StaticTextureID.empty()) {
    texture = manager->GetStaticTexture(StaticTextureID, colour.Width, colour.Height, true, Source.IsMipMap,
                                        Source.IsLinearColorSpace);
    // Every picture under one id is written into the same texture: one of
    // another size would be written past its rows.
    if (texture && (texture->width() != colour.Width || texture->height() != colour.Height)) {
      host::Log::Warning("AlphaJPGSprite: CreateManagedTexture: the picture \"" + TextureRGBAsset->path + "\" is " +
                         std::to_string(colour.Width) + "x" + std::to_string(colour.Height) +
                         ", the static texture \"" + StaticTextureID + "\" " + std::to_string(texture->width()) +
                         "x" + std::to_string(texture->height()) + ": it gets a texture of its own");
      texture = nullptr;
    }
  }
  // Reached without an id, with the limit of static textures used up, or after a size mismatch.
  // The id is cleared so that the sprite does not claim a shared texture it is not using.
  if (!texture) {
    texture = TextureX::CreateTexture2D(colour.Width, colour.Height, true, Source.IsMipMap, Source.IsLinearColorSpace);
    texture->SetName(name);
    StaticTextureID.clear();
  }
  // The buffer can be longer than one row, hence the span cut to colour.Width. In the loop y is
  // widened before the multiplication, so the offset does not overflow an int.
  PixelArray row = manager->GetBlockPixels32(colour.Width, 1);
  for (int y = 0; y < colour.Height; ++y) {
    const auto begin = colour.Pixels->begin() + static_cast<std::ptrdiff_t>(y) * colour.Width;
    std::copy(begin, begin + colour.Width, row->begin());
    texture->SetPixels32(0, y, colour.Width, 1, std::span<const Color32>(row->data(), static_cast<std::size_t>(colour.Width)));
  }
  texture->SetWrapMode(host::TextureWrapMode::Clamp);
  texture->Apply(true, false);
  logLoaded(texture, ", decoded, converted.");
  return texture;
}

}  // namespace Zelvo::Visuals
