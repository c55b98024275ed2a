#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/core/routine.h"
#include "host/data/scene_manager.h"
#include "host/math/color.h"
#include "host/ui/image.h"
#include "host/ui/text.h"

namespace host {
class TypeRegistry;
}

namespace SorvikGames::SceneTransition {

// Switches scenes behind a fade: fades to a colour, optionally shows a
// loading scene or overlay, loads the target with its activation held back,
// keeps the loading screen up for a minimum time, frees textures and
// resources no longer used, lets the new scene in and fades back. The one
// loader survives scene loads; a newer one replaces it.
class SceneLoader final : public host::Component {
 public:
  static SceneLoader* SceneLoaderInstance();

  host::Ref<host::GameObject> LoadingScreen;
  // Full-screen images on a canvas: their colour makes the fade, and they
  // are drawn while enabled.
  std::vector<host::Ref<host::ui::Image>> FadeImages;
  // Kept for scene data; there is no world-space canvas to switch yet.
  bool VRMode = false;
  bool UseSceneForLoadingScreen = true;
  std::string LoadingSceneName = "Loading";
  bool FadeOutBeforeLoadingScreen = true;
  bool FadeInLoadingScreen = true;
  bool FadeOutLoadingScreen = true;
  bool FadeInAfterLoadingScreen = true;
  float FadeSeconds = 1.0f;
  float MinimumLoadingScreenSeconds = 1.0f;
  host::Color FadeColor = host::Color::Black();
  std::shared_ptr<host::AsyncOperation> SceneLoadingOperation;
  bool FadingIn = false;
  bool FadingOut = false;
  float FadeTime = 0.0f;
  host::Color FadeClearColor = host::Color::Clear();
  bool Loading = false;
  // Set and cleared by the persistent services around a switch; no decision reads it.
  bool IsWaitingBeforeFadingIn = false;
  std::int32_t updateCounter = 0;

  // The JPEG-plus-alpha textures of every sprite, through their manager;
  // run before unused resources are unloaded.
  static void FlushTexturesFromAllSprites();

  // Load(name) on the loader; nothing without one.
  static void LoadScene(const std::string& name);
  // The registered loader, else the first one found in the loaded scenes.
  static SceneLoader* Instance();
  bool IsLoading() const { return Loading; }
  // Starts the load unless one is under way.
  void Load(const std::string& name);

  // A fade with no image to show it has nothing to wait for: it ends at once.
  void BeginFadeIn();
  void BeginFadeOut();
  void UpdateFadeIn();
  void UpdateFadeOut();
  void EndFadeIn();
  void EndFadeOut();
  void UpdateCamera() {}

  // Fills the persistent services' loader seam with this class's instance.
  static void ConnectToServices();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  host::Routine LoadRoutine(std::string name);
  void FlushTextures();
  bool HasFadeImage() const;
  void SetImages(const host::Color& color, bool enabled, bool setEnabled);
};

// An animated "Loading" label: "Loading." "Loading.." "Loading..." "Loading"
// and over again, a step every 0.3 seconds, on the text label of its object
// (the count goes on without one).
class LoadingText final : public host::Component {
 public:
  float lastUpdate = 0.0f;
  std::int32_t numElipses = 1;

  void Update() override;
};

// A button target that loads a named scene through the loader.
class GoScript final : public host::Component {
 public:
  std::string ToScene;
  void GoToNextScene() { SceneLoader::LoadScene(ToScene); }
};

// Registers "SceneLoader", "LoadingText" and "GoScript".
void RegisterSceneTransitionTypes(host::TypeRegistry& registry);

}  // namespace SorvikGames::SceneTransition
