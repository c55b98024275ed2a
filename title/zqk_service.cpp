/*
 * Keeps a single service instance and, through it, the platform profile whose fields answer the
 * feature switches. Whichever comes first, Awake or a static switch, goes through Instance, which
 * finds or creates the service and runs Initialize; that picks a profile or throws. RefreshFilter
 * asks GetPlatformFilter for one field as a number and shows, hides, locks or unlocks an object by
 * it. The frame hooks count down the cursor's delay and place the custom cursor.
 */
#include "title/zqk_service.h"

#include <algorithm>

#include "core/errors.h"
#include "host/core/time.h"
#include "host/data/application.h"
#include "host/data/device.h"
#include "host/ui/widgets.h"
#include "title/zqk_service_platform.h"

namespace Qv {

using Kestav::GameCore::InvalidOperationError;
using Zelvo::Common::Globals;

namespace {

Globals::Platforms DevicePlatform() {
  // The scene's globals know the platform; without them the device's own answer serves.
  if (Globals::Current() != nullptr) return Globals::Platform();
  switch (host::Device::Platform()) {
    case host::DevicePlatform::Phone: return Globals::Platforms::Phone;
    case host::DevicePlatform::Tablet: return Globals::Platforms::Tablet;
    case host::DevicePlatform::Desktop: return Globals::Platforms::Desktop;
    case host::DevicePlatform::Browser: return Globals::Platforms::Browser;
  }
  return Globals::Platforms::NotSelected;
}

}  // namespace

ZQKService& ZQKService::Instance() {
  if (ZQKService* kept = mInstance.get()) return *kept;
  ZQKService* found = host::Object::FindObjectOfType<ZQKService>();
  if (found == nullptr) {
    host::GameObject& object = host::GameObject::Create("ZQKService");
    found = &object.AddComponent<ZQKService>();
    // Its creation hook has already found, kept and initialised it.
    if (ZQKService* kept = mInstance.get()) return *kept;
  }
  // Kept before Initialize runs, so a call to Instance made during it gets this object back and
  // doesn't start a second initialisation.
  mInstance = host::Ref<ZQKService>(found);
  found->Initialize();
  return *found;
}

ZQKServicePlatform* ZQKService::CurrentPlatform() { return Instance().currentPlatform.get(); }

namespace {
// Without a chosen profile this gives the value-initialised result of the reader's type: false for
// the switches, 0 for UICanvasHeight. As CurrentPlatform goes through Instance, the first switch
// asked may create and initialise the service.
template <class F>
auto Switch(F read) {
  ZQKServicePlatform* platform = ZQKService::CurrentPlatform();
  return platform ? read(*platform) : decltype(read(*platform)){};
}
}  // namespace

bool ZQKService::IsLife() { return Switch([](ZQKServicePlatform& p) { return p.IsLife; }); }
bool ZQKService::IsCoinStore() { return Switch([](ZQKServicePlatform& p) { return p.IsCoinStore; }); }
bool ZQKService::IsFreeCoin() { return Switch([](ZQKServicePlatform& p) { return p.IsFreeCoin; }); }
bool ZQKService::IsIAP() { return Switch([](ZQKServicePlatform& p) { return p.IsIAP; }); }
bool ZQKService::IsAdverts() { return Switch([](ZQKServicePlatform& p) { return p.IsAdverts; }); }
bool ZQKService::IsSocials() { return Switch([](ZQKServicePlatform& p) { return p.IsSocials; }); }
bool ZQKService::IsRating() { return Switch([](ZQKServicePlatform& p) { return p.IsRating; }); }
bool ZQKService::IsExit() { return Switch([](ZQKServicePlatform& p) { return p.IsExit; }); }
bool ZQKService::IsMultiProfiles() { return Switch([](ZQKServicePlatform& p) { return p.IsMultiProfiles; }); }
int ZQKService::UICanvasHeight() { return Switch([](ZQKServicePlatform& p) { return p.UICanvasHeight; }); }

int ZQKService::GetPlatformFilter(PlatformFilters filter) const {
  const ZQKServicePlatform* p = currentPlatform.get();
  if (p == nullptr) return -1;
  auto on = [](bool value) { return value ? 1 : 0; };
  switch (filter) {
    case PlatformFilters::IsLife: return on(p->IsLife);
    case PlatformFilters::IsCoinStore: return on(p->IsCoinStore);
    case PlatformFilters::IsFreeCoin: return on(p->IsFreeCoin);
    case PlatformFilters::UICanvasHeight: return p->UICanvasHeight;
    case PlatformFilters::IsIAP: return on(p->IsIAP);
    case PlatformFilters::IsAdverts: return on(p->IsAdverts);
    case PlatformFilters::IsSocials: return on(p->IsSocials);
    case PlatformFilters::IsRating: return on(p->IsRating);
    case PlatformFilters::IsExit: return on(p->IsExit);
    case PlatformFilters::IsMultiProfiles: return on(p->IsMultiProfiles);
  }
  return -1;
}

// May run again on the same service: names are collected afresh and the rule helper cache is
// emptied, but a profile already chosen stays chosen.
void ZQKService::Initialize() {
  if (mInstance.get() != this) mInstance = host::Ref<ZQKService>(this);
  Globals::Current();
  const Globals::Platforms platform = DevicePlatform();
  platformsByName.clear();
  FlushLevelRuleHelper();

  // The first profile that lists the partner or the platform wins, and both count the same: a
  // platform match early in the order beats a partner match after it. The loop goes on after the
  // choice so that platformsByName gets the remaining profiles; of two with the same name the
  // later one stays.
  for (ZQKServicePlatform* profile : gameObject().GetComponentsInChildren<ZQKServicePlatform>(true)) {
    if (!profile->Name.has_value())
      profile->Name = (&profile->gameObject() == &gameObject()) ? std::string("Default") : profile->gameObject().name();
    platformsByName[*profile->Name] = host::Ref<ZQKServicePlatform>(profile);
    if (currentPlatform) continue;
    const bool byPartner =
        std::find(profile->Partners.begin(), profile->Partners.end(), Partner) != profile->Partners.end();
    const bool byPlatform =
        std::find(profile->Platforms.begin(), profile->Platforms.end(), platform) != profile->Platforms.end();
    if (byPartner || byPlatform) currentPlatform = host::Ref<ZQKServicePlatform>(profile);
  }
  if (!currentPlatform) throw InvalidOperationError(NoPlatformSelectedMessage);

  const int height = currentPlatform->UICanvasHeight;
  if (host::ui::CanvasScaler* scaler = UICanvasScaler.get(); scaler && height > 0) {
    // The width follows the height so the aspect ratio stays: a reference of 1920 by 1080 with a
    // height of 720 becomes 1280 by 720. A zero reference height is left alone, as the ratio
    // divides by it.
    const host::Vector2 reference = scaler->referenceResolution;
    if (reference.y != 0.0f) {
      const float h = static_cast<float>(height);
      scaler->referenceResolution = host::Vector2(reference.x / reference.y * h, h);
    }
  }

  if (CustomCursor) {
    if (!host::Device::IsMobilePlatform()) CustomCursor->SetActive(true);
    UpdateCursor();
    if (gameObject().activeInHierarchy()) {
      // An earlier loop stops first, so a repeated Initialize leaves one cursor loop running.
      StopRoutine(cursorRoutine);
      cursorRoutine = StartRoutine(DoCustomCursor());
    }
  }
}

void ZQKService::Exit() {
  StopAllRoutines();
  if (CustomCursor) CustomCursor->SetActive(false);
  host::Application::Quit();
}

// In the kept service Instance returns this object, initialised here if nothing asked for it
// earlier. A second service throws before xTestLogStart, so it doesn't start the log again.
void ZQKService::Awake() {
  ZQKService& kept = Instance();
  if (&kept != this) throw InvalidOperationError(MoreServicesMessage);
  xTestLogStart();
}

void ZQKService::Update() {
  xTestLogUpdate();
  // Stops at zero, the value at which UpdateCursor may show the cursor; the default 0.5 holds it
  // back for half a second.
  CustomCursorTimer = std::max(0.0f, CustomCursorTimer - host::Time::DeltaTime());
  UpdateCursor();
}

void ZQKService::LateUpdate() { UpdateCursor(); }

void ZQKService::OnApplicationFocus(bool hasFocus) {
  focused = hasFocus;
  UpdateCursor();
}

void ZQKServicePlatformFilter::SetButtonInteractable(bool interactable) {
  if (auto* button = FilterObject->GetComponent<host::ui::Selectable>()) {
    button->interactable = interactable;
    return;
  }
  host::Log::Warning("ZQKServicePlatformFilter: RefreshFilter: " + FilterObject->name() +
                     " has no button to lock or unlock");
}

void ZQKServicePlatformFilter::RefreshFilter() {
  int value = ZQKService::Instance().GetPlatformFilter(Filter);
  if (value < 0) value = DefaultValue;
  if (value < 0) return;
  if (!FilterObject) FilterObject = host::Ref<host::GameObject>(&gameObject());

  // One condition is used, the first set in this order: range, upper limit, IsFalse, IsTrue.
  // Negative limits count as unset, so MinValue 600 with MaxValue -1 passes a height of 720 and
  // fails 480.
  std::optional<bool> passed;
  if (MinValue >= 0) passed = value >= MinValue && (MaxValue < 0 || value <= MaxValue);
  else if (MaxValue >= 0) passed = value <= MaxValue;
  else if (IsFalse) passed = value <= 0;
  else if (IsTrue) passed = value > 0;

  // Without a condition pass and fail are both false, so each of the actions switches its target
  // off.
  const bool pass = passed.value_or(false);
  const bool fail = passed.has_value() && !*passed;
  switch (Action) {
    case FilterActions::Activate: FilterObject->SetActive(pass); break;
    case FilterActions::Deactivate: FilterObject->SetActive(fail); break;
    case FilterActions::UnlockButton: SetButtonInteractable(pass); break;
    case FilterActions::LockButton: SetButtonInteractable(fail); break;
  }
}

}  // namespace Qv
