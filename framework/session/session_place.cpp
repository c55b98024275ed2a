/*
 * Answers where the session camera stands, what is drawn behind it and where it can go next. Items
 * are tied together by filter names: a place joins its filters while gathering, and the session
 * later turns a name back into the first item under it. Geometry and cameras go through the
 * session: a place asks it for the main camera and measures in that camera's view when there is
 * one. Frame and session camera are cached in refs, while places and backgrounds are looked up on
 * each call. Place chains follow next places one at a time, so path searches must cope with rings.
 */
#include "framework/session/session_place.h"

#include <algorithm>
#include <set>

#include "core/errors.h"
#include "framework/common/globals.h"
#include "framework/session/session.h"
#include "framework/session/session_camera.h"
#include "framework/visuals/ortho_camera.h"
#include "host/core/transform.h"

namespace Zelvo::Session {

// ---- place ----

Visuals::OrthoCamera* SessionPlace::MainCamera() const {
  Session* session = GetSession();
  return session != nullptr ? session->MainCamera() : nullptr;
}

// The const_cast is there because the session takes a non-const place; without a session there is
// no next place.
SessionPlace* SessionPlace::Next() const {
  Session* session = GetSession();
  return session != nullptr ? session->GetNextPlace(const_cast<SessionPlace*>(this)) : nullptr;
}

host::Vector2 SessionPlace::Center() const {
  const host::Vector3 pos = transform().position();
  if (Visuals::OrthoCamera* camera = MainCamera()) return camera->WorldToViewPoint(pos);
  return host::Vector2(pos.x, pos.y);
}

float SessionPlace::Height() const {
  const host::Vector3 scale = transform().localScale();
  // The z scale is passed as zero, so just the flat width and height are converted, and y of the
  // result is the height.
  if (Visuals::OrthoCamera* camera = MainCamera()) return camera->WorldToViewSize(host::Vector3(scale.x, scale.y, 0.0f)).y;
  return scale.y;
}

// With a camera the width follows from the height and the camera's aspect ratio, not from the x
// scale: a view height of 4 at an aspect ratio of 1.5 gives 6. Without one the x scale is the
// width.
float SessionPlace::Width() const {
  if (Visuals::OrthoCamera* camera = MainCamera()) return Height() * camera->AspectRatio();
  return transform().localScale().x;
}

host::Rect SessionPlace::Rect() const {
  const host::Vector2 c = Center();
  const float w = Width(), h = Height();
  // The rect starts at its smallest corner: centre (3, 1) with size 4 by 2 gives x = 3 - 2 = 1 and
  // y = 1 - 1 = 0.
  return host::Rect(c.x - w * 0.5f, c.y - h * 0.5f, w, h);
}

float SessionPlace::Angle() const { return transform().localRotation().EulerAngles().z; }

// A second filter name per place, such as "P2.Counting" for "P2", so an item can count towards a
// place without carrying the place's own filter.
std::string SessionPlace::FilterPlaceForCounting() const {
  return FilterPlace + std::string(Session::FilterExtCountingOnPlace);
}

// Adds up to three filters after those of the base class. The FilterPlace check comes before the
// session check, so a place without one throws even outside a session.
std::vector<SessionFilter*>& SessionPlace::OnItemIsGatheringDefinedFilters(std::vector<SessionFilter*>& filters) {
  SessionItem::OnItemIsGatheringDefinedFilters(filters);
  if (FilterPlace.empty())
    throw Kestav::GameCore::InvalidOperationError("Place has no FilterPlace: " + gameObject().name());
  Session* session = GetSession();
  if (session == nullptr) return filters;
  for (const std::string& name : {std::string(Session::FilterAutoPlace), FilterPlace, FilterPlaceForCounting()}) {
    SessionFilter* filter = session->SeekFilter(name);
    // A filter the session does not find is skipped, and one gathered earlier is not added twice.
    if (filter != nullptr && std::find(filters.begin(), filters.end(), filter) == filters.end()) filters.push_back(filter);
  }
  return filters;
}

// ---- frame and background ----

Visuals::OrthoCamera* SessionFrame::MainCamera() const {
  Session* session = GetSession();
  return session != nullptr ? session->MainCamera() : nullptr;
}

std::vector<SessionFilter*>& SessionFrame::OnItemIsGatheringDefinedFilters(std::vector<SessionFilter*>& filters) {
  SessionItem::OnItemIsGatheringDefinedFilters(filters);
  if (Session* session = GetSession()) {
    SessionFilter* filter = session->SeekFilter(std::string(Session::FilterAutoFrame));
    if (filter != nullptr && std::find(filters.begin(), filters.end(), filter) == filters.end()) filters.push_back(filter);
  }
  return filters;
}

Visuals::OrthoCamera* SessionBackground::MainCamera() const {
  Session* session = GetSession();
  return session != nullptr ? session->MainCamera() : nullptr;
}

// Returns false for anything but hovering, and for a null interactor, leaving the stored touch as
// it was. The fields are written before OnTouchIsUpdated, so an override reads the new touch.
bool SessionBackground::OnSessionItemIsInteracted(SessionItemInteractor* interactor,
                                                  SessionItemInteractor::Interactions interaction) {
  if (interaction != SessionItemInteractor::Interactions::Over || interactor == nullptr) return false;
  mLastTouch1Pos = interactor->CurrentTouch1Pos;
  mIsLastTouch1Inside = interactor->CurrentTouch1IsInside;
  mLastTouch1PosInside = interactor->CurrentTouch1PosInside();
  OnTouchIsUpdated();
  return true;
}

// ---- the session's lookups ----

SessionFrame* Session::Frame() {
  // Cheapest source first: the cached ref, then the frame filter, then a search of the child
  // objects whose find must still go through LoadItem. A failed search caches nothing, so a frame
  // added later is found by the next call.
  if (SessionFrame* frame = mFrame.get()) return frame;
  if (SessionFilter* filter = GetFilter(std::string(FilterAutoFrame))) {
    if (SessionFrame* frame = GetFilterItem<SessionFrame>(filter, 0)) {
      mFrame = host::Ref<SessionFrame>(frame);
      return frame;
    }
  }
  for (SessionFrame* child : gameObject().GetComponentsInChildren<SessionFrame>(true)) {
    if (SessionFrame* loaded = LoadItem<SessionFrame>(child)) {
      mFrame = host::Ref<SessionFrame>(loaded);
      return loaded;
    }
  }
  throw Kestav::GameCore::InvalidOperationError(FrameNotDeclaredMessage);
}

Zelvo::Session::SessionCamera* Session::SessionCamera() {
  if (auto* camera = mCamera.get()) return camera;
  if (auto* camera = GetItem<Zelvo::Session::SessionCamera>()) mCamera = host::Ref<Zelvo::Session::SessionCamera>(camera);
  return mCamera.get();
}

// The session camera decides when there is one, even if its own main camera is null; the global
// camera is asked only in a session without a session camera.
Visuals::OrthoCamera* Session::MainCamera() {
  if (Zelvo::Session::SessionCamera* camera = SessionCamera()) return camera->MainCamera();
  Common::Globals* globals = Common::Globals::Current();
  return globals != nullptr ? globals->LoadMainCamera<Visuals::OrthoCamera>() : nullptr;
}

std::vector<SessionPlace*> Session::Places() {
  std::vector<SessionPlace*> places;
  if (SessionFilter* filter = GetFilter(std::string(FilterAutoPlace))) GetFilterItems<SessionPlace>(filter, places);
  return places;
}

SessionBackground* Session::CurrentBackground() {
  Zelvo::Session::SessionCamera* camera = SessionCamera();
  if (camera == nullptr) return nullptr;
  SessionPlace* place = camera->CurrentPlace();
  // A place that names no background, or having no current place, falls back to the automatic
  // background filter.
  const std::string name = place != nullptr && !place->FilterBackground.empty() ? place->FilterBackground
                                                                                 : std::string(FilterAutoBackground);
  SessionFilter* filter = GetFilter(name);
  return filter != nullptr ? GetFilterItem<SessionBackground>(filter, 0) : nullptr;
}

SessionPlace* Session::GetPlace(const std::string& filterName) {
  SessionFilter* filter = GetFilter(filterName);
  return filter != nullptr ? GetFilterItem<SessionPlace>(filter, 0) : nullptr;
}

namespace {

// Asks the place, not the session, so the result is null once the place has dropped that filter.
SessionFilter* OwnFilterOf(const SessionPlace* place, bool isForCounting) {
  return place->GetFilter(isForCounting ? place->FilterPlaceForCounting() : place->FilterPlace);
}

}  // namespace

// Appends to `filters` without clearing it or checking for repeats. A null item matches each place
// that still carries its own filter.
std::vector<SessionFilter*>& Session::GetFiltersOfPlaces(SessionItem* item, bool isForCounting,
                                                         std::vector<SessionFilter*>& filters) {
  for (SessionPlace* place : Places()) {
    SessionFilter* filter = OwnFilterOf(place, isForCounting);
    if (filter != nullptr && (item == nullptr || item->HasFilter(filter))) filters.push_back(filter);
  }
  return filters;
}

// Appends the places whose own filter the item carries, skipping places already in the list.
std::vector<SessionPlace*>& Session::GetPlacesOfItem(SessionItem* item, bool isForCounting,
                                                     std::vector<SessionPlace*>& places) {
  std::vector<SessionFilter*> filters;
  GetFiltersOfPlaces(item, isForCounting, filters);
  // Back from the filters to the places that own them.
  for (SessionPlace* place : Places()) {
    SessionFilter* own = OwnFilterOf(place, isForCounting);
    if (own != nullptr && std::find(filters.begin(), filters.end(), own) != filters.end() &&
        std::find(places.begin(), places.end(), place) == places.end())
      places.push_back(place);
  }
  return places;
}

void Session::SetPlaceInPlay(SessionPlace* place) {
  // Setting the same place again must not fire the hook. The ref is stored first, so the hook sees
  // the new place.
  if (place == mInPlayPlace.get()) return;
  mInPlayPlace = host::Ref<SessionPlace>(place);
  OnSessionHasNewPlaceInThePlay();
}

SessionPlace* Session::OnGettingNextPlace(SessionPlace* placeCurrent) {
  if (placeCurrent == nullptr || placeCurrent->FilterNext.empty()) return nullptr;
  SessionFilter* filter = GetFilter(placeCurrent->FilterNext);
  return filter != nullptr ? GetFilterItem<SessionPlace>(filter, 0) : nullptr;
}

// On success `steps` is the number of moves and `placeNext` the first stop: in P1 > P2 > P3, going
// from P1 to P3 gives 2 and P2. Start equal to goal gives 0 and the goal itself. On failure
// `placeNext` is null, but `steps` keeps the moves walked so far.
bool Session::GetPathToPlace(SessionPlace* placeFrom, SessionPlace* placeTo, SessionPlace*& placeNext, int& steps) {
  steps = 0;
  placeNext = nullptr;
  if (placeFrom == nullptr) return false;
  if (placeFrom == placeTo) {
    placeNext = placeTo;
    return true;
  }
  // A chain that loops away from the start would be walked for ever: a
  // place met a second time ends the walk.
  std::set<SessionPlace*> visited{placeFrom};
  for (SessionPlace* place = GetNextPlace(placeFrom); place != nullptr; place = GetNextPlace(place)) {
    ++steps;
    // The goal test stands before the repeat test. For S > L1 > L2 > L1 with a goal outside the
    // ring, the third move meets L1 again and the walk ends.
    if (place == placeTo) {
      placeNext = GetNextPlace(placeFrom);
      return true;
    }
    if (!visited.insert(place).second) break;
  }
  return false;
}

}  // namespace Zelvo::Session
