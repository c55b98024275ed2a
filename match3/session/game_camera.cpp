#include "match3/session/game_camera.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "framework/visuals/ortho_camera.h"
#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/render/camera.h"
#include "match3/field/field_area.h"
#include "match3/field/grouped_field_root.h"
#include "match3/session/level_rule.h"
#include "match3/session/project.h"
#include "match3/session/session_info.h"
#include "match3/ui/ui_assistant.h"
#include "title/zqk_service.h"
#include "title/zqk_service_platform.h"

namespace {

using Kestav::GameCore::area;
using Kestav::GameCore::int2;

// The field area's screen region over its own size, per axis; (1, 1), the
// whole screen, until the layout has given the area a size (a zero divisor
// would give the camera a view of infinite size).
host::Vector2 FieldScale() {
  const host::Vector2 region = FieldArea::screen_size;
  const host::Vector2 own = FieldArea::size;
  if (own.x > 0.0f && own.y > 0.0f) return host::Vector2(region.x / own.x, region.y / own.y);
  host::Log::Warning("GameCamera: GetTargetSize: the field area has no size; framing for the whole screen");
  return host::Vector2(1.0f, 1.0f);
}

// Width over height of the image the camera draws: its target texture, else
// the screen. The globals' screen height leaves out the interface's band,
// which is part of the image all the same; framing by that shorter height
// gives a view narrower than the field, and its edge columns are cut off.
float RenderAspect(const host::Camera* camera, const char* method) {
  const float aspect = camera != nullptr ? camera->aspect() : 0.0f;
  if (aspect > 0.0f && std::isfinite(aspect)) return aspect;
  host::Log::Warning(std::string("GameCamera: ") + method + ": the camera draws no image; using a square one");
  return 1.0f;
}

// Clears `animate` however a slide ends, also when its routine is stopped
// (the camera's object deactivated or destroyed): a flag left set would make
// every later slide wait for ever.
class AnimateGuard {
 public:
  explicit AnimateGuard(GameCamera& camera) : camera_(&camera) { camera.animate = true; }
  ~AnimateGuard() {
    if (GameCamera* camera = camera_.get()) camera->animate = false;
  }
  AnimateGuard(const AnimateGuard&) = delete;
  AnimateGuard& operator=(const AnimateGuard&) = delete;

 private:
  host::Ref<GameCamera> camera_;
};

}  // namespace

void GameCamera::Awake() {
  main_ = host::Ref<GameCamera>(this);
  camera_ = host::Ref<host::Camera>(GetComponent<host::Camera>());
  originalPosition = transform().position();
  if (const host::Camera* own = OwnCamera()) originalSize = own->orthographicSize();
  screenResize_ = UIAssistant::onScreenResize.Add([this] { OnScreenResize(); });
}

void GameCamera::OnDestroy() {
  screenResize_.Reset();
  if (main_.get() == this) main_.reset();
}

void GameCamera::ResetForTests() {
  main_.reset();
  camera_.reset();
}

host::Camera* GameCamera::OwnCamera() const { return GetComponent<host::Camera>(); }

host::Vector3 GameCamera::Position() const { return transform().position(); }

Zelvo::Visuals::OrthoCamera* GameCamera::View() {
  Zelvo::Visuals::OrthoCamera* view = GetComponent<Zelvo::Visuals::OrthoCamera>();
  // Loaded first: its load sets the design view, which must not undo a
  // place given before it.
  if (view != nullptr) view->LoadComponent();
  return GetComponent<Zelvo::Visuals::OrthoCamera>();
}

void GameCamera::MoveTo(const host::Vector3& position) {
  Zelvo::Visuals::OrthoCamera* view = View();
  transform().SetPosition(position);
  // The framework camera keeps its view centre with the place.
  if (view != nullptr) view->SetViewPosition(host::Vector2(position.x, position.y));
}

void GameCamera::SetSize(float size) {
  if (Zelvo::Visuals::OrthoCamera* view = View())
    view->SetViewHeight(size * 2.0f);
  else if (host::Camera* own = OwnCamera())
    own->SetOrthographicSize(size);
}

void GameCamera::Place(const host::Vector3& position, float size) {
  MoveTo(position);
  SetSize(size);
}

area GameCamera::GetActiveArea() {
  const SessionInfo* session = SessionInfo::current();
  if (session == nullptr) return area();
  area active = session->activeArea;
  if (session->rule && session->rule->IsPairEvolveRule()) return active;
  // The platform profile's minimum field size in cells (0 or less: none);
  // none before the title's service has chosen a profile.
  const Qv::ZQKService* service = Qv::ZQKService::main();
  const Qv::ZQKServicePlatform* platform = service != nullptr ? service->currentPlatform.get() : nullptr;
  const int2 minimum = platform != nullptr ? platform->FieldAreaMin : int2(0, 0);
  if (minimum.x <= 0 && minimum.y <= 0) return active;
  // Centred on the field: the odd extra cell goes to the right (top).
  if (minimum.x > 0 && minimum.x > active.size.x) {
    active.position.x -= (minimum.x - active.size.x) / 2;
    active.size.x = minimum.x;
  }
  if (minimum.y > 0 && minimum.y > active.size.y) {
    active.position.y -= (minimum.y - active.size.y) / 2;
    active.size.y = minimum.y;
  }
  return active;
}

float GameCamera::GetTargetSize() const {
  const area active = GetActiveArea();
  const float s = Project::SlotOffset();
  const float aspect = RenderAspect(OwnCamera(), "GetTargetSize");
  const host::Vector2 scale = FieldScale();
  const float byWidth = s * static_cast<float>(active.size.x) * scale.x * 0.5f / aspect;
  const float byHeight = s * static_cast<float>(active.size.y) * scale.y * 0.5f;
  return std::max(byWidth, byHeight);
}

void GameCamera::SetTarget() {
  if (FieldArea* fieldArea = FieldArea::main()) fieldArea->UpdateParameters();
  targetSize = GetTargetSize();
  const area active = GetActiveArea();
  const float s = Project::SlotOffset();
  const float aspect = RenderAspect(OwnCamera(), "SetTarget");
  const host::Vector2 p = FieldArea::position;
  // Without a laid-out screen region the field stays centred.
  const host::Vector2 region = FieldArea::screen_size;
  const float offsetX = region.x > 0.0f ? p.x * -2.0f / region.x : 0.0f;
  const float offsetY = region.y > 0.0f ? p.y * -2.0f / region.y : 0.0f;
  targetPosition = host::Vector3(targetSize * aspect * offsetX, targetSize * offsetY, kCameraZ);
  targetPosition += host::Vector3(static_cast<float>(active.size.x) * 0.5f + static_cast<float>(active.position.x),
                                  static_cast<float>(active.size.y) * 0.5f + static_cast<float>(active.position.y),
                                  0.0f) *
                    s;
}

void GameCamera::ResetCamera(bool isSoftOnField) {
  Place(originalPosition, originalSize);
  GroupedFieldRoot::RefreshField(isSoftOnField);
}

void GameCamera::SetPositionToTarget() {
  ResetCamera(false);
  SetTarget();
  Place(targetPosition, targetSize);
}

void GameCamera::SetPositionToRight() {
  ResetCamera(false);
  SetTarget();
  // Half the view's width plus half the field's, both in world units: the
  // field then lies just beyond the right edge. (The screen region's width
  // is in interface units and the field's in cells; taken as world units
  // they put the field hundreds of units away, a slide of many seconds.)
  const float halfView = targetSize * RenderAspect(OwnCamera(), "SetPositionToRight");
  const float halfField = static_cast<float>(GetActiveArea().size.x) * 0.5f * Project::SlotOffset();
  Place(targetPosition - host::Vector3(halfView + halfField, 0.0f, 0.0f), targetSize);
}

void GameCamera::SetPosition(float y, float size) {
  const int halfWidth = GetActiveArea().size.x / 2;
  Place(host::Vector3(static_cast<float>(halfWidth), y, kCameraZ), size);
}

void GameCamera::ShowField(float speed) { StartRoutine(ShowFieldRoutine(speed)); }

host::Routine GameCamera::ShowFieldRoutine(float speed) {
  const host::Ref<GameCamera> self(this);
  while (animate) {
    co_yield nullptr;
    if (!self) co_return;
  }
  AnimateGuard guard(*this);
  while (FieldArea::main() == nullptr) {
    co_yield nullptr;
    if (!self) co_return;
  }
  // Framed afresh: a deep level's active area moves after the level's
  // opening placed the camera, and on with each deep step, and the slide
  // must end where the area now is.
  SetTarget();
  SetSize(targetSize);
  if (!(speed > 0.0f)) {
    host::Log::Warning("GameCamera: ShowFieldRoutine: the speed must be above 0; placing the camera at once");
    MoveTo(targetPosition);
    co_return;
  }
  for (;;) {
    // Unscaled: a page that stops time must not stop the slide.
    const float step = speed * Project::SlotOffset() * host::Time::UnscaledDeltaTime();
    const host::Vector3 next = host::Vector3::MoveTowards(Position(), targetPosition, step);
    MoveTo(next);
    if (next.x == targetPosition.x && next.y == targetPosition.y && next.z == targetPosition.z) break;
    co_yield nullptr;
    if (!self) co_return;
  }
}

host::Routine GameCamera::HideFieldRoutine() {
  const host::Ref<GameCamera> self(this);
  while (animate) {
    co_yield nullptr;
    if (!self) co_return;
  }
  AnimateGuard guard(*this);
  const host::Vector3 from = Position();
  const host::Vector3 to = from - host::Vector3(kHideDistance, 0.0f, 0.0f);
  float t = 0.0f;
  while (t < 1.0f) {
    // Slow at both ends, fastest in the middle.
    t += (0.5f - std::abs(0.5f - t) + 0.05f) * host::Time::UnscaledDeltaTime() * 6.0f;
    MoveTo(host::Vector3::Lerp(from, to, std::min(t, 1.0f)));
    if (t >= 1.0f) break;
    co_yield nullptr;
    if (!self) co_return;
  }
}
