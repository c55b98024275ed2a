/*
 * Builds the level map out of location copies and scrolls a camera over it. The catalogue gives
 * each location template a range of level numbers. The displayer opens the location of the
 * starting level, and every camera move then asks the loaded locations to check their two ends: a
 * visible end brings in the neighbour, and a location wholly off one side destroys itself. Drags,
 * the glide after them and the opening jump all go through Move, which holds the map at its ends.
 * The displayer and its locations share the waypoints, from which the path line is drawn.
 */
#include "match3/meta/level_map.h"

#include <algorithm>
#include <cmath>

#include "core/content.h"
#include "core/utils.h"
#include "framework/common/globals.h"
#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/data/clone.h"
#include "host/math/mathf.h"
#include "host/physics2d/collider2d.h"
#include "host/render/camera.h"
#include "match3/field/line_mesh.h"
#include "match3/meta/current_user.h"
#include "match3/meta/level_button.h"
#include "match3/meta/online.h"
#include "match3/session/item_counter.h"
#include "match3/session/level_assistant.h"
#include "match3/session/level_design.h"
#include "match3/ui/ui_assistant.h"

using Kestav::GameCore::Content;
using Zelvo::Common::Globals;

namespace {

float ScreenWidth() { return static_cast<float>(Globals::ScreenWidth()); }
float ScreenHeight() { return static_cast<float>(Globals::ScreenHeight()); }

}  // namespace

// ---- LevelMapAssistant ----

void LevelMapAssistant::BuildCatalogue() {
  // Levels are numbered straight through the templates in their order. Templates with 10, 0 and 15
  // levels get the ranges 1 to 10, 11 to 10 and 11 to 25. The empty range matches no level, but
  // the location keeps its order, so orders stay equal to template indices.
  locationsInfo.clear();
  int total = 0;
  for (std::size_t i = 0; i < locationTemplates.size(); ++i) {
    MapLocationInfo info;
    info.template_ = locationTemplates[i];
    info.order = static_cast<int>(i);
    info.firstLevel = total + 1;
    info.levelCount = locationTemplates[i] ? locationTemplates[i]->GetLevelCount() : 0;
    total += info.levelCount;
    info.lastLevel = total;
    locationsInfo.push_back(info);
  }
}

const MapLocationInfo* LevelMapAssistant::GetLocationInfo(int order) const {
  for (const MapLocationInfo& info : locationsInfo)
    if (info.order == order) return &info;
  return nullptr;
}

const MapLocationInfo* LevelMapAssistant::GetLocationInfoByLevelNumber(int level) const {
  if (locationsInfo.empty()) return nullptr;
  for (const MapLocationInfo& info : locationsInfo)
    if (info.firstLevel <= level && level <= info.lastLevel) return &info;
  const MapLocationInfo* pick = &locationsInfo.front();
  for (const MapLocationInfo& info : locationsInfo) {
    // No range holds the level: one below 1 goes to the location with the lowest first level, any
    // other to the one with the highest last level. With 25 levels, level 40 opens the location
    // that ends at 25. Ties keep the earlier location.
    if (level < 1 ? info.firstLevel < pick->firstLevel : info.lastLevel > pick->lastLevel) pick = &info;
  }
  return pick;
}

MapLocation* LevelMapAssistant::Create(const MapLocationInfo* info) const {
  if (info == nullptr || !info->template_) return nullptr;
  MapLocation* location = host::Instantiate(*info->template_.get());
  if (location == nullptr) return nullptr;
  // The order links the copy to its catalogue entry and is its key in the displayer's list, so it
  // must be set before the copy is adopted. The copy has no displayer until then.
  location->order = info->order;
  location->gameObject().SetName(info->template_->gameObject().name());
  // Templates wait switched off; the map's copy lives.
  location->gameObject().SetActive(true);
  return location;
}

MapLocation* LevelMapAssistant::CreateNewLocation(int order) const { return Create(GetLocationInfo(order)); }

MapLocation* LevelMapAssistant::CreateNewLocationByLevelNumber(int level) const {
  return Create(GetLocationInfoByLevelNumber(level));
}

// ---- MapLocation ----

void MapLocation::Start() {
  // The first check runs without waiting for a scroll. Neighbours it brings in do the same in
  // their own Start, so the map grows outward until the screen and its margin are covered.
  OnPositionChanged();
  LevelMapDisplayer* map = displayer.get();
  if (map == nullptr || !map->mapCamera) return;
  gameObject().BroadcastMessage("SetCamera", map->mapCamera);
}

void MapLocation::OnDestroy() { onDestroy.Raise(order); }

host::Transform* MapLocation::ButtonsFolder() const {
  host::Transform& own = transform();
  // Only direct children are searched, and the first one with the folder's name is taken.
  for (int i = 0; i < own.childCount(); ++i)
    if (own.GetChild(i).gameObject().name() == kButtonsFolder) return &own.GetChild(i);
  return nullptr;
}

int MapLocation::GetLevelCount() const {
  const host::Transform* folder = ButtonsFolder();
  // Each child of the folder stands for one level. BuildCatalogue counts them on the templates, so
  // adding an anchor to a template shifts the level numbers of all later locations.
  return folder != nullptr ? folder->childCount() : 0;
}

host::GameObject* MapLocation::GetLevelButton(int targetLevel) const {
  const LevelMapAssistant* catalogue = LevelMapAssistant::main();
  const MapLocationInfo* info = catalogue != nullptr ? catalogue->GetLocationInfo(order) : nullptr;
  host::Transform* folder = ButtonsFolder();
  if (info == nullptr || folder == nullptr) return nullptr;
  // The result is the level's anchor in the folder, not the button placed under it. In a location
  // that starts at level 11, level 13 is child 2.
  const int index = targetLevel - info->firstLevel;
  if (index < 0 || index >= info->levelCount || index >= folder->childCount()) return nullptr;
  return &folder->GetChild(index).gameObject();
}

void MapLocation::CreateButtons() {
  if (!buttons) return;
  host::Transform* folder = ButtonsFolder();
  if (folder == nullptr) {
    host::Log::Error("MapLocation: CreateButtons: I can't find Buttons folder");
    return;
  }
  const LevelMapAssistant* catalogue = LevelMapAssistant::main();
  const MapLocationInfo* info = catalogue != nullptr ? catalogue->GetLocationInfo(order) : nullptr;
  if (info == nullptr) return;
  waypoints.clear();
  LevelAssistant* levels = LevelAssistant::main();
  for (int i = 0; i < info->levelCount; ++i) {
    if (i >= folder->childCount()) return;
    host::GameObject& anchor = folder->GetChild(i).gameObject();
    const int level = info->firstLevel + i;
    // UpdateMap calls this again on living locations, so the old button has to go before a new one
    // is placed on the same anchor.
    Kestav::GameCore::Utils::DestroyChilds(anchor.transform());
    if (levels == nullptr || levels->GetDesign(level) == nullptr) {
      // A level without a design gets the marker only when the level before it has one. With
      // designs up to 20, anchor 21 carries the marker and anchor 22 stays empty and adds no
      // waypoint.
      if (levels != nullptr && levels->GetDesign(level - 1) != nullptr) {
        if (host::GameObject* marker = Content::GetItem("LevelButtonWIP")) {
          marker->transform().SetParent(&anchor.transform(), false);
          marker->transform().SetLocalPosition(host::Vector3::Zero());
          waypoints.emplace_back(&anchor);
        }
      }
      continue;
    }
    // The lock is tested first, so a level with a score of its own still shows as locked when the
    // level before it has none.
    const char* name = LevelButton::IsLocked(level)          ? "LevelButtonLocked"
                       : LevelButton::IsItCurrentLevel(level) ? "LevelButtonCurrent"
                                                              : "LevelButton";
    LevelButton* button = Content::GetItem<LevelButton>(name);
    if (button == nullptr) continue;
    button->transform().SetParent(&anchor.transform(), false);
    button->transform().SetLocalPosition(host::Vector3::Zero());
    button->transform().SetLocalScale(host::Vector3::One());
    button->level = level;
    button->Initialize();
    waypoints.emplace_back(&anchor);
    if (const Online* online = Online::main()) {
      std::vector<std::string> ids;
      // The player is left out here, so the avatars show only others whose level is this one.
      for (const User* player : online->players)
        if (player != nullptr && player != CurrentUser::main() && player->level() == level)
          ids.push_back(player->facebookID);
      if (!ids.empty()) {
        if (LevelMapAvatars* avatars = Content::GetItem<LevelMapAvatars>()) {
          avatars->transform().SetParent(&button->transform(), false);
          Kestav::GameCore::Utils::Reset(avatars->transform());
          avatars->Set(ids);
        }
      }
    }
    OnButtonIsCreated(anchor, button->gameObject());
  }
  if (LevelMapDisplayer* map = displayer.get()) map->UpdateLine();
}

void MapLocation::OnPositionChanged() {
  LevelMapDisplayer* map = displayer.get();
  if (map == nullptr) return;
  const int a = map->IsVisible(previousLocationConnector ? previousLocationConnector->transform().position()
                                                         : transform().position());
  const int b =
      map->IsVisible(nextLocationConnector ? nextLocationConnector->transform().position() : transform().position());
  // Equal non-zero values mean both ends lie off the same side, so nothing of the location is on
  // screen. Values of 1 and -1 mean it spans the whole screen, and it stays.
  if (a == b && a != 0) {
    host::Object::Destroy(&gameObject());
    return;
  }
  // An end within the screen or its margin needs the neighbour beyond it. The stored reference
  // keeps a neighbour that is still alive from being asked for again.
  if (b == 0 && !nextLocation) nextLocation = host::Ref<MapLocation>(map->ShowNextLocation(*this));
  if (a == 0 && !previousLocation) previousLocation = host::Ref<MapLocation>(map->ShowPreviuosLocation(*this));
}

// ---- LevelMapDisplayer ----

std::vector<host::Ref<LevelMapDisplayer>>& LevelMapDisplayer::All() {
  // The list is allocated once and never freed, so it stays usable while static objects are
  // destroyed at exit.
  static auto* all = new std::vector<host::Ref<LevelMapDisplayer>>;
  return *all;
}

void LevelMapDisplayer::Awake() {
  auto& all = All();
  std::erase_if(all, [](const host::Ref<LevelMapDisplayer>& ref) { return !ref; });
  all.emplace_back(this);
  if (Line* path = line.get()) path->SetThickness(0.25f);
  if (!content) {
    host::GameObject& made = host::GameObject::Create("Map_" + gameObject().name());
    made.SetLayer(kMapLayer);
    content = host::Ref<host::GameObject>(&made);
  }
  if (!mapCamera) {
    host::GameObject& made = host::GameObject::Create("MapCamera_" + gameObject().name());
    auto& camera = made.AddComponent<host::Camera>();
    camera.SetClearFlags(host::CameraClearFlags::Depth);
    camera.SetBackgroundColor(host::Color(0.0f, 0.0f, 0.0f, 1.0f));
    // The camera draws just the map layer, the layer given to the content above and the one
    // OnPointerClick tries first. The three have to stay the same.
    camera.SetCullingMask(1 << kMapLayer);
    camera.SetNearClipPlane(0.0f);
    camera.SetFarClipPlane(20.0f);
    made.transform().SetPosition(host::Vector3(0.0f, 0.0f, -10.0f));
    mapCamera = host::Ref<host::Camera>(&camera);
  }
  resize_ = UIAssistant::onScreenResize.Add([this] { UpdateMapParameters(); });
  UpdateMapParameters();
  if (host::Camera* camera = mapCamera.get()) camera->SetOrthographicSize(camSizeMax);
  // The margin is given as a share of the longer screen side and becomes pixels here, so 0.5 on a
  // 1080 by 1920 screen turns into 960. Running this twice would scale it twice.
  spawnOffset *= std::max(ScreenWidth(), ScreenHeight());
  pageShown_ = UIAssistant::onShowPage.Add([this](const UIAssistant::Page& page) {
    if (page.name == kLevelListPage) UpdateMap();
  });
}

void LevelMapDisplayer::SetActiveParts(bool active) {
  // The content and the camera made in Awake are objects of their own, so disabling the displayer
  // does not switch them off by itself.
  if (host::GameObject* map = content.get()) map->SetActive(active);
  if (host::Camera* camera = mapCamera.get()) camera->gameObject().SetActive(active);
}

int LevelMapDisplayer::OpeningLevel() {
  int level = LevelDesign::selected != nullptr ? LevelDesign::selected->number
              : CurrentUser::main() != nullptr ? CurrentUser::main()->level()
                                               : 1;
  // A player at level 31 with 30 designs opens the map at 30. Without any design the result is 0,
  // which the catalogue lookup turns into the first location.
  return std::min(level, HighestDesignNumber());
}

int LevelMapDisplayer::HighestDesignNumber() {
  int highest = 0;
  if (const LevelAssistant* levels = LevelAssistant::main())
    for (const auto& design : levels->designs)
      if (design) highest = std::max(highest, design->number);
  return highest;
}

void LevelMapDisplayer::Adopt(MapLocation& location) {
  // The location may outlive the displayer, so the handler holds a reference and tests it before
  // the call.
  location.onDestroy.Add([ref = host::Ref<LevelMapDisplayer>(this)](int order) {
    if (LevelMapDisplayer* map = ref.get()) map->OnDestroyLocation(order);
  });
  location.displayer = host::Ref<LevelMapDisplayer>(this);
  // CreateButtons does nothing while this flag is off and needs the displayer to redraw the line,
  // so adoption comes before it.
  location.buttons = buttons;
  locationsList[location.order] = host::Ref<MapLocation>(&location);
  if (host::GameObject* map = content.get()) location.transform().SetParent(&map->transform(), false);
}

MapLocation* LevelMapDisplayer::OpenLocation(int level) {
  const LevelMapAssistant* catalogue = LevelMapAssistant::main();
  MapLocation* location = catalogue != nullptr ? catalogue->CreateNewLocationByLevelNumber(level) : nullptr;
  if (location == nullptr) return nullptr;
  Adopt(*location);
  location->transform().SetLocalPosition(host::Vector3::Zero());
  location->transform().SetLocalScale(host::Vector3::One());
  const host::Vector3 a = location->previousLocationConnector
                              ? location->previousLocationConnector->transform().position()
                              : location->transform().position();
  const host::Vector3 b = location->nextLocationConnector ? location->nextLocationConnector->transform().position()
                                                          : location->transform().position();
  // The camera goes halfway between the two connectors along the scroll axis: ends at -6 and 10
  // put it at 2. It is set directly, without the end limits or the neighbour checks of Move.
  host::Vector3 camera = CameraPosition();
  if (IsHorizontal())
    camera.x = (a.x + b.x) * 0.5f;
  else
    camera.y = (a.y + b.y) * 0.5f;
  SetCameraPosition(camera);
  location->CreateButtons();
  return location;
}

void LevelMapDisplayer::SwitchOn() {
  counters_ = ItemCounter::refresh.Add([this] { UpdateMap(); });
  SetActiveParts(true);
  UpdateMapParameters();
}

void LevelMapDisplayer::OnEnable() {
  SwitchOn();
  // Content that already has children is taken as a built map and left as it is.
  if (content && content->transform().childCount() > 0) return;
  const int level = OpeningLevel();
  MapLocation* location = OpenLocation(level);
  if (location == nullptr) return;
  if (host::GameObject* anchor = location->GetLevelButton(level)) {
    // Move subtracts its step from the camera position, so the step is camera minus anchor. With
    // the camera at 2 and the anchor at 5 the step is -3, and the camera lands on 5 unless the end
    // of the map stops it.
    const float d = Along(CameraPosition()) - Along(anchor->transform().position());
    Move(IsHorizontal() ? host::Vector2(d, 0.0f) : host::Vector2(0.0f, d), true);
  }
  UpdateWaypoints();
  UpdateLine();
}

void LevelMapDisplayer::OnDisable() {
  counters_.Reset();
  // The pointers are copied and the list is emptied first, because each location's onDestroy leads
  // to OnDestroyLocation, which erases from the list and would upset a loop over it.
  const std::vector<MapLocation*> loaded = LoadedLocations();
  locationsList.clear();
  // The destruction is immediate because Refresh enables the displayer again right away. Children
  // still waiting to be destroyed would make OnEnable take the map for built and open nothing.
  for (MapLocation* location : loaded) host::Object::DestroyImmediate(&location->gameObject());
  waypoints.clear();
  SetActiveParts(false);
}

void LevelMapDisplayer::OnDestroy() {
  counters_.Reset();
  std::erase_if(All(), [this](const host::Ref<LevelMapDisplayer>& ref) { return !ref || ref.get() == this; });
}

float LevelMapDisplayer::MapSize() {
  const LevelMapAssistant* catalogue = LevelMapAssistant::main();
  return catalogue != nullptr ? catalogue->mapSize : 1200.0f;
}

float LevelMapDisplayer::ScreenAlong() const { return IsHorizontal() ? ScreenWidth() : ScreenHeight(); }

void LevelMapDisplayer::UpdateMapParameters() {
  // This size makes the view MapSize / 100 world units wide on any screen. A map size of 1200 on a
  // 1080 by 1920 screen gives about 10.67, half the view's height, and so a width of 12.
  camSizeMax = MapSize() * ScreenHeight() * 0.5f / (ScreenWidth() * 100.0f);
  if (host::Camera* camera = mapCamera.get()) camera->SetOrthographicSize(camSizeMax);
}

void LevelMapDisplayer::UpdateMap() {
  for (MapLocation* location : LoadedLocations()) location->CreateButtons();
}

host::Vector2 LevelMapDisplayer::GetLimitedMove(const host::Vector2& move) const {
  // Only the scroll axis moves the map.
  const host::Vector2 along = IsHorizontal() ? host::Vector2(move.x, 0.0f) : host::Vector2(0.0f, move.y);
  float m = along.Magnitude();
  if (m <= 0.0f || m <= inertionLimitMin) return host::Vector2::Zero();
  // The drag length, as a share of inertionLimitCurveR and held to 0 to 1, picks a point on the
  // curve, which scales the longest step. With a radius of 100, a longest step of 40 and a
  // straight curve from 0 to 1, a drag of 50 gives 20 and one of 300 gives 40.
  if (inertionLimitMax > 0.0f || inertionLimitCurveR > 0.0f)
    m = inertionLimitCurve.Evaluate(host::Mathf::Clamp01(m / inertionLimitCurveR)) * inertionLimitMax;
  // The curve may have shortened the step, so the lower limit is tested again.
  if (m <= 0.0f || m <= inertionLimitMin) return host::Vector2::Zero();
  // Without a longest step (the default -1) the step stays as dragged.
  if (inertionLimitMax > 0.0f) m = std::min(m, inertionLimitMax);
  const host::Vector2 direction = along.Normalized();
  return host::Vector2(direction.x * m, direction.y * m);
}

void LevelMapDisplayer::OnBeginDrag() {
  if (!control) return;
  inertion = host::Vector2::Zero();
  drag = true;
}

void LevelMapDisplayer::OnDrag(const host::Vector2& screenDelta) {
  if (!control) return;
  // The last step is kept, and Glide carries on from it once the drag ends.
  inertion = GetLimitedMove(screenDelta);
  Move(inertion, false);
}

void LevelMapDisplayer::OnEndDrag() {
  if (!control) return;
  drag = false;
}

void LevelMapDisplayer::OnPointerClick(const host::Vector2& screenPosition) {
  if (!control || drag) return;
  host::Camera* camera = mapCamera.get();
  if (camera == nullptr) return;
  const host::Vector3 world = camera->ScreenToWorldPoint(host::Vector3(screenPosition.x, screenPosition.y, 0.0f));
  // The map layer is tried first, so a collider of another layer at the same point cannot take the
  // tap from a map button.
  host::Collider2D* hit = host::Physics2D::OverlapPoint(host::Vector2(world.x, world.y), 1 << kMapLayer);
  if (hit == nullptr) hit = host::Physics2D::OverlapPoint(host::Vector2(world.x, world.y));
  if (hit == nullptr) return;
  if (IMapButton* button = hit->gameObject().GetComponent<IMapButton>()) button->OnClick();
}

void LevelMapDisplayer::LateUpdate() {
  if (!control || drag) return;
  // Unscaled time lets the glide slow down even when the game's time scale is 0.
  Glide(host::Time::UnscaledDeltaTime());
}

void LevelMapDisplayer::Glide(float unscaledDeltaTime) {
  if (inertion.x == 0.0f && inertion.y == 0.0f) return;
  // The step is applied whole on each call, and time only governs how it shrinks. A step of 20
  // with a friction of 300 and a frame of 0.02 seconds becomes 14. When Move meets an end of the
  // map it clears the inertia, and the glide stops below.
  Move(inertion, false);
  const float speed = std::max(0.0f, inertion.Magnitude() - unscaledDeltaTime * friction);
  if (speed <= 0.0f) {
    inertion = host::Vector2::Zero();
    return;
  }
  const host::Vector2 direction = inertion.Normalized();
  inertion = host::Vector2(direction.x * speed, direction.y * speed);
}

host::Vector3 LevelMapDisplayer::CameraPosition() const {
  return mapCamera ? mapCamera->transform().position() : transform().position();
}

void LevelMapDisplayer::SetCameraPosition(const host::Vector3& position) {
  if (host::Camera* camera = mapCamera.get()) camera->transform().SetPosition(position);
}

host::Vector2 LevelMapDisplayer::WorldToScreenDelta(const host::Vector2& delta) const {
  const host::Camera* camera = mapCamera.get();
  if (camera == nullptr) return delta;
  const host::Vector3 a = camera->WorldToScreenPoint(host::Vector3(delta.x, delta.y, 0.0f));
  // A projected point includes the camera's offset, so the projection of the origin is subtracted
  // to leave a pure difference.
  const host::Vector3 o = camera->WorldToScreenPoint(host::Vector3::Zero());
  return host::Vector2(a.x - o.x, a.y - o.y);
}

host::Vector3 LevelMapDisplayer::ScreenToWorldDelta(const host::Vector2& delta) const {
  const host::Camera* camera = mapCamera.get();
  if (camera == nullptr) return host::Vector3(delta.x, delta.y, 0.0f);
  const host::Vector3 a = camera->ScreenToWorldPoint(host::Vector3(delta.x, delta.y, 0.0f));
  const host::Vector3 o = camera->ScreenToWorldPoint(host::Vector3::Zero());
  return a - o;
}

host::Vector3 LevelMapDisplayer::ScreenPoint(const host::GameObject* object) const {
  const host::Vector3 world = object != nullptr ? object->transform().position() : CameraPosition();
  const host::Camera* camera = mapCamera.get();
  return camera != nullptr ? camera->WorldToScreenPoint(world) : world;
}

void LevelMapDisplayer::ClampAtEnds(host::Vector2& delta) {
  float& d = IsHorizontal() ? delta.x : delta.y;
  const float edge = ScreenAlong();
  const LevelMapAssistant* catalogue = LevelMapAssistant::main();
  const int count = catalogue != nullptr ? catalogue->GetLocationCount() : 0;
  if (auto first = locationsList.find(0); first != locationsList.end() && first->second) {
    const float a = Along(ScreenPoint(first->second->previousLocationConnector.get()));
    // The start of the map may not come inside the screen. With the start at -30 and a step of 50
    // it would land at 20, so the step is cut to 30 and the start rests at 0.
    if (d + a >= 0.0f) {
      inertion = host::Vector2::Zero();
      d = -a;
    }
  }
  if (auto last = locationsList.find(count - 1); count > 0 && last != locationsList.end() && last->second) {
    const float b = Along(ScreenPoint(last->second->nextLocationConnector.get()));
    // The far end is held in the same way: on a screen of 1080, an end at 1100 and a step of -50
    // give 1050, so the step becomes -20.
    if (d + b <= edge) {
      inertion = host::Vector2::Zero();
      d = edge - b;
    }
  }
}

void LevelMapDisplayer::NotifyLocations() {
  // The loop runs over a copied list, since a location's check can add neighbours to the
  // displayer's list. Those new ones make their first check in Start.
  for (MapLocation* location : LoadedLocations())
    if (location != nullptr) location->OnPositionChanged();
}

void LevelMapDisplayer::Move(const host::Vector2& given, bool absolute) {
  // An absolute step is in world units and any other in screen pixels. From here on the step is in
  // pixels, as ClampAtEnds compares it with screen positions.
  host::Vector2 delta = absolute ? WorldToScreenDelta(given) : given;
  if (delta.x == 0.0f && delta.y == 0.0f) return;
  ClampAtEnds(delta);
  host::Vector3 position = CameraPosition() - ScreenToWorldDelta(delta);
  const float size = mapCamera ? mapCamera->orthographicSize() : camSizeMax;
  // This is how far the camera may leave the centre across the scroll axis. At full size it is 0.
  // With a full size of 10, a current size of 5 and a map size of 1200 it is 3.
  const float h = camSizeMax != 0.0f ? (camSizeMax - size) * MapSize() / (camSizeMax * 200.0f) : 0.0f;
  if (IsHorizontal())
    position.y = std::clamp(position.y, -std::abs(h), std::abs(h));
  else
    position.x = std::clamp(position.x, -std::abs(h), std::abs(h));
  SetCameraPosition(position);
  // The locations are told after the camera has moved, because IsVisible projects their ends with
  // its new position.
  NotifyLocations();
}

int LevelMapDisplayer::IsVisible(const host::Vector3& point) const {
  const host::Camera* camera = mapCamera.get();
  const float v = Along(camera != nullptr ? camera->WorldToScreenPoint(point) : point);
  // The sign tells the side: 1 before the screen's start, -1 past its end, 0 on screen or within
  // the margin. On a screen of 1080 with a margin of 200, -250 gives 1, 1200 gives 0 and 1280
  // gives -1.
  if (v < -spawnOffset) return 1;
  if (v >= ScreenAlong() + spawnOffset) return -1;
  return 0;
}

std::vector<MapLocation*> LevelMapDisplayer::LoadedLocations() const {
  std::vector<MapLocation*> loaded;
  for (const auto& [order, ref] : locationsList)
    if (MapLocation* location = ref.get()) loaded.push_back(location);
  return loaded;
}

MapLocation* LevelMapDisplayer::ShowNextLocation(MapLocation& location) {
  const LevelMapAssistant* catalogue = LevelMapAssistant::main();
  const int order = location.order + 1;
  if (catalogue == nullptr || order < 0 || order >= catalogue->GetLocationCount()) return nullptr;
  // A living neighbour is returned as it is, so no location is on the map twice.
  if (auto found = locationsList.find(order); found != locationsList.end() && found->second) return found->second.get();
  MapLocation* next = catalogue->CreateNewLocation(order);
  if (next == nullptr) return nullptr;
  Adopt(*next);
  next->transform().SetLocalScale(host::Vector3::One());
  const host::Vector3 at = location.nextLocationConnector ? location.nextLocationConnector->transform().position()
                                                          : location.transform().position();
  next->transform().SetPosition(at);
  // The new location is first put at the joint, then shifted by the distance its own connector
  // misses it. With the joint at 10 and the connector landing at 6, the location moves to 14 and
  // the connector meets the joint.
  if (next->previousLocationConnector)
    next->transform().SetPosition(at + (at - next->previousLocationConnector->transform().position()));
  next->previousLocation = host::Ref<MapLocation>(&location);
  // CreateButtons fills the location's waypoints, UpdateWaypoints gathers them and UpdateLine
  // draws them, so the three calls keep this order.
  next->CreateButtons();
  UpdateWaypoints();
  UpdateLine();
  return next;
}

MapLocation* LevelMapDisplayer::ShowPreviuosLocation(MapLocation& location) {
  const LevelMapAssistant* catalogue = LevelMapAssistant::main();
  const int order = location.order - 1;
  if (catalogue == nullptr || order < 0 || order >= catalogue->GetLocationCount()) return nullptr;
  if (auto found = locationsList.find(order); found != locationsList.end() && found->second) return found->second.get();
  MapLocation* previous = catalogue->CreateNewLocation(order);
  if (previous == nullptr) return nullptr;
  previous->transform().SetLocalScale(host::Vector3::One());
  Adopt(*previous);
  const host::Vector3 at = location.previousLocationConnector
                               ? location.previousLocationConnector->transform().position()
                               : location.transform().position();
  previous->transform().SetPosition(at);
  // This is the mirrored case: with the joint at -10 and the next connector landing at -6, the
  // location moves to -14.
  if (previous->nextLocationConnector)
    previous->transform().SetPosition(at + (at - previous->nextLocationConnector->transform().position()));
  previous->nextLocation = host::Ref<MapLocation>(&location);
  previous->CreateButtons();
  UpdateWaypoints();
  UpdateLine();
  return previous;
}

void LevelMapDisplayer::UpdateWaypoints() {
  waypoints.clear();
  // Entries whose location is gone are dropped before the waypoints are gathered from the rest.
  std::erase_if(locationsList, [](const auto& entry) { return !entry.second; });
  for (MapLocation* location : LoadedLocations())
    waypoints.insert(waypoints.end(), location->waypoints.begin(), location->waypoints.end());
}

void LevelMapDisplayer::OnDestroyLocation(int order) {
  locationsList.erase(order);
  UpdateWaypoints();
  UpdateLine();
}

void LevelMapDisplayer::UpdateLine() {
  Line* path = line.get();
  if (path == nullptr) return;
  path->Clear();
  for (const auto& ref : waypoints)
    if (const host::GameObject* point = ref.get()) {
      const host::Vector3 p = point->transform().position();
      path->AddPoint(host::Vector2(p.x, p.y));
    }
  path->Refresh();
}

void LevelMapDisplayer::Refresh() {
  if (!gameObject().activeInHierarchy()) return;
  // Switching off runs OnDisable, which removes the locations, and switching on runs OnEnable,
  // which builds the map anew around the opening level. The scroll position is not kept.
  SetEnabled(false);
  SetEnabled(true);
}

void LevelMapDisplayer::RefreshAll() {
  // The loop uses a copy, so a displayer that enters or leaves the shared list during a refresh
  // does not disturb it.
  const auto all = All();
  for (const auto& ref : all)
    if (LevelMapDisplayer* map = ref.get()) map->Refresh();
}
