/*
 * Fades run frame by frame in Update, while the coroutine LoadRoutine steers the switch: it begins
 * a fade, then polls FadingIn or FadingOut each frame until the fade code clears the flag. The two
 * share those flags, FadeTime and updateCounter, so changing when Update counts or clears also
 * changes how long a load takes. Awake puts the loader in a static slot, through which the static
 * calls and the persistent services reach it.
 */
#include "framework/common/scene_transition_loader.h"

#include <algorithm>

#include "framework/common/persistence_globals.h"
#include "framework/visuals/alpha_jpg_manager.h"
#include "host/core/log.h"
#include "host/core/time.h"
#include "host/data/resources.h"
#include "host/data/type_registry.h"

namespace SorvikGames::SceneTransition {

namespace {

// Holds a Ref rather than a raw pointer, so the slot reads as empty once its loader has been
// destroyed.
host::Ref<SceneLoader>& InstanceSlot() {
  static host::Ref<SceneLoader> instance;
  return instance;
}

// Frames the loader lets pass after its start, and after a load reaches its
// hold and its activation, before it goes on.
constexpr std::int32_t kSettleFrames = 10;

}  // namespace

SceneLoader* SceneLoader::SceneLoaderInstance() { return InstanceSlot().get(); }

// A found loader is kept in the slot, so the search is not repeated; while none exists, each call
// searches again and returns null.
SceneLoader* SceneLoader::Instance() {
  if (SceneLoader* loader = InstanceSlot().get()) return loader;
  SceneLoader* found = host::Object::FindObjectOfType<SceneLoader>();
  InstanceSlot() = found;
  return found;
}

void SceneLoader::LoadScene(const std::string& name) {
  if (SceneLoader* loader = Instance()) loader->Load(name);
}

// Loading is set by the first line of LoadRoutine, which runs before StartRoutine returns. A
// second call in the same frame is therefore already turned away; its name is dropped, not queued.
void SceneLoader::Load(const std::string& name) {
  if (Loading) return;
  StartRoutine(LoadRoutine(name));
}

void SceneLoader::ConnectToServices() {
  using Zelvo::Common::PersistenceGlobals;
  // The lambdas capture nothing and look the loader up on each call, so they stay valid when a
  // newer loader takes over. Without a loader they answer false or an empty name, and the setters
  // do nothing.
  PersistenceGlobals::SceneLoader.Exists = [] { return Instance() != nullptr; };
  PersistenceGlobals::SceneLoader.LoadingSceneName = [] {
    SceneLoader* loader = Instance();
    return loader ? loader->LoadingSceneName : std::string();
  };
  PersistenceGlobals::SceneLoader.IsLoading = [] {
    SceneLoader* loader = Instance();
    return loader && loader->IsLoading();
  };
  PersistenceGlobals::SceneLoader.SetWaitingBeforeFadingIn = [](bool value) {
    if (SceneLoader* loader = Instance()) loader->IsWaitingBeforeFadingIn = value;
  };
  PersistenceGlobals::SceneLoader.LoadScene = [](const std::string& name) { LoadScene(name); };
}

// ---- life cycle -----------------------------------------------------------------

void SceneLoader::Awake() {
  // LoadRoutine goes on across the scene switches it causes, so the loader running it must outlive
  // them.
  host::Object::DontDestroyOnLoad(*this);
  SceneLoader* previous = InstanceSlot().get();
  // The slot ends up naming this loader whether the old one's OnDestroy runs before or after the
  // assignment below, because OnDestroy clears the slot only while it still names the loader being
  // destroyed.
  if (previous && previous != this) host::Object::Destroy(previous->gameObject());
  InstanceSlot() = this;
}

void SceneLoader::Start() {
  for (const auto& image : FadeImages) {
    if (host::ui::Image* i = image.get()) i->gameObject().SetActive(true);
  }
  if (host::GameObject* screen = LoadingScreen.get()) screen->SetActive(false);
  // Update holds fades back for counts 1 to 9, so the opening fade first moves on the tenth
  // Update. Until then the screen stays in the full FadeColor that BeginFadeIn sets.
  updateCounter = 0;
  BeginFadeIn();
}

void SceneLoader::Update() {
  // Counted before the early returns, since LoadRoutine measures its settling time with this
  // counter even when there are no fade images.
  ++updateCounter;
  if (!HasFadeImage()) {
    // The images went away during a fade: nothing can show it, so it is over.
    if (FadingIn) EndFadeIn();
    if (FadingOut) EndFadeOut();
    return;
  }
  if (updateCounter < kSettleFrames) return;
  if (FadingIn)
    UpdateFadeIn();
  else if (FadingOut)
    UpdateFadeOut();
}

void SceneLoader::OnDestroy() {
  if (InstanceSlot().get() == this) InstanceSlot().reset();
}

// ---- fades ------------------------------------------------------------------------

bool SceneLoader::HasFadeImage() const {
  // Tests each reference, not the size of the list: a list whose images have been destroyed counts
  // as having none.
  return std::any_of(FadeImages.begin(), FadeImages.end(),
                     [](const host::Ref<host::ui::Image>& i) { return bool(i); });
}

// The enabled argument matters only when setEnabled is true; otherwise the images are recoloured
// and keep their enabled state.
void SceneLoader::SetImages(const host::Color& color, bool enabled, bool setEnabled) {
  for (const auto& image : FadeImages) {
    host::ui::Image* i = image.get();
    if (!i) continue;
    i->color = color;
    if (setEnabled) i->SetEnabled(enabled);
  }
}

void SceneLoader::BeginFadeIn() {
  UpdateCamera();
  // Example: a fade-out at 0.3 shows 30% cover. Turned back, it becomes a fade-in at 0.7, which
  // also has 30% cover left, so the picture does not jump.
  if (FadingOut && FadeTime > 0.0f) {
    // Turning back mid-fade: go on from the colour on screen.
    FadeTime = 1.0f - std::min(FadeTime, 1.0f);
  } else {
    FadeTime = 0.0f;
    SetImages(FadeColor, false, false);
  }
  for (const auto& image : FadeImages)
    if (host::ui::Image* i = image.get()) i->SetEnabled(true);
  FadingIn = true;
  FadingOut = false;
  // Keeps the red, green and blue of FadeColor and drops the alpha to zero, so the lerp changes
  // opacity without shifting the tint. Worked out at each start, so a FadeColor changed in between
  // is picked up.
  FadeClearColor = host::Color(FadeColor.r, FadeColor.g, FadeColor.b, 0.0f);
  if (!HasFadeImage()) EndFadeIn();
}

void SceneLoader::BeginFadeOut() {
  UpdateCamera();
  if (FadingIn && FadeTime > 0.0f) {
    FadeTime = 1.0f - std::min(FadeTime, 1.0f);
  } else {
    FadeTime = 0.0f;
    // The images may still hold the colour of an earlier fade; they are made clear before being
    // enabled so that it does not flash up.
    SetImages(host::Color::Clear(), false, false);
  }
  for (const auto& image : FadeImages)
    if (host::ui::Image* i = image.get()) i->SetEnabled(true);
  FadingIn = false;
  FadingOut = true;
  FadeClearColor = host::Color(FadeColor.r, FadeColor.g, FadeColor.b, 0.0f);
  if (!HasFadeImage()) EndFadeOut();
}

namespace {
// A fade of no length is over at its first step.
float FadeStep(float seconds) { return seconds > 0.0f ? host::Time::DeltaTime() / seconds : 2.0f; }
}  // namespace

void SceneLoader::UpdateFadeIn() {
  FadeTime += FadeStep(FadeSeconds);
  SetImages(host::Color::Lerp(FadeColor, FadeClearColor, FadeTime), false, false);
  // The test is strict: at 1/16 s a frame and FadeSeconds of 1, the sixteenth step reaches exactly
  // 1.0 and draws the end colour, and the seventeenth ends the fade.
  if (FadeTime > 1.0f) EndFadeIn();
}

void SceneLoader::UpdateFadeOut() {
  FadeTime += FadeStep(FadeSeconds);
  SetImages(host::Color::Lerp(FadeClearColor, FadeColor, FadeTime), false, false);
  if (FadeTime > 1.0f) EndFadeOut();
}

void SceneLoader::EndFadeIn() {
  SetImages(host::Color::Clear(), false, true);
  FadingIn = false;
}

// Leaves the enabled state alone: BeginFadeOut has already enabled the images, and they must stay
// drawn in full colour to hide the switch that follows.
void SceneLoader::EndFadeOut() {
  SetImages(FadeColor, true, false);
  FadingOut = false;
}

// ---- the load ---------------------------------------------------------------------

void SceneLoader::FlushTextures() {
  // The texture manager holds shared pointers to its pictures; while it keeps them, the unload
  // below would find them still in use.
  FlushTexturesFromAllSprites();
  host::Resources::UnloadUnusedAssets();
}

void SceneLoader::FlushTexturesFromAllSprites() { Zelvo::Visuals::AlphaJPGManager::Current()->FlushTexturesFromAllSprites(); }

// The name is taken by value because the routine outlives the call that started it, and a
// reference could dangle after the first co_await. Both branches end with the target loading, its
// activation held back, and share the rest.
host::Routine SceneLoader::LoadRoutine(std::string name) {
  Loading = true;
  // Loops rather than waits: each goes on in the same frame when its
  // condition already holds, where a wait always lasts a frame.
  if (UseSceneForLoadingScreen) {
    if (FadeOutBeforeLoadingScreen) {
      BeginFadeOut();
      while (FadingOut) co_await host::NextFrame{};
    }
    host::SceneManager::LoadScene(LoadingSceneName);
    co_await host::NextFrame{};
    if (FadeInLoadingScreen) {
      BeginFadeIn();
      while (FadingIn) co_await host::NextFrame{};
    } else {
      co_await host::WaitSeconds{FadeSeconds * 0.5f};
    }
    FlushTextures();
    SceneLoadingOperation = host::SceneManager::LoadSceneAsync(name);
    // With activation held back the load stops at a progress of 0.9, which is what the waits below
    // look for. isDone is polled only after activation has been allowed.
    if (SceneLoadingOperation) SceneLoadingOperation->allowSceneActivation = false;
    FlushTextures();
    if (LoadingScreen) EndFadeIn();
    co_await host::WaitSeconds{MinimumLoadingScreenSeconds};
  } else {
    // The overlay needs no scene of its own, so the target already loads during the fade-out.
    SceneLoadingOperation = host::SceneManager::LoadSceneAsync(name);
    if (SceneLoadingOperation) SceneLoadingOperation->allowSceneActivation = false;
    BeginFadeOut();
    while (FadingOut) co_await host::NextFrame{};
    // Switched on while the fade images cover the screen, so the overlay does not pop into view.
    if (host::GameObject* screen = LoadingScreen.get()) screen->SetActive(true);
    FlushTextures();
    if (FadeInLoadingScreen) {
      BeginFadeIn();
      // With no minimum time, a ready scene ends this wait early. Update still carries the fade-in
      // on, and a later BeginFadeOut turns it back from wherever it has got to.
      while (FadingIn && !(MinimumLoadingScreenSeconds == 0.0f && SceneLoadingOperation &&
                           SceneLoadingOperation->progress() >= 0.9f)) {
        co_await host::NextFrame{};
      }
      co_await host::WaitSeconds{MinimumLoadingScreenSeconds};
    } else {
      if (LoadingScreen) EndFadeIn();
      co_await host::WaitSeconds{MinimumLoadingScreenSeconds};
    }
  }

  // The scene could not be read (the host logged why): nothing will ever
  // arrive, so uncover whatever is on screen and stop loading.
  std::shared_ptr<host::AsyncOperation> operation = SceneLoadingOperation;
  // The local copy keeps this load's operation alive over the waits below, even if
  // SceneLoadingOperation is assigned again.
  if (!operation) {
    host::Log::Error("SceneLoader: Load: the scene '" + name + "' could not be loaded");
    if (host::GameObject* screen = LoadingScreen.get()) screen->SetActive(false);
    Loading = false;
    IsWaitingBeforeFadingIn = false;
    BeginFadeIn();
    co_return;
  }

  while (operation->progress() < 0.9f) co_await host::NextFrame{};
  // Ten Updates, not a time: at 1/16 s a frame they take 0.625 s.
  std::int32_t counted = updateCounter;
  while (updateCounter < counted + kSettleFrames) co_await host::NextFrame{};
  if (FadeOutLoadingScreen) {
    BeginFadeOut();
    while (FadingOut) co_await host::NextFrame{};
  } else if (LoadingScreen) {
    EndFadeOut();
  }
  host::Log::Info("SORVIK(): Is loaded.");
  // IsLoading turns false here, before the new scene is active. Code that needs the new scene
  // itself must also check the active scene's name.
  Loading = false;
  co_await host::WaitSeconds{0.1f};

  IsWaitingBeforeFadingIn = false;
  host::Log::Info("SORVIK(): Is fading in.");
  FlushTextures();
  operation->allowSceneActivation = true;
  while (!operation->isDone()) co_await host::NextFrame{};
  // The overlay goes only once the new scene is active, so the old one does not show again in
  // between.
  if (host::GameObject* screen = LoadingScreen.get()) screen->SetActive(false);
  counted = updateCounter;
  while (updateCounter < counted + kSettleFrames) co_await host::NextFrame{};
  if (FadeInAfterLoadingScreen) BeginFadeIn();
  Loading = false;
}

// ---- loading text -----------------------------------------------------------------

void LoadingText::Update() {
  const float now = host::Time::TimeSinceStart();
  // A lastUpdate of zero means no step has been made, so the first label appears without the 0.3 s
  // wait.
  if (lastUpdate != 0.0f && now <= lastUpdate + 0.3f) return;
  // A negative count would turn into a huge size_t and a failing allocation, hence the floor of
  // zero.
  if (host::ui::Text* label = GetComponent<host::ui::Text>())
    label->text = "Loading" + std::string(static_cast<std::size_t>(std::max(numElipses, 0)), '.');
  numElipses = numElipses == 3 ? 0 : numElipses + 1;
  lastUpdate = now;
}

void RegisterSceneTransitionTypes(host::TypeRegistry& registry) {
  // Run state such as Loading, FadeTime and updateCounter is left out of the list. A new setting
  // needs its own line here before it can be set through the registry.
  host::Reflect<SceneLoader>(registry, "SceneLoader", "Component")
      .Field("LoadingScreen", &SceneLoader::LoadingScreen)
      .Field("FadeImages", &SceneLoader::FadeImages)
      .Field("VRMode", &SceneLoader::VRMode)
      .Field("UseSceneForLoadingScreen", &SceneLoader::UseSceneForLoadingScreen)
      .Field("LoadingSceneName", &SceneLoader::LoadingSceneName)
      .Field("FadeOutBeforeLoadingScreen", &SceneLoader::FadeOutBeforeLoadingScreen)
      .Field("FadeInLoadingScreen", &SceneLoader::FadeInLoadingScreen)
      .Field("FadeOutLoadingScreen", &SceneLoader::FadeOutLoadingScreen)
      .Field("FadeInAfterLoadingScreen", &SceneLoader::FadeInAfterLoadingScreen)
      .Field("FadeSeconds", &SceneLoader::FadeSeconds)
      .Field("MinimumLoadingScreenSeconds", &SceneLoader::MinimumLoadingScreenSeconds)
      .Field("FadeColor", &SceneLoader::FadeColor);
  host::Reflect<LoadingText>(registry, "LoadingText", "Component");
  host::Reflect<GoScript>(registry, "GoScript", "Component").Field("ToScene", &GoScript::ToScene);
}

}  // namespace SorvikGames::SceneTransition
