/*
 * Builds small sessions in code and checks place paths, place filters, measuring, hovering, camera
 * moves and the frame lookup. Items are added first and the session is then moved to its Loading
 * state, after which filter lookups give the items. Tests that need a view also set up a global
 * camera; the others rely on its absence, so places report plain world sizes. Camera tests go
 * further through the session states and step time by hand.
 */
#include "framework/session/session_place.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/common/globals.h"
#include "framework/session/session_scene_test_world.h"
#include "framework/session/session_test_fixture.h"
#include "framework/session/tween_camera.h"
#include "framework/visuals/ortho_camera.h"
#include "host/core/host.h"
#include "host/data/application.h"
#include "host/render/camera.h"

namespace Zelvo::Session {
namespace {

using testing::SessionFixture;

// Adds places and a camera on top of the shared session fixture.
class SessionPlaceTest : public SessionFixture {
 protected:
  // Uses one string as both item name and place filter, so GetPlace(name) leads back to this place
  // after loading. Position and scale become its centre and size.
  SessionPlace& Place(const std::string& name, const std::string& next, host::Vector3 pos = {},
                      host::Vector3 scale = {1.0f, 1.0f, 1.0f}) {
    SessionPlace& place = AddItem<SessionPlace>(name, predefined);
    place.Name = name;
    place.FilterPlace = name;
    place.FilterNext = next;
    place.transform().SetPosition(pos);
    place.transform().SetLocalScale(scale);
    return place;
  }
  // Registers the camera as the global one, which Session::MainCamera loads when no session camera
  // exists. Tests that expect world units must not call it.
  Visuals::OrthoCamera& MainCamera() {
    host::Application::SetIsPlaying(true);
    Common::Globals& globals = testing::MakeGlobals();
    host::GameObject& cameraObject = host::GameObject::Create("Camera");
    cameraObject.AddComponent<host::Camera>();
    auto& ortho = cameraObject.AddComponent<Visuals::OrthoCamera>();
    globals.GlobalCamera = host::Ref<host::Component>(&ortho);
    return ortho;
  }
};

// Table test of GetPathToPlace over a plain chain, a ring and a lead-in to a ring; the last two
// would never end without the check for repeated places.
TEST_F(SessionPlaceTest, PathsAlongTheNextPlacesEndOnTheGoalTheChainsEndOrAPlaceMetTwice) {
  // A chain P1 > P2 > P3, a ring R1 <> R2, and S leading into the ring L1 <> L2.
  for (auto [name, next] : std::vector<std::pair<std::string, std::string>>{
           {"P1", "P2"}, {"P2", "P3"}, {"P3", ""}, {"R1", "R2"}, {"R2", "R1"}, {"S", "L1"}, {"L1", "L2"}, {"L2", "L1"}})
    Place(name, next);
  session->SetState(Session::States::Loading);
  ASSERT_EQ(session->Places().size(), 8u);
  struct Case {
    const char* from;
    const char* to;
    // A `steps` of -1 means the count is not checked, because a failed walk leaves the number of
    // moves it made.
    bool found;
    int steps;
    const char* next;
  } const cases[] = {
      {"P1", "P1", true, 0, "P1"}, {"P1", "P3", true, 2, "P2"},   {"P2", "P3", true, 1, "P3"},
      {"P3", "P1", false, -1, ""}, {"R1", "P1", false, -1, ""},  {"S", "P1", false, -1, ""},
      {"S", "L2", true, 2, "L1"},  {"", "P1", false, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " to " + c.to);
    SessionPlace* next = nullptr;
    // The count starts at a value no walk can produce, so a call that forgot to set it would fail
    // the checks below.
    int steps = -7;
    const bool found = session->GetPathToPlace(session->GetPlace(c.from), session->GetPlace(c.to), next, steps);
    EXPECT_EQ(found, c.found);
    if (c.steps >= 0) {
      EXPECT_EQ(steps, c.steps);
    }
    EXPECT_EQ(next, std::string(c.next).empty() ? nullptr : session->GetPlace(c.next));
  }
  // Every place carries "Place", its own filter and its counting filter.
  SessionPlace* p2 = session->GetPlace("P2");
  EXPECT_TRUE(p2->HasFilter(session->GetFilter("Place")));
  EXPECT_TRUE(p2->HasFilter(session->GetFilter("P2.Counting")));
  std::vector<SessionPlace*> places;
  // P2 carries its own counting filter and no other place's, so it comes back as its own single
  // place.
  EXPECT_EQ(session->GetPlacesOfItem(p2, true, places), (std::vector<SessionPlace*>{p2}));
}

// Checks which place filters an item matches, for the own and the counting kind, and the way back
// from filters to places. Places are named in upper case while the expected filter names are lower
// case.
TEST_F(SessionPlaceTest, PlaceFiltersAndThePlacesOfAnItem) {
  SessionPlace& a = Place("A", "");
  Place("B", "");
  SessionPlace& c = Place("C", "");
  testing::TraceItem& x = AddItem("x", predefined);
  // One own filter and one counting filter, of different places: x is at A for the plain query and
  // at C for the counting one.
  x.Filters = "a, C.Counting";
  testing::TraceItem& y = AddItem("y", predefined);
  y.Filters = "elsewhere";
  session->SetState(Session::States::Loading);
  // With the own filter gone, C drops out of the plain query for a null item but stays in the
  // counting one.
  c.RemoveFilter("c");  // C no longer carries its own filter; its counting one stays

  struct Case {
    const char* what;
    SessionItem* item;
    bool isForCounting;
    std::vector<std::string> filters;
    std::vector<std::string> places;
  } const cases[] = {
      {"no item: every place carrying its own filter", nullptr, false, {"a", "b"}, {"A", "B"}},
      {"no item, counting", nullptr, true, {"a.counting", "b.counting", "c.counting"}, {"A", "B", "C"}},
      {"an item: only the filters it carries", &x, false, {"a"}, {"A"}},
      {"an item, counting", &x, true, {"c.counting"}, {"C"}},
      {"an item at no place", &y, false, {}, {}},
      {"a place is at its own place", &a, false, {"a"}, {"A"}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    // The list starts with an unrelated filter to show that the query appends and keeps what was
    // there; the expected names therefore begin with it too.
    std::vector<SessionFilter*> kept{session->GetFilter("elsewhere")};
    std::vector<SessionFilter*>& filters = session->GetFiltersOfPlaces(t.item, t.isForCounting, kept);
    EXPECT_EQ(&filters, &kept);
    std::vector<std::string> names;
    for (SessionFilter* filter : filters) names.push_back(filter->Name);
    std::vector<std::string> expected{"elsewhere"};
    expected.insert(expected.end(), t.filters.begin(), t.filters.end());
    EXPECT_EQ(names, expected);

    std::vector<SessionPlace*> places;
    session->GetPlacesOfItem(t.item, t.isForCounting, places);
    std::vector<std::string> placeNames;
    for (SessionPlace* place : places) placeNames.push_back(place->Name);
    EXPECT_EQ(placeNames, t.places);
  }
}

// No camera is made, so scale (4, 2) at (3, 1) is used as it stands and the rect starts at (3 - 2,
// 1 - 1) = (1, 0).
TEST_F(SessionPlaceTest, WithoutAMainCameraAPlaceMeasuresItsScale) {
  SessionPlace& place = Place("Wide", "", {3.0f, 1.0f, 0.0f}, {4.0f, 2.0f, 1.0f});
  session->SetState(Session::States::Loading);
  EXPECT_EQ(place.Width(), 4.0f);
  EXPECT_EQ(place.Height(), 2.0f);
  EXPECT_EQ(place.Center(), host::Vector2(3.0f, 1.0f));
  const host::Rect r = place.Rect();
  EXPECT_EQ(r.x, 1.0f);
  EXPECT_EQ(r.y, 0.0f);
}

TEST_F(SessionPlaceTest, ABackgroundHandlesOnlyHovering) {
  SessionBackground& background = AddItem<SessionBackground>("Back", predefined);
  SessionItemInteractor& interactor = Child("Touch", predefined).AddComponent<SessionItemInteractor>();
  interactor.CurrentTouch1Pos = {1.0f, 2.0f, 0.0f};
  interactor.CurrentTouch1IsInside = true;
  using I = SessionItemInteractor::Interactions;
  for (I interaction : {I::Pressed, I::Dragging, I::Released}) EXPECT_FALSE(background.OnSessionItemIsInteracted(&interactor, interaction));
  // The three refused interactions must leave the stored touch alone, although the interactor
  // already reports an inside touch.
  EXPECT_FALSE(background.IsLastTouch1Inside());
  EXPECT_TRUE(background.OnSessionItemIsInteracted(&interactor, I::Over));
  EXPECT_TRUE(background.IsLastTouch1Inside());
  EXPECT_EQ(background.LastTouch1Pos(), host::Vector3(1.0f, 2.0f, 0.0f));
}

// The place in play changes as soon as the move begins, while the camera needs several frames to
// get there and cannot be controlled meanwhile.
TEST_F(SessionPlaceTest, ATweenCameraGlidesToTheNextPlaceWhichIsInPlayAtOnce) {
  Visuals::OrthoCamera& ortho = MainCamera();
  SessionPlace& a = Place("A", "B", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 1.0f});
  a.Filters = "PlaceBegin";
  // B differs from A in x and in height, so both the centre and the view height have something to
  // glide to.
  SessionPlace& b = Place("B", "", {6.0f, 0.0f, 0.0f}, {2.0f, 4.0f, 1.0f});
  TweenCamera& camera = AddItem<TweenCamera>("Camera", predefined);
  session->SetState(Session::States::Loading);
  session->SetState(Session::States::Starting);
  session->SetState(Session::States::Active);
  ASSERT_EQ(session->SessionCamera(), &camera);
  ASSERT_EQ(camera.CurrentPlace(), &a);
  EXPECT_EQ(session->InPlayPlace(), &a);
  // The camera stands on its first place before any move is asked for.
  EXPECT_EQ(ortho.GetViewPosition(), a.Center());

  Common::Tween glide;
  glide.Type = Common::Tween::Types::SmoothLerp;
  glide.MoveTime = 0.5f;
  camera.MoveToNextPlace(&b, &glide, &glide);
  EXPECT_EQ(session->InPlayPlace(), &b);
  EXPECT_TRUE(camera.IsMovingToNextPlace());
  EXPECT_FALSE(camera.IsControlable());
  // The session scene updates its sessions each frame; here the test does.
  const auto frame = [this](float dt) {
    host::Host::Step(dt);
    session->UpdateSession();
  };
  // A step of 0.1 against a move time of 0.5 leaves the view strictly between the two centres.
  frame(0.1f);
  const host::Vector2 midway = ortho.GetViewPosition();
  EXPECT_GT(midway.x, a.Center().x);
  EXPECT_LT(midway.x, b.Center().x);
  camera.MoveToNextPlace(&b, &glide, &glide);  // the same next place: the glide goes on
  // A restart would show as a changed tween position; it must still equal the view position read
  // before the repeated call.
  EXPECT_EQ(camera.placeCenterTweenToNextPlace.Position3.x, midway.x);
  // The cap of 300 frames, 6 seconds of stepped time, makes a glide that never ends fail the
  // checks below instead of hanging the test.
  for (int i = 0; i < 300 && camera.IsMovingToNextPlace(); ++i) frame(0.02f);
  EXPECT_EQ(camera.CurrentPlace(), &b);
  EXPECT_FALSE(camera.IsMovingToNextPlace());
  EXPECT_EQ(camera.placeCenterTweenToNextPlace.Position3, camera.placeCenterTweenToNextPlace.Target3);
  EXPECT_EQ(ortho.GetViewHeight(), b.Height());
}

// With no place to glide from, the move is finished within the call even though a centre tween is
// given; no frame is stepped.
TEST_F(SessionPlaceTest, AMoveWithoutACurrentPlaceJumps) {
  MainCamera();
  SessionPlace& b = Place("B", "");
  TweenCamera& camera = AddItem<TweenCamera>("Camera", predefined);
  session->SetState(Session::States::Loading);
  Common::Tween glide;
  camera.MoveToNextPlace(&b, &glide, nullptr);
  EXPECT_EQ(camera.CurrentPlace(), &b);
  EXPECT_FALSE(camera.IsMovingToNextPlace());
}

TEST_F(SessionPlaceTest, AFrameIsFoundThroughItsFilterAndASessionWithoutOneSaysSo) {
  // The inner catch compares the message and throws again, so the outer check still sees the
  // exception.
  EXPECT_THROW(
      {
        try {
          session->Frame();
        } catch (const std::exception& e) {
          EXPECT_STREQ(e.what(), Session::FrameNotDeclaredMessage);
          throw;
        }
      },
      std::exception);
  SessionFrame& frame = AddItem<SessionFrame>("Frame", predefined);
  session->SetState(Session::States::Loading);
  // The same session that threw a moment ago now finds the frame, so the failure was not
  // remembered.
  EXPECT_EQ(session->Frame(), &frame);
}

}  // namespace
}  // namespace Zelvo::Session
