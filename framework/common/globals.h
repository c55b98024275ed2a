#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/common/loadable_component.h"
#include "framework/common/platform_globals_quality.h"
#include "host/core/component.h"
#include "host/core/game_object.h"
#include "host/core/ref.h"
#include "host/ui/event_system.h"

namespace host {
class TypeRegistry;
}

namespace Zelvo::Services {
class Advertiser;
class FBManager;
}

namespace Zelvo::Common {

class LevelSource;
class PersistenceGlobals;
class PersistencePrefs;
class PersistenceUserLevelPrefs;
class PlatformGlobals;

// The scene's global settings. Their loading decides once for the run which
// platform the game is on, how large the display is, which platform child
// and quality tier apply, and which persistent services live on across
// scene loads. Reached through Current(), found by the tag "Globals".
//
// Cameras, lights, the menu controller and the UI event system are kinds of
// later layers; they are held as plain components here and loaded when they
// are loadable ones. Every frame the globals take the tester's command from
// the debug input.
class Globals : public LoadableComponent {
 public:
  enum class Platforms : std::int32_t { Phone = 0, Tablet = 1, Desktop = 2, Browser = 3, NotSelected = 4 };

  static constexpr const char* DefaultTag = "Globals";
  static constexpr const char* PersistenceGlobalsTag = "PersistenceGlobals";
  // Pixels of the screen height that the framework never lays anything on.
  static constexpr int ScreenHeightReserve = 80;

  // ---- settings (scene data) ----
  bool IsBeta = false;  // a beta build: always debug mode
  Platforms xUsePlatform = Platforms::NotSelected;  // tester switch: force a platform
  std::string xUseQualityInEditor;
  bool xNoFrameRates = false;  // tester switch: the camera's frame-rate control does nothing
  float DisplaySizeLimitForTablet = 6.0f;  // inches from which a mobile device is a tablet
  float DisplaySizeLimitForMiniDesktop = 13.5f;
  host::Ref<host::Component> GlobalCamera;  // when the platform child names none
  host::Ref<host::Component> GlobalShadowerLight;
  host::Ref<host::Component> TransitionMenuControl;  // finishes scene transitions
  host::Ref<host::GameObject> LevelSources;  // parent of level sources loaded from resources
  std::string LanguageKeyPrefix;
  host::Ref<Zelvo::Services::Advertiser> Advertiser;  // loaded with the globals
  host::Ref<Zelvo::Services::FBManager> FBManager;
  host::Ref<host::ui::EventSystem> EventSystem;  // receives the drag threshold
  float EventDragTresholdRatioToScreenY = 0.05f;
  float EventDragTresholdMin = 20.0f;

  static inline int RandomSeedOffsetByDeviceID = 0;
  // The object of the chosen persistent services.
  static host::GameObject* PersistenceGlobalsObject();

  // ---- class properties ----
  // Found on first use on the object tagged "Globals" and loaded; nullptr
  // when the scene has none. The others below read it first and throw
  // host::MissingReferenceError without it, except the screen sizes.
  static Globals* Current();
  static bool IsEditor();
  static bool IsBuild();
  static bool IsReleaseBuild();
  static Platforms Platform();
  static bool IsDesktop();
  static bool IsBrowser();
  static bool IsMobile();
  static bool IsTablet();
  static bool IsPhone();
  static float DisplaySizeInch();
  static bool IsDisplayTabletOrBigger();
  // A display at most DisplaySizeLimitForMiniDesktop inches across.
  static bool IsDisplayMiniOrSmaller();
  static int ScreenWidth();   // pixels
  static int ScreenHeight();  // usable: pixels minus ScreenHeightReserve
  static Zelvo::Common::PlatformGlobals* PlatformGlobals();
  // The chosen tier, else a "Default" tier made on first use and kept.
  static const PlatformGlobalsQuality& PlatformQuality();
  static int PlatformQualityTextureDivider();
  static Zelvo::Common::PersistenceGlobals* PersistenceGlobals();
  static PersistencePrefs* Prefs();

  // ---- instance operations ----
  // The platform child's camera, else GlobalCamera, loaded; nullptr outside
  // play (there is no host camera to wrap yet) or when neither is set.
  host::Component* MainCamera();
  // MainCamera (already loaded) when it is a T, else nullptr.
  template <class T> T* LoadMainCamera() { return dynamic_cast<T*>(MainCamera()); }
  host::Component* ShadowerLight();
  bool IsDebug();
  void CheckDebug();
  bool HasLanguage(const std::string& key);
  std::optional<std::string> GetLanguageValue(const std::string& key, bool isWarning);
  LevelSource* GetLevel(int levelIndex);
  const std::vector<host::Ref<LevelSource>>& GetAllLevels() const { return levelSources; }
  void FlushAllLevels() {}
  PersistenceUserLevelPrefs* GetLevelPrefs(int levelIndex);
  void SetSystemSleepTimeout();
  void SetNoSleepTimeout();

  void BuildAll();
  void LoadPersistenceGlobals();
  bool IsBuilt() const { return isBuilt; }
  // The child chosen by this instance's build (PlatformGlobals() asks Current()).
  Zelvo::Common::PlatformGlobals* ChosenPlatformGlobals() const;

  virtual bool OnCheckingDebug();
  virtual bool OnCheckingAdvertisingIsEnabled() { return true; }
  // A tester's command from the debug input, lower-cased; the reply, if any,
  // is shown to the tester. Nothing is answered here.
  virtual std::optional<std::string> OnDebugCommand(const std::string& command) {
    (void)command;
    return std::nullopt;
  }
  // Hands the debug input's entry, when there is one, to OnDebugCommand and
  // leaves its reply (or nothing) in its place.
  void TakeDebugInput();

  static std::string ToString(Platforms platform);
  // Forgets the current globals and the kept services object (tests; a
  // destroyed globals is forgotten by itself).
  static void ResetForTests();

 protected:
  void OnComponentIsAwaking() override {}
  void OnComponentIsLoading() override;
  void Update() override { TakeDebugInput(); }

 private:
  bool DecideTablet() const;
  bool DecidePhone() const;
  void ChooseQuality();
  void ApplyDragThresholdToEventSystem();

  static Globals& Checked();

  int mDebugMode = -1;  // -1 undecided, 0 off, 1 on
  bool isBuilt = false;
  bool mIsEditor = false;
  bool mIsBuild = false;
  bool mIsReleaseBuild = false;
  bool mIsDesktop = false;
  bool mIsBrowser = false;
  float mDisplaySizeInch = 0.0f;
  Platforms mPlatform = Platforms::Desktop;
  host::Ref<Zelvo::Common::PlatformGlobals> mPlatformGlobals;
  std::optional<PlatformGlobalsQuality> mPlatformQuality;
  host::Ref<Zelvo::Common::PersistenceGlobals> mPersistenceGlobals;
  std::vector<host::Ref<LevelSource>> levelSources;
};

// Globals, PlatformGlobals, PlatformGlobalsQuality, LevelSource and their enumerations.
void RegisterGlobalsTypes(host::TypeRegistry& registry);

}  // namespace Zelvo::Common
