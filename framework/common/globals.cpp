/*
 * Finds the one tagged settings object, loads it on first use and answers static queries through
 * it. Loading runs BuildAll once: it decides the platform, picks the matching child, then a
 * quality tier from that child, then the persistent services, each step using earlier results.
 * Most static getters go through Checked and throw when the object is missing. Debug state and
 * level sources are worked out on demand and kept, while the persistent services are detached so
 * that they can outlive a scene.
 */
#include "framework/common/globals.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/errors.h"
#include "framework/common/level_source.h"
#include "framework/common/persistence_globals.h"
#include "framework/common/persistence_prefs.h"
#include "framework/common/persistence_user_level_prefs.h"
#include "framework/common/persistence_user_prefs.h"
#include "framework/common/platform_globals.h"
#include "framework/common/review_manager_service.h"
#include "framework/menu/advertiser.h"
#include "framework/menu/debug_input_field.h"
#include "framework/menu/fb_manager.h"
#include "framework/toolkit/toolkit_objects.h"
#include "framework/visuals/ortho_camera.h"
#include "host/core/log.h"
#include "host/core/transform.h"
#include "host/data/application.h"
#include "host/data/clone.h"
#include "host/data/device.h"
#include "host/data/templates.h"
#include "host/data/type_registry.h"
#include "host/text/number_format.h"


namespace Zelvo::Common {

namespace {

// A function-local static is made at first use, so it does not depend on the initialization order
// of other source files.
host::Ref<Globals>& CurrentGlobals() {
  static host::Ref<Globals> current;
  return current;
}

// Held apart from the Globals instance, so PersistenceGlobalsObject can answer without a Globals
// in the scene and without starting a load.
host::Ref<host::GameObject>& KeptPersistenceObject() {
  static host::Ref<host::GameObject> kept;
  return kept;
}

// A default tier, made once when no tier was chosen.
PlatformGlobalsQuality MakeDefaultQuality() {
  PlatformGlobalsQuality quality;
  quality.Order = 0;
  quality.QualityName = "Default";
  return quality;
}

// Works byte by byte. The lambda takes unsigned char because std::tolower is undefined for
// negative values, which a plain char can hold.
std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// The first host quality level of that name, exact first, else ignoring case.
int FindQualityLevel(const std::vector<std::string>& names, const std::string& name) {
  const std::string lowerName = Lower(name);
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name || Lower(names[i]) == lowerName) return static_cast<int>(i);
  }
  // ChooseQuality takes -1 as a sign that the tier cannot be used and goes on to the next one.
  return -1;
}

std::string RectText(const host::Rect& r) {
  using host::text::Format;
  return "(x:" + Format(r.x, "F2") + ", y:" + Format(r.y, "F2") + ", width:" + Format(r.width, "F2") +
         ", height:" + Format(r.height, "F2") + ")";
}

// A dynamic_cast of null gives null, so a missing component and one that is not loadable both pass
// without effect.
void LoadIfLoadable(host::Component* component) {
  if (auto* loadable = dynamic_cast<LoadableComponent*>(component)) loadable->LoadComponent();
}

}  // namespace

// ---- class properties ----

Globals* Globals::Current() {
  // A reference to the stored Ref, so the assignment below fills the cache. While it is empty,
  // each call searches again, so an object that appears later is still found.
  host::Ref<Globals>& current = CurrentGlobals();
  if (!current) {
    // A read from inside the loading finds the same component in Processing
    // and keeps it unloaded, so the outer read returns the same object.
    if (host::GameObject* tagged = host::GameObject::FindWithTag(DefaultTag)) {
      Globals* found = LoadableComponent::LoadComponent<Globals>(tagged);
      if (found) current = found;
    }
  }
  return current.get();
}

// The throwing counterpart of Current, for callers that have no sensible answer without the
// object.
Globals& Globals::Checked() {
  Globals* current = Current();
  if (!current) throw host::MissingReferenceError("Globals: there is no object tagged \"Globals\"");
  return *current;
}

host::GameObject* Globals::PersistenceGlobalsObject() { return KeptPersistenceObject().get(); }

// This and the next two return what BuildAll stores; before the build they give the members'
// initial values.
bool Globals::IsEditor() { return Checked().mIsEditor; }
bool Globals::IsBuild() { return Checked().mIsBuild; }
bool Globals::IsReleaseBuild() { return Checked().mIsReleaseBuild; }
Globals::Platforms Globals::Platform() { return Checked().mPlatform; }
bool Globals::IsDesktop() { return Checked().mIsDesktop; }
bool Globals::IsBrowser() { return Checked().mIsBrowser; }
// Everything that is neither desktop nor browser, so a browser on a phone does not count as
// mobile.
bool Globals::IsMobile() {
  Globals& g = Checked();
  return !g.mIsDesktop && !g.mIsBrowser;
}
bool Globals::IsTablet() { return Checked().DecideTablet(); }
bool Globals::IsPhone() { return Checked().DecidePhone(); }
float Globals::DisplaySizeInch() { return Checked().mDisplaySizeInch; }
// Compares the size alone, whatever the platform: a desktop window can pass too. The limit itself
// is included.
bool Globals::IsDisplayTabletOrBigger() {
  Globals& g = Checked();
  return g.mDisplaySizeInch >= g.DisplaySizeLimitForTablet;
}
bool Globals::IsDisplayMiniOrSmaller() {
  Globals& g = Checked();
  return g.mDisplaySizeInch <= g.DisplaySizeLimitForMiniDesktop;
}

// The two screen sizes need no Globals object, so they work before loading. ScreenHeight leaves
// out the reserved strip, and layout code must use it for positions to agree.
int Globals::ScreenWidth() { return host::Screen::Width(); }
int Globals::ScreenHeight() { return host::Screen::Height() - ScreenHeightReserve; }

Zelvo::Common::PlatformGlobals* Globals::PlatformGlobals() { return Checked().mPlatformGlobals.get(); }
// Reads this instance directly and does not go through Current, so it neither starts a load nor
// throws.
Zelvo::Common::PlatformGlobals* Globals::ChosenPlatformGlobals() const { return mPlatformGlobals.get(); }

// Stores a default tier at the first request if none was chosen, so the returned reference points
// to a member and not to a temporary.
const PlatformGlobalsQuality& Globals::PlatformQuality() {
  Globals& g = Checked();
  if (!g.mPlatformQuality) g.mPlatformQuality = MakeDefaultQuality();
  return *g.mPlatformQuality;
}

// Gives 1, 2 or 4. Without a chosen tier it answers 1 and, unlike PlatformQuality, does not create
// the default.
int Globals::PlatformQualityTextureDivider() {
  Globals& g = Checked();
  if (!g.mPlatformQuality) return 1;
  switch (g.mPlatformQuality->QualityOnTexture) {
    case PlatformGlobalsQuality::QualityOnTextures::Half: return 2;
    case PlatformGlobalsQuality::QualityOnTextures::Quarter: return 4;
    default: return 1;
  }
}

// Tries to load the services whenever they are absent. The result is still null if no tagged
// object has the component, so callers must test it.
Zelvo::Common::PersistenceGlobals* Globals::PersistenceGlobals() {
  Globals& g = Checked();
  g.LoadPersistenceGlobals();
  return g.mPersistenceGlobals.get();
}

PersistencePrefs* Globals::Prefs() {
  Zelvo::Common::PersistenceGlobals* services = PersistenceGlobals();
  return services ? services->Prefs() : nullptr;
}

std::string Globals::ToString(Platforms platform) {
  switch (platform) {
    case Platforms::Phone: return "Phone";
    case Platforms::Tablet: return "Tablet";
    case Platforms::Desktop: return "Desktop";
    case Platforms::Browser: return "Browser";
    case Platforms::NotSelected: return "NotSelected";
  }
  // Reached for a number outside the named values, which is then printed as a number.
  return host::text::ToString(static_cast<std::int32_t>(platform));
}

// Empties the references without destroying the objects they point to; the next Current call
// searches again.
void Globals::ResetForTests() {
  CurrentGlobals().reset();
  KeptPersistenceObject().reset();
  RandomSeedOffsetByDeviceID = 0;
}

// ---- loading ----

void Globals::OnComponentIsLoading() {
  LoadableComponent::OnComponentIsLoading();
  // Outside play mode nothing is built and isBuilt stays false, so a later load can still do the
  // work.
  if (!host::Application::IsPlaying()) return;
  BuildAll();
  // Loaded after BuildAll, so the advertiser finds the platform, the quality and the services
  // already decided.
  LoadIfLoadable(Advertiser.get());
  if (Zelvo::Common::PersistenceGlobals* services = PersistenceGlobals()) services->OnGlobalsIsUsingIt();
}

// A forced platform decides alone, whatever the screen. Otherwise the answer needs mIsDesktop,
// mIsBrowser and mDisplaySizeInch, so BuildAll must set these three before calling it.
bool Globals::DecideTablet() const {
  if (xUsePlatform == Platforms::Tablet) return true;
  if (xUsePlatform != Platforms::NotSelected || mIsDesktop || mIsBrowser) return false;
  return mDisplaySizeInch >= DisplaySizeLimitForTablet;
}

// Mirrors DecideTablet with a strict comparison: a size equal to the limit is a tablet, and a
// mobile device cannot be both.
bool Globals::DecidePhone() const {
  if (xUsePlatform == Platforms::Phone) return true;
  if (xUsePlatform != Platforms::NotSelected || mIsDesktop || mIsBrowser) return false;
  return mDisplaySizeInch < DisplaySizeLimitForTablet;
}

void Globals::BuildAll() {
  if (isBuilt) return;
  // Set before the work and not after it, so a nested call made while the steps below load other
  // components returns at once instead of building twice.
  isBuilt = true;

  // The shipped configuration.
  mIsEditor = false;
  mIsBuild = true;
  mIsReleaseBuild = true;

  mIsBrowser = host::Device::IsBrowser();
  // A forced platform replaces the device's answer in both directions: forcing Phone inside a
  // browser makes this false.
  if (xUsePlatform != Platforms::NotSelected) mIsBrowser = xUsePlatform == Platforms::Browser;
  mIsDesktop = !host::Device::IsMobilePlatform() && !host::Device::IsBrowser();
  if (xUsePlatform != Platforms::NotSelected) mIsDesktop = xUsePlatform == Platforms::Desktop;

  const int width = host::Screen::Width();
  const int usableHeight = host::Screen::Height() - ScreenHeightReserve;
  const float dpi = host::Screen::Dpi();
  const float inchesWide = static_cast<float>(width) / dpi;
  const float inchesHigh = static_cast<float>(usableHeight) / dpi;
  // The diagonal by Pythagoras. A usable area of 1920 x 1080 at 160 dpi is 12 by 6.75 inches,
  // which gives about 13.8.
  mDisplaySizeInch = std::sqrt(inchesWide * inchesWide + inchesHigh * inchesHigh);

  // Desktop and browser are settled before the size is looked at, so a small desktop window does
  // not turn into a phone.
  if (mIsDesktop) {
    mPlatform = Platforms::Desktop;
  } else if (mIsBrowser) {
    mPlatform = Platforms::Browser;
  } else if (DecideTablet()) {
    mPlatform = Platforms::Tablet;
  } else {
    mPlatform = Platforms::Phone;
  }

  using host::text::ToString;
  // The class name is needed before ToString for platforms, because the using declaration above
  // hides the member function of the same name.
  host::Log::Info("Globals: Detected platform:: sys:" + Globals::ToString(mPlatform) + ", app:" +
                  host::Device::PlatformName() + ", isWeb:" + ToString(mIsBrowser) +
                  ", isMobile:" + ToString(host::Device::IsMobilePlatform()));
  host::Log::Info("Screen:" + ToString(width) + "x" + ToString(usableHeight) + ", inch:" +
                  ToString(mDisplaySizeInch) + ", safe:" + RectText(host::Screen::SafeArea()));

  for (Zelvo::Common::PlatformGlobals* child :
       gameObject().GetComponentsInChildren<Zelvo::Common::PlatformGlobals>(false)) {
    // The first child for the platform wins; further children with the same platform are ignored.
    if (child->Platform == mPlatform) {
      mPlatformGlobals = child;
      break;
    }
  }
  if (mPlatformGlobals) {
    mPlatformGlobals->LoadComponent();
  } else {
    // Without a child the run goes on with the defaults: the persistent
    // services must still be chosen, or nothing would be saved.
    host::Log::Error("Globals: BuildAll: There is no platform dependent globals for this platform:" +
                     Globals::ToString(mPlatform));
  }

  // Comes after the child is found and loaded, because the tiers are read from it.
  ChooseQuality();
  LoadPersistenceGlobals();
  ApplyDragThresholdToEventSystem();
}

// Picks the highest-ordered tier that the device meets and the host has a level for, then keeps a
// copy and switches the host to that level. If none fits, the host's level and mPlatformQuality
// stay as they were.
void Globals::ChooseQuality() {
  using host::text::ToString;
  const int systemMemory = host::Device::SystemMemorySize();
  const int videoMemory = host::Device::GraphicsMemorySize();
  const int width = host::Screen::Width();
  const int usableHeight = host::Screen::Height() - ScreenHeightReserve;
  const std::vector<std::string>& names = host::Quality::Names();
  std::string sets;
  for (const std::string& name : names) sets += name + ", ";
  host::Log::Info("Globals: Quality infos: sys:" + ToString(systemMemory) + ", vid:" + ToString(videoMemory) +
                  ", res:" + ToString(width) + "x" + ToString(usableHeight) + ", quality sets:" + sets);

  Zelvo::Common::PlatformGlobals* child = mPlatformGlobals.get();
  if (!child) return;

  // A minimum holds when it is set, the device reports a figure, and the
  // figure is below it.
  auto below = [](int minimum, int measured) { return minimum >= 0 && measured >= 0 && measured < minimum; };
  const PlatformGlobalsQuality* chosen = nullptr;
  int bestOrder = -1;
  int levelIndex = -1;
  for (const PlatformGlobalsQuality& tier : child->Qualities) {
    // A tie goes to the later tier, because only a smaller order is skipped: for orders 0, 2, 1, 2
    // the last one is chosen. A tier without a name is passed over.
    if ((bestOrder >= 0 && tier.Order < bestOrder) || tier.QualityName.empty()) continue;
    if (below(tier.SystemMemoryMinimum, systemMemory) || below(tier.VideoMemoryMinimum, videoMemory) ||
        below(tier.ScreenWidth, width) || below(tier.ScreenHeight, usableHeight))
      continue;
    // Looked up before the tier is accepted, so one naming an unknown level does not push out a
    // usable tier with a lower order.
    const int found = FindQualityLevel(names, tier.QualityName);
    if (found < 0) continue;
    chosen = &tier;
    bestOrder = tier.Order;
    levelIndex = found;
  }
  if (!chosen) return;
  // Copied, so the choice no longer depends on the child's list, into which chosen points.
  mPlatformQuality = *chosen;
  host::Log::Info("Globals: SET new quality:" + chosen->QualityName + ", limits sys:" +
                  ToString(chosen->SystemMemoryMinimum) + ", vid:" + ToString(chosen->VideoMemoryMinimum) +
                  ", res:" + ToString(chosen->ScreenWidth) + "x" + ToString(chosen->ScreenHeight));
  host::Quality::SetLevel(levelIndex, true);
}

void Globals::ApplyDragThresholdToEventSystem() {
  host::ui::EventSystem* eventSystem = EventSystem.get();
  // A ratio of 0 or less leaves the event system's own threshold in force.
  if (!eventSystem || EventDragTresholdRatioToScreenY <= 0.0f) return;
  const float byHeight = EventDragTresholdRatioToScreenY * static_cast<float>(ScreenHeight());
  // The minimum keeps small screens from being too sensitive: with a ratio of 0.02 and a minimum
  // of 10, a usable height of 1000 gives 20, and 400 gives 8, raised to 10. The fraction is cut
  // off.
  eventSystem->pixelDragThreshold = static_cast<int>(std::max(EventDragTresholdMin, byHeight));
}

// Settles on one services object among those with the tag, keeps it across scene loads and
// destroys the rest. An object already marked valid comes first, then one directly under this
// Globals, then the first one found.
void Globals::LoadPersistenceGlobals() {
  if (mPersistenceGlobals) return;
  using Services = Zelvo::Common::PersistenceGlobals;
  // Collected as references and not as raw pointers, because loading one object may remove
  // another; that is why each is tested again before use.
  std::vector<host::Ref<host::GameObject>> tagged;
  for (host::GameObject* object : host::GameObject::FindGameObjectsWithTag(PersistenceGlobalsTag))
    tagged.emplace_back(object);

  host::Ref<Services> chosen;
  host::Ref<Services> candidate;
  for (const auto& ref : tagged) {
    host::GameObject* object = ref.get();
    if (!object) continue;
    Services* services = LoadableComponent::LoadComponent<Services>(object);
    if (!services) continue;
    // A valid mark means the object was chosen before, for example in an earlier scene, so it must
    // win over fresh copies that would lack its state.
    if (services->IsValid) {
      chosen = services;
      break;
    }
    host::Transform* parent = services->transform().parent();
    const bool underGlobals = parent && &parent->gameObject() == &gameObject();
    // The first candidate is taken as a fallback, and one directly under this Globals replaces it
    // even when found later.
    if (underGlobals || !candidate) candidate = services;
  }
  if (!chosen) {
    if (!candidate) return;
    // Marks the choice, so that a later Globals running this search recognises it and does not
    // choose again.
    candidate->IsValid = true;
    chosen = candidate;
  }

  host::GameObject& kept = chosen->gameObject();
  // Detached while playing, so the kept object is not destroyed together with a parent that
  // belongs to the scene.
  if (host::Application::IsPlaying()) kept.transform().SetParent(nullptr);
  KeptPersistenceObject() = &kept;
  host::Object::DontDestroyOnLoad(kept);
  if (!kept.survivesSceneLoads()) host::Log::Warning("Can't set dont destroy on PersistenceGlobals!");
  // Stored before the duplicates are destroyed, so code that runs during their removal already
  // finds the chosen services.
  mPersistenceGlobals = chosen;
  Services::SetInstance(chosen.get());

  // Removes every other object with the tag, including one without the services component. This is
  // reached only after a choice was made, so the last copy is not lost.
  for (const auto& ref : tagged) {
    host::GameObject* object = ref.get();
    if (object && object != &kept) Toolkit::Destroy(object);
  }
}

// ---- instance operations ----

host::Component* Globals::MainCamera() {
  if (!host::Application::IsPlaying()) return nullptr;
  if (!isBuilt) LoadComponent();
  host::Component* camera = nullptr;
  // The platform's own camera takes precedence over the shared one.
  if (Zelvo::Common::PlatformGlobals* child = mPlatformGlobals.get()) camera = child->MainCamera.get();
  if (!camera) camera = GlobalCamera.get();
  // Held by reference during loading, so the result is read back from the reference and not from
  // the earlier raw pointer.
  host::Ref<host::Component> keep(camera);
  LoadIfLoadable(camera);
  return keep.get();
}

// Uses the same precedence as MainCamera, but has no play mode test and does not load the light.
host::Component* Globals::ShadowerLight() {
  if (!isBuilt) LoadComponent();
  if (Zelvo::Common::PlatformGlobals* child = mPlatformGlobals.get()) {
    if (host::Component* light = child->ShadowerLight.get()) return light;
  }
  return GlobalShadowerLight.get();
}

bool Globals::IsDebug() {
  // A negative value means undecided. The answer is then kept, so a flag changed later counts only
  // after CheckDebug is called again.
  if (mDebugMode < 0) CheckDebug();
  return mDebugMode > 0;
}

void Globals::CheckDebug() { mDebugMode = OnCheckingDebug() ? 1 : 0; }

// Debug is on as soon as one tester setting is found. The plain flags come first, and the checks
// that may load objects follow.
bool Globals::OnCheckingDebug() {
  if (IsBeta) return true;
  // Does not apply with the values BuildAll sets (not editor, build, release), so a built Globals
  // goes on to the checks below.
  if (!mIsEditor && (!mIsBuild || !mIsReleaseBuild)) return true;
  // Called for its effect and not its result: while playing it builds this Globals if needed and
  // loads the camera.
  MainCamera();
  Zelvo::Common::PersistenceGlobals* services = PersistenceGlobals();
  if (services) {
    if (services->xIsConsole || services->xIsCleanPersistenceAtStart || services->xIsMusicOff) return true;
  }
  if (const Zelvo::Services::Advertiser* advertiser = Advertiser.get(); advertiser && advertiser->IsTestModeOnDevices)
    return true;
  // The social manager's logging is on unless a scene turns it off, so a
  // shipped build would always be a debug one if it counted there.
  if (const Zelvo::Services::FBManager* social = FBManager.get(); social && social->xLogging && !mIsReleaseBuild)
    return true;
  if (services) {
    // The cast gives null for an empty reference or another type, and the check is then skipped.
    const auto* review = dynamic_cast<const Zelvo::Services::ReviewManager*>(services->ReviewManager.get());
    if (review && review->xIOSNative_CurrentDays > 0) return true;
  }
  // The camera's tester flags (also raised while a screenshot is taken).
  if (const auto* camera = LoadMainCamera<Zelvo::Visuals::OrthoCamera>())
    if (camera->xNoLimits || camera->xNoControl) return true;
  return false;
}

void Globals::TakeDebugInput() {
  using Field = Zelvo::Menu::DebugInputField;
  // A reference to the field's static text, so the assignments below replace what the field holds.
  std::optional<std::string>& entry = Field::LastText;
  // A reply already waiting is the field's to show, not a new command.
  if (!entry || entry->empty() || entry->starts_with(Field::LastText_PrintPrefix_OK)) return;
  // Commands arrive in lower case, so their handlers can ignore how they were typed.
  const std::optional<std::string> reply = OnDebugCommand(Lower(*entry));
  if (reply) {
    // The prefix marks the text as a reply, which makes the next call return early instead of
    // running the answer as a command. An empty reply still gets the prefix; no reply at all
    // clears the entry.
    entry = Field::LastText_PrintPrefix_OK + *reply;
  } else {
    entry.reset();
  }
}

// The prefix, if set, goes in front of every key: with "a_", the key "title" is looked up as
// "a_title". GetLanguageValue builds its key the same way, so the two agree on whether a text
// exists.
bool Globals::HasLanguage(const std::string& key) {
  Zelvo::Common::PersistenceGlobals* services = PersistenceGlobals();
  if (!services) throw host::MissingReferenceError("Globals: HasLanguage: there are no persistent services");
  return services->HasLanguage(LanguageKeyPrefix.empty() ? key : LanguageKeyPrefix + key);
}

std::optional<std::string> Globals::GetLanguageValue(const std::string& key, bool isWarning) {
  Zelvo::Common::PersistenceGlobals* services = PersistenceGlobals();
  if (!services) throw host::MissingReferenceError("Globals: GetLanguageValue: there are no persistent services");
  return services->GetLanguageValue(LanguageKeyPrefix.empty() ? key : LanguageKeyPrefix + key, isWarning);
}

// Returns the stored source for an index or makes it from a template and stores it. A negative
// index, an empty path or a missing template gives null, while a template with wrong content
// throws.
LevelSource* Globals::GetLevel(int levelIndex) {
  if (levelIndex < 0) return nullptr;
  const auto index = static_cast<std::size_t>(levelIndex);
  if (index < levelSources.size()) {
    if (LevelSource* stored = levelSources[index].get()) return stored;
  }

  std::string path;
  if (Zelvo::Common::PersistenceGlobals* services = PersistenceGlobals()) path = services->LevelSourcePathAndPrefix;
  if (path.empty()) return nullptr;
  // The path is built from prefix, platform suffix and index in that order: "Lev", "_T" and 12
  // give "Lev_T12".
  if (Zelvo::Common::PlatformGlobals* child = mPlatformGlobals.get()) path += child->LevelSuffix;
  path += host::text::ToString(levelIndex);

  std::string missing;
  host::GameObject* source = host::Templates::Find(path, &missing);
  if (!source) return nullptr;
  host::GameObject& instance = host::Instantiate(*source);
  // Creates its components; the object stays inactive.
  instance.SetActive(true);
  instance.SetActive(false);
  if (host::GameObject* parent = LevelSources.get()) instance.transform().SetParent(&parent->transform());

  LevelSource* level = LoadableComponent::LoadComponent<LevelSource>(&instance);
  if (!level) {
    throw Kestav::GameCore::InvalidOperationError("Wrong typed source of level:" + instance.ToString() +
                                                  ", loaded from:" + path);
  }
  // Guards against a template filed under the wrong number. The throw comes before the source is
  // stored, so a wrong one is not handed out by a later call.
  if (level->Index != levelIndex) {
    throw Kestav::GameCore::InvalidOperationError(
        "Wrong indexed source of level:" + level->ToString() + ", its index:" + host::text::ToString(level->Index) +
        ", requested index:" + host::text::ToString(levelIndex) + ", loaded from:" + path);
  }

  // Grows the list to the saved number of levels when that covers the index, to avoid resizing
  // level by level: with 50 saved, index 3 makes 50 slots and index 60 makes 61. The new length is
  // above the index, so it does not shrink the list.
  if (index >= levelSources.size()) {
    std::size_t length = index + 1;
    if (PersistencePrefs* prefs = Prefs()) {
      const int saved = prefs->LevelsNumber();
      if (levelIndex < saved) length = static_cast<std::size_t>(saved);
    }
    levelSources.resize(length);
  }
  levelSources[index] = level;
  return level;
}

// Null at any stage, whether no preferences or no current user, gives null and not an exception.
PersistenceUserLevelPrefs* Globals::GetLevelPrefs(int levelIndex) {
  PersistencePrefs* prefs = Prefs();
  PersistenceUserPrefs* user = prefs ? prefs->GetCurrentUser() : nullptr;
  return user ? user->SeekLevel(levelIndex) : nullptr;
}

void Globals::SetSystemSleepTimeout() { host::Screen::SetSleepTimeout(host::Screen::kSystemSetting); }
void Globals::SetNoSleepTimeout() { host::Screen::SetSleepTimeout(host::Screen::kNeverSleep); }

// ---- registration ----

void RegisterGlobalsTypes(host::TypeRegistry& registry) {
  // The strings are the names by which data refers to these values, separate from the C++ names,
  // so changing one means changing the data that uses it.
  host::RegisterEnum<Globals::Platforms>(registry, "Globals.Platforms",
                                         {{"Phone", Globals::Platforms::Phone},
                                          {"Tablet", Globals::Platforms::Tablet},
                                          {"Desktop", Globals::Platforms::Desktop},
                                          {"Browser", Globals::Platforms::Browser},
                                          {"NotSelected", Globals::Platforms::NotSelected}});
  using Textures = PlatformGlobalsQuality::QualityOnTextures;
  host::RegisterEnum<Textures>(registry, "PlatformGlobalsQuality.QualityOnTextures",
                               {{"Full", Textures::Full}, {"Half", Textures::Half}, {"Quarter", Textures::Quarter}});
  // A plain value type without a base. It is described here because the Qualities field of
  // PlatformGlobals holds a list of them.
  host::Reflect<PlatformGlobalsQuality>(registry, "PlatformGlobalsQuality")
      .Field("Order", &PlatformGlobalsQuality::Order)
      .Field("QualityName", &PlatformGlobalsQuality::QualityName)
      .Field("QualityOnTexture", &PlatformGlobalsQuality::QualityOnTexture)
      .Field("IsLow", &PlatformGlobalsQuality::IsLow)
      .Field("SystemMemoryMinimum", &PlatformGlobalsQuality::SystemMemoryMinimum)
      .Field("VideoMemoryMinimum", &PlatformGlobalsQuality::VideoMemoryMinimum)
      .Field("ScreenWidth", &PlatformGlobalsQuality::ScreenWidth)
      .Field("ScreenHeight", &PlatformGlobalsQuality::ScreenHeight);
  // The third argument names the base type, as in the two component registrations that follow. A
  // new setting has to be added here as well as to the class to be set by name.
  host::Reflect<Globals>(registry, "Globals", "LoadableComponent")
      .Field("IsBeta", &Globals::IsBeta)
      .Field("xUsePlatform", &Globals::xUsePlatform)
      .Field("xUseQualityInEditor", &Globals::xUseQualityInEditor)
      .Field("xNoFrameRates", &Globals::xNoFrameRates)
      .Field("DisplaySizeLimitForTablet", &Globals::DisplaySizeLimitForTablet)
      .Field("DisplaySizeLimitForMiniDesktop", &Globals::DisplaySizeLimitForMiniDesktop)
      .Field("GlobalCamera", &Globals::GlobalCamera)
      .Field("GlobalShadowerLight", &Globals::GlobalShadowerLight)
      .Field("TransitionMenuControl", &Globals::TransitionMenuControl)
      .Field("LevelSources", &Globals::LevelSources)
      .Field("LanguageKeyPrefix", &Globals::LanguageKeyPrefix)
      .Field("Advertiser", &Globals::Advertiser)
      .Field("FBManager", &Globals::FBManager)
      .Field("EventSystem", &Globals::EventSystem)
      .Field("EventDragTresholdRatioToScreenY", &Globals::EventDragTresholdRatioToScreenY)
      .Field("EventDragTresholdMin", &Globals::EventDragTresholdMin);
  host::Reflect<PlatformGlobals>(registry, "PlatformGlobals", "LoadableComponent")
      .Field("Platform", &PlatformGlobals::Platform)
      .Field("MainCamera", &PlatformGlobals::MainCamera)
      .Field("ShadowerLight", &PlatformGlobals::ShadowerLight)
      .Field("Qualities", &PlatformGlobals::Qualities)
      .Field("LevelSuffix", &PlatformGlobals::LevelSuffix)
      .Field("MenuTargetSuffix", &PlatformGlobals::MenuTargetSuffix)
      .Field("TouchBorder", &PlatformGlobals::TouchBorder);
  host::Reflect<LevelSource>(registry, "LevelSource", "LoadableComponent")
      .Field("Index", &LevelSource::Index)
      .Field("SceneName", &LevelSource::SceneName)
      .Field("MenuName", &LevelSource::MenuName)
      .Field("NextLevelIndices", &LevelSource::NextLevelIndices);
}

}  // namespace Zelvo::Common
