#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/singleton_assistant.h"
#include "host/anim/animation_curve.h"
#include "host/core/component.h"
#include "host/core/event.h"
#include "host/core/ref.h"
#include "host/math/vector2.h"
#include "host/math/vector3.h"
#include "host/ui/pointer_events.h"

namespace host {
class Camera;
}
class Line;
class MapLocation;
class LevelMapDisplayer;

// One location template of the map and the levels it holds.
struct MapLocationInfo {
  host::Ref<MapLocation> template_;
  int levelCount = 0;
  int firstLevel = 0;
  int lastLevel = 0;
  int order = 0;
};

// The catalogue of the map's locations, in map order, with their level ranges.
class LevelMapAssistant : public Kestav::GameCore::SingletonAssistant<LevelMapAssistant> {
 public:
  float mapSize = 1200.0f;
  std::vector<host::Ref<MapLocation>> locationTemplates;
  std::vector<MapLocationInfo> locationsInfo;

  void Awake() override { BuildCatalogue(); }
  // Numbers the levels of the templates in order: 1..n of the first, on from there.
  void BuildCatalogue();

  int GetLocationCount() const { return static_cast<int>(locationsInfo.size()); }
  const MapLocationInfo* GetLocationInfo(int order) const;
  // The entry whose range holds the level; below 1 the lowest, beyond the
  // end the highest; none for an empty catalogue.
  const MapLocationInfo* GetLocationInfoByLevelNumber(int level) const;
  MapLocation* CreateNewLocation(int order) const;
  MapLocation* CreateNewLocationByLevelNumber(int level) const;

 private:
  MapLocation* Create(const MapLocationInfo* info) const;
};

// A piece of the map: the level anchors under its child "Buttons", a
// connector at each end, and the buttons it puts on the anchors.
class MapLocation : public host::Component {
 public:
  static constexpr const char* kButtonsFolder = "Buttons";

  host::Ref<host::GameObject> nextLocationConnector;
  host::Ref<host::GameObject> previousLocationConnector;
  bool buttons = true;
  int order = 0;
  host::Ref<MapLocation> nextLocation;
  host::Ref<MapLocation> previousLocation;
  std::vector<host::Ref<host::GameObject>> waypoints;
  host::Ref<LevelMapDisplayer> displayer;
  host::Event<int> onDestroy;

  void Start() override;
  void OnDestroy() override;
  virtual void CreateButtons();
  virtual void OnButtonIsCreated(host::GameObject& anchor, host::GameObject& button) { (void)anchor, (void)button; }
  // Streams the neighbours in as their connectors come into view and goes
  // when both connectors lie beyond the same edge.
  virtual void OnPositionChanged();
  virtual int GetLevelCount() const;
  virtual host::GameObject* GetLevelButton(int targetLevel) const;

 protected:
  host::Transform* ButtonsFolder() const;
};

// The scrolling map: its own camera on the layer "Map", drag with glide,
// locations built around the camera as it moves, the path through the
// buttons, and taps forwarded to the map buttons under them. This base
// scrolls vertically.
class LevelMapDisplayer : public host::Component,
                          public host::ui::IPointerClickHandler,
                          public host::ui::IBeginDragHandler,
                          public host::ui::IDragHandler,
                          public host::ui::IEndDragHandler {
 public:
  // The render layer the map and its camera use.
  static constexpr int kMapLayer = 8;
  static constexpr const char* kLevelListPage = "LevelList";

  float spawnOffset = 0.1f;
  float friction = 10.0f;
  float inertionLimitMin = 0.01f;
  float inertionLimitMax = -1.0f;
  host::AnimationCurve inertionLimitCurve;
  float inertionLimitCurveR = -1.0f;
  bool control = true;
  bool buttons = true;
  host::Ref<host::Camera> mapCamera;
  host::Ref<host::GameObject> content;
  std::map<int, host::Ref<MapLocation>> locationsList;
  float camSizeMax = 0.0f;
  host::Vector2 inertion;
  bool drag = false;
  host::Ref<Line> line;
  std::vector<host::Ref<host::GameObject>> waypoints;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void LateUpdate() override;

  // The pointer's events on the map's target (its object covers the map).
  void OnPointerClick(host::ui::PointerEventData& data) override { OnPointerClick(data.position); }
  void OnBeginDrag(host::ui::PointerEventData&) override { OnBeginDrag(); }
  void OnDrag(host::ui::PointerEventData& data) override { OnDrag(data.delta); }
  void OnEndDrag(host::ui::PointerEventData&) override { OnEndDrag(); }
  virtual void OnDrag(const host::Vector2& screenDelta);
  virtual void OnPointerClick(const host::Vector2& screenPosition);
  virtual void OnBeginDrag();
  virtual void OnEndDrag();

  virtual void UpdateMapParameters();
  // Fresh buttons on every loaded location (after the progress changed).
  virtual void UpdateMap();
  // The map follows the finger: the camera moves against the delta, in
  // screen pixels (world units when absolute), within the map's ends.
  virtual void Move(const host::Vector2& delta, bool absolute);
  // 1 before the band around the screen along the scroll axis, -1 at or
  // beyond its far end, 0 inside.
  virtual int IsVisible(const host::Vector3& point) const;
  virtual void UpdateWaypoints();
  // Whether the map scrolls sideways (else up and down).
  virtual bool IsHorizontal() const { return false; }

  // The drag step after the limits: only the scroll axis counts.
  host::Vector2 GetLimitedMove(const host::Vector2& move) const;
  // One late frame of glide: the move by the glide, then the slow-down.
  void Glide(float unscaledDeltaTime);

  host::Vector2 WorldToScreenDelta(const host::Vector2& delta) const;
  host::Vector3 ScreenToWorldDelta(const host::Vector2& delta) const;
  host::Vector3 ScreenPoint(const host::GameObject* object) const;
  MapLocation* ShowNextLocation(MapLocation& location);
  MapLocation* ShowPreviuosLocation(MapLocation& location);
  void UpdateLine();
  void OnDestroyLocation(int order);
  // Switches the map off and on again: it is built anew.
  void Refresh();
  static void RefreshAll();

  // The camera's position, or the displayer's own without a camera.
  host::Vector3 CameraPosition() const;
  void SetCameraPosition(const host::Vector3& position);
  // Loaded locations in map order.
  std::vector<MapLocation*> LoadedLocations() const;

 protected:
  // The level the map opens at: the selected design, else the player's
  // current level, at most the last design.
  static int OpeningLevel();
  static int HighestDesignNumber();
  // The catalogue's extent across the scroll direction, in pixels.
  static float MapSize();
  // Registers a location made for the map and parents it under the content.
  void Adopt(MapLocation& location);
  // The first location, for the level; the camera half-way along it; its buttons made.
  MapLocation* OpenLocation(int level);
  void SetActiveParts(bool active);
  // The first steps of every switch-on: the counters' refresh heard, the
  // content and the camera on, the camera sized.
  void SwitchOn();
  // The axis value of a vector along the scroll direction.
  float Along(const host::Vector3& v) const { return IsHorizontal() ? v.x : v.y; }
  float ScreenAlong() const;
  void ClampAtEnds(host::Vector2& delta);
  void NotifyLocations();

 private:
  host::ScopedConnection resize_;
  host::ScopedConnection pageShown_;
  host::ScopedConnection counters_;
  static std::vector<host::Ref<LevelMapDisplayer>>& All();
};
