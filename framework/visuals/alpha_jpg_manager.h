#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <memory>
#include <string>
#include <vector>

#include "framework/visuals/texture_x.h"
#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/data/resources.h"
#include "host/math/rect.h"
#include "host/math/vector2.h"
#include "host/math/vector4.h"

namespace Zelvo::Visuals {

class AlphaJPGSprite;

// One shared picture: its texture and how many sprite loads use it.
struct AlphaJPGManagerTexture {
  std::string Name;
  int Index = -1;
  TexturePtr Texture;
  int LoadedWidth = 0;
  int LoadedHeight = 0;
  int SpriteCounter = 0;
};

// Decodes each JPEG-plus-alpha picture once, shares its texture between the
// sprites that show it, keeps a few reusable static textures, and destroys
// the others when the scene is left. Found through its object's tag.
class AlphaJPGManager : public host::Component {
 public:
  static inline const std::string Tag = "AlphaJPGManager";
  static inline const std::string TextureJPGExt = ".jpg";
  static inline const std::string TexturePNGExt = ".png";
  static inline const std::string TextureAlphaPackExt = ".alpha";
  static inline const std::string TextureBytesExt = ".bytes";
  static inline const std::string PathAssets = "/Assets";
  static inline const std::string creatingManagedStaticTextureNamePrefix = "XstaticX-";

  enum class TextureJPGModifiers : std::int32_t { Original = 0, EnlargeToPOT = 1, ScaleDownToPOT = 2 };
  enum class TextureAlphaEncodings : std::int32_t { Default = 0, PNG = 1, Packed = 2 };

  // Settings for producing the assets offline; loading reads none of them.
  int TextureJPGQuality = 50;
  TextureJPGModifiers TextureJPGModifier = TextureJPGModifiers::Original;
  std::uint8_t TextureAlphaLimit = 0;
  int TextureQualityDividerUpscaler = 1;
  int TextureQualityDividerLimit = 1;
  TextureAlphaEncodings TextureAlphaEncoding = TextureAlphaEncodings::PNG;
  bool IsTextureSourceKeepedReadable = true;
  std::string TextureFolder, TextureSubFolder, TexturePrefix, TextureSuffix;

  std::vector<std::shared_ptr<AlphaJPGManagerTexture>> ManagedTextures;
  int TexturesUseCounter = 0;
  int StaticTexturesNumberLimit = 2;
  std::map<std::string, std::shared_ptr<AlphaJPGManagerTexture>> managedTexturesByName;

  // Sizes the work buffers grow to at start.
  int DefinedLoadingPixels = 0;
  int DefinedLoadingAlphaPixels = 0;
  int DefinedScaledPixels = 0;
  int DefinedPotPixels = 0;
  int DefinedBlockPixels32 = 0;
  int DefinedBlockPixels = 0;

  PixelArray creatingManagedTextureLoadingPixels;
  PixelArray creatingManagedTextureLoadingAlphaPixels;
  PixelArray creatingManagedTextureScaledPixels;
  PixelArray creatingManagedTexturePotPixels;
  PixelArray creatingManagedTextureBlockPixels32;
  std::shared_ptr<std::vector<host::Color>> creatingManagedTextureBlockPixels;
  std::map<std::string, TexturePtr> creatingManagedStaticTexturesByStaticId;

  // The manager of the object tagged "AlphaJPGManager", made on a new object
  // when there is none. Throws std::logic_error when the tagged object
  // lacks the component.
  static AlphaJPGManager* Current();
  // The tagged object's manager or null; creates nothing.
  static AlphaJPGManager* SeekManager();
  static int TextureQualityDivider();

  void Start() override;

  bool LoadTextureInSprite(AlphaJPGSprite* sprite);
  bool FlushTextureFromSprite(AlphaJPGSprite* sprite);
  void RefreshAllSprites();
  void FlushTexturesFromAllSprites();
  void RestoreTexturesFromAllSprites();
  void RefreshManagedTextures();
  void LoadPixels();

  bool IsStaticTexture(const TexturePtr& texture) const;
  TexturePtr GetStaticTexture(const std::string& staticId, int width, int height, bool hasAlpha, bool isMipMap,
                              bool isLinearColorSpace);
  PixelArray GetLoadingPixels(int width, int height);
  PixelArray GetLoadingAlphaPixels(int width, int height);
  PixelArray GetScaledPixels(int width, int height);
  PixelArray GetPotPixels(int width, int height);
  PixelArray GetBlockPixels32(int width, int height);
  std::shared_ptr<std::vector<host::Color>> GetBlockPixels(int width, int height);
  std::string xGetManagedTexturePixelsReport() const;

  // Hooks for a build step around the scene; the running game calls neither.
  virtual void OnBuildBefore() { FlushTexturesFromAllSprites(); }
  virtual void OnBuildAfter() { RefreshAllSprites(); }

  static void ResetForTests() { mManager = host::Ref<AlphaJPGManager>(); }

 private:
  static inline host::Ref<AlphaJPGManager> mManager;
};

// What a JPEG-plus-alpha sprite shows and how.
struct AlphaJPGSpriteSource {
  bool IsDefined = false;
  std::string TexturePath;
  int SpriteIDInTexture = -1;
  int TextureWidth = 0;
  int TextureHeight = 0;
  host::Rect TextureRect{0, 0, 1, 1};
  host::Vector2 Pivot{0.5f, 0.5f};
  bool IsMipMap = true;
  bool IsLinearColorSpace = false;
  host::Rect SpriteRect{0, 0, 100, 100};
  float PixelsPerUnit = 100.0f;
  // Kept with the data for the sprite mesh; the host's sprites are plain
  // quads, so neither changes what is drawn yet.
  std::uint32_t Extrude = 1;
  std::int32_t MeshType = 1;  // 0 full rect, 1 tight
  host::Vector4 Border;
};

// Shows a JPEG colour asset with an optional alpha asset (a PNG whose red
// channel is the alpha, or a run-length ".alpha" pack) on its object's
// sprite renderer, through the manager's shared textures.
class AlphaJPGSprite : public host::Component {
 public:
  using TextureJPGModifiers = AlphaJPGManager::TextureJPGModifiers;
  using TextureAlphaEncodings = AlphaJPGManager::TextureAlphaEncodings;

  static inline const host::Color32 emptyColor{0, 0, 0, 0};

  AlphaJPGSpriteSource Source;
  std::string TextureFolder;
  TexturePtr Texture;
  std::shared_ptr<const host::TextAsset> TextureRGBAsset;
  std::shared_ptr<const host::TextAsset> TextureAlphaAsset;
  // Resource paths the scene names the assets by; read when the sprite wakes.
  std::string TextureRGBAssetPath;
  std::string TextureAlphaAssetPath;
  int TextureJPGQuality = -1;
  TextureJPGModifiers TextureJPGModifier = TextureJPGModifiers::Original;
  int TextureOriginalWidth = 0;
  int TextureOriginalHeight = 0;
  bool IsTextureAtStart = false;
  TextureAlphaEncodings TextureAlphaEncoding = TextureAlphaEncodings::Default;
  std::string StaticTextureID;
  int LoadedWidth = -1;
  int LoadedHeight = -1;

  static AlphaJPGManager* Manager() { return AlphaJPGManager::Current(); }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  bool LoadTexture(bool isReloadingForced, bool isExitedWithLog);
  bool FlushTexture();
  void FlushTextureOnDestroying();
  void FlushTextureAndDeleteSource();
  bool CreateTexture(bool isExitedWithLog) { return LoadTexture(true, isExitedWithLog); }
  bool RefreshIt(bool isLoadingTexture, bool isDefiningSprite, bool isCreatingAssets, bool isExitedWithLog);
  // Null when there is neither a texture nor a defined source with a colour asset.
  std::optional<std::string> GetTextureName() const;
  TexturePtr CreateManagedTexture(int& loadedWidth, int& loadedHeight, bool isExitedWithLog);
  bool RefreshAssets(bool isCreatingForced, bool isExitedWithLog);
  // Offline operations: nothing to do in the running game.
  bool DefineSprite() { return false; }
  bool CreateAssets() { return false; }
  bool ClearAssets();
  bool RestoreTexture() { return false; }
  bool ErrorOnReloadSprite(bool isExitedWithLog, const std::string& message);

  virtual void OnManagedTextureIsLoaded(const TexturePtr& texture, int loadedWidth, int loadedHeight);
  virtual void OnManagedTextureIsFlushed(const TexturePtr& texture);

  // Reads the run-length alpha pack into the bitmap's alpha; pixels the
  // data does not reach keep their alpha, bytes beyond the picture are ignored.
  static void ApplyAlphaPack(TextureXBitmap& bitmap, std::span<const std::uint8_t> pack);
};

}  // namespace Zelvo::Visuals
